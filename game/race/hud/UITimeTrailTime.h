/*
 * Shows the limit minus the race clock, refreshed on each physics step. Init sets the limit and
 * turns the countdown and its label on together; Close turns both off. Until the first Init,
 * enabled_ is false and the text is left alone.
 */
#pragma once
// The time-trial countdown: the time left to the event's three-star limit while the race runs.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/GameVars.h"
#include "game/core/util/Ulvo.h"
#include "game/race/TrackManager.h"

#include <algorithm>

namespace Korvella::Core {

class UITimeTrailTime final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> timeText;
    float targetTime = 0;

    void Init(float limitSeconds) {
        enabled_ = true;
        targetTime = limitSeconds;
        if (auto* label = timeText.lock()) label->SetEnabled(true);
    }
    void Close() {
        enabled_ = false;
        if (auto* label = timeText.lock()) label->SetEnabled(false);
    }
    bool counting() const { return enabled_; }

    void FixedUpdate() override {
        auto* manager = TrackManager::instance.lock();
        auto* label = timeText.lock();
        if (!enabled_ || GameVars::scene != Scene::Gameplay || !manager || !manager->raceActive || !label) return;
        // A limit of 60 at race time 62 gives -2, which the floor shows as 0; mspace keeps the
        // characters equally wide.
        label->text = "<mspace=.65em>" + Ulvo::TimeString(std::max(0.0f, targetTime - manager->raceTime)) + "</mspace>";
    }

private:
    bool enabled_ = false;
};

} // namespace Korvella::Core
