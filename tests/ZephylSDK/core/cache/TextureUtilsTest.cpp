/*
 * Checks the texture helpers mainly with sizes and pixels worked out by hand: memory per format
 * and mip level, UV regions, letterboxing, Base64 PNG decoding and render texture logging.
 * FitTexture is read back pixel by pixel, and the filter mode, active target and temporary targets
 * it uses must be as before afterwards. Failures come in two kinds: bad arguments throw an error
 * that names the parameter, while unreadable image text yields a null texture. The log flags of
 * ZephylRenderTextures are static, so the test that sets them also resets them.
 */
#include "ZephylSDK/core/util/Base64.h"
#include "ZephylSDK/core/cache/PNGUtils.h"
#include "ZephylSDK/core/cache/TextureUtils.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/ZephylRenderTextures.h"
#include "ZephylSDK/support/MediaTestKit.h"
#include "engine/render/Material.h"
#include "engine/render/backend/RenderTargets.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::Color32;
using engine::Texture;

TEST(TextureUtils, MemorySizesFollowSizeFormatAndMipLevels) {
    EXPECT_EQ(TextureUtils::GetTextureMemorySize(256, 256, TextureFormat::RGBA32, false), 262144);
    // Each level has half the width and height and so a quarter of the bytes, from 256 x 256 down
    // to 1 x 1.
    EXPECT_EQ(TextureUtils::GetTextureMemorySize(256, 256, TextureFormat::RGBA32, true),
              262144 + 65536 + 16384 + 4096 + 1024 + 256 + 64 + 16 + 4);
    EXPECT_EQ(TextureUtils::GetTextureMemorySize(512, 256, TextureFormat::RGBA32, 1), 524288);
    // The short side reaches 1 first: the level of 2 x 1 takes 8 bytes and the last, 1 x 1, takes
    // 4, so the final step only halves.
    EXPECT_EQ(TextureUtils::GetTextureMemorySize(512, 256, TextureFormat::RGBA32, true),
              524288 + 131072 + 32768 + 8192 + 2048 + 512 + 128 + 32 + 8 + 4);
    // One pixel of 4 bits is half a byte, which comes out as 0 in whole bytes.
    EXPECT_EQ(TextureUtils::GetTextureMemorySize(1, 1, 4, 1), 0);
    // No mip levels means no memory, whatever the size.
    EXPECT_EQ(TextureUtils::GetTextureMemorySize(64, 64, 32, 0), 0);
    struct Mip { int w, h, count; };
    // The longer side decides, halved and rounded down until it is 1: 300, 150, 75, 37, 18, 9, 4,
    // 2, 1 makes 9 levels.
    for (auto& m : {Mip{1, 1, 1}, Mip{256, 256, 9}, Mip{300, 200, 9}, Mip{512, 256, 10}})
        EXPECT_EQ(TextureUtils::GetMipMapChainCount(m.w, m.h), m.count) << m.w << "x" << m.h;
    struct Bits { TextureFormat f; int bits; };
    // ASTC packs a block into 128 bits; over 12 x 12 pixels that is under one bit per pixel, which
    // in whole bits is 0.
    for (auto& b : {Bits{TextureFormat::ASTC_12x12, 0}, Bits{TextureFormat::ETC2_RGB, 4}, Bits{TextureFormat::R8, 8},
                    Bits{TextureFormat::RGB565, 16}, Bits{TextureFormat::RGB24, 24}, Bits{TextureFormat::BGRA32, 32},
                    Bits{TextureFormat::RGBAHalf, 64}, Bits{TextureFormat::RGBAFloat, 128}})
        EXPECT_EQ(TextureUtils::GetTextureBitsPerPixel(b.f), b.bits) << ToString(b.f);
    engine::testing::LogCapture log;
    // A format without an entry does not throw: it logs a line and counts as 32 bits.
    EXPECT_EQ(TextureUtils::GetTextureBitsPerPixel(TextureFormat::ASTC_HDR_4x4), 32);
    EXPECT_TRUE(log.Contains("GetTextureBitsPerPixel does not support format: ASTC_HDR_4x4. Defaulting to 32."));

    Texture mipped(64, 64, true);
    EXPECT_EQ(TextureUtils::GetTextureMemorySize(mipped), TextureUtils::GetTextureMemorySize(64, 64, TextureFormat::RGBA32, true));
}

