#pragma once
// The upgrade panel of the home page: speed, acceleration and nitro, each with its level and
// the price of the next one. From the third level on, a level the player cannot afford is
// offered for a rewarded video instead.
#include "game/menus/UpgradeButton.h"

#include <string_view>

namespace Korvella::Core {

class PlayerStats final : public engine::Behaviour {
public:
    engine::Ref<UpgradeButton> accelerationUpgrade, speedUpgrade, nitroUpgrade;

    static PlayerStats& Create(engine::Transform& parent, glm::vec2 position);
    static std::string_view UpgradeName(Upgrade upgrade);

    void OnUpgrade(Upgrade myUpgrade);
    void Refresh();

    void Start() override;

private:
    engine::Subscription levelsChanged_;
};

} // namespace Korvella::Core
