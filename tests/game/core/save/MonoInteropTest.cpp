// The save file read and written by the standard BinaryFormatter (Mono's), through a small C#
// program of ours compiled here. Skipped when Mono's compiler is not installed.
#include "SaveSamples.h"

#include "game/core/save/SaveManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace Korvella::Core::Save;

namespace {

// The shell built-in exits with 0 only when it finds the tool on the PATH. Its output is
// discarded, so the exit status alone decides.
bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// The command runs through the shell with its error output merged into standard output, so
// compiler and runtime messages end up in the returned text. `status` receives the raw wait status
// from pclose, where 0 means a normal exit with code 0, or -1 when the pipe could not be opened.
std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) { status = -1; return out; }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    status = ::pclose(pipe);
    return out;
}

// The C# program is compiled once for the suite and shared through the static members. Each test
// uses its own file name in the folder, so one test's save is not read by another.
class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves folder_ empty and compiled_ false. SetUp repeats this check before it looks at
        // compiled_, so a machine without Mono skips the tests instead of failing them.
        if (!Have("mcs") || !Have("mono")) return;
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("korvella-mono-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        int status = 0;
        std::string out = RunCommand("mcs -nologo -out:" + (folder_ / "SaveReader.exe").string() + " " +
                              KORVELLA_TEST_DATA_DIR "/save/SaveReader.cs", status);
        compiled_ = status == 0;
        if (!compiled_) ADD_FAILURE() << "the C# reader does not compile:\n" << out;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // folder_ is still empty when Mono was missing. The error_code overload does not throw
        // when the removal fails.
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    void SetUp() override {
        if (!Have("mcs") || !Have("mono")) GTEST_SKIP() << "Mono (mono-mcs, mono-runtime) is not installed";
        ASSERT_TRUE(compiled_);
    }
    // A non-zero status is reported with the program's output, but the text is still returned: the
    // fatal ASSERT macros cannot be used in a function that returns a value.
    std::string Mono(const std::string& args) {
        int status = 0;
        std::string out = RunCommand("mono " + (folder_ / "SaveReader.exe").string() + " " + args, status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    static inline fs::path folder_;
    static inline bool compiled_ = false;
};

TEST_F(MonoInterop, BinaryFormatterReadsOurFullSave) {
    fs::path file = folder_ / "ours.ulvo";
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Mono opens it.
    std::ofstream(file, std::ios::binary) << SaveManager::Serialize(SaveSamples::Full());

    // The number after a list's slash is its capacity, not its count: five race values sit in 8
    // slots. In island i, level j starts with (i + j) % 5 - 1, so island 2 begins at 1 and its
    // level 4 wraps round to 0.
    std::string expected =
        "coins=98765\nstars=41\nday=5/JAN/25\ndaysPlayed=9\n"
        "sfxVolume=0.25\ncarVolume=0.7\nmusicVolume=0.1\n"
        "autoAccelerate=True\nsfxOn=False\nmusicOn=True\nvibrationOn=False\nruns=33\n"
        "events=[Dune Dash:1234:3:True:2]\n"
        "unlockedCars=[101,3696,102,103,104,105,106,107]/8\nnewUnlockedCars=[107]/4\n"
        "selectedCar=3696\naccelerationLevel=4\nspeedLevel=6\nnitroLevel=2\nnitroCount=5\n"
        "interstitialCounter=7\nunlockCarProgress=60\nprogressCarID=104\ndoneJumpSpinFTUE=True\n"
        "raceSaveData=[3,2,3,1,0]/8\ntaskPageListNum=3\ntaskPageProgress=[5,0,2]/4\n"
        "splitGroup=1\ntotalRaceAttempts=58\nactiveIslands=[0,3,5]/4\n"
        "islandSaveData=["
        "-1:0:True:True 0:1:True:True 1:2:True:True 2:3:True:False 3:4:True:False -1:5:True:False 0:6:True:False 1:7:False:False | "
        "0:0:True:True 1:1:True:True 2:2:True:True 3:3:True:False -1:4:True:False 0:5:True:False 1:6:True:False 2:7:False:False | "
        "1:0:True:True 2:1:True:True 3:2:True:True -1:3:True:False 0:4:True:False 1:5:True:False 2:6:True:False 3:7:False:False]\n"
        "completedTutorial=True\nislandsUnlocked=2\nselectedIsland=1\nselectedLevel=4\nboughtCar=True\n";
    EXPECT_EQ(Mono("read " + file.string()), expected);
}

TEST_F(MonoInterop, BinaryFormatterReadsANewSaveWithAbsentAndEmptyLists) {
    fs::path file = folder_ / "new.ulvo";
    std::ofstream(file, std::ios::binary) << SaveManager::Serialize(PlayerSaveData{});
    std::string out = Mono("read " + file.string());
    // The line break in each pattern pins the end of the value; without it, this one would match a
    // save with any day.
    EXPECT_NE(out.find("day=\n"), std::string::npos) << out;
    EXPECT_NE(out.find("events=null\n"), std::string::npos) << out;
    // An empty list must come back as a list with no slots, unlike the absent ones, which are
    // null.
    EXPECT_NE(out.find("unlockedCars=[]/0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("raceSaveData=null\n"), std::string::npos) << out;
    EXPECT_NE(out.find("islandSaveData=null\n"), std::string::npos) << out;
    EXPECT_NE(out.find("selectedCar=-1\n"), std::string::npos) << out;
}

TEST_F(MonoInterop, WeReadWhatBinaryFormatterWrites) {
    fs::path file = folder_ / "theirs.ulvo";
    Mono("write " + file.string());
    std::ifstream in(file, std::ios::binary);
    // The buffer iterator skips no white space, so bytes that happen to equal a space or line
    // break are kept.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});

    PlayerSaveData sd = SaveManager::Deserialize(bytes);
    EXPECT_EQ(sd.coins, 4321);
    EXPECT_EQ(sd.stars, 17);
    // C4 B0 is one character in UTF-8, so this text has 8 characters but 9 bytes. A length counted
    // in characters would cut it short.
    EXPECT_EQ(sd.day, "9.N\xC4\xB0S.25");
    EXPECT_EQ(sd.daysPlayed, 12);
    EXPECT_FLOAT_EQ(sd.sfxVolume, 0.3f);
    EXPECT_FALSE(sd.musicOn);
    EXPECT_EQ(sd.runs, 40);
    ASSERT_TRUE(sd.events.has_value());
    ASSERT_EQ(sd.events->size(), 1u);
    EXPECT_EQ((*sd.events)[0].eventName, "RALLY");
    EXPECT_EQ((*sd.events)[0].seed, 77);
    EXPECT_EQ((*sd.events)[0].attempts, 2);
    EXPECT_TRUE((*sd.events)[0].completed);
    EXPECT_EQ((*sd.events)[0].bestScore, 3);
    EXPECT_EQ(sd.unlockedCars, (std::vector<int>{11, 3696, 42}));
    EXPECT_EQ(sd.newUnlockedCars, std::vector<int>{});
    EXPECT_EQ(sd.selectedCar, 3696);
    EXPECT_EQ(sd.speedLevel, 5);
    EXPECT_EQ(sd.progressCarID, 42);
    EXPECT_EQ(sd.raceSaveData, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(sd.taskPageListNum, 2);
    // An optional equals a vector only when it holds one, so this also checks that an empty list
    // did not turn into an absent one.
    EXPECT_EQ(sd.taskPageProgress, std::vector<int>{});
    EXPECT_EQ(sd.splitGroup, 1);
    EXPECT_EQ(sd.activeIslands, (std::vector<int>{1, 2}));
    ASSERT_TRUE(sd.islandSaveData.has_value());
    ASSERT_EQ(sd.islandSaveData->size(), 2u);
    // The first value is i + j - 1: island 0 gives -1, 0, 1 and island 1 gives 0, 1, 2.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ((*sd.islandSaveData)[i].Count(), 3);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ((*sd.islandSaveData)[i].levels[j], (IslandLevelData{i + j - 1, j, j < 2, j == 0})) << i << "," << j;
    }
    EXPECT_TRUE(sd.completedTutorial);
    EXPECT_EQ(sd.islandsUnlocked, 1);
    EXPECT_EQ(sd.selectedLevel, 2);
}

} // namespace
