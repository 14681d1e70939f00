/*
 * Builds an on/off settings row and flips it when its check box is pressed. Create makes the
 * widgets and Start connects the box's button to Toggle, which changes myValue, redraws the box
 * through ShowValue, tells the listeners and plays the button sound.
 */
#include "game/menus/SettingsToggle.h"

#include "game/core/audio/AudioController.h"
#include "game/core/MasterManager.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

SettingsToggle& SettingsToggle::Create(const std::string& name, engine::Transform& parent, glm::vec2 position) {
    auto& row = W::Panel(name, parent, {860, 130}, position, {1, 1, 1, 0.08f});
    auto& toggle = row.gameObject().AddComponent<SettingsToggle>();
    toggle._rectTransform = &row.rectTransform();
    toggle.label = &W::Text("Label", row.transform(), "", 48, {-130, 0}, {560, 80}, engine::TextAnchor::MiddleLeft);
    auto& box = W::Panel(name + " Check", row.transform(), {100, 100}, {340, 0}, {0.55f, 0.6f, 0.68f, 1}, {0.5f, 0.5f}, true);
    toggle.checkImage = &box;
    toggle.uncheckedSprite = W::SpriteOrNone("UI/check_box");
    toggle.checkedSprite = W::SpriteOrNone("UI/tick");
    toggle.button_ = &box.gameObject().AddComponent<engine::Button>();
    return toggle;
}

void SettingsToggle::Start() {
    if (auto* b = button_.lock()) click_ = b->onClick.Add([this] { Toggle(); });
}

// Sets the state without invoking OnToggle or playing the sound, so showing a starting value does
// not count as a press.
void SettingsToggle::Init(const std::string& text, bool value) {
    myValue = value;
    if (auto* l = label.lock()) l->text = text;
    ShowValue();
}

void SettingsToggle::Toggle() {
    myValue = !myValue;
    ShowValue();
    // By now myValue and the picture are up to date, so a listener that reads the row sees the new
    // state.
    OnToggle.Invoke(myValue);
    AudioController::PlayClip(MasterManager::AudioReferences().GetButtonDown());
}

// The check box's picture and colour follow the value.
void SettingsToggle::ShowValue() {
    auto* image = checkImage.lock();
    if (!image) return;
    image->sprite = myValue ? checkedSprite : uncheckedSprite;
    image->color = myValue ? engine::Color{0.3f, 0.85f, 0.35f, 1} : engine::Color{0.55f, 0.6f, 0.68f, 1};
}

} // namespace Korvella::Core
