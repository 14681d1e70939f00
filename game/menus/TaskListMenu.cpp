/*
 * Runs the challenges page from its rows to the gift. OpenScreen rebuilds the rows from
 * EventsTaskList::activeList, and ShowTotal compares the saved counts with the targets; a full
 * page starts RevealCollect. A press on Collect goes through OnCollect to GiftSequence, which
 * waits for the gift reveal to close, raises the saved page number, fetches the task list and lets
 * RefreshSequence swap the rows.
 */
#include "game/menus/TaskListMenu.h"

#include "game/core/save/SaveSystem.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/GiftReveal.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

TaskListMenu& TaskListMenu::Create(engine::GameObject& layer) {
    auto& menu = layer.AddComponent<TaskListMenu>();
    W::Text("Title", layer.transform(), "CHALLENGES", 80, {0, 700});
    menu.totalProgress = &W::Text("Total", layer.transform(), "", 48, {0, 590});
    auto& bar = W::Panel("Total Bar", layer.transform(), {800, 30}, {0, 530}, {0, 0, 0, 0.4f});
    auto& fill = W::Panel("Fill", bar.transform(), {800, 30}, {0, 0}, {0.3f, 0.85f, 0.35f, 1}, {0, 0.5f});
    // With the pivot on the left edge, the x scale set by ShowTotal makes the bar grow from left
    // to right.
    fill.rectTransform().pivot = {0, 0.5f};
    menu.totalProgressRect = &fill.rectTransform();
    menu.listContainer = &W::Rect("Tasks", layer.transform(), {900, 800}, {0, 0});
    auto& collect = W::TextButton("Collect", layer.transform(), "COLLECT", {460, 150}, {0, -560}, {0.95f, 0.4f, 0.75f, 1});
    menu.collectButton = &collect.gameObject();
    collect.gameObject().SetActive(false);
    return menu;
}

void TaskListMenu::Start() {
    if (auto* b = collectButton.lock())
        if (auto* button = b->GetComponent<engine::Button>()) collect_ = button->onClick.Add([this] { OnCollect(); });
}

TaskListMenuItem& TaskListMenu::SpawnRow(int i) {
    auto& object = engine::GameObject::Instantiate(taskListItemTemplate, &listContainer->transform(), "Task " + std::to_string(i));
    auto* row = object.GetComponent<TaskListMenuItem>();
    // Rows go down in steps of 170: row 0 sits at y 300, row 1 at 130, row 2 at -40. This must be
    // set before Init, which places the row at inPos.
    row->inPos = {0, 300 - float(i) * 170};
    row->Init(i);
    spawnedItems.push_back(row);
    return *row;
}

void TaskListMenu::DestroyRows() {
    for (auto& row : spawnedItems)
        if (auto* r = row.lock()) engine::GameObject::Destroy(&r->gameObject());
    spawnedItems.clear();
}

// Returns the completed share, not the count: 2 of 3 tasks show "2/3 COMPLETED!" and return about
// 0.67. An empty or missing page returns 0, so it does not bring up Collect.
float TaskListMenu::ShowTotal() {
    const auto& page = EventsTaskList::activeList;
    int count = page ? int(page->tasks.size()) : 0;
    int completed = 0;
    auto* save = Save::SaveSystem::instance.lock();
    const auto* saved = save && save->saveData.taskPageProgress ? &*save->saveData.taskPageProgress : nullptr;
    // Only the counts that pair with a task of the page are read.
    for (int i = 0; i < count; ++i)
        if (saved && size_t(i) < saved->size() && (*saved)[size_t(i)] >= page->tasks[size_t(i)].count) ++completed;
    float fraction = count > 0 ? float(completed) / float(count) : 0;
    if (auto* t = totalProgress.lock()) t->text = std::to_string(completed) + "/" + std::to_string(count) + " COMPLETED!";
    if (auto* r = totalProgressRect.lock()) r->transform().localScale = {fraction, 1, 1};
    return fraction;
}

void TaskListMenu::OpenScreen() {
    if (auto* b = collectButton.lock()) b->SetActive(false);
    DestroyRows();
    if (EventsTaskList::activeList)
        for (int i = 0; i < int(EventsTaskList::activeList->tasks.size()); ++i) SpawnRow(i);
    if (ShowTotal() >= 1) StartRoutine(RevealCollect());
}

void TaskListMenu::CloseScreen(engine::Canvas&) { DestroyRows(); }

void TaskListMenu::OnCollect() {
    // Hidden before the gift is won, so the same button cannot be pressed again during the
    // sequence.
    if (auto* b = collectButton.lock()) b->SetActive(false);
    if (auto* menu = MenuUI::instance.lock()) menu->WinGift();
    StartRoutine(GiftSequence());
}

engine::Routine TaskListMenu::RevealCollect() {
    co_await engine::WaitForSecondsRealtime{0.75f};
    if (auto* b = collectButton.lock()) {
        b->SetActive(true);
        StartRoutine(W::CurvePop(b->GetComponent<engine::RectTransform>(), scalePopCurve, 0.3f));
    }
}

engine::Routine TaskListMenu::GiftSequence() {
    co_await engine::WaitForSecondsRealtime{1};
    while (GiftReveal::open) co_await engine::NextFrame{};
    if (auto* save = Save::SaveSystem::instance.lock()) save->saveData.taskPageListNum += 1;
    EventsTaskList::GetTaskList();
    co_await RefreshSequence();
}

engine::Routine TaskListMenu::RefreshSequence() {
    if (auto* b = collectButton.lock()) b->SetActive(false);
    // Taken from the new page before its rows appear; the total changes at once, and the result
    // decides at the end whether Collect is revealed again.
    float fraction = ShowTotal();
    // The old refs move to a local copy, which leaves spawnedItems empty for SpawnRow to fill with
    // the new rows.
    auto rows = spawnedItems;
    spawnedItems.clear();
    for (auto& row : rows) {
        if (auto* r = row.lock()) engine::GameObject::Destroy(&r->gameObject());
        co_await engine::WaitForSecondsRealtime{0.1f};
    }
    if (EventsTaskList::activeList)
        for (int i = 0; i < int(EventsTaskList::activeList->tasks.size()); ++i) {
            auto& row = SpawnRow(i);
            // Started without waiting for it, so rows appear 0.1 s apart however long a pop takes.
            StartRoutine(W::CurvePop(row._rectTransform, scalePopCurve, 0.3f));
            co_await engine::WaitForSecondsRealtime{0.1f};
        }
    if (fraction >= 1) StartRoutine(RevealCollect());
}

} // namespace Korvella::Core
