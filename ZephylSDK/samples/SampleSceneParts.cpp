#include "ZephylSDK/samples/SampleSceneParts.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK::SampleSceneParts {

using namespace ZephylUIBuilder;
using engine::GameObject;

void MakeFacadeAndTextTable() {
    if (!L10n::TextBible::InternalInstance) {
        GameObject::Instantiate([](GameObject& root) { root.AddComponent<L10n::TextBible>()._translationCSV = L10n::TextBible::LoadTableAsset(); },
                                nullptr, "TextBible");
    }
    if (!ZephylConnectInternal::baseInstance) {
        GameObject::Instantiate([](GameObject& o) {
            auto& sdk = o.AddComponent<ZephylConnectInternal>();
            sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
            sdk._presentationOrientation = ZephylPresentationOrientation::Portrait;
            sdk._gameName = "korvella";
        }, nullptr, "ZephylConnect");
    }
}

ZephylButton& SampleButton(GameObject& parent, const std::string& name, Box box, const std::string& caption, std::function<void()> onPress,
                           std::vector<engine::Subscription>& keep) {
    auto& button = Button(parent, name, box, "button", "", 18);
    Text(button.gameObject(), "Caption", {0, 0, box.w - 12, box.h}, 18, engine::TextAnchor::MiddleCenter, engine::Color::White()).text = caption;
    if (onPress) keep.push_back(button.onClick().Add(std::move(onPress)));
    return button;
}

} // namespace QuillfenZephylSDK::SampleSceneParts
