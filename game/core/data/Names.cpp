/*
 * Reads the driver names from their asset and rejects a list with a wrong count, an empty entry or
 * a duplicate.
 */
#include "game/core/data/Names.h"

#include "engine/core/Assets.h"

#include <set>

namespace Korvella::Core {

void Names::List::Read(engine::AssetReader& r) {
    r("names", names);
    if (names.size() != kCount)
        r.Fail("names", "expected " + std::to_string(kCount) + " names, found " + std::to_string(names.size()));
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) r.Fail("names[" + std::to_string(i) + "]", "empty name");
        if (!seen.insert(names[i]).second) r.Fail("names[" + std::to_string(i) + "]", "\"" + names[i] + "\" is listed twice");
    }
}

const std::vector<std::string>& Names::names() {
    // Read on the first call and kept; if reading throws, the static stays uninitialised and the
    // next call tries again.
    static const std::vector<std::string> list = engine::Assets::Read<List>("Names").names;
    return list;
}

} // namespace Korvella::Core
