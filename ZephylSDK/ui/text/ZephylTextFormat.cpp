/*
 * Expands the numbered places in one left-to-right scan and copies all other characters through
 * unchanged.
 */
#include "ZephylSDK/ui/text/ZephylTextFormat.h"

namespace L10n {

std::string FormatText(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            while (j < pattern.size() && j - i <= 4 && pattern[j] >= '0' && pattern[j] <= '9') index = index * 10 + size_t(pattern[j++] - '0');
            // At most four digits are read, so {0} and {12} can match, while {}, {12345} or an
            // index past the arguments fails here and is copied as plain text.
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += pattern[i++];
    }
    return out;
}

} // namespace L10n
