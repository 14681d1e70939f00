#pragma once
// Places its active children one after another, down (vertical) or across (horizontal),
// with `padding` around them and `spacing` between them; `childAlignment` places the row
// within the group when it is smaller. With `childControlWidth`/`Height` the group sizes the
// children from their minimum, preferred and flexible sizes (see LayoutUtility);
// `childForceExpand` makes every child flexible.
#include "engine/core/GameObject.h"
#include "engine/render/TextLayout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    // Places the children now.
    void Arrange();
    float MinSize(int axis);
    float PreferredSize(int axis);
    float FlexibleSize(int axis);
    bool vertical() const { return vertical_; }

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    std::vector<RectTransform*> Children();
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible);
    void Totals(int axis, float& min, float& preferred, float& flexible);
    bool vertical_;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace engine
