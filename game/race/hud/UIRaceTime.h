#pragma once
// The race clock of the race screen, updated on each physics step in the race scene.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/GameVars.h"
#include "game/core/util/Ulvo.h"
#include "game/race/TrackManager.h"

namespace Korvella::Core {

class UIRaceTime final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> timeText;

    void FixedUpdate() override {
        auto* manager = TrackManager::instance.lock();
        auto* label = timeText.lock();
        if (GameVars::scene == Scene::Gameplay && manager && label) label->text = Ulvo::TimeString(manager->raceTime);
    }
};

} // namespace Korvella::Core
