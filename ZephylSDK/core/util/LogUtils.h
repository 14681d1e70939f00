#pragma once
// The SDK's log line: "<color=#RRGGBB>Tag:</color> text", written at information level.
#include "ZephylSDK/core/util/ZephylLogFlags.h"

#include <cstdint>
#include <string>

namespace QuillfenZephylSDK {

class LogUtils {
public:
    // A null argument (nullptr) raises ZephylArgumentNullError naming the first null one
    // in the order color, tag, content, and writes nothing.
    static void Log(const char* color, const char* tag, const char* content);
    static void Log(const std::string& color, const std::string& tag, const std::string& content) {
        Log(color.c_str(), tag.c_str(), content.c_str());
    }

    // Writes when `value & required` is not 0.
    static void ConditionalLog(uint64_t value, uint64_t required, const std::string& color, const std::string& tag,
                               const std::string& content) {
        if ((value & required) != 0) Log(color, tag, content);
    }
    template <class E> requires IsZephylLogFlags<E>::value
    static void ConditionalLog(E value, E required, const std::string& color, const std::string& tag,
                               const std::string& content) {
        ConditionalLog(uint64_t(value), uint64_t(required), color, tag, content);
    }
    static void ConditionalLog(bool condition, const std::string& color, const std::string& tag,
                               const std::string& content) {
        if (condition) Log(color, tag, content);
    }
};

} // namespace QuillfenZephylSDK
