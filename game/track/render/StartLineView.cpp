/*
 * Once the scene is initialised, finds the starting line's y each frame, keeps one target object
 * there for the fog to follow and places the camera over the line.
 */
#include "game/track/render/StartLineView.h"

#include "game/core/GameVars.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/render/Fog.h"

#include "engine/render/Camera.h"

namespace Korvella::Core {

void StartLineView::LateUpdate() {
    auto* track = creator.lock();
    if (!GameVars::sceneInitialised || !track) return;
    float y = track->raceStartLineY.value_or(track->levelData ? track->levelData->startingLineStartAt : 0);
    // The target is made once, and again only if it has gone; the fog is handed over at that
    // moment.
    if (!target_.lock()) {
        auto& target = engine::GameObject::Create("Start Line", &transform());
        target.transform().SetPosition({0, y, 0});
        target_ = &target;
        if (auto* f = fog.lock(); f && !f->gotCar) f->SetCar(target.transform());   // a car that has it keeps it
    }
    if (auto* cam = engine::Camera::main()) {
        cam->orthographic = false;
        cam->fieldOfView = fieldOfView;
        // A line at y = 20 puts the camera at y = 23, z = -16 with the defaults.
        cam->transform().SetPosition({0, y + lookAhead, -cameraDistance});
    }
}

} // namespace Korvella::Core