TEST(TextureUtils, UvRegionsAndMaterialUse) {
    // The region is divided by the texture's size, in the order x, y, width, height: 64/128, 0/64,
    // 64/128 and 32/64.
    auto uv = TextureUtils::ConvertToUVRegion({128, 64}, {64, 0, 64, 32});
    EXPECT_EQ(uv, (std::array<float, 4>{0.5f, 0.0f, 0.5f, 0.5f}));
    auto texture = std::make_shared<Texture>(2, 2);
    auto material = std::make_shared<engine::Material>();
    EXPECT_FALSE(TextureUtils::IsTextureUsedByMaterial(texture.get(), material.get()));
    material->SetTexture("_SecondTex", texture);
    EXPECT_TRUE(TextureUtils::IsTextureUsedByMaterial(texture.get(), material.get()));
    // A null entry in the list is passed over, and the match may come last. A null list, in
    // contrast, throws below.
    std::vector<std::shared_ptr<engine::Material>> materials{nullptr, std::make_shared<engine::Material>(), material};
    EXPECT_TRUE(TextureUtils::IsTextureUsedByAnyMaterial(texture.get(), &materials));
    EXPECT_THROW(TextureUtils::IsTextureUsedByMaterial(nullptr, material.get()), ZephylArgumentNullError);
    EXPECT_THROW(TextureUtils::IsTextureUsedByAnyMaterial(texture.get(), nullptr), ZephylArgumentNullError);
}

TEST(TextureUtils, FitTextureLetterboxesAndRestoresEveryState) {
    const Color32 background{0, 0, 255, 255}, red{255, 0, 0, 255};
    struct Case { int sw, sh; int w, h; int x, y, fw, fh; };
    // Each case gives source size, target size and the rectangle the picture must fill. 100 x 50
    // into 64 x 64 scales by 0.64 to 64 x 32, which leaves bars of (64 - 32) / 2 = 16 rows. 5 x 2
    // into 1 x 1 would be 0.4 pixels high, and that side is kept at 1.
    for (auto& c : {Case{100, 50, 64, 64, 0, 16, 64, 32}, Case{50, 100, 64, 64, 16, 0, 32, 64},
                    Case{5, 2, 1, 1, 0, 0, 1, 1}}) {
        auto source = std::make_shared<Texture>(c.sw, c.sh);
        source->name = "creative";
        // Set to differ from the Bilinear asked for below, so a filter mode that is not put back
        // shows up.
        source->filterMode = engine::FilterMode::Point;
        source->Fill(red);
        auto fitted = TextureUtils::FitTexture(source, {c.w, c.h}, engine::FilterMode::Bilinear, background);
        EXPECT_EQ(fitted->name, "creative_" + std::to_string(c.w) + "x" + std::to_string(c.h));
        int redCount = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                bool inside = x >= c.x && x < c.x + c.fw && y >= c.y && y < c.y + c.fh;
                EXPECT_EQ(fitted->GetPixel(x, y), inside ? red : background) << x << "," << y;
                redCount += inside;
            }
        EXPECT_EQ(redCount, c.fw * c.fh);
        EXPECT_EQ(source->filterMode, engine::FilterMode::Point);
        EXPECT_FALSE(engine::RenderTargets::active);
        EXPECT_EQ(engine::RenderTargets::temporaryInUse(), 0u);
    }
    // Fitted widths of 2.5 and 3.5 pixels round to even: 2 and 4.
    auto wide = std::make_shared<Texture>(5, 4);
    wide->Fill(red);
    auto two = TextureUtils::FitTexture(wide, {8, 2}, engine::FilterMode::Point, background);
    // At 2 pixels wide the picture starts at (8 - 2) / 2 = 3, so columns 3 and 4 are red and their
    // neighbours on both sides show the background.
    EXPECT_EQ(two->GetPixel(2, 0), background);
    EXPECT_EQ(two->GetPixel(3, 0), red);
    EXPECT_EQ(two->GetPixel(4, 0), red);
    EXPECT_EQ(two->GetPixel(5, 0), background);
    auto sevenWide = std::make_shared<Texture>(7, 4);
    sevenWide->Fill(red);
    auto four = TextureUtils::FitTexture(sevenWide, {8, 2}, engine::FilterMode::Point, background);
    int reds = 0;
    for (int x = 0; x < 8; ++x) reds += four->GetPixel(x, 0) == red;
    EXPECT_EQ(reds, 4);

    // No source is allowed and gives a plain background of the asked size.
    EXPECT_EQ(TextureUtils::FitTexture(nullptr, {3, 3}, engine::FilterMode::Point, background)->GetPixel(1, 1), background);
    try {
        TextureUtils::FitTexture(wide, {0, 10}, engine::FilterMode::Point, background);
        ADD_FAILURE();
    } catch (const ZephylArgumentError& e) {
        EXPECT_EQ(e.paramName, "size");
        EXPECT_NE(std::string(e.what()).find("size must represent a positive size."), std::string::npos);
    }
}

