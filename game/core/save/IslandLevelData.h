#pragma once

namespace Korvella::Core::Save {

// The saved state of one level of a day's island.
struct IslandLevelData {
    int stars = -1;          // -1: never raced
    int attempts = 0;
    bool unlocked = false;
    bool revealed = false;

    IslandLevelData DeepCopy() const { return *this; }
    bool operator==(const IslandLevelData&) const = default;
};

} // namespace Korvella::Core::Save
