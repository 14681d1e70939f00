/*
 * Builds an upgrade button and switches it between a coin price and a video offer. Create
 * assembles the widgets and dresses them through Setup, while SetLevel and SetPrice fill in the
 * changing values later. A press is passed with the button's upgrade to PlayerStats, so no coins
 * or levels are handled here.
 */
#include "game/menus/UpgradeButton.h"

#include "engine/platform/Culture.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PlayerStats.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

UpgradeButton& UpgradeButton::Create(const std::string& name, engine::Transform& parent, Upgrade upgrade, glm::vec2 position) {
    auto& face = W::Panel(name, parent, {300, 300}, position, engine::Color::White(), {0.5f, 0.5f}, true);
    auto& b = face.gameObject().AddComponent<UpgradeButton>();
    b.myUpgrade = upgrade;
    b.buttonBG = &face;
    b.button = &face.gameObject().AddComponent<engine::Button>();
    b.title = &W::Text("Title", face.transform(), "", 34, {0, 105}, {290, 50});
    b.numBG = &W::Panel("Level Badge", face.transform(), {120, 90}, {0, 20}, {0, 0, 0, 0.35f});
    b.level = &W::Text("Level", b.numBG->transform(), "1", 60, {0, 0}, {120, 90});
    b.coinImage = &W::Panel("Coin", face.transform(), {44, 44}, {-80, -90}, {1, 0.8f, 0.2f, 1});
    b.coinAmount = &W::Text("Price", face.transform(), "", 40, {30, -90}, {200, 56});
    b.watchAd = &W::Text("Watch Ad", face.transform(), "WATCH AD", 38, {0, -90}, {290, 56});
    // Has to come last: Setup reads myUpgrade and silently skips widgets whose references are
    // still empty.
    b.Setup();
    return b;
}

void UpgradeButton::Start() {
    if (auto* b = button.lock()) click_ = b->onClick.Add([this] { OnUpgrade(); });
}

void UpgradeButton::OnUpgrade() {
    // Create leaves playerStats empty, so presses do nothing until the owner has assigned it.
    if (auto* stats = playerStats.lock()) stats->OnUpgrade(myUpgrade);
}

void UpgradeButton::SetLevel(int n) {
    if (auto* l = level.lock()) l->text = std::to_string(n);
}

void UpgradeButton::SetPrice(int upgradePrice) {
    // A price of -1 means the video offer: it hides coin and amount and shows "WATCH AD". Other
    // values, 0 included, show as a formatted coin price.
    bool video = upgradePrice == -1;
    if (auto* c = coinImage.lock()) c->SetEnabled(!video);
    if (auto* a = coinAmount.lock()) {
        a->SetEnabled(!video);
        if (!video) a->text = engine::Culture::FormatN0(upgradePrice);
    }
    if (auto* w = watchAd.lock()) w->SetEnabled(video);
}

void UpgradeButton::Setup() {
    const char* name = nullptr;
    engine::Color face;
    switch (myUpgrade) {
    case Upgrade::Nitro: name = "NITRO"; face = {0.2f, 0.55f, 0.95f, 1}; break;
    case Upgrade::Acceleration: name = "ACCELERATION"; face = {0.3f, 0.8f, 0.35f, 1}; break;
    case Upgrade::Speed: name = "SPEED"; face = {0.95f, 0.7f, 0.15f, 1}; break;
    // Throws before any widget is touched, so name is never null when it reaches the title.
    default: throw ArgumentOutOfRangeError();
    }
    if (auto* t = title.lock()) t->text = name;
    if (auto* bg = buttonBG.lock()) bg->color = face;
    if (auto* b = button.lock()) b->pressedColor = {0.75f, 0.75f, 0.75f, 1};
}

} // namespace Korvella::Core
