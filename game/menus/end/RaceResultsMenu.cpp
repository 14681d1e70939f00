/*
 * Shows the outcome of a race and stores its progress. The finish event fills the labels ahead of
 * time; opening the screen then runs Sequence, which pops the position, plays the task rows one
 * after another, saves, and lastly slides the buttons in. The button handlers hand control back to
 * MenuUI, for the way home or another race. Create builds the layout and wires the buttons.
 */
#include "game/menus/end/RaceResultsMenu.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/TaskListMenuItem.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

void Show(const engine::Ref<engine::RectTransform>& rect, bool show) {
    if (auto* r = rect.lock()) r->gameObject().SetActive(show);
}

} // namespace

void RaceResultsMenu::Awake() {
    // Without a manager at this point nothing is subscribed, and the labels keep the texts that
    // Create gave them.
    if (auto* manager = GameManager::instance.lock())
        playerFinished_ = manager->OnPlayerFinished.Add([this](int position, const std::string& time) { OnPlayerFinished(position, time); });
}

void RaceResultsMenu::OnPlayerFinished(int position, const std::string& time) {
    if (auto* p = posText.lock()) p->text = std::to_string(position);
    for (auto* label : {&timeText, &posTimeText})
        if (auto* l = label->lock()) l->text = time;
}

// Puts the screen back to its starting state before the sequence runs: the buttons return to
// buttonsOut, and rows left over from an earlier opening are destroyed, since a stopped sequence
// no longer waits for them.
void RaceResultsMenu::OpenScreen() {
    MenuScreen::OpenScreen();
    if (auto* buttons = buttonContainer.lock()) buttons->anchoredPosition = buttonsOut;
    for (auto& row : spawnedGoals)
        if (auto* r = row.lock()) engine::GameObject::Destroy(r);
    spawnedGoals.clear();
    StopRoutine(sequence_);   // a new opening replays it from its start
    sequence_ = StartRoutine(Sequence());
}

engine::Routine RaceResultsMenu::Sequence() {
    for (auto* container : {&positionContainer, &timeContainer, &starContainer}) Show(*container, false);
    Show(positionContainer, true);
    StartRoutine(W::CurvePop(positionContainer, scalePopCurve, 0.3f));

    // The tasks that moved in the race, one row at a time; each row removes itself.
    const int taskCount = EventsTaskList::activeList ? int(EventsTaskList::activeList->tasks.size()) : 0;
    auto* container = tasksContainer.lock();
    for (int i = 0; i < taskCount && container && taskListItemTemplate; ++i) {
        const auto& live = EventsTaskList::listProgress;
        // A task with no live entry counts as 0.
        const int liveCount = size_t(i) < live.size() ? live[size_t(i)].count : 0;
        // A row appears only for a task whose count differs from the saved one: saved 2 and live 5
        // gives a row, saved 2 and live 2 is skipped.
        if (TaskListMenuItem::SavedCount(i) == liveCount) continue;
        auto& object = engine::GameObject::Instantiate(taskListItemTemplate, &container->transform(), "Task " + std::to_string(i));
        spawnedGoals.push_back(&object);
        auto* row = object.GetComponent<TaskListMenuItem>();
        if (!row) continue;
        // The row destroys itself when done, so the wait goes through a Ref, whose lock() then
        // yields null; a raw pointer could not tell.
        engine::Ref<TaskListMenuItem> handle = row;
        row->Init(i);
        row->StartRoutine(row->Animate(i, false));
        while (handle.lock()) co_await engine::NextFrame{};
        // Frames have passed since the last lock, so the container is looked up again; if it is
        // gone, the loop ends.
        container = tasksContainer.lock();
    }
    // Comes after the loop because the rows are chosen by comparing live counts with the saved
    // ones.
    EventsTaskList::Save();

    // Runs on the transition object and is not awaited; this sequence goes on after its own half
    // second.
    if (auto* transition = SceneTransition::instance.lock()) transition->StartRoutine(transition->DemoResetSequence());
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (auto* save = Save::SaveSystem::instance.lock()) {
        // The unlock goes in before Save so that the same write includes it.
        save->UnlockLevel(GameVars::selectedEvent);
        save->Save();
    }
    ShowButtons();
}

