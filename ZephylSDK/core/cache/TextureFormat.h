#pragma once
// GPU texture formats, as far as the SDK's memory arithmetic tells them apart. The engine's
// own textures are all RGBA32.
#include <cstdint>
#include <string>

namespace QuillfenZephylSDK {

enum class TextureFormat : int32_t {
    Alpha8, ARGB4444, RGB24, RGBA32, ARGB32, RGB565, R16, DXT1, DXT5, RGBA4444, BGRA32, RHalf, RGHalf, RGBAHalf,
    RFloat, RGFloat, RGBAFloat, YUY2, RGB9e5Float, BC4, BC5, BC6H, BC7, DXT1Crunched, DXT5Crunched, PVRTC_RGB2,
    PVRTC_RGBA2, PVRTC_RGB4, PVRTC_RGBA4, ETC_RGB4, EAC_R, EAC_R_SIGNED, EAC_RG, EAC_RG_SIGNED, ETC2_RGB, ETC2_RGBA1,
    ETC2_RGBA8, ASTC_4x4, ASTC_5x5, ASTC_6x6, ASTC_8x8, ASTC_10x10, ASTC_12x12, RG16, R8, ETC_RGB4Crunched,
    ETC2_RGBA8Crunched, ASTC_HDR_4x4, ASTC_HDR_5x5, ASTC_HDR_6x6, ASTC_HDR_8x8, ASTC_HDR_10x10, ASTC_HDR_12x12, RG32,
    RGB48, RGBA64
};

std::string ToString(TextureFormat format);

} // namespace QuillfenZephylSDK
