#pragma once
// What the SDK's sample scenes share: the facade and text table they make when the program
// has none, input fields with a placeholder, and buttons with a plain caption whose presses
// live as long as the scene.
#include "ZephylSDK/ui/layouts/ZephylUIBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace engine { class InputField; class Label; }

namespace QuillfenZephylSDK::SampleSceneParts {

using ZephylUIBuilder::Box;

// Keeps the scene's button subscriptions as long as the scene lives.
class SampleButtonBindings final : public engine::Behaviour {
public:
    std::vector<engine::Subscription> subscriptions;
};

// The text table, and a facade on the local test backend presenting in portrait, when the
// program has none.
void MakeFacadeAndTextTable();

engine::InputField& Field(engine::GameObject& parent, const std::string& name, Box box, const std::string& placeholder,
                          engine::Label** hintOut = nullptr);

// A sample button with a plain caption; pressing it runs `onPress` (if given).
ZephylButton& SampleButton(engine::GameObject& parent, const std::string& name, Box box, const std::string& caption,
                           std::function<void()> onPress, std::vector<engine::Subscription>& keep);

} // namespace QuillfenZephylSDK::SampleSceneParts
