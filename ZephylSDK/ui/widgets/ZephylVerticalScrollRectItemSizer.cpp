/*
 * Watches its own rectangle in LateUpdate and, when the size changes, works out one item height
 * and writes it to the LayoutElement of each child of the scroll content. The height comes from
 * the viewport, the template item and the layout group's spacing.
 */
#include "ZephylSDK/ui/widgets/ZephylVerticalScrollRectItemSizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace QuillfenZephylSDK {

void ZephylVerticalScrollRectItemSizer::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    const glm::vec2 size = rt->size();
    // A change in the number of items does not get past this test; RefreshSizes must then be
    // called directly.
    if (size == _lastSize) return;
    _lastSize = size;
    RefreshSizes();
}

float ZephylVerticalScrollRectItemSizer::CalculateHeightWithSpacings(float itemCount, float itemHeight, float itemSpacing) {
    // Only whole items add gaps: 2.5 items of 100 with spacing 10 need 250 + 10 = 260. The max
    // keeps counts below 1 from adding negative spacing.
    return itemCount * itemHeight + std::max(std::floor(itemCount) - 1, 0.0f) * itemSpacing;
}

float ZephylVerticalScrollRectItemSizer::CalculatePreferredHeight() const {
    auto* scroll = _scrollRect.lock();
    const float itemHeight = _itemTemplateLayoutElement->preferredHeight;
    const int children = scroll && scroll->content ? scroll->content->transform().childCount() : 0;
    const float itemCount = std::min(_targetItemsInViewport, float(children));
    // Without a viewport of its own, the scroll view's rectangle is measured.
    engine::RectTransform* viewport = scroll ? (scroll->viewport ? scroll->viewport : scroll->GetComponent<engine::RectTransform>()) : nullptr;
    const float height = viewport ? viewport->size().y : 0;
    const float spacing = _layoutGroup ? _layoutGroup->spacing : 0;
    // With 3 items of 120, spacing 10 and a viewport of 300, 380 is needed, so each gets 300 / 3 -
    // 10 = 90. The count test also prevents division by zero.
    if (itemCount > 0 && height < CalculateHeightWithSpacings(itemCount, itemHeight, spacing)) return height / itemCount - spacing;
    return itemHeight;
}

void ZephylVerticalScrollRectItemSizer::RefreshSizes() {
    if (!_itemTemplateLayoutElement || !_scrollRect || !_layoutGroup) {
        engine::Log::Warning(gameObject().name + "'s ZephylVerticalScrollRectItemSizer missing fields.");
        return;
    }
    const float preferred = CalculatePreferredHeight();
    const float minimum = _itemTemplateLayoutElement->minHeight;
    auto* content = _scrollRect->content;
    if (!content) return;
    for (auto* child : content->transform().children()) {
        auto* element = child->gameObject().GetComponent<engine::LayoutElement>();
        if (!element) {
            engine::Log::Warning(child->gameObject().name + " has no LayoutElement; ZephylVerticalScrollRectItemSizer ignores it.");
            continue;
        }
        element->preferredHeight = preferred;
        // A minimum above the reduced height would work against it, so it is lowered too.
        element->minHeight = std::min(minimum, preferred);
    }
}

} // namespace QuillfenZephylSDK
