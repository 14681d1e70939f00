/*
 * Splits one CSV row in a single pass, collecting each field in a buffer while a flag tracks
 * whether commas are text.
 */
#include "ZephylSDK/core/util/CSVUtils.h"

namespace QuillfenZephylSDK {

std::vector<std::string> CSVUtils::SplitRow(const ZephylText& row) {
    std::vector<std::string> fields;
    if (!row || row->empty()) return fields;
    const std::string& s = *row;
    std::string buffer;
    bool insideQuotes = false;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ',' && !insideQuotes) {
            fields.push_back(std::move(buffer));
            buffer.clear();
            ++i;
        } else if (c == '"') {
            // In """x""" each run of three adds one quote and flips the flag, giving "x" with its
            // quotes.
            size_t n = 0;
            while (i + n < s.size() && s[i + n] == '"') ++n;
            buffer.append(n / 2, '"');
            if (n % 2 == 1) insideQuotes = !insideQuotes;
            i += n;
        } else {
            buffer += c;
            ++i;
        }
    }
    // Pushed even when empty, so "a," gives two fields.
    fields.push_back(std::move(buffer));
    return fields;
}

} // namespace QuillfenZephylSDK
