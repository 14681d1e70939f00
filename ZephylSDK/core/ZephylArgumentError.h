#pragma once
#include <stdexcept>
#include <string>

namespace QuillfenZephylSDK {

// A bad argument given to an SDK operation. `paramName` names the argument.
class ZephylArgumentError : public std::invalid_argument {
public:
    ZephylArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message + " (Parameter '" + paramName + "')"), paramName(std::move(paramName)) {}
    std::string paramName;
};

// A required argument that was null (absent).
class ZephylArgumentNullError : public ZephylArgumentError {
public:
    explicit ZephylArgumentNullError(std::string paramName)
        : ZephylArgumentError(std::move(paramName), "Value cannot be null.") {}
};

// An argument outside the range of values the operation takes.
class ZephylArgumentOutOfRangeError : public ZephylArgumentError {
public:
    ZephylArgumentOutOfRangeError(std::string paramName, const std::string& message) : ZephylArgumentError(std::move(paramName), message) {}
};

} // namespace QuillfenZephylSDK
