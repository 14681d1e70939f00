/*
 * Creates the basic UI objects that the popup layouts are made of. Apart from the canvas,
 * everything goes through Place, and the richer helpers build on the plainer ones: a button is a
 * picture with a caption, and a translated text is a text with a key. Most return the component
 * they add, so callers can adjust it or store its address.
 */
#include "ZephylSDK/ui/layouts/ZephylUIBuilder.h"

#include "ZephylSDK/ui/text/AutoTranslator.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace QuillfenZephylSDK::ZephylUIBuilder {

// Anchors are left at their defaults, so a caller that wants a stretched object sets them
// afterwards, as the popup backdrop does.
engine::GameObject& Place(engine::GameObject& parent, const std::string& name, Box box) {
    auto& o = engine::GameObject::Create(name, &parent.transform());
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = {box.x, box.y};
    rt.sizeDelta = {box.w, box.h};
    return o;
}

engine::GameObject& ScreenCanvas(engine::GameObject& parent, const std::string& name, glm::vec2 referenceResolution, int sortingOrder) {
    auto& o = engine::GameObject::Create(name, &parent.transform());
    o.AddComponent<engine::RectTransform>();
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.referenceResolution = referenceResolution;
    // Halfway between scaling by width and scaling by height, so neither alone decides the size.
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = sortingOrder;
    return o;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, Box box, const std::string& sprite, engine::Color color) {
    auto& image = Place(parent, name, box).AddComponent<engine::Image>();
    image.color = color;
    // An empty name is allowed and gives a plain block of colour. An unknown one throws, so a
    // misspelt sprite stops the popup's construction and does not pass as a blank picture.
    if (!sprite.empty()) {
        image.sprite = engine::Sprite::Find("Zephyl/" + sprite);
        if (!image.sprite) throw std::runtime_error("Sprites/Zephyl.json: no sprite '" + sprite + "'");
    }
    return image;
}

engine::Label& Text(engine::GameObject& parent, const std::string& name, Box box, int fontSize, engine::TextAnchor alignment, engine::Color color) {
    auto& label = Place(parent, name, box).AddComponent<engine::Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    // Lets clicks through to the picture beneath, so a caption does not block its button.
    label.raycastTarget = false;
    return label;
}

engine::Label& TranslatedText(engine::GameObject& parent, const std::string& name, Box box, const std::string& key, int fontSize,
                              engine::TextAnchor alignment, engine::Color color) {
    auto& label = Text(parent, name, box, fontSize, alignment, color);
    // Only the key is stored here; the label's wording is left to the translator component.
    label.gameObject().AddComponent<L10n::AutoTranslator>().textKey = key;
    return label;
}

engine::RawImage& Raw(engine::GameObject& parent, const std::string& name, Box box) {
    auto& image = Place(parent, name, box).AddComponent<engine::RawImage>();
    image.raycastTarget = false;
    return image;
}

ZephylButton& Button(engine::GameObject& parent, const std::string& name, Box box, const std::string& sprite, const std::string& key, int fontSize) {
    auto& image = Picture(parent, name, box, sprite);
    auto& o = image.gameObject();
    o.AddComponent<engine::Button>();
    auto& button = o.AddComponent<ZephylButton>();
    // The caption keeps 8 free on each side, so a 240 wide button gets a 224 wide text. An empty
    // key makes no caption, as for the close button, whose sprite is enough.
    if (!key.empty()) TranslatedText(o, "Caption", {0, 0, box.w - 16, box.h}, key, fontSize, engine::TextAnchor::MiddleCenter, engine::Color::White());
    return button;
}

} // namespace QuillfenZephylSDK::ZephylUIBuilder
