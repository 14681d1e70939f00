/*
 * Joins a color, a tag and a content text into one marked-up line and passes it to the engine's
 * log.
 */
#include "ZephylSDK/core/util/LogUtils.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

void LogUtils::Log(const char* color, const char* tag, const char* content) {
    // Nulls are refused before anything else because the length and append calls below read up to
    // the terminator.
    if (!color) throw ZephylArgumentNullError("color");
    if (!tag) throw ZephylArgumentNullError("tag");
    if (!content) throw ZephylArgumentNullError("content");
    std::string line;
    line.reserve(16 + std::char_traits<char>::length(color) + std::char_traits<char>::length(tag) +
                 std::char_traits<char>::length(content));
    line.append("<color=").append(color).append(">").append(tag).append(":</color> ").append(content);
    engine::Log::Info(line);
}

} // namespace QuillfenZephylSDK
