#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding) over bytes held in strings.
#include <optional>
#include <string>
#include <string_view>

namespace QuillfenZephylSDK {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Null when the text is not base64: a character outside the alphabet, a length that is
    // not a multiple of 4, or padding anywhere but at the end. White space is skipped.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace QuillfenZephylSDK
