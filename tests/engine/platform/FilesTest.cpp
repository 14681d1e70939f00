// Whole-file reads and atomic writes over the file-system set-ups a careless user or a killed
// process leaves behind: only regular files are read, nothing blocks, a write never depends on
// a fixed temporary name.
#include "engine/platform/Files.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders and replaces an existing file. The stream is a temporary that
// closes at the end of the statement, so the bytes are in the file when Put returns.
void Put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

TEST(FilesRead, OnlyRegularFilesWithinTheLimitAreRead) {
    engine::testing::World world;
    const fs::path dir = world.folder() / "read";
    fs::create_directories(dir);
    Put(dir / "plain", "abc");
    fs::create_symlink(dir / "plain", dir / "link to plain");
    // Opening a FIFO for reading normally blocks until a writer appears. As none ever does, a
    // reader that simply opened it would hang here instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "fifo", dir / "link to fifo");
    fs::create_symlink("/dev/zero", dir / "link to a device");
    fs::create_symlink(dir / "nowhere", dir / "dangling link");
    fs::create_directories(dir / "folder");

    // The limit is inclusive: the three bytes of "abc" pass with limit 3. With limit 2 the whole
    // read is refused, not cut short to "ab".
    struct Case {
        const char* name;
        fs::path path;
        size_t limit;
        std::optional<std::string> bytes;
    } cases[] = {
        {"a regular file", dir / "plain", 3, "abc"},
        {"a link to a regular file", dir / "link to plain", 3, "abc"},
        {"a file past the limit", dir / "plain", 2, std::nullopt},
        {"a FIFO (nobody writes it)", dir / "fifo", 100, std::nullopt},
        {"a link to a FIFO", dir / "link to fifo", 100, std::nullopt},
        {"a device that never ends", "/dev/zero", 100, std::nullopt},
        {"a link to that device", dir / "link to a device", 100, std::nullopt},
        {"a dangling link", dir / "dangling link", 100, std::nullopt},
        {"a folder", dir / "folder", 100, std::nullopt},
        {"nothing there", dir / "missing", 100, std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(engine::Files::ReadAll(c.path, c.limit), c.bytes) << c.name;
}

TEST(FilesWrite, AWriteSucceedsWhateverSitsAtOldOrLeftoverTemporaryNames) {
    engine::testing::World world;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. In them, += adds
        // to the file name itself, giving "save.bin.tmp", where / would give a path below
        // save.bin.
        void (*arrange)(const fs::path& target);
    } cases[] = {
        {"a folder at the old fixed name", [](const fs::path& t) { fs::create_directories(fs::path(t) += ".tmp"); }},
        {"a link at the old fixed name into a missing folder",
         [](const fs::path& t) { fs::create_symlink(t.parent_path() / "gone" / "x", fs::path(t) += ".tmp"); }},
        {"a leftover of a killed write", [](const fs::path& t) { Put(fs::path(t) += ".0badf00d.tmp", "half"); }},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a numbered folder of its own, so one case's obstacle can't affect the
        // next. The folder must exist before arrange runs, since creating a link needs its parent.
        fs::path target = world.folder() / ("write" + std::to_string(++n)) / "save.bin";
        fs::create_directories(target.parent_path());
        c.arrange(target);
        EXPECT_TRUE(engine::Files::WriteAll(target, "new"));
        EXPECT_EQ(engine::Files::ReadAll(target), "new");
        // The first write creates the file and this one replaces it, with the obstacle still in
        // place both times.
        EXPECT_TRUE(engine::Files::WriteAll(target, "newer"));   // and every write after it
        EXPECT_EQ(engine::Files::ReadAll(target), "newer");
    }
}

TEST(FilesWrite, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
    engine::testing::World world;
    const fs::path dir = world.folder() / "leftovers";
    const fs::path target = dir / "save.bin";
    Put(target, "kept");
    Put(dir / "save.bin.tmp", "old fixed name");
    Put(dir / "save.bin.1a2b3c4d.tmp", "half written");
    Put(dir / "save.bin.notes.tmp", "someone's notes");
    Put(dir / "other.bin.1a2b3c4d.tmp", "another file's");
    Put(dir / "save.bin.bad", "kept aside");
    fs::create_directories(dir / "save.bin.00000000.tmp");   // a folder is never removed
    // Two entries go: "save.bin.tmp" and "save.bin.1a2b3c4d.tmp". "save.bin.notes.tmp" stays
    // although it has the same start and ending, so matching on those two alone would delete a
    // user's file.
    engine::Files::RemoveLeftoverTemporaries(target);
    // The comparison is ordered, so it also relies on List returning names sorted and including
    // folders.
    EXPECT_EQ(engine::Files::List(dir), (std::vector<std::string>{"other.bin.1a2b3c4d.tmp", "save.bin", "save.bin.00000000.tmp",
                                                                  "save.bin.bad", "save.bin.notes.tmp"}));
    // A write leaves nothing of its own beside the file.
    EXPECT_TRUE(engine::Files::WriteAll(target, "new"));
    // Still the five names from above, as the write replaced save.bin and added nothing.
    EXPECT_EQ(engine::Files::List(dir).size(), 5u);
}
