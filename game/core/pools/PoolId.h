/*
 * Names the pooled object kinds and maps them to and from text by using the enum value as table
 * index.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

// The kinds of pooled object the track places.
enum class PoolId { Bollard = 0, Fence = 1, Tree = 2, Bush = 3, Cone = 4, Coin = 5, CrowdPerson = 6, Spanner = 7 };

inline constexpr std::string_view kPoolIdNames[] = {"Bollard", "Fence", "Tree", "Bush",
                                                    "Cone", "Coin", "CrowdPerson", "Spanner"};

inline bool FromString(std::string_view s, PoolId& v) {
    // The 8 here and in ToString, and the 7 in PooledObjectData::Read, must grow with the enum.
    for (int i = 0; i < 8; ++i)
        if (kPoolIdNames[i] == s) { v = PoolId(i); return true; }
    return false;
}

inline std::string_view ToString(PoolId v) {
    int i = int(v);
    return i >= 0 && i < 8 ? kPoolIdNames[i] : std::string_view("?");
}

} // namespace Korvella::Core
