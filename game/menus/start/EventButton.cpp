/*
 * Builds, fills and answers one entry of the event list. Build lays out the template and stores
 * references to its parts, Init fills those parts from the saved event at an index, and Start
 * connects the play button to OnPlay. OnPlay hands that same index to the race through GameVars.
 */
#include "game/menus/start/EventButton.h"

#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/StringHelpers.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

void EventButton::Build(engine::GameObject& root) {
    auto& entry = root.AddComponent<EventButton>();
    auto& panel = root.AddComponent<engine::RectTransform>();
    panel.sizeDelta = {900, 180};
    entry.rect = &panel;
    W::Panel("Background", root.transform(), {900, 180}, {0, 0}, {0.09f, 0.11f, 0.16f, 0.92f});
    entry.title = &W::Text("Title", root.transform(), "", 48, {-120, 30}, {600, 60});
    entry.subTitle = &W::Text("SubTitle", root.transform(), "", 30, {-120, -35}, {600, 40});
    auto& play = W::TextButton("Play", root.transform(), "PLAY", {220, 120}, {320, 0}, {0.13f, 0.62f, 0.29f, 1});
    entry.button = &play;
    entry.buttonImage = play.gameObject().GetComponent<engine::Image>();
    // Up and down share one sprite for each state, so the button's look changes with completion
    // and not with a press.
    entry.playButtonUp = entry.playButtonDown = W::SpriteOrNone("UI/arrow");
    entry.completedButtonUp = entry.completedButtonDown = W::SpriteOrNone("UI/tick");
}

void EventButton::Start() {
    if (auto* b = button.lock()) press_ = b->onClick.Add([this] { OnPlay(); });
}

void EventButton::Init(int index) {
    // The index is stored before the checks, and an index outside the saved events leaves the
    // template's empty labels and unset sprites as they are.
    myIndex = index;
    auto* save = Save::SaveSystem::instance.lock();
    if (!save || !save->saveData.events || index < 0 || index >= int(save->saveData.events->size())) return;
    const ActiveDailyEvent& event = (*save->saveData.events)[size_t(index)];
    const RaceEventType type = event.data.raceEventType;
    if (auto* t = title.lock()) t->text = StringHelpers::GetTitle(type);
    if (auto* t = subTitle.lock()) t->text = StringHelpers::GetSubTitle(type);
    if (auto* image = buttonImage.lock()) image->sprite = event.completed ? completedButtonUp : playButtonUp;
    if (auto* b = button.lock()) b->pressedSprite = event.completed ? completedButtonDown : playButtonDown;
}

void EventButton::OnPlay() {
    // The globals are set before the menu starts the change to gameplay, so the race finds its
    // event already chosen.
    GameVars::activeEvent = myIndex;
    GameVars::inMenu = false;
    GameVars::isDemoScene = false;
    if (auto* menu = MenuUI::instance.lock()) menu->ToGameplayFromEventList();
}

void EventButton::SetAsDisplay() {
    if (auto* b = button.lock()) b->SetEnabled(false);
}

} // namespace Korvella::Core
