/*
 * Builds the objects that the sample scenes have in common. The text table and the facade are each
 * created only if no instance exists, so repeated calls add nothing. The widget helpers put
 * together builder parts under a given parent and return the finished control for the caller to
 * wire up.
 */
#include "ZephylSDK/samples/SampleSceneParts.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK::SampleSceneParts {

using namespace ZephylUIBuilder;
using engine::GameObject;

void MakeFacadeAndTextTable() {
    if (!L10n::TextBible::InternalInstance) {
        GameObject::Instantiate([](GameObject& root) { root.AddComponent<L10n::TextBible>()._translationCSV = L10n::TextBible::LoadTableAsset(); },
                                nullptr, "TextBible");
    }
    // Tested apart from the text table: a facade that already exists keeps its own environment,
    // orientation and game name.
    if (!ZephylConnectInternal::baseInstance) {
        GameObject::Instantiate([](GameObject& o) {
            auto& sdk = o.AddComponent<ZephylConnectInternal>();
            sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
            sdk._presentationOrientation = ZephylPresentationOrientation::Portrait;
            sdk._gameName = "korvella";
        }, nullptr, "ZephylConnect");
    }
}

engine::InputField& Field(GameObject& parent, const std::string& name, Box box, const std::string& placeholder, engine::Label** hintOut) {
    auto& image = Picture(parent, name, box, "field");
    auto& field = image.gameObject().AddComponent<engine::InputField>();
    // Typed text and placeholder use the same inset box, so the hint appears where the text will
    // be. A field of 300 by 48 gives 270 by 40.
    field.textComponent = &Text(image.gameObject(), "Text", {0, 0, box.w - 30, box.h - 8}, 20, engine::TextAnchor::MiddleLeft);
    auto& hint = Text(image.gameObject(), "Placeholder", {0, 0, box.w - 30, box.h - 8}, 20, engine::TextAnchor::MiddleLeft, Muted);
    hint.text = placeholder;
    field.placeholder = &hint;
    if (hintOut) *hintOut = &hint;
    return field;
}

ZephylButton& SampleButton(GameObject& parent, const std::string& name, Box box, const std::string& caption, std::function<void()> onPress,
                           std::vector<engine::Subscription>& keep) {
    auto& button = Button(parent, name, box, "button", "", 18);
    Text(button.gameObject(), "Caption", {0, 0, box.w - 12, box.h}, 18, engine::TextAnchor::MiddleCenter, engine::Color::White()).text = caption;
    // The subscription goes to the caller, who must keep it for presses to work. Without a
    // callback nothing is added, so positions in keep need not match the buttons.
    if (onPress) keep.push_back(button.onClick().Add(std::move(onPress)));
    return button;
}

} // namespace QuillfenZephylSDK::SampleSceneParts
