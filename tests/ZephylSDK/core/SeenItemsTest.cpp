/*
 * Runs the store of seen marks against a real file in the test world's persistent folder. The
 * store's state is static, so the fixture drops the in-memory database before and after each test.
 * Dropping it also plays the part of a new game run, because the next query loads the file again.
 * Tests set marks, save them, and compare either the answers or the exact file text. Others plant
 * a damaged file, or a folder in the file's place, to fix what a failed load or save leaves
 * behind.
 */
#include "ZephylSDK/core/local/ZephylLocalTestAPI.h"
#include "ZephylSDK/core/ZephylSeenItemTypes.h"
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "engine/platform/Files.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

namespace {

constexpr const char* Showcase = "CampaignShowcaseData";

// A fresh persistent folder and a store not yet built.
class SeenItems : public ::testing::Test {
protected:
    // The world member is built before SetUp runs, so its folder is already in place when the next
    // use of the store loads from it.
    void SetUp() override { ZephylSeenItems::InternalDatabase.reset(); }
    void TearDown() override {
        ZephylSeenItems::InternalDatabase.reset();
        ZephylSeenItems::LogFlags = ZephylSeenItemsLogFlags::None;
    }
    std::filesystem::path File() const { return engine::Paths::persistentDataPath() / "ZephylSeenItemDatabase.zdb"; }
    // A file that gives no content reads as "<missing>", which no expected text equals, so a
    // comparison fails with a visible reason.
    std::string FileText() const { return engine::Files::ReadAll(File()).value_or("<missing>"); }
    // Nothing is saved here: marks that were set but not yet written to disk are lost, as they
    // would be at the end of a run.
    void Restart() { ZephylSeenItems::InternalDatabase.reset(); }

    engine::testing::World world;
};

} // namespace

TEST_F(SeenItems, NoFileMeansNothingSeen) {
    EXPECT_FALSE(ZephylSeenItems::HasBeenSeen(Showcase, "A"));
    std::vector<std::string> none;
    // An empty list does not count as seen on its own. The container must exist too, and nothing
    // has been marked yet.
    EXPECT_FALSE(ZephylSeenItems::HaveAllBeenSeen(Showcase, none, [](const std::string& s) { return s; }));
    // Asking must not create the file; it appears only with a save.
    EXPECT_FALSE(engine::Files::Exists(File()));
}

TEST_F(SeenItems, TheFileHoldsCompactJsonInTheOrderMarksWereAdded) {
    ZephylSeenItems::SetSeenAndSaveToDisk(Showcase, "A", true);
    EXPECT_EQ(FileText(), R"({"CampaignShowcaseData":{"A":true}})");
    ZephylSeenItems::SetSeenWithoutSavingToDisk(Showcase, "B", true);
    ZephylSeenItems::SetSeenWithoutSavingToDisk("Other", "x\"y\xC3\xA9", true);
    // A save writes the whole database, so this call also carries B and the "Other" container to
    // disk. A keeps its first place because its value is overwritten, and an unseen mark stays in
    // the file as false.
    ZephylSeenItems::SetSeenAndSaveToDisk(Showcase, "A", false);
    EXPECT_EQ(FileText(), "{\"CampaignShowcaseData\":{\"A\":false,\"B\":true},\"Other\":{\"x\\\"y\xC3\xA9\":true}}");
    EXPECT_FALSE(ZephylSeenItems::HasBeenSeen(Showcase, "A"));

    Restart();   // the next run reads the marks back
    EXPECT_FALSE(ZephylSeenItems::HasBeenSeen(Showcase, "A"));
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen(Showcase, "B"));
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen("Other", "x\"y\xC3\xA9"));
}

