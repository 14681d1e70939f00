// The sprite sheets under assets/Sprites: every reference the other assets make resolves, every
// sprite lies inside its image, and the sheets are what scripts/make-sprites draws today.
#include "engine/core/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Cross-checks the sprite sheets from three sides. The asset tests follow references out of the
// car and island JSON and a fixed table of names, then open each sheet and measure its rects
// against its image. The lookup test feeds good and malformed references to Sprite::Find and reads
// the captured log. The last test runs the drawing script into a temporary folder and compares the
// result with the source tree, which is what this path is for; the others load through Assets.
const fs::path kSourceAssets = KORVELLA_ASSETS_DIR;

// Reads an optional number. The contains check must come first, since indexing a const json by an
// absent key is undefined. A key that is present but holds no number throws instead of taking the
// fallback.
float Field(const nlohmann::json& j, const char* key, float fallback) {
    return j.contains(key) ? j[key].get<float>() : fallback;
}

TEST(SpriteSheetAssets, EveryCarsBodyAndWindowResolveAndFitItsAxles) {
    auto cars = Assets::List("Cars");
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(cars.empty());
    for (auto& path : cars) {
        SCOPED_TRACE(path);
        auto car = Assets::LoadJson(path);
        // at throws when a car lacks the key, so a car without either sprite fails the test rather
        // than being passed over.
        auto body = Sprite::Find(car.at("bodySprite").get<std::string>());
        auto window = Sprite::Find(car.at("windowSprite").get<std::string>());
        ASSERT_TRUE(body);
        ASSERT_TRUE(window);
        // The body is drawn at the car's origin: its box must reach over both axles and the wheels' track.
        Bounds b = body->bounds();
        // A car that leaves these out is measured with the fallbacks: its body must then reach
        // above 0.616 and below -0.412 in y, and at least from -0.33 to 0.33 in x. axleWidth is
        // thus compared as a half width, from the centre line to one side.
        float front = Field(car, "frontAxlePos", 0.616f), rear = Field(car, "rearAxlePos", -0.412f);
        float axle = Field(car, "axleWidth", 0.33f);
        EXPECT_GT(b.max().y, front) << "nose behind the front wheels";
        EXPECT_LT(b.min().y, rear) << "tail ahead of the rear wheels";
        EXPECT_GE(b.max().x, axle);
        EXPECT_LE(b.min().x, -axle);
        // The checks above set only a least size, so a body drawn at far too large a scale would
        // pass them all.
        EXPECT_LT(b.size().y, 2.5f) << "body far longer than a car";
        // The glass shares the body's frame, so pictures that place both at one spot line them up.
        EXPECT_EQ(window->rect.size(), body->rect.size());
        EXPECT_EQ(window->pivot, body->pivot);
        EXPECT_EQ(window->texture, body->texture);
    }
    for (const char* shared : {"Cars/wheel", "Cars/shadow"}) EXPECT_TRUE(Sprite::Find(shared)) << shared;
}

TEST(SpriteSheetAssets, IslandPicturesAndTheNamedSpritesOfEachSheetExist) {
    for (auto& path : Assets::List("Islands/Templates")) {
        auto island = Assets::LoadJson(path);
        for (const char* key : {"mapSprite", "mapSpriteDark"}) {
            // A template may leave either picture out; one that it does name has to resolve.
            if (island.contains(key)) {
                EXPECT_TRUE(Sprite::Find(island[key].get<std::string>())) << path << " " << key;
            }
        }
    }
    // Sheet name to sprite names, joined below as "Map/level". EXPECT keeps the loops going, so
    // one run lists each missing name.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Map", {"level", "boss", "lock", "star", "star_empty"}},
        {"UI", {"white", "panel", "button_round", "star", "star_empty", "coin", "nitro", "spanner", "heart", "arrow",
                "close", "tick", "gift", "loading_car"}},
        {"Track", {"coin", "bollard", "cone", "fence", "barrel", "crate", "tree_1", "tree_2", "tree_3", "bush_1",
                   "bush_2", "bush_3", "person_1", "person_2", "person_3", "person_4", "spanner", "boost_plate", "ramp",
                   "zombie_1", "zombie_2", "checkpoint_flag", "cloud_1", "cloud_2", "tarmac_mark"}},
        {"Icons", {"Day", "Night", "Desert", "Forest", "Future", "Snow"}},
    };
    for (auto& [sheet, names] : expected)
        for (auto& name : names) EXPECT_TRUE(Sprite::Find(sheet + "/" + name)) << sheet << "/" << name;
}

