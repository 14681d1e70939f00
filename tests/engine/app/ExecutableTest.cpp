// The game executable's command line, headless and in a real window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Runs the game with `args`; returns its exit code (stdout and stderr go to `output`).
int RunGame(const std::vector<std::string>& args, const fs::path& output) {
    pid_t pid = fork();
    if (pid == 0) {
        FILE* out = std::fopen(output.c_str(), "w");
        if (out) { dup2(fileno(out), 1); dup2(fileno(out), 2); }
        std::vector<char*> argv{const_cast<char*>(KORVELLA_APP)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KORVELLA_APP, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    fs::path dir = fs::temp_directory_path() / ("korvella-exe-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path out = dir / "out.txt";
    ExecutableTest() { fs::create_directories(dir); }
    ~ExecutableTest() override { fs::remove_all(dir); }
    std::string DataDir() const { return (dir / "data").string(); }
};

TEST_F(ExecutableTest, HeadlessRunOfAFixedNumberOfFramesExitsCleanly) {
    EXPECT_EQ(RunGame({"--headless", "--frames", "120", "--data-dir", DataDir(), "--verbose"}, out), 0);
    std::string log = Read(out);
    EXPECT_NE(log.find("Loaded scene Splash"), std::string::npos) << log;
    EXPECT_NE(log.find("Quit after 120 frames"), std::string::npos) << log;
}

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
    ASSERT_EQ(RunGame({"--headless", "--frames", "3", "--data-dir", DataDir(), "--screenshot", shot.string()}, out), 0) << Read(out);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

TEST_F(ExecutableTest, OpensARealWindowWhenADisplayIsThere) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (scripts/test runs this under Xvfb)";
    fs::path shot = dir / "window.png";
    ASSERT_EQ(RunGame({"--frames", "30", "--data-dir", DataDir(), "--screenshot", shot.string(), "--verbose"}, out), 0) << Read(out);
    EXPECT_NE(Read(out).find("Started in a window"), std::string::npos) << Read(out);
    EXPECT_TRUE(fs::exists(shot));
}

} // namespace
