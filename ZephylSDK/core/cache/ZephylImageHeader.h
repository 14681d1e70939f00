#pragma once
// Reads an image's size from its header alone, so that downloaded bytes can be refused
// before they are decoded (a tiny file may claim a huge picture).
#include <cstdint>
#include <optional>
#include <string_view>

namespace QuillfenZephylSDK {

struct ZephylImageHeader {
    enum class Kind { Png, Jpeg };
    Kind kind;
    int64_t width = 0;
    int64_t height = 0;

    // Largest side and pixel count the SDK decodes (the pixel cap is 256 MB of RGBA32).
    static constexpr int64_t MaxSide = 16384;
    static constexpr int64_t MaxPixels = 64ll * 1024 * 1024;

    // Null when the bytes are neither PNG nor JPEG or the header is cut short.
    static std::optional<ZephylImageHeader> Read(std::string_view bytes);
    bool WithinDecodeLimits() const {
        return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
    }
};

} // namespace QuillfenZephylSDK
