// What start-up does with the save folder as a careless user, a killed write or an attacker
// leaves it: no set-up blocks the launch, each ends in a readable save, and nothing the player
// had is lost (an unreadable save path is kept aside, a good save loads).
#include "SaveSamples.h"
#include "SaveSystemFixture.h"

#include <sys/stat.h>

namespace fs = std::filesystem;
using Korvella::Core::Save::PlayerSaveData;

namespace {

fs::path Folder() { return Korvella::Core::Save::SaveManager::SaveFilePath().parent_path(); }

// The entries of the save folder kept aside (the unreadable copies), with their kind.
std::vector<fs::file_type> KeptAside() {
    std::vector<fs::file_type> kinds;
    const std::string prefix = Korvella::Core::Save::SaveManager::UnreadableCopyPath().filename().string();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(Folder(), ec))
        if (e.path().filename().string().starts_with(prefix)) kinds.push_back(e.symlink_status().type());
    return kinds;
}

} // namespace

TEST_F(SaveSystemTest, EverySaveFolderSetUpEndsInAReadableSave) {
    PlayerSaveData rich = SaveSamples::Full();
    rich.day = "5/JAN/25";
    const std::string good = SaveManager::Serialize(rich);
    const fs::path save = SaveManager::SaveFilePath();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool loads;                          // the old progress comes back
        std::optional<fs::file_type> aside;  // what is kept aside, when the save path was unreadable
    } cases[] = {
        {"a FIFO at the save path", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }, false, fs::file_type::fifo},
        {"a link to a device that never ends", [&] { fs::create_symlink("/dev/zero", save); }, false, fs::file_type::symlink},
        {"a link to a FIFO", [&] {
             ASSERT_EQ(::mkfifo((Folder() / "pipe").c_str(), 0644), 0);
             fs::create_symlink(Folder() / "pipe", save);
         }, false, fs::file_type::symlink},
        {"a folder at the save path", [&] { fs::create_directories(save / "inside"); }, false, fs::file_type::directory},
        {"a file past the size limit", [&] { WriteFile(good + std::string(SaveManager::kMaxFileBytes, '\0')); }, false,
         fs::file_type::regular},
        {"a link to a good save elsewhere", [&] {
             std::ofstream(Folder() / "elsewhere", std::ios::binary) << good;
             fs::create_symlink(Folder() / "elsewhere", save);
         }, true, std::nullopt},
        {"a folder at the old temporary name", [&] {
             WriteFile(good);
             fs::create_directories(fs::path(save) += ".tmp");
         }, true, std::nullopt},
        {"leftovers of killed writes", [&] {
             WriteFile(good);
             std::ofstream(fs::path(save) += ".tmp", std::ios::binary) << good.substr(0, 10);
             std::ofstream(fs::path(save) += ".89abcdef.tmp", std::ios::binary) << good.substr(0, 20);
         }, true, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        c.arrange();
        log.lines.clear();
        SaveSystem& s = Launch();

        EXPECT_EQ(s.saveData.coins, c.loads ? rich.coins : 0);
        EXPECT_EQ(log.Contains("Failed To Load File"), !c.loads);
        EXPECT_EQ(FileContent().coins, s.saveData.coins);   // the file written at start-up reads back
        auto aside = KeptAside();
        EXPECT_EQ(aside, c.aside ? std::vector<fs::file_type>{*c.aside} : std::vector<fs::file_type>{});
        // No temporary file is left of the start-up's writes, nor of earlier killed ones.
        for (auto& e : fs::directory_iterator(Folder()))
            if (e.is_regular_file()) {
                EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
            }
        engine::GameObject::DestroyImmediate(&s.gameObject());
    }
}
