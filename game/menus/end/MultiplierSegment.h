#pragma once
// One coloured segment of the bonus bar, with its bonus amount.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Korvella::Core {

class MultiplierSegment final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Label> amount;
    engine::Ref<engine::Image> bg;

    // Centred at x on the bar, `width` wide (height kept).
    void Init(float x, float width, engine::Color colour);
    // "+25"; a fraction keeps its decimals.
    void SetAmount(float value);
    void Selected(bool selected);

    static std::string AmountText(float value);
    // A segment's face on a bar, with its amount label, as the bars lay them out.
    static MultiplierSegment& Create(const std::string& name, engine::Transform& bar);
};

} // namespace Korvella::Core
