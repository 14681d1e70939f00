#pragma once
// Keeps its rectangle over the screen's safe area, checked every frame and changed only when
// the safe area has.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class RectTransform; }

namespace QuillfenZephylSDK {

class ZephylSafeArea : public engine::Behaviour {
public:
    glm::vec4 safeArea() const { return _safeArea; }   // x, y, width, height in pixels

protected:
    void Awake() override;
    void Update() override { UpdateSafeArea(); }

private:
    void UpdateSafeArea();
    engine::RectTransform* _rt = nullptr;
    glm::vec4 _safeArea{0, 0, 0, 0};
};

} // namespace QuillfenZephylSDK
