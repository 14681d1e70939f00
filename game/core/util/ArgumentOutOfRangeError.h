#pragma once
// The game's one kind of failure for a value outside a lookup table or a list:
// "Specified argument was out of the range of valid values. (Parameter 'surface')".
#include <stdexcept>
#include <string>

namespace Korvella::Core {

class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(std::string paramName = "", const std::string& detail = "")
        : std::out_of_range(Message(paramName, detail)), paramName_(std::move(paramName)) {}
    // The parameter the error names; empty for the lookups that name none.
    const std::string& paramName() const { return paramName_; }

private:
    static std::string Message(const std::string& param, const std::string& detail) {
        std::string m = "Specified argument was out of the range of valid values.";
        if (!param.empty()) m += " (Parameter '" + param + "')";
        if (!detail.empty()) m += " " + detail;
        return m;
    }
    std::string paramName_;
};

} // namespace Korvella::Core
