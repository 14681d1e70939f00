/*
 * Builds and runs a single tab. A press goes to the director, and the tab's own look changes only
 * when SetSelected is called with the current page. The line, badge and gift start disabled, in
 * agreement with the initial field values, and Update does its work only while the gift shows.
 */
#include "game/menus/NavigationOption.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {

namespace W = MenuWidgets;

NavigationOption& NavigationOption::Create(const std::string& name, engine::Transform& parent, NavigationPage page,
                                           const std::string& title, const std::string& icon, float x) {
    auto& face = W::Panel(name, parent, {340, 200}, {x, 0}, {0.12f, 0.14f, 0.2f, 1}, {0.5f, 0.5f}, true);
    auto& option = face.gameObject().AddComponent<NavigationOption>();
    option.page = page;
    option.button_ = &face.gameObject().AddComponent<engine::Button>();
    // The holder carries just the icon and title, so the lift in SetSelected moves those two while
    // the line, badge and gift stay put.
    auto& container = W::Rect("Icon Holder", face.transform(), {340, 200});
    option.imageContainer = &container;
    auto& iconImage = W::Panel("Icon", container.transform(), {90, 90}, {0, 25}, {1, 1, 1, 0.9f});
    iconImage.sprite = W::SpriteOrNone(icon);
    iconImage.preserveAspect = true;
    option.iconImage = &iconImage;
    W::Text("Title", container.transform(), title, 36, {0, -55}, {330, 50});
    auto& line = W::Panel("Selected", face.transform(), {300, 10}, {0, -92}, {1, 0.78f, 0.16f, 1});
    line.SetEnabled(false);
    option.selectedLine = &line;
    auto& badge = W::Panel("Badge", face.transform(), {56, 56}, {110, 70}, {0.9f, 0.2f, 0.2f, 1});
    badge.SetEnabled(false);
    option.notificationImage = &badge;
    auto& number = W::Text("Badge Number", badge.transform(), "", 34, {0, 0}, {56, 56});
    number.SetEnabled(false);
    option.notificationText = &number;
    auto& gift = W::Panel("Gift", face.transform(), {70, 70}, {-110, 70}, {0.95f, 0.4f, 0.8f, 1});
    gift.sprite = W::SpriteOrNone("UI/gift");
    // With a sprite the tint goes back to white so that the picture keeps its own colours; without
    // one the coloured rectangle stays.
    if (gift.sprite) gift.color = engine::Color::White();
    gift.SetEnabled(false);
    option.giftImage = &gift;
    option.giftRect = &gift.rectTransform();
    return option;
}

void NavigationOption::Start() {
    if (auto* b = button_.lock()) click_ = b->onClick.Add([this] { OnPress(); });
}

void NavigationOption::OnPress() {
    if (auto* menu = MenuUI::instance.lock()) menu->SetPage(page);
}

void NavigationOption::SetSelected(NavigationPage current) {
    bool now = current == page;
    // Without this return, each call for an unchanged page would start the 0.2 s move again from
    // its far end and make the icon jump.
    if (now == selected) return;
    selected = now;
    if (auto* line = selectedLine.lock()) line->SetEnabled(selected);
    StartRoutine(selected ? Ulvo::MoveRect(imageContainer, {0, 0}, {0, 20}, 0.2f) : Ulvo::MoveRect(imageContainer, {0, 20}, {0, 0}, 0.2f));
}

void NavigationOption::SetNotificationNum(int number) {
    if (auto* badge = notificationImage.lock()) badge->SetEnabled(number > 0);
    if (auto* text = notificationText.lock()) {
        // The number is enabled separately from the badge it sits on, so both use the same test;
        // zero or less hides them.
        text->SetEnabled(number > 0);
        text->text = std::to_string(number);
    }
}

void NavigationOption::ShowGift(bool show) {
    showGift = show;
    if (auto* gift = giftImage.lock()) gift->SetEnabled(show);
}

void NavigationOption::Update() {
    if (!showGift) return;
    // Unscaled time multiplied by 5 makes one swing last 0.2 s, even while game time is slowed.
    // The angle runs from -10 degrees at p = 0 through 0 at p = 0.5 to 10 at p = 1.
    giftElapsedTime += engine::Time::unscaledDeltaTime * 5;
    float p = engine::Mathf::PingPong(giftElapsedTime, 1);
    float angle = -10 + 20 * std::clamp(EasingFunction::EaseInOutQuad(0, 1, p), 0.0f, 1.0f);
    if (auto* rect = giftRect.lock()) rect->transform().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
}

} // namespace Korvella::Core
