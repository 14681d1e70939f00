#pragma once
#include <string_view>

namespace Korvella::Core {

// The kind of play a level's road geometry is made for.
enum class GameMode { OnBoarding = 0, Race = 1, Versus = 2, Stunts = 3 };

inline bool FromString(std::string_view s, GameMode& v) {
    if (s == "OnBoarding") { v = GameMode::OnBoarding; return true; }
    if (s == "Race") { v = GameMode::Race; return true; }
    if (s == "Versus") { v = GameMode::Versus; return true; }
    if (s == "Stunts") { v = GameMode::Stunts; return true; }
    return false;
}

} // namespace Korvella::Core
