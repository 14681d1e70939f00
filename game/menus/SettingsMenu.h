#pragma once
// The settings overlay: auto-accelerate and vibration switches and the music, car and effect
// volumes. Every change takes effect at once and is kept in the save; the switches write the
// file at once, the volumes at the next save point.
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/SettingsSlider.h"
#include "game/menus/SettingsToggle.h"

#include <vector>

namespace Korvella::Core {

class SettingsMenu final : public MenuScreen {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> settingsBG;
    float bgAlpha = 0.85f;
    engine::AnimationCurve scaleInCurve = engine::AnimationCurve({{0, 0}, {0.7f, 1.12f}, {1, 1}});
    engine::Ref<SettingsToggle> autoAccelerateToggle, vibrationToggle;
    engine::Ref<SettingsSlider> musicLevelSlider, carsLevelSlider, sfxLevelSlider;
    std::vector<engine::Ref<engine::RectTransform>> settingsRectsToScale;
    bool canGoBack = false;

    // Builds the overlay on `layer` (the director's settings layer).
    static SettingsMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void OnBack();

    void OnAutoAccelerateToggle(bool value);
    void OnVibrationToggle(bool value);
    void OnMusicLevelChanged(float value);
    void OnCarLevelChanged(float value);
    void OnSFXLevelChanged(float value);
    void ToggleMusic();
    void ToggleSFX();
    void ToggleVibration();

    void Start() override;

private:
    engine::Routine Opening();
    engine::Routine Closing();
    engine::Routine ScaleRow(engine::Ref<engine::RectTransform> row, bool in);
    std::vector<engine::Subscription> subscriptions_;
    engine::Ref<engine::Button> back_;
};

} // namespace Korvella::Core
