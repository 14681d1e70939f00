#pragma once
// Small builders for the menu layouts made in code: rectangles, panels, labels and buttons
// under a UI parent. Positions are anchored offsets in canvas units (1080 x 1920 reference).
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Korvella::Core::MenuWidgets {

// A rectangle anchored at `anchor` of its parent.
engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, glm::vec2 size, glm::vec2 position = {0, 0},
                            glm::vec2 anchor = {0.5f, 0.5f});
// A rectangle filling its parent.
engine::RectTransform& Fill(const std::string& name, engine::Transform& parent);
// A plain coloured panel (takes no touches unless `raycast`).
engine::Image& Panel(const std::string& name, engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                     engine::Color colour, glm::vec2 anchor = {0.5f, 0.5f}, bool raycast = false);
engine::Label& Text(const std::string& name, engine::Transform& parent, const std::string& text, int size, glm::vec2 position,
                    glm::vec2 box = {0, 0}, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button: a coloured face that takes the press, with a label named "Label" on it.
engine::Button& TextButton(const std::string& name, engine::Transform& parent, const std::string& text, glm::vec2 size,
                           glm::vec2 position, engine::Color face, glm::vec2 anchor = {0.5f, 0.5f});
// A menu layer: a nested canvas filling the director's root, drawn in `sortingOrder`.
engine::Canvas& Layer(const std::string& name, engine::Transform& parent, int sortingOrder);
// Which time a routine runs in: real time, or game time (slowed by the time scale).
enum class Clock { Real, Game };
// Over `duration` seconds (of real time unless told) the rectangle's scale follows the curve
// (at elapsed / duration), then it is exactly 1. The curve is copied: its owner may go first.
engine::Routine CurvePop(engine::Ref<engine::RectTransform> rect, engine::AnimationCurve curve, float duration,
                         Clock clock = Clock::Real);
// Over `duration` seconds of real time the rectangle moves from `from` to `to` along the easing
// (an EasingFunction from 0 to 1), ending exactly at `to`.
engine::Routine EasedMove(engine::Ref<engine::RectTransform> rect, glm::vec2 from, glm::vec2 to, float duration,
                          float (*ease)(float start, float end, float value));
// The image's alpha goes linearly from `from` to `to` over `duration` seconds of real time,
// ending exactly at `to`; its colour is black.
engine::Routine FadeBlack(engine::Ref<engine::Image> image, float from, float to, float duration);
// Where a UI object's pivot is in the world (screen pixels under a screen canvas), with its
// layout brought up to date first; the origin for a missing object.
glm::vec3 WorldPosition(const engine::Ref<engine::RectTransform>& rect);
// Moves a UI object's pivot to a world position (a plain object's transform when it has no
// rectangle).
void PlaceAt(engine::GameObject& object, glm::vec2 world);
// The sprite of the sheets by name; null (a plain rectangle) when the sheets lack it.
std::shared_ptr<engine::Sprite> SpriteOrNone(const std::string& name);

} // namespace Korvella::Core::MenuWidgets
