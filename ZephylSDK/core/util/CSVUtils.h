#pragma once
#include "ZephylSDK/core/ZephylText.h"

#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class CSVUtils {
public:
    // Splits one CSV row into its fields: commas outside quotes separate fields, a run of n
    // double quotes stands for n/2 quote characters and, when n is odd, opens or closes
    // quoting. Fields are not trimmed; k separating commas always give k + 1 fields.
    // A null or empty row gives no fields.
    static std::vector<std::string> SplitRow(const ZephylText& row);
};

} // namespace QuillfenZephylSDK
