#pragma once
#include <string_view>

namespace Korvella::Core {

// The kinds of stunt that score in a combo chain.
enum class XPType { Air = 0, Drift = 1, Destruction = 2, Aggression = 3, Speed = 4 };

// The kind's name in capitals, as the chain's floating texts show it.
inline std::string_view XPTypeLabel(XPType type) {
    switch (type) {
        case XPType::Air: return "AIR";
        case XPType::Drift: return "DRIFT";
        case XPType::Destruction: return "DESTRUCTION";
        case XPType::Aggression: return "AGGRESSION";
        case XPType::Speed: return "SPEED";
    }
    return "";
}

} // namespace Korvella::Core
