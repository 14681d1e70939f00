#pragma once
// One button of the upgrade panel: the upgrade's level and the price of the next one, or the
// offer of a rewarded video when that level is out of reach.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/data/Upgrade.h"

namespace Korvella::Core {

class PlayerStats;

class UpgradeButton final : public engine::Behaviour {
public:
    Upgrade myUpgrade = Upgrade::Speed;
    engine::Ref<engine::Image> buttonBG, numBG, coinImage;
    engine::Ref<engine::Label> title, coinAmount, watchAd, level;
    engine::Ref<engine::Button> button;
    engine::Ref<PlayerStats> playerStats;

    static UpgradeButton& Create(const std::string& name, engine::Transform& parent, Upgrade upgrade, glm::vec2 position);

    void OnUpgrade();
    void SetLevel(int n);
    void SetPrice(int upgradePrice);
    // Dresses the button for its upgrade: its title and colours.
    void Setup();

    void Start() override;

private:
    engine::Subscription click_;
};

} // namespace Korvella::Core
