#pragma once
// Sizes the items of a vertical scroll view so that `_targetItemsInViewport` of them fit the
// viewport when items of the template's height would not; otherwise they keep that height.
// It sizes again whenever its rectangle changes size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine { class LayoutElement; class ScrollRect; class VerticalLayoutGroup; }

namespace QuillfenZephylSDK {

class ZephylVerticalScrollRectItemSizer : public engine::Behaviour {
public:
    engine::Ref<engine::LayoutElement> _itemTemplateLayoutElement;
    float _targetItemsInViewport = 3;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::VerticalLayoutGroup> _layoutGroup;

    void RefreshSizes();
    float CalculatePreferredHeight() const;
    static float CalculateHeightWithSpacings(float itemCount, float itemHeight, float itemSpacing);

protected:
    void LateUpdate() override;

private:
    glm::vec2 _lastSize{-1, -1};
};

} // namespace QuillfenZephylSDK