TEST_F(SeenItems, HaveAllBeenSeenNeedsTheContainerAndStopsAtTheFirstUnseen) {
    ZephylSeenItems::SetSeenWithoutSavingToDisk(Showcase, "A", true);
    ZephylSeenItems::SetSeenWithoutSavingToDisk(Showcase, "C", true);
    std::vector<std::string> keysAsked;
    // Recording each key that is asked for shows how far the scan went, which the returned bool
    // alone cannot tell.
    auto key = [&](const std::string& s) { keysAsked.push_back(s); return s; };
    // The container exists by now, so the empty list is answered with true, unlike the same
    // question for "Unknown" at the end of this test.
    EXPECT_TRUE(ZephylSeenItems::HaveAllBeenSeen(Showcase, std::vector<std::string>{}, key));
    EXPECT_TRUE(ZephylSeenItems::HaveAllBeenSeen(Showcase, std::vector<std::string>{"A", "C"}, key));
    keysAsked.clear();
    // A is seen and B is not, so the answer is settled at B and the key function is not called for
    // C.
    EXPECT_FALSE(ZephylSeenItems::HaveAllBeenSeen(Showcase, std::vector<std::string>{"A", "B", "C"}, key));
    EXPECT_EQ(keysAsked, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(ZephylSeenItems::HaveAllBeenSeen("Unknown", std::vector<std::string>{}, key));
}

TEST_F(SeenItems, FileContentsOnLoad) {
    // An error line is expected just for text that does not parse. Blank text, and valid JSON of
    // the wrong shape, count as nothing seen without a log line.
    struct Case { const char* name; std::string text; bool seenA; bool errorLine; };
    const Case cases[] = {
        {"empty", "", false, false},
        {"white space", " \n\t", false, false},
        {"not JSON", "this is not json", false, true},
        {"truncated", R"({"CampaignShowcaseData":{"A":tr)", false, true},
        {"not an object", "[1,2,3]", false, false},
        {"container not an object", R"({"CampaignShowcaseData":5})", false, false},
        {"mark not a boolean", R"({"CampaignShowcaseData":{"A":"true"}})", false, false},
        {"good", R"({"CampaignShowcaseData":{"A":true}})", true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::Files::WriteAll(File(), c.text));
        Restart();
        // Declared inside the loop so that each case counts its error lines from zero.
        engine::testing::LogCapture log;
        EXPECT_EQ(ZephylSeenItems::HasBeenSeen(Showcase, "A"), c.seenA);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errorLine ? 1u : 0u);
        if (c.errorLine) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // parser's own message in the middle is left unchecked.
            EXPECT_EQ(log.lines[0].text.rfind("JSON corrupted: ", 0), 0u) << log.lines[0].text;
            EXPECT_TRUE(log.lines[0].text.ends_with(" - Defaulting to empty."));
        }
        EXPECT_EQ(FileText(), c.text);   // loading never rewrites the file
        ZephylSeenItems::HasBeenSeen(Showcase, "B");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errorLine ? 1u : 0u);   // read once only
    }
}

TEST_F(SeenItems, ACorruptFileIsReplacedByTheFirstSave) {
    // The mark below is the first use, so it loads this text, fails to parse it and starts from an
    // empty database, which the save then writes over the bad content.
    ASSERT_TRUE(engine::Files::WriteAll(File(), "{{{"));
    engine::testing::LogCapture log;
    ZephylSeenItems::SetSeenAndSaveToDisk(Showcase, "A", true);
    EXPECT_EQ(FileText(), R"({"CampaignShowcaseData":{"A":true}})");
    // Written through a temporary file that is renamed: nothing else is left in the folder.
    EXPECT_EQ(engine::Files::List(engine::Paths::persistentDataPath()), std::vector<std::string>{"ZephylSeenItemDatabase.zdb"});
}

TEST_F(SeenItems, ClearingEmptiesMemoryAtOnceAndTheFileOnSave) {
    ZephylSeenItems::SetSeenAndSaveToDisk(Showcase, "A", true);
    // Only memory is emptied. The file still holds A, so a restart at this point would bring the
    // mark back.
    ZephylSeenItems::ClearWithoutSavingToDisk();
    EXPECT_FALSE(ZephylSeenItems::HasBeenSeen(Showcase, "A"));
    EXPECT_EQ(FileText(), R"({"CampaignShowcaseData":{"A":true}})");
    ZephylSeenItems::ClearAndSaveToDisk();
    // An empty database is written as an empty object; the file is not deleted.
    EXPECT_EQ(FileText(), "{}");
}

