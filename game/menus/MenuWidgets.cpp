/*
 * Builds menu pieces in code and animates them. The builders stack on one another: a rectangle
 * comes first, panels and labels add their component to it, and a button joins a panel with a
 * label, so a change to the rectangle builder reaches all of them. The routines take one step per
 * frame and look their target up again at each step, so a target that has gone is skipped while
 * the time runs on.
 */
#include "game/menus/MenuWidgets.h"

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace Korvella::Core::MenuWidgets {

engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                            glm::vec2 anchor) {
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

engine::RectTransform& Fill(const std::string& name, engine::Transform& parent) {
    auto& rect = Rect(name, parent, {0, 0});
    // With zero size and its anchors on opposite corners, the rectangle takes its parent's full
    // area and follows it when the parent is resized.
    rect.SetAnchors({0, 0}, {1, 1});
    return rect;
}

engine::Image& Panel(const std::string& name, engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                     engine::Color colour, glm::vec2 anchor, bool raycast) {
    auto& image = Rect(name, parent, size, position, anchor).gameObject().AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = raycast;
    return image;
}

engine::Label& Text(const std::string& name, engine::Transform& parent, const std::string& text, int size, glm::vec2 position,
                    glm::vec2 box, engine::TextAnchor alignment) {
    // A zero box asks for the default: 900 wide and 1.6 times the font size high, so size 50 gives
    // 900 x 80.
    if (box == glm::vec2(0, 0)) box = {900, float(size) * 1.6f};
    auto& label = Rect(name, parent, box, position).gameObject().AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

engine::Button& TextButton(const std::string& name, engine::Transform& parent, const std::string& text, glm::vec2 size,
                           glm::vec2 position, engine::Color face, glm::vec2 anchor) {
    auto& image = Panel(name, parent, size, position, face, anchor, true);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    // The label takes no touches, so presses reach the face. A face 100 high gets font size 45;
    // from about 125 high the cap of 56 holds.
    Text("Label", image.transform(), text, int(std::min(size.y * 0.45f, 56.0f)), {0, 0}, size);
    return button;
}

engine::Canvas& Layer(const std::string& name, engine::Transform& parent, int sortingOrder) {
    auto& rect = Fill(name, parent);
    auto& canvas = rect.gameObject().AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

engine::Routine CurvePop(engine::Ref<engine::RectTransform> rect, engine::AnimationCurve curve, float duration, Clock clock) {
    for (float t = 0; t < duration; t += clock == Clock::Real ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime) {
        // Only the position along the curve is clamped, so the curve itself may overshoot 1. A
        // duration of zero skips the loop and goes straight to the final scale.
        if (auto* r = rect.lock()) r->transform().localScale = glm::vec3(curve.Evaluate(std::clamp(t / duration, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    if (auto* r = rect.lock()) r->transform().localScale = glm::vec3(1);
}

engine::Routine EasedMove(engine::Ref<engine::RectTransform> rect, glm::vec2 from, glm::vec2 to, float duration,
                          float (*ease)(float start, float end, float value)) {
    for (float t = 0; t < duration; t += engine::Time::unscaledDeltaTime) {
        if (auto* r = rect.lock()) r->anchoredPosition = from + (to - from) * ease(0, 1, std::clamp(t / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    // The loop stops short of the end: over 0.2 s with 0.016 s frames its last step is at 0.192 s,
    // or 96 %, and this line closes the gap.
    if (auto* r = rect.lock()) r->anchoredPosition = to;
}

engine::Routine FadeBlack(engine::Ref<engine::Image> image, float from, float to, float duration) {
    for (float t = 0; t < duration; t += engine::Time::unscaledDeltaTime) {
        if (auto* i = image.lock()) i->color = {0, 0, 0, from + (to - from) * std::clamp(t / duration, 0.0f, 1.0f)};
        co_await engine::NextFrame{};
    }
    if (auto* i = image.lock()) i->color = {0, 0, 0, to};
}

glm::vec3 WorldPosition(const engine::Ref<engine::RectTransform>& rect) {
    auto* r = rect.lock();
    if (!r) return {0, 0, 0};
    r->Apply();
    return r->transform().position();
}

void PlaceAt(engine::GameObject& object, glm::vec2 world) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->SetWorldPosition({world.x, world.y, 0});
    else object.transform().SetPosition({world.x, world.y, 0});
}

std::shared_ptr<engine::Sprite> SpriteOrNone(const std::string& name) { return engine::Sprite::Find(name); }

} // namespace Korvella::Core::MenuWidgets
