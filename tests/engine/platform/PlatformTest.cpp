// Files, preferences, the clock and the culture.
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

TEST(Files, WholeFileRoundTripListAndDelete) {
    engine::testing::World world;
    auto folder = engine::Paths::persistentDataPath() / "SaveData";
    // The length is passed because the text contains a zero byte, at which the constructor taking
    // only a pointer would stop. The four bytes also include 0xff, which is not valid UTF-8, so a
    // text conversion on the way would show up.
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(engine::Files::WriteAll(folder / "b.bin", bytes));
    ASSERT_TRUE(engine::Files::WriteAll(folder / "a.txt", "text"));
    EXPECT_EQ(engine::Files::ReadAll(folder / "b.bin"), bytes);
    // b.bin was written first, yet a.txt is expected first: the list is sorted by name, not by
    // creation.
    EXPECT_EQ(engine::Files::List(folder), (std::vector<std::string>{"a.txt", "b.bin"}));
    EXPECT_TRUE(engine::Files::Delete(folder / "a.txt"));
    EXPECT_FALSE(engine::Files::ReadAll(folder / "a.txt").has_value());
    EXPECT_TRUE(engine::Files::List(world.folder() / "missing").empty());
}

TEST(Files, FoldersSitUnderTheChosenRoot) {
    engine::testing::World world;
    EXPECT_EQ(engine::Paths::persistentDataPath(), world.folder() / "persistent");
    EXPECT_EQ(engine::Paths::temporaryCachePath(), world.folder() / "cache");
    EXPECT_EQ(engine::Paths::dataPath(), world.folder() / "data");
}

TEST(Files, AWriteNeverGoesThroughALinkLeftAtTheTemporaryName) {
    engine::testing::World world;
    auto folder = engine::Paths::persistentDataPath();
    ASSERT_TRUE(engine::Files::WriteAll(folder / "victim.txt", "keep me"));
    // A write that opened "save.json.tmp" and followed the link would replace the contents of
    // victim.txt.
    std::filesystem::create_symlink(folder / "victim.txt", folder / "save.json.tmp");
    ASSERT_TRUE(engine::Files::WriteAll(folder / "save.json", "{}"));
    EXPECT_EQ(engine::Files::ReadAll(folder / "victim.txt"), "keep me");
    EXPECT_EQ(engine::Files::ReadAll(folder / "save.json"), "{}");
    // Left alone: each write uses a temporary name of its own, so nothing at the old one matters.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "save.json.tmp"));
}

TEST(Files, WithNoHomeFolderThereAreNoDefaultFolders) {
    engine::testing::World world;
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The environment belongs to the whole process, so the old values are kept for restoring. The
    // optional tells a variable that was unset from one set to an empty text. The value is copied
    // before unsetenv, after which the pointer from getenv may no longer be valid.
    std::vector<Saved> saved;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        ::unsetenv(name);
    }
    // Must come after the variables are cleared, because the default folders are worked out from
    // them. The checks that follow use EXPECT, so a failure doesn't skip the restoring below.
    engine::Paths::UseDefaults();
    EXPECT_TRUE(engine::Paths::Problem().has_value());
    EXPECT_THROW(engine::Paths::temporaryCachePath(), std::runtime_error);
    for (auto& s : saved)
        if (s.value) ::setenv(s.name, s.value->c_str(), 1);
    // Puts the paths back under the test's own folder, which also clears the reported problem.
    engine::Paths::UseRoot(world.folder());
    EXPECT_FALSE(engine::Paths::Problem().has_value());
}

// Names from outside (a script's output files) stay inside their folder, links included.
TEST(Files, InsideFolderKeepsNamesInTheirFolder) {
    engine::testing::World world;
    namespace fs = std::filesystem;
    const fs::path root = world.folder() / "out";
    const fs::path elsewhere = world.folder() / "elsewhere";
    fs::create_directories(root / "shots");
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, root / "away");
    fs::create_symlink(elsewhere / "x.png", root / "link.png");
    // The results have their links resolved, so the expected paths need the same treatment.
    // Otherwise the test would fail wherever the world's folder itself is reached through a link.
    const fs::path real = fs::canonical(root);

    EXPECT_EQ(engine::Files::InsideFolder(root, "a.png"), real / "a.png");
    // The ".." is allowed because the path stays inside: it reduces to new/b.json. The folder
    // "new" doesn't exist, so a name is accepted before its file or folder is made.
    EXPECT_EQ(engine::Files::InsideFolder(root, "shots/../new/b.json"), real / "new" / "b.json");
    EXPECT_EQ(engine::Files::InsideFolder(root, (root / "shots" / "c.png").string()), real / "shots" / "c.png");
    // Refused are names that climb out, an absolute path elsewhere, and names that leave through a
    // link to a folder or a file. The last three come out as the root folder itself, which is no
    // place for a file.
    for (const char* outside : {"../a.png", "shots/../../a.png", "/tmp/a.png", "away/x.png", "link.png", "", ".", "shots/.."})
        EXPECT_FALSE(engine::Files::InsideFolder(root, outside).has_value()) << outside;
}

