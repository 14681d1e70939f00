// The sample's pending-claims file: what loads from it, what is written back, the warnings for
// damaged lines, ids that would forge records, and claims added while others are on their way.
#include "ZephylSDK/samples/SamplePendingClaimCache.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/platform/Files.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using Ids = std::vector<std::string>;

class PendingClaims : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("pending-claims-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "ZephylPendingClaims.zdb").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& text) { ASSERT_TRUE(engine::Files::WriteAll(path, text)); }
    std::string File() const { return engine::Files::ReadAll(path).value_or("<missing>"); }
    SamplePendingClaimCache Loaded() {
        SamplePendingClaimCache cache;
        cache.Init(path);
        return cache;
    }

    std::filesystem::path folder;
    std::string path;
    engine::testing::LogCapture log;
};

TEST_F(PendingClaims, LoadsUsersInOrderAndWritesBackOnlyThoseWithClaims) {
    Write("uid\tU1\ncid\tC1\r\ncid\tC2\ruid\tU2\n");
    auto cache = Loaded();
    const SamplePendingClaimCache::PendingClaims expected{{"U1", {"C1", "C2"}}, {"U2", {}}};
    EXPECT_EQ(cache.PendingClaimsByUserId(), expected);
    cache.AddPendingClaims(std::string("U1"), Ids{"C2", "C3"});
    EXPECT_EQ(File(), "uid\tU1\ncid\tC1\ncid\tC2\ncid\tC3\n") << "the user without claims is dropped, C2 is not doubled";
    EXPECT_TRUE(log.Contains("Added pending claims: U1 - C2, C3"));
}

TEST_F(PendingClaims, DamagedLinesAreSkippedWithAWarning) {
    Write("cid\tC0\nuid\tU1\ncid\tC1\nuid-broken\ncid\tC2\ncidC3\n\nuid\tU2\nuid\tU1\ncid\tC4\n");
    auto cache = Loaded();
    const SamplePendingClaimCache::PendingClaims expected{{"U1", {"C1", "C2", "C4"}}, {"U2", {}}};
    EXPECT_EQ(cache.PendingClaimsByUserId(), expected) << "a broken user line keeps the user above; a repeated user merges";
    EXPECT_TRUE(log.Contains("Campaign ID line encountered before user ID line."));
    EXPECT_TRUE(log.Contains("Incorrect user ID line format: uid-broken"));
    EXPECT_TRUE(log.Contains("Incorrect campaign ID line format: cidC3"));
    EXPECT_TRUE(log.Contains("Incorrect line format: "));
}

TEST_F(PendingClaims, MissingFileLoadsEmptyAndNullArgumentsAreRefused) {
    auto cache = Loaded();
    EXPECT_TRUE(cache.PendingClaimsByUserId().empty());
    EXPECT_THROW(cache.Init(std::nullopt), QuillfenZephylSDK::ZephylArgumentNullError);
    EXPECT_THROW(cache.AddPendingClaims(std::nullopt, Ids{"C1"}), QuillfenZephylSDK::ZephylArgumentNullError);
    EXPECT_THROW(cache.AddPendingClaims(std::string("U1"), std::nullopt), QuillfenZephylSDK::ZephylArgumentNullError);
    cache.RemovePendingClaims(std::nullopt, Ids{"C1"});
    cache.RemovePendingClaims(std::string("nobody"), Ids{"C1"});
    EXPECT_EQ(File(), "<missing>") << "removing nothing writes nothing";
}

// An id with a line break would add a forged record to the file.
TEST_F(PendingClaims, IdsWithControlCharactersAreRefused) {
    auto cache = Loaded();
    cache.AddPendingClaims(std::string("U1"), Ids{"C1\nuid\tintruder", "C2", "C\t3"});
    cache.AddPendingClaims(std::string("U2\r"), Ids{"C4"});
    EXPECT_EQ(File(), "uid\tU1\ncid\tC2\n");
    EXPECT_TRUE(log.Contains("control character"));
    const SamplePendingClaimCache::PendingClaims expected{{"U1", {"C2"}}};
    EXPECT_EQ(Loaded().PendingClaimsByUserId(), expected);
}

// The start-up claim sends the user's whole list; a reward shown meanwhile adds its id, and the
// confirmation of the start-up claim removes only what was sent.
TEST_F(PendingClaims, AClaimAddedWhileOthersAreOnTheirWayStaysPending) {
    Write("uid\tU1\ncid\tC1\ncid\tC2\n");
    auto cache = Loaded();
    const Ids sent = *cache.PendingClaimsOf("U1");
    cache.AddPendingClaims(std::string("U1"), Ids{"C3"});
    cache.RemovePendingClaims(std::string("U1"), sent);
    EXPECT_EQ(File(), "uid\tU1\ncid\tC3\n");
    EXPECT_TRUE(log.Contains("Removed pending claims: U1 - C1, C2"));

    // Removing with the very list held for the user clears it without harm.
    cache.RemovePendingClaims(std::string("U1"), *cache.PendingClaimsOf("U1"));
    EXPECT_EQ(File(), "");
}

} // namespace
