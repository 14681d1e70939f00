// The game executable's command line, headless and in a real window.
#include "engine/platform/Files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Runs the game with `args` (reading its content from `assets` when given); returns its exit
// code, or -1 when a signal ended it (stdout and stderr go to `output`).
int RunGame(const std::vector<std::string>& args, const fs::path& output, const fs::path& assets = {}) {
    // The environment variable and the redirection are set in the child only, so the test process
    // keeps its own.
    pid_t pid = fork();
    if (pid == 0) {
        if (!assets.empty()) setenv("KORVELLA_ASSETS", assets.c_str(), 1);
        // Mode "w" empties the file, so reading it after a run shows that run alone.
        FILE* out = std::fopen(output.c_str(), "w");
        if (out) { dup2(fileno(out), 1); dup2(fileno(out), 2); }
        // The pointers borrow the strings in args, which live until execv replaces the process.
        // The list must end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(KORVELLA_APP)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KORVELLA_APP, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and unflushed buffers
        // copied from the test process, and 127 differs from the codes 0, 1 and 2 the tests
        // expect.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so a search for expected text in it fails
// the test instead of crashing it.
std::string Read(const fs::path& p) {
    FILE* f = std::fopen(p.c_str(), "r");
    std::string s;
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

struct ExecutableTest : ::testing::Test {
    // The process id and the test name keep runs side by side apart. dir must stay declared before
    // out, which is built from it.
    fs::path dir = fs::temp_directory_path() / ("korvella-exe-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path out = dir / "out.txt";
    // Creates parent folders too: the name of a parameterised test contains a slash, which makes
    // its folder a nested one.
    ExecutableTest() { fs::create_directories(dir); }
    ~ExecutableTest() override { fs::remove_all(dir); }
    // The game's data stays inside the test's folder and goes away with it.
    std::string DataDir() const { return (dir / "data").string(); }
};

TEST_F(ExecutableTest, HeadlessRunOfAFixedNumberOfFramesExitsCleanly) {
    EXPECT_EQ(RunGame({"--headless", "--frames", "120", "--data-dir", DataDir(), "--verbose"}, out), 0);
    std::string log = Read(out);
    EXPECT_NE(log.find("Loaded scene Splash"), std::string::npos) << log;
    EXPECT_NE(log.find("Quit after 120 frames"), std::string::npos) << log;
}

// Exit code 2 stands for a command line the game refuses, with the usage text printed. The four
// cases are a missing value, a value that is no number, a zero time step and an unknown option.
TEST_F(ExecutableTest, HelpAndBadOptions) {
    EXPECT_EQ(RunGame({"--help"}, out), 0);
    EXPECT_NE(Read(out).find("--screenshot FILE"), std::string::npos);
    for (auto args : std::vector<std::vector<std::string>>{{"--frames"}, {"--frames", "ten"}, {"--dt", "0"}, {"--bogus"}}) {
        EXPECT_EQ(RunGame(args, out), 2) << args[0];
        EXPECT_NE(Read(out).find("Usage: korvella"), std::string::npos);
    }
}

TEST_F(ExecutableTest, HeadlessScreenshotIsAPhoneSizedPng) {
    fs::path shot = dir / "shot.png";
    // An assertion, not an expectation: without a successful run there is no image to load.
    ASSERT_EQ(RunGame({"--headless", "--frames", "3", "--data-dir", DataDir(), "--screenshot", shot.string()}, out), 0) << Read(out);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

TEST_F(ExecutableTest, UiDumpOfTheSplashNamesItsLabels) {
    fs::path dump = dir / "splash.json";
    ASSERT_EQ(RunGame({"--headless", "--frames", "90", "--data-dir", DataDir(), "--ui-dump", dump.string()}, out), 0) << Read(out);
    auto ui = nlohmann::json::parse(Read(dump));
    EXPECT_EQ(ui["scene"], "Splash");
    EXPECT_EQ(ui["screen"]["width"], 540);
    // Only visible objects with a text are kept. A label that is missing or hidden then reads as
    // an empty string below and fails the comparison.
    std::map<std::string, std::string> labels;
    for (auto& o : ui["objects"])
        if (o.contains("text") && o["visible"] == true) labels[o["path"]] = o["text"];
    EXPECT_EQ(labels["Splash/Title"], "KORVELLA");
    EXPECT_EQ(labels["Splash/Subtitle"], "INSANE SPEED");
}

TEST_F(ExecutableTest, AScriptStepThatCannotBeCarriedOutFailsNamingItsLine) {
    fs::path script = dir / "tap.txt";
    ASSERT_TRUE(engine::Files::WriteAll(script, "until-scene Splash\n# the splash has no buttons\ntap Play\nquit\n"));
    EXPECT_EQ(RunGame({"--headless", "--data-dir", DataDir(), "--script", script.string()}, out), 1);
    const std::string log = Read(out);
    EXPECT_NE(log.find(script.string() + ":3: tap Play: no visible, interactable object is named \"Play\" in scene \"Splash\""),
              std::string::npos)
        << log;
}

// Refused before the first frame: the scene never loads.
TEST_F(ExecutableTest, BadScriptsAreRefusedBeforeTheFirstFrame) {
    struct Case {
        const char* script;
        const char* error;
    };
    fs::path script = dir / "bad.txt";
    for (const Case& c : std::initializer_list<Case>{
             {"wait 1\nfly away\n", ":2: unknown step \"fly\""},
             {"wait 1\nuntil-scene Moon\n", ":2: until-scene Moon: no scene is named \"Moon\" (scenes: Gameplay, MapScreen, Splash)"},
             {"screenshot ../../escape.png\n", ":1: screenshot ../../escape.png: \"../../escape.png\" is not a file inside"},
         }) {
        ASSERT_TRUE(engine::Files::WriteAll(script, c.script));
        EXPECT_EQ(RunGame({"--headless", "--verbose", "--data-dir", DataDir(), "--script", script.string()}, out), 2) << c.script;
        const std::string log = Read(out);
        EXPECT_NE(log.find(script.string() + c.error), std::string::npos) << log;
        // The run is verbose, and a verbose run logs each scene it loads, so the absence of this
        // text shows that no scene was reached.
        EXPECT_EQ(log.find("Loaded scene"), std::string::npos) << log;
    }
    EXPECT_EQ(RunGame({"--headless", "--script", (dir / "none.txt").string()}, out), 2);
    EXPECT_NE(Read(out).find("none.txt: no such script file"), std::string::npos) << Read(out);
    // Two levels up from a folder directly inside the data directory is the test's own folder, so
    // an escaped file could land here.
    EXPECT_FALSE(fs::exists(dir / "escape.png"));
}

TEST_F(ExecutableTest, SwitchesAreKnownByNameAndNeedDevMode) {
    // The misspelt name does not contain the right one, so finding "playerAIDrive" in the log
    // shows that the list of known switches was printed.
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--dev", "--switch", "playerAIDrve"}, out), 2);
    const std::string log = Read(out);
    EXPECT_NE(log.find("no developer switch is named \"playerAIDrve\""), std::string::npos) << log;
    EXPECT_NE(log.find("playerAIDrive"), std::string::npos) << log;   // in the list of known ones
    // The name is right this time; the missing --dev alone is the reason for the refusal.
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--switch", "playerAIDrive"}, out), 2);
    EXPECT_NE(Read(out).find("--switch works only with --dev"), std::string::npos) << Read(out);
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", DataDir(), "--dev", "--switch", "playerAIDrive", "--switch",
                       "quickStart"},
                      out),
              0)
        << Read(out);
}

TEST_F(ExecutableTest, OpensARealWindowWhenADisplayIsThere) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY is treated like an unset one.
    if (!display || !*display) GTEST_SKIP() << "no display (scripts/test runs this under Xvfb)";
    fs::path shot = dir / "window.png";
    ASSERT_EQ(RunGame({"--frames", "30", "--data-dir", DataDir(), "--screenshot", shot.string(), "--verbose"}, out), 0) << Read(out);
    // Confirms that the run really used a window, which the exit code and the screenshot alone
    // would not tell.
    EXPECT_NE(Read(out).find("Started in a window"), std::string::npos) << Read(out);
    EXPECT_TRUE(fs::exists(shot));
}

// Damaged content met at start-up (the first car, read as the save starts) ends the program
// with one line naming the file and the field, and exit code 1: no abort, no stack overflow.
TEST_F(ExecutableTest, DamagedContentEndsTheRunWithOneLineNamingFileAndField) {
    // The damage is done to a copy of the content, which the game reads through the assets
    // argument of RunGame.
    const fs::path assets = dir / "assets";
    fs::copy(KORVELLA_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path car = assets / "Cars" / "Dustrunner.json";
    const std::string good = Read(car);
    // Each case starts from the undamaged text and changes the first match only. The check names a
    // pattern the content no longer has, before replace throws for the bad position.
    auto with = [&](const std::string& find, const std::string& replace) {
        std::string text = good;
        size_t at = text.find(find);
        EXPECT_NE(at, std::string::npos) << find;
        return text.replace(at, find.size(), replace);
    };
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, and 1e999 is beyond the
    // largest double, about 1.8e308. The 200000 brackets are balanced, so only their depth is
    // wrong.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"an id past 32 bits", with("\"carID\": 1,", "\"carID\": 4294967296,"), "Cars/Dustrunner.json: field 'carID': integer out of range"},
        {"a price of 1e999", with("\"price\": 0,", "\"price\": 1e999,"), "Cars/Dustrunner.json: field 'price'"},
        {"a missing id", with("\"carID\": 1,", ""), "Cars/Dustrunner.json: field 'carID': missing"},
        {"a name nested 200000 deep", with("\"Korvella Works\"", std::string(200000, '[') + std::string(200000, ']')),
         "Cars/Dustrunner.json: nested deeper than"},
        {"a cut file", good.substr(0, good.size() / 2), "Cars/Dustrunner.json: not valid JSON"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(car, std::ios::binary) << c.text; }
        // The stream above is a temporary, closed at the end of its statement, so the file is
        // complete before the child reads it.
        EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", DataDir()}, out, assets), 1);
        std::string log = Read(out);
        std::vector<std::string> errors;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.find("[error]") != std::string::npos || line.find("[exception]") != std::string::npos) errors.push_back(line);
        // Exactly one line may report the failure. Stopping here also protects the access to
        // errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << log;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << log;
        // Every case begins without a save from the one before, since the car is read as the save
        // starts.
        fs::remove_all(dir / "data");
    }
}

} // namespace