TEST(Prefs, ValuesSurviveAReloadFromTheFile) {
    engine::testing::World world;
    engine::Prefs::SetString("ZephylUserID", "u-17");
    engine::Prefs::SetInt("coins", 1200);
    engine::Prefs::SetFloat("volume", 0.25f);
    // Makes the next reads come from the file instead of memory, so they pass only if the setters'
    // values were written out.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetString("ZephylUserID"), "u-17");
    EXPECT_EQ(engine::Prefs::GetInt("coins"), 1200);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(engine::Prefs::GetInt("ZephylUserID", 3), 3) << "a text is not read as a number";
    engine::Prefs::DeleteKey("coins");
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("coins"));
}

TEST(Prefs, FileIsReadableByTheUserOnly) {
    engine::testing::World world;
    auto file = engine::Paths::persistentDataPath() / "prefs.json";
    // A file left with wider permissions by an older build is narrowed by the next write.
    ASSERT_TRUE(engine::Files::WriteAll(file, "{}", 0644));
    engine::Prefs::Reload();
    engine::Prefs::SetString("ZephylUserID", "u-17");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving just the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Prefs, UnreadableFileStartsEmptyWithAWarning) {
    engine::testing::World world;
    engine::Files::WriteAll(engine::Paths::persistentDataPath() / "prefs.json", "{not json");
    engine::Prefs::Reload();
    engine::testing::LogCapture log;
    EXPECT_EQ(engine::Prefs::GetString("k", "fallback"), "fallback");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// A hand-edited or damaged file: numbers the type cannot hold read as missing, and nesting
// under a key (200,000 arrays deep) is dropped as it is read, so the next write cannot recurse.
TEST(Prefs, HostileValuesReadAsMissingAndDeepNestingIsDropped) {
    engine::testing::World world;
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    engine::Files::WriteAll(engine::Paths::persistentDataPath() / "prefs.json",
                            R"({"huge": 1e300, "big": 4294967296, "neg": -3000000000, "fine": 12, "part": 2.75,
                                "wide": 1e39, "deep": )" + deep + R"(, "name": "u-17"})");
    engine::Prefs::Reload();
    // The -1 in the table is the fallback handed to both getters, so it means "read as missing".
    struct Case { const char* key; int asInt; float asFloat; };
    // 4294967296 and -3000000000 lie outside a 32-bit int, but a float holds both exactly, so only
    // the int read falls back. 1e39 is above the largest float, about 3.4e38, so both reads fall
    // back. 2.75 read as an int loses its fraction and gives 2.
    for (Case c : {Case{"huge", -1, -1}, Case{"big", -1, 4294967296.0f}, Case{"neg", -1, -3000000000.0f},
                   Case{"fine", 12, 12}, Case{"part", 2, 2.75f}, Case{"wide", -1, -1}, Case{"deep", -1, -1}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(engine::Prefs::GetFloat(c.key, -1), c.asFloat);
    }
    EXPECT_FALSE(engine::Prefs::HasKey("deep"));
    EXPECT_EQ(engine::Prefs::GetString("name"), "u-17") << "the rest of the file is kept";
    engine::Prefs::SetInt("coins", 5);   // writes the whole store back
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("coins"), 5);
    // "fine" was only loaded, never set, so finding it here shows that a write keeps the entries
    // it didn't change.
    EXPECT_EQ(engine::Prefs::GetInt("fine"), 12);
}

struct DateCase {
    const char* culture;
    engine::DateTime date;
    const char* pattern;
    bool upper;
    const char* expected;
};

class CultureDateTest : public ::testing::TestWithParam<DateCase> {};

