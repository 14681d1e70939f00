// Scene pieces that only zombie mode shows, or only the normal game.
#include "game/track/zombies/ZombieModeSpriteToggle.h"
#include "game/track/zombies/ZombieModeToggle.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;
using engine::GameObject;

// Runs both toggles through all four pairings of the zombie mode switch and their own setting, and
// expects the object and the sprite to show exactly when the two are equal. Each case gets its own
// world, so no switch or toggle carries over.
TEST(ZombieModeToggles, ShowTheirObjectOrSpriteByTheSwitch) {
    struct Case {
        bool zombieMode, enabledOnZombieMode, shown;
    };
    for (const Case& c : std::vector<Case>{{true, true, true}, {false, true, false}, {true, false, false}, {false, false, true}}) {
        engine::testing::World world;
        GameObject::Create("GameTests").AddComponent<GameTests>().zombieMode = c.zombieMode;
        auto& target = GameObject::Create("Zombie sign");
        auto& sprite = GameObject::Create("Zombie sprite").AddComponent<engine::SpriteRenderer>();
        auto& holder = GameObject::Create("Toggles");
        // The holder stays inactive while the toggles get their targets and settings; they act on
        // these once it is activated below.
        holder.SetActive(false);
        auto& toggle = holder.AddComponent<ZombieModeToggle>();
        toggle.go = &target;
        toggle.enabledOnZombieMode = c.enabledOnZombieMode;
        auto& spriteToggle = holder.AddComponent<ZombieModeSpriteToggle>();
        spriteToggle.spriteRenderer = &sprite;
        spriteToggle.enabledOnZombieMode = c.enabledOnZombieMode;
        holder.SetActive(true);
        EXPECT_EQ(target.activeSelf(), c.shown) << c.zombieMode << c.enabledOnZombieMode;
        EXPECT_EQ(sprite.enabled(), c.shown);
        // Decided once: a later enable changes nothing.
        target.SetActive(true);
        // In the two hidden cases the target was just switched on by hand, so a toggle that
        // decided again here would hide it and fail the check.
        holder.SetActive(false);
        holder.SetActive(true);
        EXPECT_TRUE(target.activeSelf());
    }
}