namespace {

// The colour of one pixel of a PNG, as 0..255 channels.
std::array<int, 3> PixelAt(const fs::path& png, int x, int y) {
    SDL_Surface* image = IMG_Load(png.c_str());
    // An unreadable image gives -1 in each channel, which is further than the tolerance from both
    // colours expected below.
    if (!image) return {-1, -1, -1};
    // This format has its bytes in the order red, green, blue, alpha on any machine, so the first
    // three bytes are the channels to return.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    // Rows are pitch bytes apart, which can be more than width times 4.
    auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    std::array<int, 3> c{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return c;
}

// Each channel may differ by up to 3: for an expected 23, a 26 passes and a 27 does not.
bool Near(std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 3) return false;
    return true;
}

// The parameter is true for a run in a window and false for a headless one.
struct GameScreensTest : ExecutableTest, ::testing::WithParamInterface<bool> {};

// The splash after its fade from black, then the tutorial race's scene after the splash.
TEST_P(GameScreensTest, SplashThenTheNextScene) {
    bool windowed = GetParam();
    const char* display = std::getenv("DISPLAY");
    if (windowed && (!display || !*display)) GTEST_SKIP() << "no display (scripts/test runs this under Xvfb)";
    // The window run gets a fixed step of 1/60 s, so a frame count means the same game time on a
    // fast or slow machine: 150 frames are 2.5 s and 400 about 6.7 s.
    std::vector<std::string> mode = windowed ? std::vector<std::string>{"--dt", "0.0166667"} : std::vector<std::string>{"--headless"};
    // The race's top corner is the fog over the tutorial's desert.
    const std::array<int, 3> splash{23, 28, 41}, race{231, 195, 138};
    struct Shot { int frames; std::array<int, 3> colour; };
    // Each shot is a separate run from the start, not a later moment of the same one.
    for (Shot shot : {Shot{150, splash}, Shot{400, race}}) {
        fs::path png = dir / ("frame" + std::to_string(shot.frames) + ".png");
        auto args = mode;
        for (auto a : {std::string("--frames"), std::to_string(shot.frames), std::string("--data-dir"), DataDir(),
                       std::string("--screenshot"), png.string()})
            args.push_back(a);
        ASSERT_EQ(RunGame(args, out), 0) << Read(out);
        auto corner = PixelAt(png, 5, 5);
        EXPECT_TRUE(Near(corner, shot.colour)) << shot.frames << " frames: " << corner[0] << "," << corner[1] << "," << corner[2];
        // The second run must start as a new player's would, so what the first one saved is
        // removed.
        fs::remove_all(dir / "data");
    }
}

// The generated names end in Headless and Window, and so do the folders made from them.
INSTANTIATE_TEST_SUITE_P(Backends, GameScreensTest, ::testing::Values(false, true),
                         [](auto& info) { return info.param ? "Window" : "Headless"; });

} // namespace
