// Authored assets: typed reading with errors that name the file and the field.
#include "engine/core/Assets.h"
#include "engine/platform/Files.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

enum class Surface { Tarmac, Road };
// How the reader turns a field's text into a Surface. The match is exact, case included; on false
// `out` is left alone, and the reader reports an unknown value.
bool FromString(std::string_view s, Surface& out) {
    if (s == "Tarmac") { out = Surface::Tarmac; return true; }
    if (s == "Road") { out = Surface::Road; return true; }
    return false;
}

struct Stats {
    float topSpeed = 1;
    int gears = 5;
    // Calling the reader demands the field; Optional keeps the member's initial value when the
    // field is absent, so gears stays 5.
    void Read(engine::AssetReader& r) {
        r("topSpeed", topSpeed);
        r.Optional("gears", gears);
    }
};

// One field of each sort the reader handles: text, flag, enum, colour, vector, nested struct, list
// and a reference to another asset.
struct Car {
    std::string name;
    bool special = false;
    Surface surface = Surface::Road;
    engine::Color tint = engine::Color::White();
    glm::vec2 size{1, 2};
    Stats stats;
    std::vector<int> prices;
    // Given in the JSON as the path of another asset, and used like a pointer to it.
    engine::AssetRef<Stats> shared;
    void Read(engine::AssetReader& r) {
        r("name", name);
        r.Optional("special", special);
        r.Optional("surface", surface);
        r.Optional("tint", tint);
        r.Optional("size", size);
        // Goes through Stats::Read, and its errors carry the whole path, as in 'stats.topSpeed'.
        r("stats", stats);
        r.Optional("prices", prices);
        r.Optional("shared", shared);
    }
};

// The assets root is shared by the whole program. The fixture points it at an empty folder of its
// own and the destructor puts the built-in one back, or later tests would look for shipped assets
// here.
struct AssetsTest : ::testing::Test {
    engine::testing::World world;
    std::filesystem::path root = world.folder() / "assets";
    AssetsTest() { engine::Assets::SetRoot(root); }
    ~AssetsTest() override { engine::Assets::SetRoot(KORVELLA_ASSETS_DIR); }
    // Adds ".json", so that tests write and load an asset under the same path.
    void Write(const std::string& path, const std::string& json) { engine::Files::WriteAll(root / (path + ".json"), json); }
};

TEST_F(AssetsTest, ReadsFieldsDefaultsAndReferences) {
    Write("Cars/Stats/Fast", R"({"topSpeed": 2.5})");
    Write("Cars/Bike", R"({"name": "Bike", "surface": "Tarmac", "tint": "#FF8000", "size": [0.5, 1.5],
                          "stats": {"topSpeed": 1.2, "gears": 3}, "prices": [100, 200], "shared": "Cars/Stats/Fast"})");
    auto car = engine::Assets::Load<Car>("Cars/Bike");
    EXPECT_EQ(car->name, "Bike");
    EXPECT_FALSE(car->special);
    EXPECT_EQ(car->surface, Surface::Tarmac);
    // The middle pair of #FF8000 is 0x80 = 128, scaled from 0..255 to 0..1.
    EXPECT_FLOAT_EQ(car->tint.g, 128 / 255.0f);
    EXPECT_EQ(car->size, glm::vec2(0.5f, 1.5f));
    EXPECT_EQ(car->stats.gears, 3);
    EXPECT_EQ(car->prices, (std::vector<int>{100, 200}));
    EXPECT_FLOAT_EQ(car->shared->topSpeed, 2.5f);
    // Compares the pointers: the second Load must give the very same object, not an equal copy.
    EXPECT_EQ(engine::Assets::Load<Car>("Cars/Bike"), car) << "loaded once, then cached";
}

