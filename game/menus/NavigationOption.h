#pragma once
// One tab of the bottom tab bar: its icon lifts while selected, a badge counts news and a
// rocking gift marks a finished challenge page.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuScreen.h"

namespace Korvella::Core {

class NavigationOption final : public engine::Behaviour {
public:
    NavigationPage page = NavigationPage::Home;
    engine::Ref<engine::Image> iconImage, notificationImage, selectedLine, giftImage;
    engine::Ref<engine::Label> notificationText;
    engine::Ref<engine::RectTransform> imageContainer, giftRect;
    bool selected = false;
    bool showGift = false;
    float giftElapsedTime = 0;

    static NavigationOption& Create(const std::string& name, engine::Transform& parent, NavigationPage page,
                                    const std::string& title, const std::string& icon, float x);

    void OnPress();
    void SetSelected(NavigationPage current);
    void SetNotificationNum(int number);
    void ShowGift(bool show);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Button> button_;
    engine::Subscription click_;
};

} // namespace Korvella::Core
