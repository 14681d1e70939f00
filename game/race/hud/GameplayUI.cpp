/*
 * Switches a list of canvases off in Awake and, outside the demo scene, on again in Start. Start
 * then runs the intro title if the save's event list has an entry at the active index.
 */
#include "game/race/hud/GameplayUI.h"

#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"
#include "game/race/hud/IntroTitle.h"

namespace Korvella::Core {

void GameplayUI::Awake() {
    for (auto& canvas : canvases)
        if (auto* c = canvas.lock()) c->SetEnabled(false);
}

void GameplayUI::Start() {
    if (GameVars::isDemoScene) return;
    for (auto& canvas : canvases)
        if (auto* c = canvas.lock()) c->SetEnabled(true);
    // An activeEvent of -1 means no event, so the canvases come on without a title.
    if (GameVars::activeEvent == -1) return;
    auto* save = Save::SaveSystem::instance.lock();
    const auto* events = save && save->saveData.events ? &*save->saveData.events : nullptr;
    if (!events || GameVars::activeEvent < 0 || size_t(GameVars::activeEvent) >= events->size()) return;
    StartRoutine(PlayIntroTitle(introTitle, introSubTitle, (*events)[size_t(GameVars::activeEvent)].data.raceEventType,
                                /*realTime=*/false));
}

} // namespace Korvella::Core
