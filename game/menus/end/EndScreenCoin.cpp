/*
 * Flies one coin from its spawn point to a counter and pays its amount on arrival. Init stores
 * what the coin carries and starts Flight, which moves it in two eased legs with a pause between;
 * Credit then raises the bank or the race's tally, and the object is destroyed.
 */
#include "game/menus/end/EndScreenCoin.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/EasingFunction.h"
#include "game/menus/MenuWidgets.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/end/EndScreenMenu.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {

void EndScreenCoin::Init(glm::vec3 from, glm::vec3 to, int coins, bool toBank) {
    amount = coins;
    toMainCoinBank = toBank;
    gameObject().SetActive(true);
    StartRoutine(Flight({from.x, from.y}, {to.x, to.y}));
}

// Cosmetic: every draw comes from the unseeded source, never from the race's RNG.
engine::Routine EndScreenCoin::Flight(glm::vec2 from, glm::vec2 to) {
    MenuWidgets::PlaceAt(gameObject(), from);
    const glm::vec2 burst =
        from + Ulvo::GetVector2(engine::Random::Value() * 360, engine::Random::Range(radius * 0.2f, radius));
    // Time grows with distance: 90 units at a speed of 0.0015 take 0.135 s before the random
    // factor.
    const float burstTime = glm::length(burst - from) * speed * engine::Random::Range(0.9f, 1.2f);
    for (float elapsed = 0; elapsed < burstTime; elapsed += engine::Time::unscaledDeltaTime) {
        float u = std::clamp(1 - std::pow(2.0f, -10 * elapsed / burstTime), 0.0f, 1.0f);
        MenuWidgets::PlaceAt(gameObject(), from + (burst - from) * u);
        co_await engine::NextFrame{};
    }
    // The ease stops just short, at about 0.999 of the way, so the exact point is set here.
    MenuWidgets::PlaceAt(gameObject(), burst);

    // The random pause spreads out coins that were spawned together.
    co_await engine::WaitForSeconds{engine::Random::Range(0.2f, 0.4f)};

    const float flightTime = glm::length(to - burst) * speed * engine::Random::Range(1.2f, 1.5f);
    for (float elapsed = 0; elapsed < flightTime; elapsed += engine::Time::unscaledDeltaTime) {
        float u = std::clamp(EasingFunction::EaseInOutQuad(0, 1, elapsed / flightTime), 0.0f, 1.0f);
        MenuWidgets::PlaceAt(gameObject(), burst + (to - burst) * u);
        co_await engine::NextFrame{};
    }
    MenuWidgets::PlaceAt(gameObject(), to);
    // Credited before it is destroyed: EndScreenMenu takes a vanished coin as landed and saves
    // once none are left.
    Credit();
    engine::GameObject::Destroy(&gameObject());
}

void EndScreenCoin::Credit() {
    if (toMainCoinBank) {
        if (auto* save = Save::SaveSystem::instance.lock()) save->IncrementCoins(amount, "End Screen", "End of race", false);
    } else if (auto* screen = endScreenMenu.lock()) {
        screen->IncrementCoins(amount);
    }
}

} // namespace Korvella::Core
