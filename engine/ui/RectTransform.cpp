/*
 * Turns anchors, pivot, offset and size delta into a rectangle and a local position. Sizes are
 * worked out on demand by recursing up the parent rectangles, while positions are written to the
 * Transform by Apply or ApplyWithin. The world and screen queries call Apply first, so they read
 * positions that match the current fields.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 200 *
    // 0.5 + 10 = 110.
    if (auto* p = parentRect()) return p->size() * (anchorMax - anchorMin) + sizeDelta;
    if (rootSize) return *rootSize;
    return sizeDelta;
}

Rect RectTransform::rect() const {
    glm::vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Read before sizeDelta changes, so the opposite corner stays put. With max 60, pivot 0.5 and
    // v 10, the size becomes 50 and the position 35, which gives back 60.
    glm::vec2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    float parent = parentRect() ? parentRect()->size()[axis] : 0.0f;
    // Solves size() for sizeDelta.
    sizeDelta[axis] = s - parent * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::Apply() {
    RectTransform* p = parentRect();
    if (!p) return;
    // Ancestors go first, since world matrices depend on their positions too.
    p->Apply();
    ApplyWithin(p->rect());
}

void RectTransform::ApplyWithin(const Rect& pr) {
    glm::vec2 ref = pr.min() + pr.size() * (anchorMin + (anchorMax - anchorMin) * pivot) + anchoredPosition;
    transform().localPosition.x = ref.x;
    transform().localPosition.y = ref.y;
}

void RectTransform::SetWorldPosition(glm::vec3 world) {
    Apply();
    Transform& t = transform();
    glm::vec3 local = t.parent() ? t.parent()->InverseTransformPoint(world) : world;
    // Apply has just set localPosition to this reference plus anchoredPosition, so subtracting
    // leaves the reference.
    glm::vec2 reference = glm::vec2(t.localPosition) - anchoredPosition;   // where the anchors put the pivot
    anchoredPosition = glm::vec2(local) - reference;
    t.localPosition = local;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    Apply();
    Rect r = rect();
    glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::worldRect() {
    auto c = GetWorldCorners();
    glm::vec2 lo = glm::vec2(c[0]), hi = glm::vec2(c[0]);
    for (auto& p : c) { lo = glm::min(lo, glm::vec2(p)); hi = glm::max(hi, glm::vec2(p)); }
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) {
    Apply();
    return glm::vec2(transform().worldToLocalMatrix() * glm::vec4(screen, 0, 1));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) {
    glm::vec2 local = ScreenToLocal(screen);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace engine
