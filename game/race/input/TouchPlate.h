#pragma once
// The race screen's touch area. It hears the player's thumb as pointer events and tells the
// car controller where the touch began and where it is now.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Korvella::Core {

class TouchPlate final : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler {
public:
    static inline engine::Ref<TouchPlate> instance;

    bool touchActive = false;
    glm::vec2 touchDelta{0, 0};   // never written
    glm::vec2 touchPos{0, 0};
    glm::vec2 touchStartPos{0, 0};
    engine::Event<> OnTouchStarted, OnTouchEnded;

    static bool TouchActive() { auto* p = instance.lock(); return p && p->touchActive; }
    static glm::vec2 TouchStartPos() { auto* p = instance.lock(); return p ? p->touchStartPos : glm::vec2(0); }
    static glm::vec2 TouchPos() { auto* p = instance.lock(); return p ? p->touchPos : glm::vec2(0); }

    void Awake() override { instance = this; }
    void OnDestroy() override { if (instance.lock() == this) instance.reset(); }

    void OnPointerDown(engine::PointerEventData& e) override {
        touchActive = true;
        touchStartPos = touchPos = e.position;
        OnTouchStarted.Invoke();
    }
    void OnDrag(engine::PointerEventData& e) override { touchPos = e.position; }
    void OnPointerUp(engine::PointerEventData&) override {
        touchActive = false;
        OnTouchEnded.Invoke();
    }
};

} // namespace Korvella::Core
