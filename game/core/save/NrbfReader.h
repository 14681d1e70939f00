#pragma once
// Reads a .NET binary serialisation stream into an NrbfGraph.
//
// Built for files that may be damaged or hostile: it accepts only the record kinds the
// standard BinaryFormatter writes for plain records and lists, and only the classes `accept`
// allows (by plain type name, see NrbfPlainTypeName); every length and count is checked
// against the bytes that are left before anything is allocated; nesting is bounded.
// Any fault is an NrbfError; nothing else is thrown for bad input.
#include "game/core/save/NrbfGraph.h"

#include <functional>
#include <string_view>

namespace Korvella::Core::Save {

class NrbfReader {
public:
    using ClassFilter = std::function<bool(std::string_view plainTypeName)>;

    static NrbfGraph Read(std::string_view bytes, const ClassFilter& accept);
};

} // namespace Korvella::Core::Save
