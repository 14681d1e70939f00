#pragma once
#include "game/core/data/EventStarRating.h"

#include <optional>

namespace engine { class AssetReader; }

namespace Korvella::Core {

// The three star conditions of an event. A condition may be absent in authored data; an
// absent one is rated as the default condition (finish first), which is also what DeepCopy fills in.
struct StarRatings {
    std::optional<EventStarRating> threeStars;
    std::optional<EventStarRating> twoStars;
    std::optional<EventStarRating> oneStar;

    // 3, 2, 1 or 0: the first condition met, tested from three stars down, each on its own.
    int GetStarRating(const PlayerFinishData& result) const;
    // Fills this object's absent conditions with defaults, then returns a copy.
    StarRatings DeepCopy();

    void Read(engine::AssetReader& r);
    bool operator==(const StarRatings&) const = default;
};

} // namespace Korvella::Core
