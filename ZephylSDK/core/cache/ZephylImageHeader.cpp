/*
 * Finds the kind and pixel size of a PNG or JPEG from its leading bytes, without decoding a pixel.
 * PNG keeps the size at a fixed place, while JPEG is walked segment by segment up to a frame
 * header. Sizes are returned as found, even zero or huge, so callers still need
 * WithinDecodeLimits.
 */
#include "ZephylSDK/core/cache/ZephylImageHeader.h"

namespace QuillfenZephylSDK {
namespace {
uint32_t Big32(std::string_view b, size_t at) {
    // The uint8_t casts stop bytes from 0x80 up being sign-extended where char is signed. Callers
    // check the bounds.
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
uint32_t Big16(std::string_view b, size_t at) { return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]); }
} // namespace

std::optional<ZephylImageHeader> ZephylImageHeader::Read(std::string_view bytes) {
    static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4).
    if (bytes.size() >= 24 && bytes.substr(0, 8) == kPngSignature) {
        if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
        return ZephylImageHeader{Kind::Png, int64_t(Big32(bytes, 16)), int64_t(Big32(bytes, 20))};
    }
    if (bytes.size() >= 4 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8) {
        size_t at = 2;
        while (at + 4 <= bytes.size()) {
            if (uint8_t(bytes[at]) != 0xFF) return std::nullopt;
            uint8_t marker = uint8_t(bytes[at + 1]);
            if (marker == 0xFF) { ++at; continue; }   // fill byte
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { at += 2; continue; }
            if (marker == 0xD9 || marker == 0xDA) return std::nullopt;   // no frame header before the data
            uint32_t length = Big16(bytes, at + 2);
            if (length < 2) return std::nullopt;
            // 0xC4, 0xC8 and 0xCC lie in the frame range but carry no picture size.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > bytes.size()) return std::nullopt;
                return ZephylImageHeader{Kind::Jpeg, int64_t(Big16(bytes, at + 7)), int64_t(Big16(bytes, at + 5))};
            }
            // The length counts its own two bytes but not the marker: at 2 with length 16, the
            // next marker is at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

} // namespace QuillfenZephylSDK