void RaceResultsMenu::ShowButtons() {
    if (auto* menu = MenuUI::instance.lock()) menu->CloseGameplay();
    StartRoutine(Ulvo::MoveRect(buttonContainer, buttonsOut, {0, 0}, 0.2f));
}

void RaceResultsMenu::OnHome() {
    if (auto* menu = MenuUI::instance.lock()) {
        menu->HideEndBlackOut();
        menu->NextRace();
    }
    GameVars::tutorialLevel = -1;
}

// Closes the results and gameplay screens before the scene loads, then opens the start menu.
// Without a MenuUI nothing happens at all; without a transition just the load is left out.
void RaceResultsMenu::OnReplay() {
    auto* menu = MenuUI::instance.lock();
    if (!menu) return;
    menu->HideEndBlackOut();
    menu->CloseResults();
    menu->CloseGameplay();
    menu->EnableCanvas();
    if (auto* transition = SceneTransition::instance.lock()) transition->LoadScene();
    menu->OpenStartMenu();
}

RaceResultsMenu& RaceResultsMenu::Create(engine::GameObject& layer) {
    auto& t = layer.transform();
    auto& menu = layer.AddComponent<RaceResultsMenu>();
    engine::Ref<RaceResultsMenu> screen = &menu;
    // The click handler holds a Ref and a member pointer by value, so a click after the screen is
    // gone does nothing. The reference to menu is used only while Create runs, to keep the
    // subscription in bindings.
    auto bind = [&menu, screen](engine::Button& button, void (RaceResultsMenu::*handler)()) {
        menu.bindings.push_back(button.onClick.Add([screen, handler] {
            if (auto* s = screen.lock()) (s->*handler)();
        }));
    };

    auto& position = W::Rect("Results Position", t, {720, 300}, {0, 560});
    menu.positionContainer = &position;
    W::Text("Results Position Caption", position.transform(), "POSITION", 44, {0, 110});
    menu.posText = &W::Text("Results Position Text", position.transform(), "1", 150, {0, 0}, {600, 180});
    menu.posTimeText = &W::Text("Results Position Time", position.transform(), "", 48, {0, -115}, {600, 70});
    auto& time = W::Rect("Results Time", t, {720, 240}, {0, 300});
    menu.timeContainer = &time;
    W::Text("Results Time Caption", time.transform(), "TIME", 44, {0, 80});
    menu.timeText = &W::Text("Results Time Text", time.transform(), "00:00:00", 100, {0, -20}, {700, 160});
    menu.starContainer = &W::Rect("Results Stars", t, {720, 200}, {0, 80});

    auto& tasks = W::Rect("Results Tasks", t, {900, 200}, {0, -100});
    menu.tasksContainer = &tasks;
    menu.taskListItemTemplate = TaskListMenuItem::Build;

    auto& buttons = W::Rect("Results Buttons", t, {900, 180}, {0, 0});
    // Both anchors sit at one point, a fifth of the way up the layer; buttonsOut and the resting
    // place (0, 0) are offsets from it.
    buttons.anchorMin = buttons.anchorMax = {0.5f, 0.2f};
    menu.buttonContainer = &buttons;
    // The two buttons are 400 wide and centred at -220 and 220, so their inner edges lie at -20
    // and 20, a gap of 40.
    bind(W::TextButton("Results Home", buttons.transform(), "HOME", {400, 150}, {-220, 0}, {0.3f, 0.35f, 0.45f, 1}),
         &RaceResultsMenu::OnHome);
    bind(W::TextButton("Results Replay", buttons.transform(), "RACE AGAIN", {400, 150}, {220, 0}, {0.3f, 0.8f, 0.35f, 1}),
         &RaceResultsMenu::OnReplay);
    return menu;
}

} // namespace Korvella::Core
