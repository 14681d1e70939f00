/*
 * Builds a coin panel and a star panel in the top right corner and slides them in and out past the
 * right edge. Opening and closing both run Slide, with the end points swapped. The star icon's
 * rectangle is also published in a static reference for use without the menu object.
 */
#include "game/menus/CoinsMenu.h"

#include "game/core/util/Ulvo.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

// One panel of the bar: an icon and its counter, hanging from the top right corner.
CurrencyUI& Counter(const std::string& name, engine::Transform& parent, Currency currency, engine::Color icon,
                    engine::RectTransform*& panelRect, engine::RectTransform*& iconRect) {
    auto& panel = W::Panel(name, parent, {360, 70}, {0, 0}, {0.05f, 0.07f, 0.12f, 0.85f}, {1, 1});
    panel.rectTransform().pivot = {1, 1};
    panelRect = &panel.rectTransform();
    auto& image = W::Panel("Icon", panel.transform(), {56, 56}, {-130, 0}, icon);
    image.sprite = W::SpriteOrNone(currency == Currency::Stars ? "UI/star" : "UI/coin");
    // The tint only shows when the sprite is missing; white leaves a loaded sprite in its own
    // colours.
    if (image.sprite) image.color = engine::Color::White();
    iconRect = &image.rectTransform();
    auto& text = W::Text("Amount", panel.transform(), "0", 52, {40, 0}, {240, 64}, engine::TextAnchor::MiddleRight);
    auto& counter = panel.gameObject().AddComponent<CurrencyUI>();
    // CurrencyUI picks its source by this field in Start, so it must be set before Start runs.
    counter.currency = currency;
    counter.currencyText = &text;
    counter.currencyImageRect = iconRect;
    return counter;
}

} // namespace

CoinsMenu& CoinsMenu::Create(engine::GameObject& layer) {
    engine::RectTransform *coins = nullptr, *stars = nullptr, *coinIcon = nullptr, *starIcon = nullptr;
    Counter("Coins", layer.transform(), Currency::Coins, {1, 0.8f, 0.2f, 1}, coins, coinIcon);
    Counter("Stars", layer.transform(), Currency::Stars, {1, 0.95f, 0.4f, 1}, stars, starIcon);
    stars->anchoredPosition = {0, -75};
    auto& menu = layer.AddComponent<CoinsMenu>();
    menu.coinsRect = coins;
    menu.starsRect = stars;
    menu.starIcon = starIcon;
    // Awake skips an empty starIcon, and starIcon is still empty during AddComponent, so the
    // static is filled here as well.
    starIconRect = starIcon;
    return menu;
}

void CoinsMenu::Awake() {
    if (starIcon) starIconRect = starIcon;
}

void CoinsMenu::OpenScreen() { StartRoutine(Slide({500, 0}, {0, 0}, {500, -75}, {0, -75})); }

void CoinsMenu::CloseScreen(engine::Canvas&) { StartRoutine(Slide({0, 0}, {500, 0}, {0, -75}, {500, -75})); }

engine::Routine CoinsMenu::Slide(glm::vec2 coinsFrom, glm::vec2 coinsTo, glm::vec2 starsFrom, glm::vec2 starsTo) {
    StartRoutine(Ulvo::MoveRect(coinsRect, coinsFrom, coinsTo, 0.2f));
    // The tweens are started, not awaited, so they overlap: coins move from 0 to 0.2 s, stars from
    // about 0.1 to 0.3 s.
    co_await engine::WaitForSeconds{0.1f};
    StartRoutine(Ulvo::MoveRect(starsRect, starsFrom, starsTo, 0.2f));
}

} // namespace Korvella::Core