TEST(SpriteSheetAssets, EverySheetIsValidAndItsRectsLieInsideTheImage) {
    auto sheets = Assets::List("Sprites");
    ASSERT_GE(sheets.size(), 4u);
    for (auto& path : sheets) {
        SCOPED_TRACE(path);
        std::shared_ptr<const SpriteSheet> sheet;
        // The pointer is declared outside the macro so that it outlives it, and a throw ends the
        // test before anything is read through it.
        ASSERT_NO_THROW(sheet = SpriteSheet::Load(path));
        ASSERT_TRUE(sheet && sheet->texture);
        int w = sheet->texture->width(), h = sheet->texture->height();
        EXPECT_FALSE(sheet->sprites.empty());
        for (auto& [name, s] : sheet->sprites) {
            SCOPED_TRACE(name);
            EXPECT_GT(s->rect.width, 0);
            EXPECT_GT(s->rect.height, 0);
            EXPECT_GE(s->rect.x, 0);
            EXPECT_GE(s->rect.y, 0);
            // xMax is one past the last column, so it may equal the width: in an image 64 wide, a
            // rect at x 32 with width 32 ends at 64 and its last pixel is 63.
            EXPECT_LE(s->rect.xMax(), w);
            EXPECT_LE(s->rect.yMax(), h);
            // Something is drawn: at least one pixel of the rect is not clear.
            bool drawn = false;
            // Both conditions test drawn, so the first pixel with any alpha ends both loops.
            for (int y = int(s->rect.y); y < int(s->rect.yMax()) && !drawn; ++y)
                for (int x = int(s->rect.x); x < int(s->rect.xMax()) && !drawn; ++x) drawn = sheet->texture->GetPixel(x, y).a > 0;
            EXPECT_TRUE(drawn);
        }
    }
}

TEST(SpriteFind, ResolvesSheetAndNameAndRefusesMalformedReferences) {
    // Pointers are compared: both calls must hand back the same sprite object, not two equal ones.
    EXPECT_EQ(Sprite::Find("Cars/wheel"), Sprite::Load("Sprites/Cars", "wheel"));
    struct Case {
        const char* reference;
        const char* logged;
    };
    // The first four lack the sheet, the name or the slash; the last two are well formed but lead
    // to nothing.
    const Case cases[] = {
        {"", "not of the form"},
        {"wheel", "not of the form"},
        {"Cars/", "not of the form"},
        {"/wheel", "not of the form"},
        {"Cars/no_such_sprite", "No sprite 'no_such_sprite'"},
        {"NoSuchSheet/wheel", "NoSuchSheet"},
    };
    for (auto& c : cases) {
        // A new capture for each case, so the count of one error below does not include those of
        // earlier cases.
        engine::testing::LogCapture log;
        EXPECT_EQ(Sprite::Find(c.reference), nullptr) << c.reference;
        EXPECT_TRUE(log.Contains(c.logged)) << c.reference;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.reference;
    }
}

// Reads the bytes unchanged, with no newline conversion. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SpriteSheetAssets, GeneratorOutputIsUpToDate) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    fs::path script = kSourceAssets.parent_path() / "scripts" / "make-sprites";
    fs::path out = fs::temp_directory_path() / ("korvella-sprites-" + std::to_string(::getpid()));
    // A run that stopped at an ASSERT leaves its folder behind. Should the process id come round
    // again, the old files would count as freshly made.
    fs::remove_all(out);
    std::string command = "python3 '" + script.string() + "' --out '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // Sets, because directory_iterator gives the names in no fixed order.
    std::set<std::string> made, committed;
    for (auto& e : fs::directory_iterator(out)) made.insert(e.path().filename().string());
    for (auto& e : fs::directory_iterator(kSourceAssets / "Sprites")) committed.insert(e.path().filename().string());
    EXPECT_EQ(made, committed) << "run scripts/make-sprites and commit assets/Sprites";
    for (auto& name : made) {
        // The set comparison above has already reported this name, and there is nothing to compare
        // it with.
        if (!committed.count(name)) continue;
        fs::path fresh = out / name, ours = kSourceAssets / "Sprites" / name;
        bool same = ReadFile(fresh) == ReadFile(ours);
        if (!same && fresh.extension() == ".png") {
            // Another zlib may pack the same pixels into other bytes; the pixels are what count.
            auto a = Texture::LoadFile(fresh), b = Texture::LoadFile(ours);
            // The sizes are compared as well as the pixels: a 2x8 and a 4x4 picture both hold 16.
            same = a && b && a->width() == b->width() && a->height() == b->height() && a->GetPixels() == b->GetPixels();
        }
        EXPECT_TRUE(same) << name << " differs from what scripts/make-sprites draws; run it and commit assets/Sprites";
    }
    fs::remove_all(out);
}

} // namespace
