/*
 * Checks QR codes from two sides: the PNG bytes must decode back to their content in a separate
 * decoder, and the data text must carry valid Base64. The first test writes the PNG into the test
 * world's folder and hands that file to DecodeWithZbar, which runs the tool in a child process and
 * collects its output through a pipe. The other two tests need neither a file nor the tool.
 */
#include "ZephylSDK/core/cache/ZephylQRCodeImage.h"
#include "engine/platform/Files.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace QuillfenZephylSDK;

namespace {

// Runs zbar's decoder on a file and returns what it read, or nothing when zbarimg is missing.
std::optional<std::string> DecodeWithZbar(const std::filesystem::path& file) {
    const char* tool = "/usr/bin/zbarimg";
    if (access(tool, X_OK) != 0) return std::nullopt;
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        if (int devNull = open("/dev/null", O_WRONLY); devNull >= 0) dup2(devNull, 2);
        close(out[0]);
        close(out[1]);
        execl(tool, tool, "--quiet", "--raw", file.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails; _exit leaves without running the test program's exit handlers
        // in the forked copy.
        _exit(127);
    }
    // The parent must drop its own write end, or read would wait forever instead of seeing end of
    // file when the child exits.
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

} // namespace

TEST(ZephylQRCodeImage, MakesAPngThatDecodesToItsContent) {
    engine::testing::World world;
    const std::string content = "TestCampaign_1|ABCD-1234-EFGH-5678";
    std::string png = ZephylQRCodeImage::CreatePng(content);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto file = world.folder() / "qr.png";
    ASSERT_TRUE(engine::Files::WriteAll(file, png));
    auto decoded = DecodeWithZbar(file);
    if (!decoded) GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*decoded, content);
}

TEST(ZephylQRCodeImage, DataTextIsThePngInBase64) {
    std::string text = ZephylQRCodeImage::CreatePngDataText("hello");
    ASSERT_EQ(text.rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
    // Base64 comes in groups of four, so the whole text must leave the same remainder as the
    // prefix: 22 characters, hence 2.
    EXPECT_EQ(text.size() % 4, std::string("data:image/png;base64,").size() % 4);
}

TEST(ZephylQRCodeImage, Base64PadsTheLastGroup) {
    struct Case { std::string in, out; };
    for (auto& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                    Case{std::string("\xff\x00\xfe", 3), "/wD+"}})
        EXPECT_EQ(ZephylQRCodeImage::Base64(c.in), c.out);
}
