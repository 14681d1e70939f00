#pragma once
// What the sample scenes share: the facade and text table they run on, a button with a plain
// caption, and the component that keeps the scene's button subscriptions.
#include "ZephylSDK/ui/layouts/ZephylUIBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK::SampleSceneParts {

// The facade that lives (a host game's), else a new one on the local test backend; the same
// for the text table.
void MakeFacadeAndTextTable();

// A sample button with a plain caption; pressing it runs `onPress`.
ZephylButton& SampleButton(engine::GameObject& parent, const std::string& name, ZephylUIBuilder::Box box, const std::string& caption,
                           std::function<void()> onPress, std::vector<engine::Subscription>& keep);

// Keeps the scene's button subscriptions as long as the scene lives.
class SampleButtonBindings final : public engine::Behaviour {
public:
    std::vector<engine::Subscription> subscriptions;
};

} // namespace QuillfenZephylSDK::SampleSceneParts
