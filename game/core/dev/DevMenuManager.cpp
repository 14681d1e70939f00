/*
 * Fills the launcher's widgets from the static LaunchOptions and writes edits back there. Dark
 * mode and a random seed are stored as soon as they are chosen, while a typed seed stays in the
 * input field until OnPlay parses it. OnPlay then sets the game-wide flags and loads the race
 * scene.
 */
#include "game/core/dev/DevMenuManager.h"

#include "game/core/GameVars.h"
#include "game/core/LaunchOptions.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"

#include <charconv>
#include <string>

namespace Korvella::Core {

void DevMenuManager::Awake() {
    if (auto* t = text.lock()) t->text = std::string("v: ") + engine::Application::version();
    if (auto* l = lastPos.lock()) l->text = "LAST RACE: #" + std::to_string(LaunchOptions::lastPlace);
    if (auto* s = seedInput.lock()) s->SetTextWithoutNotify(std::to_string(LaunchOptions::seed));
    if (auto* d = darkToggle.lock()) d->SetEnabled(LaunchOptions::darkMode);
}

void DevMenuManager::OnEnable() {
    // Only the first enable may show the canvas; later ones leave its state alone.
    if (enabledBefore_) return;
    enabledBefore_ = true;
    if (GameVars::inMenu)
        if (auto* c = canvas.lock()) c->SetEnabled(true);
}

void DevMenuManager::ToggleDarkMode() {
    LaunchOptions::darkMode = !LaunchOptions::darkMode;
    if (auto* d = darkToggle.lock()) d->SetEnabled(LaunchOptions::darkMode);
}

void DevMenuManager::RandomiseSeed() {
    LaunchOptions::seed = engine::Random::Range(0, 999999999);
    if (auto* s = seedInput.lock()) s->SetTextWithoutNotify(std::to_string(LaunchOptions::seed));
}

std::optional<int> DevMenuManager::ParseSeed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    // from_chars accepts a minus but no plus, so one leading plus is dropped: "+7" gives 7, while
    // "+-7" keeps its plus and fails below.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed: ec catches text without digits and values too big for int, such as
    // 3000000000, and end catches trailing text, as in "12a".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The seed is read before anything changes, so a refused seed leaves the launcher as it was.
bool DevMenuManager::OnPlay() {
    auto* input = seedInput.lock();
    // Without an input field the text is empty, which ParseSeed refuses.
    std::optional<int> seed = ParseSeed(input ? std::string_view(input->text()) : std::string_view());
    if (!seed) {
        engine::Log::Error("The seed '" + (input ? input->text() : std::string()) + "' is not a whole number");
        return false;
    }
    GameVars::inMenu = false;
    GameVars::isDemoScene = false;
    LaunchOptions::seed = *seed;
    LaunchOptions::useLaunchOptions = true;
    engine::Scenes::Load("Gameplay");
    return true;
}

} // namespace Korvella::Core
