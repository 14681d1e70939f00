#pragma once
// A one-line label centred on its position in the parent's middle, the way the game's screens
// write their texts: no touches, the box as tall as 1.6 lines.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Korvella::Core {

inline engine::Label& CentredLabel(const char* name, engine::Transform& parent, const std::string& text, int size,
                                   glm::vec2 position, float width = 1000) {
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.sizeDelta = {width, float(size) * 1.6f};
    rect.anchoredPosition = position;
    auto& label = object.AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = size;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

} // namespace Korvella::Core
