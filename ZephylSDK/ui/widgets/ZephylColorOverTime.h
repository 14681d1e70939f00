#pragma once
// Runs the image on its object through a gradient and back: start to end over one unit of
// progress, end to start over the next, at `_colorChangeRate` units a second of game time.
#include "ZephylSDK/ui/widgets/ZephylColorGradient.h"
#include "engine/core/Component.h"

namespace engine { class Image; }

namespace QuillfenZephylSDK {

class ZephylColorOverTime : public engine::Behaviour {
public:
    float _colorChangeRate = 1;
    ZephylColorGradient _colorGradient;
    bool _resetProgressOnEnable = true;
    float _progress = 0;

    // The gradient position shown at `progress`.
    static float GradientTime(float progress);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    engine::Image* _image = nullptr;
};

} // namespace QuillfenZephylSDK
