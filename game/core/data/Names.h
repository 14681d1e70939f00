#pragma once
// The first names given to the computer drivers, read once from the authored list "Names".
#include <string>
#include <vector>

namespace engine { class AssetReader; }

namespace Korvella::Core {

class Names {
public:
    static constexpr size_t kCount = 44;
    // The 44 names, in authored order. The list must hold exactly 44 distinct, non-empty names.
    static const std::vector<std::string>& names();

    struct List {
        std::vector<std::string> names;
        void Read(engine::AssetReader& r);
    };
};

} // namespace Korvella::Core
