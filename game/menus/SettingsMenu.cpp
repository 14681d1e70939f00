/*
 * Builds the settings rows, ties them to the save data and animates the screen. Opening loads the
 * stored values into the rows and then pops them in one after another; the row events write
 * changes back to the save data and on to the sound or haptics; the back button runs Closing,
 * which ends by disabling the canvas. Opening fills the list of row rectangles that Closing walks
 * backwards. Their waits run in real time, so the screen also works while game time is slowed.
 */
#include "game/menus/SettingsMenu.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/core/audio/AudioController.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuWidgets.h"

#include <algorithm>

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

// Points straight into the save system's data, so a write through it changes that data at once;
// null without a save system, which each caller has to check.
Save::PlayerSaveData* SaveData() {
    auto* save = Save::SaveSystem::instance.lock();
    return save ? &save->saveData : nullptr;
}

void WriteSave() {
    if (auto* save = Save::SaveSystem::instance.lock()) save->Save();
}

void SetLevel(const char* parameter, float db) { engine::AudioSystem::Instance().mixer().SetFloat(parameter, db); }

} // namespace

SettingsMenu& SettingsMenu::Create(engine::GameObject& layer) {
    // Stretched over the layer and transparent at first, it takes touches, so presses beside the
    // rows do not fall through to what lies below.
    auto& bg = W::Panel("Dimmer", layer.transform(), {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    bg.rectTransform().SetAnchors({0, 0}, {1, 1});
    auto& panel = W::Rect("Rows", layer.transform(), {900, 1300}, {0, 60});
    W::Text("Title", panel.transform(), "SETTINGS", 80, {0, 580});
    auto& menu = layer.AddComponent<SettingsMenu>();
    menu.canvas = layer.GetComponent<engine::Canvas>();
    menu.settingsBG = &bg;
    menu.autoAccelerateToggle = &SettingsToggle::Create("Auto Accelerate", panel.transform(), {0, 400});
    menu.vibrationToggle = &SettingsToggle::Create("Vibration", panel.transform(), {0, 250});
    menu.musicLevelSlider = &SettingsSlider::Create("Music Volume", panel.transform(), {0, 70});
    menu.carsLevelSlider = &SettingsSlider::Create("Car Volume", panel.transform(), {0, -120});
    menu.sfxLevelSlider = &SettingsSlider::Create("SFX Volume", panel.transform(), {0, -310});
    menu.back_ = &W::TextButton("Settings Back", panel.transform(), "BACK", {420, 130}, {0, -520}, {0.9f, 0.3f, 0.25f, 1});
    return menu;
}

void SettingsMenu::Start() {
    if (auto* t = autoAccelerateToggle.lock()) subscriptions_.push_back(t->OnToggle.Add([this](bool v) { OnAutoAccelerateToggle(v); }));
    if (auto* t = vibrationToggle.lock()) subscriptions_.push_back(t->OnToggle.Add([this](bool v) { OnVibrationToggle(v); }));
    if (auto* s = musicLevelSlider.lock()) subscriptions_.push_back(s->OnValueChanged.Add([this](float v) { OnMusicLevelChanged(v); }));
    if (auto* s = carsLevelSlider.lock()) subscriptions_.push_back(s->OnValueChanged.Add([this](float v) { OnCarLevelChanged(v); }));
    if (auto* s = sfxLevelSlider.lock()) subscriptions_.push_back(s->OnValueChanged.Add([this](float v) { OnSFXLevelChanged(v); }));
    if (auto* b = back_.lock()) subscriptions_.push_back(b->onClick.Add([this] { OnBack(); }));
}

void SettingsMenu::OpenScreen() { StartRoutine(Opening()); }

void SettingsMenu::OnBack() {
    // Closing starts at most once per opening: Opening sets the flag again, and a second press
    // during the closing animation is ignored.
    if (!canGoBack) return;
    canGoBack = false;
    StartRoutine(Closing());
}

void SettingsMenu::OnAutoAccelerateToggle(bool value) {
    auto* d = SaveData();
    if (!d) return;
    d->autoAccelerate = value;
    WriteSave();
}

void SettingsMenu::OnVibrationToggle(bool value) {
    auto* d = SaveData();
    if (!d) return;
    d->vibrationOn = value;
    if (value) GameManager::PlayHaptic(1, 1);
    WriteSave();
}

void SettingsMenu::OnMusicLevelChanged(float value) {
    // The value goes into the save data before the manager is called, since the call passes 1 and
    // not the value. Unlike the toggles, the three slider handlers do not call WriteSave, so a
    // drag does not save at every step.
    if (auto* d = SaveData()) d->musicVolume = value;
    if (auto* gm = GameManager::instance.lock()) gm->SetMenuMusicVolume(1);
}

void SettingsMenu::OnCarLevelChanged(float value) {
    if (auto* d = SaveData()) d->carVolume = value;
    if (auto* gm = GameManager::instance.lock()) gm->SetCarVolume(1);
}

void SettingsMenu::OnSFXLevelChanged(float value) {
    if (auto* d = SaveData()) d->sfxVolume = value;
    if (auto* gm = GameManager::instance.lock()) gm->SetSFXVolume(1);
}

void SettingsMenu::ToggleMusic() {
    auto* d = SaveData();
    if (!d) return;
    bool wasOn = d->musicOn;
    d->musicOn = !d->musicOn;
    // In decibels, -80 is an amplitude factor of 0.0001, practically silence, and 0 leaves the
    // sound unchanged.
    SetLevel("MenuMusic", wasOn ? -80.0f : 0.0f);
    WriteSave();
}

void SettingsMenu::ToggleSFX() {
    auto* d = SaveData();
    if (!d) return;
    d->sfxOn = !d->sfxOn;
    // Switched on in the menus, car sound gets -15 dB, about 18 % of full amplitude; outside them
    // it gets the full level.
    SetLevel("CarVolume", d->sfxOn ? (GameVars::inMenu ? -15.0f : 0.0f) : -80.0f);
    SetLevel("SFXVolume", d->sfxOn ? 0.0f : -80.0f);
    // Played after the levels are set, so that the switch to on can be heard.
    if (d->sfxOn) AudioController::PlayClip(MasterManager::AudioReferences().GetCoinSound());
    WriteSave();
}

void SettingsMenu::ToggleVibration() {
    auto* d = SaveData();
    if (!d) return;
    d->vibrationOn = !d->vibrationOn;
    if (d->vibrationOn) GameManager::PlayHaptic(1, 1);
    WriteSave();
}

// The row is taken by value, so this routine keeps its own reference when the list is refilled.
// Shrinking reads the same curve backwards: 0.03 s in, p is 0.2 and the curve is read at 0.8. The
// last step sets exactly 1 or 0, whatever the curve ends on.
engine::Routine SettingsMenu::ScaleRow(engine::Ref<engine::RectTransform> row, bool in) {
    constexpr float duration = 0.15f;
    auto set = [&](float s) {
        if (auto* r = row.lock()) r->transform().localScale = glm::vec3(s);
    };
    for (float t = 0; t < duration; t += engine::Time::unscaledDeltaTime) {
        float p = std::clamp(t / duration, 0.0f, 1.0f);
        set(scaleInCurve.Evaluate(in ? p : 1 - p));
        co_await engine::NextFrame{};
    }
    set(in ? 1.0f : 0.0f);
}

engine::Routine SettingsMenu::Opening() {
    settingsRectsToScale.clear();
    auto* d = SaveData();
    // Default values fill the rows when there is no save system.
    Save::PlayerSaveData none;
    if (!d) d = &none;
    if (auto* t = autoAccelerateToggle.lock()) { settingsRectsToScale.push_back(t->_rectTransform); t->Init("AUTO ACCELERATE", d->autoAccelerate); }
    if (auto* t = vibrationToggle.lock()) { settingsRectsToScale.push_back(t->_rectTransform); t->Init("VIBRATION", d->vibrationOn); }
    if (auto* s = musicLevelSlider.lock()) { settingsRectsToScale.push_back(s->_rectTransform); s->Init("MUSIC VOLUME", d->musicVolume); }
    if (auto* s = carsLevelSlider.lock()) { settingsRectsToScale.push_back(s->_rectTransform); s->Init("CAR VOLUME", d->carVolume); }
    if (auto* s = sfxLevelSlider.lock()) { settingsRectsToScale.push_back(s->_rectTransform); s->Init("SFX VOLUME", d->sfxVolume); }
    canGoBack = true;
    StartRoutine(W::FadeBlack(settingsBG, 0, bgAlpha, 0.25f));
    // Every row goes to zero before the first wait; otherwise, on the first opening, the later
    // rows would show at full size until their turn.
    for (auto& row : settingsRectsToScale)
        if (auto* r = row.lock()) r->transform().localScale = glm::vec3(0);
    for (auto& row : settingsRectsToScale) {
        co_await engine::WaitForSecondsRealtime{0.05f};
        StartRoutine(ScaleRow(row, true));
    }
}

engine::Routine SettingsMenu::Closing() {
    for (auto it = settingsRectsToScale.rbegin(); it != settingsRectsToScale.rend(); ++it) {
        co_await engine::WaitForSecondsRealtime{0.05f};
        StartRoutine(ScaleRow(*it, false));
    }
    StartRoutine(W::FadeBlack(settingsBG, bgAlpha, 0, 0.25f));
    // Matches the fade's length so that the canvas does not vanish halfway through it. With five
    // rows the last shrink starts at 0.25 s and ends near 0.4 s, before the canvas goes off at
    // about 0.5 s.
    co_await engine::WaitForSecondsRealtime{0.25f};
    if (auto* c = canvas.lock()) c->SetEnabled(false);
}

} // namespace Korvella::Core
