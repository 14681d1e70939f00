/*
 * Turns text into a QR symbol with libqrencode, paints it into an RGBA buffer and encodes that as
 * PNG, optionally wrapped as base64 data text. An empty string stands for failure and is passed on
 * from step to step.
 */
#include "ZephylSDK/core/cache/ZephylQRCodeImage.h"

#include "engine/platform/Png.h"

#include <qrencode.h>

#include <cstdint>
#include <vector>

namespace QuillfenZephylSDK {

std::string ZephylQRCodeImage::CreatePng(const std::string& content, int pixelsPerModule) {
    if (pixelsPerModule <= 0) return {};
    // Version 0 lets the library pick the smallest symbol that fits, and level M can restore about
    // 15% of damaged data. A null result, for instance for text that is too long, becomes the
    // empty string.
    QRcode* code = QRcode_encodeString8bit(content.c_str(), 0, QR_ECLEVEL_M);
    if (!code) return {};
    constexpr int quietZone = 4;
    const int modules = code->width + 2 * quietZone;
    // A 21-module symbol at 4 pixels per module gives (21 + 8) * 4 = 116 pixels a side.
    const int size = modules * pixelsPerModule;
    // Filling with 0xFF makes everything opaque white, quiet zone included, so the loops paint
    // dark modules only and leave alpha alone.
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 0xFF);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if ((code->data[y * code->width + x] & 1) == 0) continue;   // bit 0: dark module
            for (int py = 0; py < pixelsPerModule; ++py) {
                for (int px = 0; px < pixelsPerModule; ++px) {
                    size_t row = size_t((y + quietZone) * pixelsPerModule + py);
                    size_t col = size_t((x + quietZone) * pixelsPerModule + px);
                    uint8_t* p = &rgba[(row * size_t(size) + col) * 4];
                    p[0] = p[1] = p[2] = 0;
                }
            }
        }
    }
    QRcode_free(code);
    return engine::Png::EncodeRgba(size, size, rgba.data());
}

std::string ZephylQRCodeImage::CreatePngDataText(const std::string& content, int pixelsPerModule) {
    std::string png = CreatePng(content, pixelsPerModule);
    if (png.empty()) return {};
    return DataTextPrefix + Base64(png);
}

std::string ZephylQRCodeImage::Base64(const std::string& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes are left over and are padded to a full group: "M" gives "TQ==" and "Ma"
    // gives "TWE=".
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace QuillfenZephylSDK
