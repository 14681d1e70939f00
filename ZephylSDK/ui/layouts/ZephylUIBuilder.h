#pragma once
// Small helpers for the popup layouts: UI objects placed by their centre and size in the
// coordinates of their parent's rectangle (origin at its centre, y up).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

#include <string>

namespace engine { class Image; class Label; class RawImage; class RectTransform; }

namespace QuillfenZephylSDK {

class ZephylButton;

namespace ZephylUIBuilder {

struct Box {
    float x = 0, y = 0, w = 100, h = 100;   // centre and size
};

inline const engine::Color Ink{0.15f, 0.13f, 0.23f, 1};
inline const engine::Color Muted{0.42f, 0.39f, 0.52f, 1};
inline const engine::Color ErrorRed{0.80f, 0.16f, 0.22f, 1};
inline const engine::Color SuccessGreen{0.10f, 0.55f, 0.30f, 1};

engine::GameObject& Place(engine::GameObject& parent, const std::string& name, Box box);
// A canvas over the whole screen, scaled from a reference resolution.
engine::GameObject& ScreenCanvas(engine::GameObject& parent, const std::string& name, glm::vec2 referenceResolution, int sortingOrder);
// A sprite of the Zephyl sheet ("panel_landscape"), or a plain colour when `sprite` is empty.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, Box box, const std::string& sprite,
                       engine::Color color = engine::Color::White());
engine::Label& Text(engine::GameObject& parent, const std::string& name, Box box, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, engine::Color color = Ink);
// A label showing the text of a text-table key.
engine::Label& TranslatedText(engine::GameObject& parent, const std::string& name, Box box, const std::string& key, int fontSize,
                              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, engine::Color color = Ink);
engine::RawImage& Raw(engine::GameObject& parent, const std::string& name, Box box);
// A sprite button with a translated caption; an empty key gives a button without caption.
ZephylButton& Button(engine::GameObject& parent, const std::string& name, Box box, const std::string& sprite, const std::string& key,
                     int fontSize = 22);

} // namespace ZephylUIBuilder
} // namespace QuillfenZephylSDK
