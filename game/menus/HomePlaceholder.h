#pragma once
// A stand-in for the home page until the island map's own home page arrives: the settings
// button and the upgrade panel on the director's home layer. Everything it holds is built
// here and nothing else refers to it, so the home page can replace it whole.
#include "engine/core/Event.h"
#include "game/menus/MenuScreen.h"

namespace Korvella::Core {

class HomePlaceholder final : public MenuScreen {
public:
    static HomePlaceholder& Create(engine::GameObject& layer);

    void Start() override;

private:
    engine::Subscription settings_;
};

} // namespace Korvella::Core
