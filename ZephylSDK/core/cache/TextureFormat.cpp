/*
 * Gives the name of a texture format as text, spelled as its enumerator, or its number when the
 * value matches no enumerator.
 */
#include "ZephylSDK/core/cache/TextureFormat.h"

namespace QuillfenZephylSDK {

// TextureUtils::GetTextureBitsPerPixel puts this text into its error line. Formats without a size
// there, such as ETC_RGB4Crunched or ASTC_HDR_4x4, still have a name here, so the log tells which
// one was asked for.
std::string ToString(TextureFormat format) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a format added to the enum but not here. Without a case of its own, a new format would still
    // work, but would be shown as a bare number.
    switch (format) {
        case TextureFormat::Alpha8: return "Alpha8";
        case TextureFormat::ARGB4444: return "ARGB4444";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::ARGB32: return "ARGB32";
        case TextureFormat::RGB565: return "RGB565";
        case TextureFormat::R16: return "R16";
        case TextureFormat::DXT1: return "DXT1";
        case TextureFormat::DXT5: return "DXT5";
        case TextureFormat::RGBA4444: return "RGBA4444";
        case TextureFormat::BGRA32: return "BGRA32";
        case TextureFormat::RHalf: return "RHalf";
        case TextureFormat::RGHalf: return "RGHalf";
        case TextureFormat::RGBAHalf: return "RGBAHalf";
        case TextureFormat::RFloat: return "RFloat";
        case TextureFormat::RGFloat: return "RGFloat";
        case TextureFormat::RGBAFloat: return "RGBAFloat";
        case TextureFormat::YUY2: return "YUY2";
        case TextureFormat::RGB9e5Float: return "RGB9e5Float";
        case TextureFormat::BC4: return "BC4";
        case TextureFormat::BC5: return "BC5";
        case TextureFormat::BC6H: return "BC6H";
        case TextureFormat::BC7: return "BC7";
        case TextureFormat::DXT1Crunched: return "DXT1Crunched";
        case TextureFormat::DXT5Crunched: return "DXT5Crunched";
        case TextureFormat::PVRTC_RGB2: return "PVRTC_RGB2";
        case TextureFormat::PVRTC_RGBA2: return "PVRTC_RGBA2";
        case TextureFormat::PVRTC_RGB4: return "PVRTC_RGB4";
        case TextureFormat::PVRTC_RGBA4: return "PVRTC_RGBA4";
        case TextureFormat::ETC_RGB4: return "ETC_RGB4";
        case TextureFormat::EAC_R: return "EAC_R";
        case TextureFormat::EAC_R_SIGNED: return "EAC_R_SIGNED";
        case TextureFormat::EAC_RG: return "EAC_RG";
        case TextureFormat::EAC_RG_SIGNED: return "EAC_RG_SIGNED";
        case TextureFormat::ETC2_RGB: return "ETC2_RGB";
        case TextureFormat::ETC2_RGBA1: return "ETC2_RGBA1";
        case TextureFormat::ETC2_RGBA8: return "ETC2_RGBA8";
        case TextureFormat::ASTC_4x4: return "ASTC_4x4";
        case TextureFormat::ASTC_5x5: return "ASTC_5x5";
        case TextureFormat::ASTC_6x6: return "ASTC_6x6";
        case TextureFormat::ASTC_8x8: return "ASTC_8x8";
        case TextureFormat::ASTC_10x10: return "ASTC_10x10";
        case TextureFormat::ASTC_12x12: return "ASTC_12x12";
        case TextureFormat::RG16: return "RG16";
        case TextureFormat::R8: return "R8";
        case TextureFormat::ETC_RGB4Crunched: return "ETC_RGB4Crunched";
        case TextureFormat::ETC2_RGBA8Crunched: return "ETC2_RGBA8Crunched";
        case TextureFormat::ASTC_HDR_4x4: return "ASTC_HDR_4x4";
        case TextureFormat::ASTC_HDR_5x5: return "ASTC_HDR_5x5";
        case TextureFormat::ASTC_HDR_6x6: return "ASTC_HDR_6x6";
        case TextureFormat::ASTC_HDR_8x8: return "ASTC_HDR_8x8";
        case TextureFormat::ASTC_HDR_10x10: return "ASTC_HDR_10x10";
        case TextureFormat::ASTC_HDR_12x12: return "ASTC_HDR_12x12";
        case TextureFormat::RG32: return "RG32";
        case TextureFormat::RGB48: return "RGB48";
        case TextureFormat::RGBA64: return "RGBA64";
    }
    // Reached by a number cast to the enum that lies outside its list. The enumerators count up
    // from Alpha8 = 0 to RGBA64 = 55, so a cast 56 comes out as "56". These numbers are positions
    // in this enum, so inserting a format in the middle shifts the ones after it.
    return std::to_string(int32_t(format));
}

} // namespace QuillfenZephylSDK
