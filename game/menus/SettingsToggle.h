#pragma once
// A labelled on/off row of the settings screen; its button flips it.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class SettingsToggle final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Image> checkImage;
    std::shared_ptr<engine::Sprite> uncheckedSprite, checkedSprite;
    bool myValue = false;
    engine::Event<bool> OnToggle;

    // A row named `name` under `parent`, at `position`.
    static SettingsToggle& Create(const std::string& name, engine::Transform& parent, glm::vec2 position);

    void Init(const std::string& text, bool value);
    void Toggle();

    void Start() override;

private:
    void ShowValue();
    engine::Ref<engine::Button> button_;
    engine::Subscription click_;
};

} // namespace Korvella::Core
