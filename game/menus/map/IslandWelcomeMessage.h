#pragma once
// The island map's modal banner ("WELCOME BACK!", an island unlocked): it slides in over a
// dimmer, waits for the player's press and slides out again.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Korvella::Core {

class IslandWelcomeMessage final : public engine::Behaviour {
public:
    static inline engine::Ref<IslandWelcomeMessage> instance;
    static inline bool Open = false;   // from showing until the player's press

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::RectTransform> containerRect;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Button> continueButton;
    glm::vec2 offScreenPos{0, 1400}, onScreenPos{0, 200};
    float animationDuration = 0.5f;
    engine::Color bgColor = engine::Color::Black();
    bool pressedContinue = false, canContinue = false;

    static void OnLaunch() { instance.reset(); Open = false; }

    void ShowWelcomeImage(const std::string& message);
    void OnContinue();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Show();
    engine::Routine Slide(float from, float to);
    engine::Subscription continue_;
};

} // namespace Korvella::Core
