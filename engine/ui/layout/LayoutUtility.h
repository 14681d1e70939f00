#pragma once
namespace engine {

class RectTransform;

// The sizes layout reads: a LayoutElement's values where set (not negative), else the
// largest of what the object's layout group, label or image would like.
class LayoutUtility {
public:
    static float GetMinSize(RectTransform& rect, int axis);
    static float GetPreferredSize(RectTransform& rect, int axis);
    static float GetFlexibleSize(RectTransform& rect, int axis);
};

} // namespace engine