TEST_F(AssetsTest, BadFilesNameTheFileAndTheField) {
    struct Case { const char* json; const char* message; };
    // The expected texts show that fields are strict: an unknown one such as 'stats.colour' is an
    // error rather than ignored, and a bad list entry is named by its index from 0.
    const Case cases[] = {
        {R"({"stats": {"topSpeed": 1}})", "Cars/Bad.json: field 'name': missing"},
        {R"({"name": 3, "stats": {"topSpeed": 1}})", "Cars/Bad.json: field 'name': expected a text"},
        {R"({"name": "x", "stats": {"topSpeed": "fast"}})", "Cars/Bad.json: field 'stats.topSpeed': expected a number"},
        {R"({"name": "x", "stats": {"topSpeed": 1, "colour": 2}})", "Cars/Bad.json: field 'stats.colour': unknown field"},
        {R"({"name": "x", "stats": {"topSpeed": 1}, "prices": [1, "2"]})", "Cars/Bad.json: field 'prices[1]': expected an integer"},
        {R"({"name": "x", "stats": {"topSpeed": 1}, "surface": "Ice"})", "Cars/Bad.json: field 'surface': unknown value \"Ice\""},
        {R"({"name": "x", "stats": {"topSpeed": 1}, "tint": "#12"})", "Cars/Bad.json: field 'tint'"},
        {R"({"name": "x", "stats": {"topSpeed": 1}, "size": [1]})", "Cars/Bad.json: field 'size': expected 2 numbers"},
        {R"({"name": "x",)", "Cars/Bad.json: not valid JSON"},
        {R"([1, 2])", "Cars/Bad.json: expected an object"},
    };
    for (auto& c : cases) {
        Write("Cars/Bad", c.json);
        try {
            // Read and not Load, which caches: the cases share one path and each must see the file
            // just written.
            engine::Assets::Read<Car>("Cars/Bad");
            // Reached only when Read did not throw.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AssetsTest, NumbersOutOfTheirFieldsRangeAndDeepNestingAreErrors) {
    // Left open after the comma, so a case adds one field and the closing brace.
    const std::string car = R"({"name": "x", "stats": {"topSpeed": 1}, )";
    // 200000 levels would be enough to exhaust the stack of a parser that calls itself for each
    // level; the limit is 64.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    struct Case { std::string json; const char* message; };
    // 1e999 is too large even for a double, while -1e300 and 1e39 fit a double but not a float.
    // Cut to 32 bits, 4294967296 would turn into 0, a valid gear count and, for surface, Tarmac;
    // 18446744073709551615 would turn into -1. The deep value sits under an unknown name, and the
    // depth is what gets reported.
    const Case cases[] = {
        {R"({"name": "x", "stats": {"topSpeed": 1e999}})", "Cars/Bad.json: field 'stats.topSpeed': number out of range"},
        {R"({"name": "x", "stats": {"topSpeed": -1e300}})", "Cars/Bad.json: field 'stats.topSpeed': number out of range"},
        {R"({"name": "x", "stats": {"topSpeed": 1, "gears": 4294967296}})", "Cars/Bad.json: field 'stats.gears': integer out of range"},
        {R"({"name": "x", "stats": {"topSpeed": 1, "gears": 2147483648}})", "Cars/Bad.json: field 'stats.gears': integer out of range"},
        {R"({"name": "x", "stats": {"topSpeed": 1, "gears": -2147483649}})", "Cars/Bad.json: field 'stats.gears': integer out of range"},
        {R"({"name": "x", "stats": {"topSpeed": 1, "gears": 18446744073709551615}})", "Cars/Bad.json: field 'stats.gears': integer out of range"},
        {car + R"("prices": [1, 99999999999]})", "Cars/Bad.json: field 'prices[1]': integer out of range"},
        {car + R"("surface": 4294967296})", "Cars/Bad.json: field 'surface': integer out of range"},
        {car + R"("size": [1, 1e39]})", "Cars/Bad.json: field 'size[1]': number out of range"},
        {car + R"("tint": [1, 1e39, 0]})", "Cars/Bad.json: field 'tint': expected a colour"},
        {car + R"("name2": )" + deep + "}", "Cars/Bad.json: nested deeper than 64 levels"},
        {deep, "Cars/Bad.json: nested deeper than 64 levels"},
    };
    for (auto& c : cases) {
        Write("Cars/Bad", c.json);
        try {
            engine::Assets::Read<Car>("Cars/Bad");
            // Cut short because the nested cases are some 400000 characters long.
            ADD_FAILURE() << "no error for " << c.json.substr(0, 100);
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // The line stays short whatever the value; the edges of each range still read.
    Write("Cars/Bad", car + R"("surface": ")" + std::string(1 << 20, 'x') + R"("})");
    // The unknown value is 1 << 20 characters long, yet the message has to stay under 200.
    try {
        engine::Assets::Read<Car>("Cars/Bad");
        ADD_FAILURE() << "no error for a long unknown value";
    } catch (const engine::AssetError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
    // Values at or just inside the limits: the smallest and largest 32-bit integers, and -3.4e38
    // against a float's limit of about -3.4028e38.
    Write("Cars/Edge", R"({"name": "x", "stats": {"topSpeed": -3.4e38, "gears": -2147483648}, "prices": [2147483647]})");
    Car edge = engine::Assets::Read<Car>("Cars/Edge");
    EXPECT_EQ(edge.stats.gears, INT32_MIN);
    EXPECT_EQ(edge.prices, std::vector<int>{INT32_MAX});
    EXPECT_FLOAT_EQ(edge.stats.topSpeed, -3.4e38f);
}

TEST_F(AssetsTest, MissingAssetAndFolderListingInNameOrder) {
    EXPECT_THROW(engine::Assets::Read<Stats>("Nope"), engine::AssetError);
    // Written in reverse of name order, so a listing in order of creation would fail.
    Write("Events List/010 - B", R"({"topSpeed": 2})");
    Write("Events List/000 - A", R"({"topSpeed": 1})");
    // Not a .json file, so neither LoadAll nor List may pick it up.
    engine::Files::WriteAll(root / "Events List" / "notes.txt", "not an asset");
    auto all = engine::Assets::LoadAll<Stats>("Events List");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FLOAT_EQ(all[0]->topSpeed, 1);
    // Paths come back with their folder and without the extension, the form Load takes.
    EXPECT_EQ(engine::Assets::List("Events List"), (std::vector<std::string>{"Events List/000 - A", "Events List/010 - B"}));
}

} // namespace
