/*
 * Measures and places a group's children, one axis at a time. ChildSizes reads what a child wants,
 * Totals combines that for the group, and Arrange shares out the group's size from those totals. A
 * child that is itself a group is measured through LayoutUtility, which comes back into its
 * Totals. Arrange reads the group's own size but does not set it, so an outer group has to be
 * arranged before the groups inside it.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::Children() {
    std::vector<RectTransform*> list;
    for (auto* t : transform().children()) {
        GameObject& o = t->gameObject();
        if (!o.activeSelf()) continue;
        auto* r = o.GetComponent<RectTransform>();
        if (!r) continue;
        // A disabled LayoutElement does not count, so its ignoreLayout has no effect.
        if (auto* e = o.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        list.push_back(r);
    }
    return list;
}

void LayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = preferred = child.sizeDelta[axis];
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This reaches uncontrolled children too: along the group they get a larger slot, not a new
    // size.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void LayoutGroup::Totals(int axis, float& min, float& preferred, float& flexible) {
    const bool along = (axis == 1) == vertical_;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    min = preferred = flexible = 0;
    auto kids = Children();
    for (auto* c : kids) {
        float cm, cp, cf;
        ChildSizes(*c, axis, cm, cp, cf);
        if (along) { min += cm; preferred += std::max(cp, cm); flexible += cf; }
        else { min = std::max(min, cm); preferred = std::max(preferred, std::max(cp, cm)); flexible = std::max(flexible, cf); }
    }
    // Children 30 and 50 high, spacing 10 and padding 5 above and below make a vertical group 30 +
    // 50 + 10 + 10 = 100 high. The empty check keeps size() - 1 from wrapping round.
    if (along && !kids.empty()) { min += spacing * float(kids.size() - 1); preferred += spacing * float(kids.size() - 1); }
    min += pad;
    preferred += pad;
}

float LayoutGroup::MinSize(int axis) { float m, p, f; Totals(axis, m, p, f); return m; }
float LayoutGroup::PreferredSize(int axis) { float m, p, f; Totals(axis, m, p, f); return p; }
float LayoutGroup::FlexibleSize(int axis) { float m, p, f; Totals(axis, m, p, f); return f; }

void LayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    glm::vec2 size = self->size();
    auto kids = Children();
    auto alignmentOn = [&](int axis) {
        int a = int(childAlignment);
        return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;   // 0 left/top .. 1 right/bottom
    };
    auto place = [&](RectTransform& c, int axis, float pos, float s, bool setSize) {
        c.anchorMin[axis] = c.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;   // from the top-left corner
        if (setSize) c.sizeDelta[axis] = s;
        float own = c.sizeDelta[axis];
        // Anchored y counts upwards from the top edge, hence the minus signs: pos 10, height 40
        // and pivot 0.5 give -30, where x would give 30.
        c.anchoredPosition[axis] = axis == 0 ? pos + own * c.pivot.x : -pos - own * (1 - c.pivot.y);
    };
    for (int axis = 0; axis < 2; ++axis) {
        const bool along = (axis == 1) == vertical_;
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const float start = axis == 0 ? padding.left : padding.top;
        const float inner = size[axis] - (axis == 0 ? padding.horizontal() : padding.vertical());
        const float align = alignmentOn(axis);
        if (!along) {
            for (auto* c : kids) {
                float cm, cp, cf;
                ChildSizes(*c, axis, cm, cp, cf);
                // With 200 inside, a controlled child of minimum 50 and preferred 120 gets 120, or
                // all 200 if it is flexible.
                float s = control ? Mathf::Clamp(inner, cm, cf > 0 ? inner : cp) : c->sizeDelta[axis];
                if (!control && cf > 0) s = c->sizeDelta[axis];
                place(*c, axis, start + (inner - s) * align, s, control);
            }
            continue;
        }
        float tMin, tPref, tFlex;
        Totals(axis, tMin, tPref, tFlex);
        float pos = start, flexMul = 0;
        float surplus = size[axis] - tPref;
        if (surplus > 0) {
            if (tFlex == 0) pos = start + surplus * align;
            else flexMul = surplus / tFlex;
        }
        // Size 150 between totals of 100 and 200 gives 0.5, so each child stands halfway from its
        // minimum to its preferred size. Equal totals would divide by zero.
        float lerp = tMin != tPref ? Mathf::Clamp01((size[axis] - tMin) / (tPref - tMin)) : 0;
        for (auto* c : kids) {
            float cm, cp, cf;
            ChildSizes(*c, axis, cm, cp, cf);
            // A surplus of 90 over a flexible total of 3 makes flexMul 30, so a child with
            // flexible size 2 gets 60 more.
            float s = Mathf::LerpUnclamped(cm, std::max(cp, cm), lerp) + cf * flexMul;
            // An uncontrolled child keeps its size and is aligned within its slot of length s.
            if (control) place(*c, axis, pos, s, true);
            else place(*c, axis, pos + (s - c->sizeDelta[axis]) * align, s, false);
            pos += s + spacing;
        }
    }
}

} // namespace engine
