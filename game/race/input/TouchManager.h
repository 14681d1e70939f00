#pragma once
// The screen-wide tracker of the primary touch (the mouse on a desktop): where it started and
// where it is, in screen pixels and on the camera's z = 0 plane, and taps. The island map and
// the touch marker listen to it.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine { class Camera; }

namespace Korvella::Core {

class TouchManager final : public engine::Behaviour {
public:
    static inline engine::Ref<TouchManager> instance;
    static inline engine::Event<> OnAwake;   // a tracker registered

    engine::Event<> OnTouchStarted, OnTouchEnded;
    engine::Event<glm::vec3> OnTapUISpace, OnTapWorldSpace;
    engine::Event<bool> OnMultiTouch;   // never raised
    engine::Ref<engine::Camera> cam;
    bool touchActive = false;
    double touchStartTime = 0;
    glm::vec2 touchStartPos{0, 0}, touchStartWorldPos{0, 0}, touchPos{0, 0}, touchWorldPos{0, 0}, touchDelta{0, 0};
    float camZ = 0;
    float touchTime = 0;   // real seconds the touch has been held
    int touchCount = 0;    // not used
    bool multiTouchOn = false;

    static void OnLaunch() { instance.reset(); }
    static bool TouchActive() { auto* t = instance.lock(); return t && t->touchActive; }
    static double TouchStartTime() { auto* t = instance.lock(); return t ? t->touchStartTime : 0.0; }
    static glm::vec2 TouchStartPos() { auto* t = instance.lock(); return t ? t->touchStartPos : glm::vec2(0); }
    static glm::vec2 TouchStartWorldPos() { auto* t = instance.lock(); return t ? t->touchStartWorldPos : glm::vec2(0); }
    static glm::vec2 TouchPos() { auto* t = instance.lock(); return t ? t->touchPos : glm::vec2(0); }
    static glm::vec2 TouchWorldPos() { auto* t = instance.lock(); return t ? t->touchWorldPos : glm::vec2(0); }
    static glm::vec2 TouchDelta() { auto* t = instance.lock(); return t ? t->touchDelta : glm::vec2(0); }

    // The tracking step, after each frame.
    void Track(float unscaledDt);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    glm::vec2 ToWorld(glm::vec2 screen) const;
};

} // namespace Korvella::Core
