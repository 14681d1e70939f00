/*
 * Turns base64 text into bytes, checks the image header and then decodes the picture, giving null
 * as soon as a step fails. Bad base64 is logged here; a refused header returns null without a
 * line.
 */
#include "ZephylSDK/core/cache/PNGUtils.h"

#include "ZephylSDK/core/util/Base64.h"
#include "ZephylSDK/core/cache/ZephylImageHeader.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <span>
#include <string_view>

namespace QuillfenZephylSDK {

std::shared_ptr<engine::Texture> PNGUtils::CreateTextureFromBase64PNG(const ZephylText& base64Png, TextureFormat /*format*/,
                                                                      bool mipChain) {
    if (IsNullOrEmpty(base64Png)) return nullptr;
    std::string_view text = *base64Png;
    std::string_view prefix = Base64PNGPrefix;
    // The prefix is optional, so bare base64 text works too.
    if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
    auto bytes = Base64::Decode(text);
    if (!bytes) {
        engine::Log::Exception("FormatException: the QR-code image is not valid base64 text.");
        return nullptr;
    }
    auto header = ZephylImageHeader::Read(*bytes);
    // Checking the size in the header first refuses an oversized picture before its pixels are
    // decoded.
    if (!header || !header->WithinDecodeLimits()) return nullptr;
    auto decoded = engine::Texture::LoadImage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (!decoded || !mipChain) return decoded;
    // For mipmaps, the decoded pixels are copied into a second texture of the same size, created
    // with its mip chain on.
    auto texture = std::make_shared<engine::Texture>(decoded->width(), decoded->height(), true);
    texture->SetPixels(decoded->GetPixels());
    return texture;
}

} // namespace QuillfenZephylSDK
