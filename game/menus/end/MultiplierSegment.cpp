/*
 * Builds one coloured segment of a bar as a panel with a child label; Init places and tints it,
 * while text and emphasis are set separately. Widget references are locked before each use, so a
 * missing widget is skipped.
 */
#include "game/menus/end/MultiplierSegment.h"

#include "game/menus/MenuWidgets.h"

#include <cmath>
#include <sstream>

namespace Korvella::Core {

MultiplierSegment& MultiplierSegment::Create(const std::string& name, engine::Transform& bar) {
    auto& face = MenuWidgets::Panel(name, bar, {100, 110}, {0, 0}, engine::Color::White());
    auto& segment = face.gameObject().AddComponent<MultiplierSegment>();
    segment.rectTransform = &face.rectTransform();
    segment.bg = &face;
    segment.amount = &MenuWidgets::Text("Amount", face.transform(), "", 40, {0, 0}, {160, 60});
    return segment;
}

void MultiplierSegment::Init(float x, float width, engine::Color colour) {
    if (auto* r = rectTransform.lock()) {
        r->anchoredPosition = {x, 0};
        // Only the width changes; the height stays at the 110 given in Create.
        r->sizeDelta.x = width;
    }
    if (auto* b = bg.lock()) b->color = colour;
}

std::string MultiplierSegment::AmountText(float value) {
    // Whole values drop the decimals: 5.0 gives "+5", while 2.5 goes through the stream, which
    // keeps six significant digits, and gives "+2.5".
    if (std::nearbyint(value) == value) return "+" + std::to_string(static_cast<long long>(value));
    std::ostringstream text;
    text << "+" << value;
    return text.str();
}

void MultiplierSegment::SetAmount(float value) {
    if (auto* a = amount.lock()) a->text = AmountText(value);
}

void MultiplierSegment::Selected(bool selected) {
    // Scales the label alone, so the panel keeps its width in the bar.
    if (auto* a = amount.lock()) a->transform().localScale = glm::vec3(selected ? 1.0f : 0.8f);
}

} // namespace Korvella::Core
