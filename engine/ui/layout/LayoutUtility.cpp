/*
 * Answers how large a rectangle wants to be on one axis, for the groups and fitters that size it.
 * A layout group on the object answers by measuring its children through these same functions, so
 * one call can walk a whole subtree, and no result is kept between calls. Disabled elements,
 * groups and graphics count as absent.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
LayoutElement* ElementOf(RectTransform& r) {
    auto* e = r.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
LayoutGroup* GroupOf(RectTransform& r) {
    auto* g = r.GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}
} // namespace

float LayoutUtility::GetMinSize(RectTransform& r, int axis) {
    if (auto* e = ElementOf(r)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    if (auto* g = GroupOf(r)) return g->MinSize(axis);
    return 0;
}

float LayoutUtility::GetPreferredSize(RectTransform& r, int axis) {
    float content = 0;
    if (auto* g = GroupOf(r)) content = std::max(content, g->PreferredSize(axis));
    for (auto* graphic : r.gameObject().GetComponents<Graphic>())
        if (graphic->enabled()) content = std::max(content, graphic->preferredSize()[axis]);
    // The element's value replaces the content even when it is smaller, but the minimum still
    // wins: content 150, preferred 100 and minimum 110 give 110.
    if (auto* e = ElementOf(r)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) content = v;
    }
    return std::max(content, GetMinSize(r, axis));
}

float LayoutUtility::GetFlexibleSize(RectTransform& r, int axis) {
    if (auto* e = ElementOf(r)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    if (auto* g = GroupOf(r)) return g->FlexibleSize(axis);
    return 0;
}

} // namespace engine