TEST_F(SeenItems, LogLinesFollowTheirFlags) {
    engine::testing::LogCapture log;
    ZephylSeenItems::LogFlags = ZephylSeenItemsLogFlags::Everything;
    ZephylSeenItems::SetSeenAndSaveToDisk(Showcase, "A", true);
    ZephylSeenItems::SetSeenWithoutSavingToDisk(Showcase, "A", false);
    ZephylSeenItems::ClearAndSaveToDisk();
    // With this flag alone, marking A seen and saving are both silent, so the expected list ends
    // with the second "Saved to disk." from the calls above.
    ZephylSeenItems::LogFlags = ZephylSeenItemsLogFlags::SetNotSeen;
    ZephylSeenItems::SetSeenWithoutSavingToDisk(Showcase, "A", true);
    ZephylSeenItems::SaveToDisk();
    const std::string p = "<color=#FF9900>ZephylSeenItems:</color> ";
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{p + "Set CampaignShowcaseData A seen.", p + "Saved to disk.",
                                                     p + "Set CampaignShowcaseData A not seen.", p + "Cleared.",
                                                     p + "Saved to disk."}));
}

TEST_F(SeenItems, AFailedWriteReachesTheCallerAndKeepsTheMarks) {
    ZephylSeenItems::SetSeenWithoutSavingToDisk(Showcase, "A", true);
    // Creating the child makes the database path itself a folder that is not empty, so the
    // finished temporary file cannot be renamed onto it.
    std::filesystem::create_directories(File() / "blocker");   // a folder in the file's place
    EXPECT_THROW(ZephylSeenItems::SaveToDisk(), std::runtime_error);
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen(Showcase, "A"));
}

TEST_F(SeenItems, AFileThatCannotBeReadFailsTheFirstUseAndTheNextUseTriesAgain) {
    std::filesystem::create_directories(File() / "blocker");
    EXPECT_THROW(ZephylSeenItems::HasBeenSeen(Showcase, "A"), std::runtime_error);
    // Unlike corrupt text, which leaves an empty database in use, a read failure leaves none. That
    // is what makes the next query load again.
    EXPECT_EQ(ZephylSeenItems::InternalDatabase, nullptr);
    std::filesystem::remove_all(File());
    ASSERT_TRUE(engine::Files::WriteAll(File(), R"({"CampaignShowcaseData":{"A":true}})"));
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen(Showcase, "A"));
}

TEST_F(SeenItems, ShowcaseEntriesAreKnownByTheirIdsAcrossAnswers) {
    ZephylLocalTestAPI api;
    auto showcase = api.CreateCampaignShowcase(3);
    EXPECT_FALSE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(showcase));
    EXPECT_FALSE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen({}));   // no container yet
    // Marks are stored under each entry's key, not its address, so they also fit the new objects
    // that a later answer brings.
    for (auto& entry : showcase)
        ZephylSeenItems::SetSeenWithoutSavingToDisk(ZephylSeenItemTypes::CampaignShowcaseData,
                                                    ZephylSeenItemTypes::GetCampaignShowcaseDataKey(entry.get()), true);
    ZephylSeenItems::SaveToDisk();
    EXPECT_EQ(FileText(), R"({"CampaignShowcaseData":{"TestCampaign_0":true,"TestCampaign_1":true,"TestCampaign_2":true}})");
    Restart();
    EXPECT_TRUE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(api.CreateCampaignShowcase(3)));
    // The same empty list gave false above. The container now exists, read back from the file, so
    // the answer is true.
    EXPECT_TRUE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen({}));
    // The fourth entry has an id that was never marked, and one unseen entry is enough for false.
    EXPECT_FALSE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(api.CreateCampaignShowcase(4)));
}
