/*
 * Turns sorting layer names into positions in one fixed drawing order, with a fallback for names
 * outside it.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <set>

namespace engine {

const std::vector<std::string>& SortingLayer::layers() {
    static const std::vector<std::string> l{"Road", "RoadDetails", "Default", "Foreground"};
    return l;
}

int SortingLayer::IndexOf(const std::string& name) {
    auto& l = layers();
    // The 2 is the place of "Default" in layers(), so both returns of it must follow when that
    // list is reordered.
    if (name == "Default") return 2;
    for (size_t i = 0; i < l.size(); ++i) if (l[i] == name) return int(i);
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("Unknown sorting layer '" + name + "'; drawn as Default");
    return 2;
}

} // namespace engine
