// The challenge-task store as start-up, the race and the upgrades use it.
#include "SaveSystemFixture.h"

#include "engine/platform/Files.h"

#include <csignal>
#include <sys/resource.h>

using namespace Korvella::Core;
using namespace Korvella::Core::Save;

namespace {

struct Recorder {
    std::vector<std::string> calls;
    engine::Subscription a = EventsTaskList::OnTaskComplete.Add([this](int i, int n, int target) {
        calls.push_back("task " + std::to_string(i) + " " + std::to_string(n) + "/" + std::to_string(target));
    });
    engine::Subscription b = EventsTaskList::OnCompleted.Add([this](bool done) { calls.push_back(done ? "complete" : "incomplete"); });
};

} // namespace

TEST_F(SaveSystemTest, ASaveWithoutTaskProgressStartsItsPageAtZero) {
    PlayerSaveData d;
    d.taskPageListNum = 1;   // the second page
    WriteFile(SaveManager::Serialize(d));
    Recorder r;
    Launch();
    ASSERT_TRUE(EventsTaskList::activeList.has_value());
    size_t n = EventsTaskList::activeList->tasks.size();
    EXPECT_EQ(SaveSystem::instance->saveData.taskPageProgress, std::vector<int>(n, 0));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"incomplete", "incomplete"}));   // the fresh page, then Init's own
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(EventsTaskList::listProgress[i].count, 0);
}

TEST_F(SaveSystemTest, SavedProgressIsPairedWithThePageTasks) {
    // The first page has three tasks (targets 5, 3, 2). Saved lists of another length are cut or
    // padded, and counts are kept within 0..target.
    struct Case {
        std::vector<int> saved;
        std::vector<int> live;
    } cases[] = {
        {{2, 1, 0}, {2, 1, 0}},
        {{9}, {5, 0, 0}},
        {{1, 1, 1, 1, 1}, {1, 1, 1}},
        {{-4, 3, 2}, {0, 3, 2}},
    };
    for (auto& c : cases) {
        PlayerSaveData d;
        d.taskPageProgress = c.saved;
        WriteFile(SaveManager::Serialize(d));
        ResetStatics();
        SaveSystem& s = Launch();
        std::vector<int> live;
        for (auto& t : EventsTaskList::listProgress) live.push_back(t.count);
        EXPECT_EQ(live, c.live);
        EXPECT_EQ(s.saveData.taskPageProgress, c.live);
        engine::GameObject::DestroyImmediate(&s.gameObject());
    }
}

TEST_F(SaveSystemTest, AchievementsCountEveryMatchingTaskUpToItsTarget) {
    Launch();
    EventsTaskList::activeList = EventsPageTaskList{{{NitroCharge::Jump, 2}, {NitroCharge::Nudge, 1}, {NitroCharge::Jump, 1}}};
    EventsTaskList::listProgress = {{NitroCharge::Jump, 0}, {NitroCharge::Nudge, 0}, {NitroCharge::Jump, 0}};
    Recorder r;
    EventsTaskList::RegisterTaskComplete(NitroCharge::Jump);
    EventsTaskList::RegisterTaskComplete(NitroCharge::Jump);   // the second task is at its target already
    EventsTaskList::RegisterTaskComplete(NitroCharge::Drift);  // nothing on the page
    EventsTaskList::RegisterTaskComplete(NitroCharge::Nudge);
    EventsTaskList::RegisterTaskComplete(NitroCharge::Nudge);  // complete: nothing more counts
    EXPECT_EQ(r.calls, (std::vector<std::string>{"task 0 1/2", "task 2 1/1", "incomplete", "task 0 2/2", "incomplete",
                                                 "incomplete", "task 1 1/1", "complete", "complete"}));
    EXPECT_TRUE(EventsTaskList::IsComplete());

    // Live counts reach the file only through the store's save.
    EXPECT_EQ(FileContent().taskPageProgress, (std::vector<int>{0, 0, 0}));
    EventsTaskList::Save();
    EXPECT_EQ(FileContent().taskPageProgress, (std::vector<int>{2, 1, 1}));
}

TEST_F(SaveSystemTest, GettingTheNextPageStartsItAtZero) {
    SaveSystem& s = Launch();
    s.saveData.taskPageListNum = 1;
    Recorder r;
    EventsTaskList::GetTaskList();
    EXPECT_EQ(r.calls, std::vector<std::string>{"incomplete"});
    EXPECT_EQ(s.saveData.taskPageProgress->size(), EventsTaskList::activeList->tasks.size());
    EXPECT_EQ(EventsTaskList::listProgress.size(), EventsTaskList::activeList->tasks.size());
}

TEST_F(SaveSystemTest, AFailedWriteKeepsTheLastGoodFile) {
    SaveSystem& s = Launch();
    s.saveData.coins = 10;
    s.Save();
    // A disk that takes no more bytes (a file-size limit stands in for a full disk, even for
    // root): the write fails part-way.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = before;
    tight.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    s.saveData.coins = 20;
    s.Save();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(log.Contains("Failed To Save File"));
    EXPECT_EQ(FileContent().coins, 10);
    EXPECT_EQ(s.saveData.coins, 20);   // nothing lost in memory; the next save point writes it
    s.Save();
    EXPECT_EQ(FileContent().coins, 20);
    // No temporary file is left behind.
    for (auto& name : engine::Files::List(SaveManager::SaveFilePath().parent_path())) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}