// Upper-casing is a second step on the finished text and uses the same culture, which turns
// "5/Jan/25" into "5/JAN/25".
TEST_P(CultureDateTest, FormatsWithTheCulturesSeparatorsAndCase) {
    const DateCase& c = GetParam();
    std::string text = engine::Culture::FormatDate(c.date, c.pattern, c.culture);
    if (c.upper) text = engine::Culture::ToUpper(text, c.culture);
    EXPECT_EQ(text, c.expected);
}

// A bare "/" in a pattern stands for the culture's date separator, so "d/MM/yy" gives "5.01.25"
// for de-DE. In quotes it is a literal slash. A single "d" has no leading zero, while "MM" does.
INSTANTIATE_TEST_SUITE_P(Cultures, CultureDateTest,
                         ::testing::Values(DateCase{"en-US", {2025, 1, 5}, "d/MMM/yy", true, "5/JAN/25"},
                                           DateCase{"en-US", {2025, 12, 31}, "d/MMM/yy", false, "31/Dec/25"},
                                           DateCase{"de-DE", {2025, 1, 5}, "d/MM/yy", false, "5.01.25"},
                                           DateCase{"en-US", {2024, 2, 29, 13, 5, 9}, "yyyy-MM-dd HH:mm:ss", false, "2024-02-29 13:05:09"},
                                           DateCase{"en-US", {2025, 1, 5}, "d'/'MM", false, "5/01"}));

TEST(Culture, UpperCasingFollowsTheCulture) {
    EXPECT_EQ(engine::Culture::ToUpper("istanbul", "en-US"), "ISTANBUL");
    // The two escaped bytes are the UTF-8 form of U+0130, so the result is one byte longer than
    // the input. Code that upper-cases byte by byte in place could not produce it.
    EXPECT_EQ(engine::Culture::ToUpper("istanbul", "tr-TR"), "\xC4\xB0STANBUL");   // dotted capital I
}

TEST(Culture, ThousandsSeparators) {
    EXPECT_EQ(engine::Culture::FormatN0(1234567, "en-US"), "1,234,567");
    EXPECT_EQ(engine::Culture::FormatN0(999, "en-US"), "999");
    // A tie rounds away from zero: rounding half to even would give 2 here.
    EXPECT_EQ(engine::Culture::FormatN0(2.5, "en-US"), "3");
    EXPECT_EQ(engine::Culture::FormatN0(1234567, "de-DE"), "1.234.567");
}

TEST(Clock, PinnedClockGivesLocalAndUtcNow) {
    // The second argument is the local offset in minutes. 23:30 UTC plus 120 minutes is 01:30 on
    // the next day, so the date has to carry over as well as the hour.
    engine::Clock::Set(engine::DateTime{2025, 1, 5, 23, 30, 0}, 120);
    EXPECT_EQ(engine::Clock::UtcNow(), (engine::DateTime{2025, 1, 5, 23, 30, 0}));
    EXPECT_EQ(engine::Clock::Now(), (engine::DateTime{2025, 1, 6, 1, 30, 0}));
    // The pinned time is shared by the whole process and would otherwise stay in force for later
    // tests. The year check shows that the real clock is back.
    engine::Clock::Release();
    EXPECT_GT(engine::Clock::UtcNow().year, 2020);
}

TEST(Platform, OnlyWebUrlsOpen) {
    engine::testing::FakePlatform fake;
    struct Case { const char* url; bool opens; };
    for (auto c : {Case{"https://example.org/prize", true}, Case{"HTTP://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://", false}, Case{"https://a b", false}, Case{"; rm -rf /", false}}) {
        EXPECT_EQ(engine::Platform::urlOpener().Open(c.url), c.opens) << c.url;
    }
    // Only the two accepted URLs were recorded, so a refused one never gets as far as the opened
    // list.
    EXPECT_EQ(fake.urlOpener->opened.size(), 2u);
}

TEST(Platform, GuidsAreVersionFourAndRepeatWhenSeeded) {
    engine::Random::InitState(42);
    std::string a = engine::Random::NewGuid();
    // Seeding again with the same number restarts the sequence, so the next GUID must equal the
    // first.
    engine::Random::InitState(42);
    EXPECT_EQ(engine::Random::NewGuid(), a);
    ASSERT_EQ(a.size(), 36u);
    // Index 14 is the version digit: eight digits, a dash, four digits and another dash come
    // before it.
    EXPECT_EQ(a[14], '4');
    // There is no new seeding before this call, so the generator has moved on and gives a
    // different GUID.
    EXPECT_NE(engine::Random::NewGuid(), a);
}

} // namespace
