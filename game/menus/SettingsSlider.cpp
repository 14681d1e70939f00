/*
 * Builds a labelled volume row and passes changes of its engine slider on as one event. Create
 * lays out the panel, label, track, fill and handle; Start then hooks the slider's change event to
 * ValueChanged, which updates myValue before it invokes OnValueChanged, so a listener may use the
 * argument or the field.
 */
#include "game/menus/SettingsSlider.h"

#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

SettingsSlider& SettingsSlider::Create(const std::string& name, engine::Transform& parent, glm::vec2 position) {
    auto& row = W::Panel(name, parent, {860, 170}, position, {1, 1, 1, 0.08f});
    auto& s = row.gameObject().AddComponent<SettingsSlider>();
    s._rectTransform = &row.rectTransform();
    s.label = &W::Text("Label", row.transform(), "", 44, {0, 40}, {800, 70}, engine::TextAnchor::MiddleLeft);
    // The track takes the presses; the fill stretches to the value and the handle sits at it.
    auto& track = W::Panel(name + " Slider", row.transform(), {780, 40}, {0, -35}, {0.2f, 0.22f, 0.28f, 1}, {0.5f, 0.5f}, true);
    auto& fill = W::Panel("Fill", track.transform(), {0, 0}, {0, 0}, {1, 0.78f, 0.16f, 1});
    // The fill has no size of its own; its anchors span the track from corner to corner.
    fill.rectTransform().SetAnchors({0, 0}, {1, 1});
    auto& handle = W::Panel("Handle", track.transform(), {50, 70}, {0, 0}, {0.95f, 0.95f, 0.95f, 1});
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &handle.rectTransform();
    s.slider = &slider;
    return s;
}

void SettingsSlider::Start() {
    if (auto* sl = slider.lock()) changed_ = sl->onValueChanged.Add([this](float) { ValueChanged(); });
}

void SettingsSlider::Init(const std::string& text, float value) {
    if (auto* l = label.lock()) l->text = text;
    if (auto* sl = slider.lock()) sl->SetValue(value);
    // Stored directly as well, so the row holds the starting value even when it has no live
    // slider.
    myValue = value;
}

void SettingsSlider::ValueChanged() {
    if (auto* sl = slider.lock()) myValue = sl->value();
    OnValueChanged.Invoke(myValue);
}

} // namespace Korvella::Core
