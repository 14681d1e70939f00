/*
 * Declares the row component around an engine slider: Create builds and wires it, Init supplies
 * the text and starting value, and OnValueChanged reports changes with the new value, which
 * myValue mirrors.
 */
#pragma once
// A labelled volume row of the settings screen.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Korvella::Core {

class SettingsSlider final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Slider> slider;
    float myValue = 0;
    engine::Event<float> OnValueChanged;

    static SettingsSlider& Create(const std::string& name, engine::Transform& parent, glm::vec2 position);

    void Init(const std::string& text, float value);
    void ValueChanged();

    void Start() override;

private:
    // Holds the hook on the slider's change event made in Start.
    engine::Subscription changed_;
};

} // namespace Korvella::Core
