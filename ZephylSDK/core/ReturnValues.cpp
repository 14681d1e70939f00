/*
 * Compares the backend's text values byte by byte, ignoring letter case.
 */
#include "ZephylSDK/core/ReturnValues.h"

namespace QuillfenZephylSDK {

bool ReturnValues::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds only A to Z, whatever the locale: 'T' is 84 - 65 + 97 = 116, which is 't'.
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Empty text counts as null too.
bool ReturnValues::IsNull(std::string_view value) { return value.empty() || EqualsIgnoreCase(value, Null); }
bool ReturnValues::IsTrue(std::string_view value) { return EqualsIgnoreCase(value, True); }

} // namespace QuillfenZephylSDK
