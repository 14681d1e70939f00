#pragma once
#include "game/race/PlayerFinishData.h"

#include <string_view>

namespace engine { class AssetReader; }

namespace Korvella::Core {

enum class StarRatingType { Position = 0, Time = 1, Finish = 2, Wreck = 3, NoDamage = 4 };

inline bool FromString(std::string_view s, StarRatingType& v) {
    constexpr std::string_view names[] = {"Position", "Time", "Finish", "Wreck", "NoDamage"};
    for (int i = 0; i < 5; ++i)
        if (names[i] == s) { v = StarRatingType(i); return true; }
    return false;
}

// One star condition: a kind and a value (a position, or a time in whole seconds).
struct EventStarRating {
    StarRatingType type = StarRatingType::Position;
    int value = 1;

    bool StarAchieved(const PlayerFinishData& result) const;
    EventStarRating DeepCopy() const { return {type, value}; }

    void Read(engine::AssetReader& r);
    bool operator==(const EventStarRating&) const = default;
};

} // namespace Korvella::Core
