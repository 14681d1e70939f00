/*
 * Draws a button for each test event and records the pressed one in GameVars, where the
 * highlighted label reads it back.
 */
#include "game/menus/start/EventSelect.h"

#include "engine/app/DebugGui.h"
#include "engine/core/Runtime.h"
#include "game/core/GameVars.h"

namespace Korvella::Core {

std::string EventSelect::EventLabel(int i) const {
    const auto& events = globalSettings->testEvents;
    const auto& asset = events[size_t(i)];
    // The comparison is by address, so Press must store a pointer into the same asset and not a
    // copy of its data.
    const bool current = GameVars::testEvent == &asset->data;
    return AssetName(asset.path()) + ": " + (current ? "True" : "False");
}

void EventSelect::Press(int i) {
    const auto& events = globalSettings->testEvents;
    if (i < 0 || i >= int(events.size())) return;
    GameVars::testEvent = &events[size_t(i)]->data;
    GameVars::useTestEvent = true;
}

void EventSelect::Update() {
    const auto& events = globalSettings->testEvents;
    const int count = int(events.size());
    for (int i = 0; i < count; ++i)
        if (engine::DebugGui::Button(EventLabel(i), SlotPosition(i), buttonSize, 20)) Press(i);
    // Slot count + 1 leaves one slot empty above this button: with three events it sits in slot 4,
    // at y 10 + 50 * 4 = 210.
    if (engine::DebugGui::Button("LOAD GAMEPLAY SCENE", SlotPosition(count + 1), buttonSize, 20)) engine::Scenes::Load("Gameplay");
}

} // namespace Korvella::Core
