#pragma once
// Turns its object clockwise at `_rotationRate` degrees a second of game time (spinners).
#include "engine/core/Component.h"

namespace QuillfenZephylSDK {

class ZephylRotator : public engine::Behaviour {
public:
    float _rotationRate = 1;
    bool _resetRotationOnEnable = true;
    float _angle = 0;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
};

} // namespace QuillfenZephylSDK
