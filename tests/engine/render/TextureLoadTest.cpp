// Images under assets/: sized at load from the PNG header, decoded when first used.
#include "engine/core/Assets.h"
#include "engine/render/Texture.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace engine;

// Runs texture loading against a private folder of images. The fixture points the global asset
// root at that folder and puts the old root back afterwards, so a test first saves or writes a
// file there and then loads it by name. Texture::LoadFile gives pixels at once, while
// Texture::LoadAsset gives a texture that knows its size and decodes later. The tests reach the
// pixels by different calls, from several threads and from damaged files, and compare them with
// one small picture built in memory.
class AssetImages : public ::testing::Test {
protected:
    AssetImages() {
        std::filesystem::create_directories(folder_);
        // Read before SetRoot replaces it; the other way round the destructor would restore the
        // temporary folder.
        previous_ = Assets::root();
        Assets::SetRoot(folder_);
    }
    ~AssetImages() override {
        // The root moves back first, so it does not point at a folder that is gone.
        Assets::SetRoot(previous_);
        std::filesystem::remove_all(folder_);
    }
    // A 5x3 picture, each pixel told apart by its place.
    static const Texture& Picture() {
        static Texture t(5, 3);
        static bool drawn = false;
        // Filled on the first call only. Pixel (4, 2) becomes {160, 160, 7, 249}, and the alpha
        // differs along each row, so a lost alpha channel or swapped axes would show.
        for (int y = 0; !drawn && y < 3; ++y)
            for (int x = 0; x < 5; ++x) t.SetPixel(x, y, {uint8_t(40 * x), uint8_t(80 * y), 7, uint8_t(255 - x - y)});
        drawn = true;
        return t;
    }
    // Returns the name so that the call can stand inside the path handed to a loader.
    std::string SavePicture(const std::string& name) {
        EXPECT_TRUE(Picture().SavePng(folder_ / name));
        return name;
    }
    std::vector<uint8_t> Bytes(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return. Earlier contents are replaced.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Static, so the captureless lambdas in the case table can call it. A failed ASSERT leaves
    // this helper, not the test that called it.
    static void ExpectPicture(const Texture& t) {
        ASSERT_EQ(t.width(), 5);
        ASSERT_EQ(t.height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(t.GetPixel(x, y), Picture().GetPixel(x, y)) << x << "," << y;
    }

    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("korvella-images-" + std::to_string(::getpid()));
    std::filesystem::path previous_;
};

TEST_F(AssetImages, APngIsSizedAtOnceAndDecodedOnFirstUseWithTheSamePixelsAsAnEagerLoad) {
    auto eager = Texture::LoadFile(folder_ / SavePicture("a.png"));
    ASSERT_TRUE(eager);
    EXPECT_TRUE(eager->decoded());

    // Each way of first reaching the pixels decodes them, and gives the picture.
    struct Case { const char* name; void (*use)(Texture&); };
    const Case cases[] = {
        {"GetPixel", [](Texture& t) { (void)t.GetPixel(0, 0); }},
        {"data", [](Texture& t) { (void)static_cast<const Texture&>(t).data(); }},
        {"GetPixels", [](Texture& t) { EXPECT_EQ(t.GetPixels().size(), 15u); }},
        {"Copy from it", [](Texture& t) { Texture into(5, 3); Texture::Copy(t, 0, 0, 5, 3, into, 0, 0); ExpectPicture(into); }},
        {"SavePng", [](Texture& t) { EXPECT_TRUE(t.SavePng(std::filesystem::path(Assets::root()) / "again.png")); }},
    };
    engine::testing::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case: it must come back undecoded although the case before has just
        // decoded the same file.
        auto lazy = Texture::LoadAsset("a.png");
        ASSERT_TRUE(lazy);
        EXPECT_FALSE(lazy->decoded());
        EXPECT_EQ(lazy->width(), 5);
        EXPECT_EQ(lazy->height(), 3);
        EXPECT_EQ(lazy->name, "a");
        // Asked before any pixel is decoded, so the figure has to follow from the size in the
        // header.
        EXPECT_EQ(lazy->memorySize(), eager->memorySize());
        c.use(*lazy);
        // Must stand before ExpectPicture, which reads pixels and would itself cause the decoding.
        EXPECT_TRUE(lazy->decoded());
        ExpectPicture(*lazy);
    }
    EXPECT_EQ(Bytes("again.png").empty(), false);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(AssetImages, WritesToAnUndecodedPngLandOnItsDecodedPixels) {
    SavePicture("a.png");
    engine::testing::LogCapture log;   // a good picture decodes with no warning, whatever is done first
    auto t = Texture::LoadAsset("a.png");
    // The first touch is a write. Were the file decoded only at the later read, it would overwrite
    // this pixel.
    t->SetPixel(4, 2, {1, 2, 3, 4});
    EXPECT_EQ(t->GetPixel(4, 2), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(t->GetPixel(0, 0), Picture().GetPixel(0, 0));   // the rest is the picture

    auto filled = Texture::LoadAsset("a.png");
    filled->Fill({9, 9, 9, 9});
    EXPECT_EQ(filled->GetPixel(2, 1), (Color32{9, 9, 9, 9}));

    auto resized = Texture::LoadAsset("a.png");
    resized->Resize(2, 2);
    EXPECT_EQ(resized->GetPixels().size(), 4u);
    // Resizing drops the old content: the picture's own pixel here is {40, 80, 7, 253}.
    EXPECT_EQ(resized->GetPixel(1, 1), Color32{});
    resized->SetPixel(1, 1, {5, 5, 5, 5});
    EXPECT_EQ(resized->GetPixel(1, 1), (Color32{5, 5, 5, 5}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(AssetImages, DrawingThreadsReachingAnUndecodedPngAtOnceAllSeeThePicture) {
    SavePicture("a.png");
    // A clash between threads need not show in one try, so each round starts again from an
    // undecoded texture.
    for (int round = 0; round < 20; ++round) {
        auto t = Texture::LoadAsset("a.png");
        const Texture& shared = *t;
        std::vector<Color32> seen(4);
        std::vector<std::thread> threads;
        // Index 14 is 2 * 5 + 4, the last pixel, which a half finished decode would be likeliest
        // to lack. i is captured by value because the loop goes on changing it while the threads
        // run.
        for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = shared.data()[14]; });
        for (auto& th : threads) th.join();
        for (auto& c : seen) EXPECT_EQ(c, Picture().GetPixel(4, 2));
    }
}

TEST_F(AssetImages, BrokenImagesAreRefusedAtLoadOrDecodeToABlankPictureOfTheirSize) {
    const auto good = Bytes(SavePicture("a.png"));
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    auto withByte = [&](size_t at, uint8_t v) { auto b = good; b[at] = v; return b; };
    // A PNG keeps its width in bytes 16 to 19, highest byte first, after the 8-byte signature and
    // the chunk's length and type. The header's checksum is left as it was.
    auto withSize = [&](uint32_t w) { auto b = good; b[16] = uint8_t(w >> 24); b[17] = uint8_t(w >> 16); b[18] = uint8_t(w >> 8); b[19] = uint8_t(w); return b; };
    struct Case { const char* name; std::vector<uint8_t> bytes; bool loads; };
    // The header chunk ends at byte 33, so 30 cuts into its checksum. Byte 25 is the colour type,
    // for which PNG defines 0, 2, 3, 4 and 6. The closing chunk takes 12 bytes, so cutting 20 also
    // takes 8 from the chunk before it.
    const Case cases[] = {
        {"empty", {}, false},
        {"not an image", {1, 2, 3, 4, 5}, false},
        {"signature only", cut(8), false},
        {"header cut short", cut(30), false},
        {"zero width", withSize(0), false},
        {"unknown colour type", withByte(25, 5), false},
        // A header that reads well over a body that does not: found when first used.
        {"body cut short", cut(good.size() - 20), true},
        {"header wider than the picture", withSize(6), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::LogCapture log;
        Write("broken.png", c.bytes);
        auto t = Texture::LoadAsset("broken.png");
        ASSERT_EQ(bool(t), c.loads);
        if (!t) continue;
        // Taken from the header, even a false one: the case with width 6 must give 18 blank
        // pixels.
        const int w = t->width(), h = t->height();
        auto pixels = t->GetPixels();
        ASSERT_EQ(pixels.size(), size_t(w) * size_t(h));
        for (auto& p : pixels) EXPECT_EQ(p, Color32{});
        EXPECT_TRUE(log.Contains("Could not decode the image broken"));   // said when it is found
    }
    EXPECT_EQ(Texture::LoadAsset("missing.png"), nullptr);
}

} // namespace