TEST(PNGUtils, DecodesBase64ImagesWithOrWithoutThePrefix) {
    std::string base64 = Base64::Encode(zephyl_test::PngBytes(5, 3));
    for (const std::string& text : {base64, std::string(PNGUtils::Base64PNGPrefix) + base64}) {
        auto texture = PNGUtils::CreateTextureFromBase64PNG(text, TextureFormat::RGBA32, false);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 5);
        EXPECT_EQ(texture->height(), 3);
    }
    EXPECT_TRUE(PNGUtils::CreateTextureFromBase64PNG(base64, TextureFormat::RGBA32, true)->mipChain());
    engine::testing::LogCapture log;
    // Null, empty, malformed and well-formed text that holds no image all give a null texture;
    // they differ in what is logged.
    for (const ZephylText& bad : {ZephylText(), ZephylText(""), ZephylText("!!not base64!!"), ZephylText(Base64::Encode("plain text"))})
        EXPECT_FALSE(PNGUtils::CreateTextureFromBase64PNG(bad, TextureFormat::RGBA32, false)) << TextOrEmpty(bad);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u) << "only the text that is not base64";
}

TEST(ZephylRenderTextures, CreatesAndDestroysWithOptionalLogLines) {
    engine::testing::LogCapture log;
    ZephylRenderTextures::LogFlags = ZephylRenderTexturesLogFlags::Everything;
    auto rt = ZephylRenderTextures::CreateRenderTexture(320, 180, 0, TextureFormat::ARGB32, RenderTextureReadWrite::Default);
    EXPECT_EQ(rt->width(), 320);
    ZephylRenderTextures::DestroyRenderTexture(rt);
    // Reset before the checks, since the static flags would add log lines to later tests.
    ZephylRenderTextures::LogFlags = ZephylRenderTexturesLogFlags::None;
    // Destroying clears the caller's own pointer, so a second destroy sees null and throws an
    // argument error.
    EXPECT_FALSE(rt);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<color=#00FF00>ZephylRenderTextures:</color> Created RenderTexture 320x180.",
                                                     "<color=#FF0000>ZephylRenderTextures:</color> Destroying RenderTexture 320x180."}));
    try {
        ZephylRenderTextures::DestroyRenderTexture(rt);
        ADD_FAILURE();
    } catch (const ZephylArgumentError& e) {
        EXPECT_EQ(e.paramName, "renderTexture");
    }
}
