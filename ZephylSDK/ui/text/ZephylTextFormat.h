#pragma once
// Fills the {0}, {1}, ... places of a translated text. Places without an argument stay as
// they are; one pass, so arguments holding braces are not read again.
#include <string>
#include <vector>

namespace L10n {

std::string FormatText(const std::string& pattern, const std::vector<std::string>& args);

} // namespace L10n
