// The ghost recorder: a car's path, one position per physics step, replayed on another object.
#include "RaceFixture.h"

#include "game/race/GhostManager.h"

namespace Korvella::Core::testing {
namespace {

class GhostManagerTest : public RaceTest {
protected:
    // The switches are set before the test's first world.Frame, so Start already sees them.
    GhostManager& Ghost(bool record, bool play) {
        auto& ghost = engine::GameObject::Create("Ghost").AddComponent<GhostManager>();
        ghost.record = record;
        ghost.play = play;
        return ghost;
    }
};

TEST_F(GhostManagerTest, RecordsTheCarsPathAndReplaysItStepByStep) {
    Car& car = MakeCar(false, {1, 10});
    GhostManager& recorder = Ghost(true, false);
    recorder.car = &car;
    recorder.posList = {{9, 9}};   // a fresh recording starts empty
    world.Frame();                 // Start
    // The frame may have run a physics step of its own, so the list is emptied to hold just the
    // three steps made by hand.
    recorder.posList.clear();
    for (float y : {10.0f, 10.5f, 11.0f}) {
        car.position = {1, y, 0};
        recorder.Step();
    }
    EXPECT_EQ(recorder.posList, (std::vector<glm::vec2>{{1, 10}, {1, 10.5f}, {1, 11}}));

    GhostManager& ghost = Ghost(false, true);
    ghost.posList = recorder.posList;
    ghost.finished = true;   // a replay starts unfinished
    world.Frame();
    // Put back to 0 in case the frame moved it on, so that the first step by hand shows
    // posList[0].
    ghost.frameNum = 0;
    for (size_t i = 0; i < 3; ++i) {
        // Checked before each step: finished must still be false after the second position and
        // turn true with the third, the last one.
        EXPECT_FALSE(ghost.finished) << i;
        ghost.Step();
        EXPECT_EQ(glm::vec2(ghost.transform().position()), ghost.posList[i]);
    }
    EXPECT_TRUE(ghost.finished);
    ghost.Step();   // stays at the end
    EXPECT_EQ(glm::vec2(ghost.transform().position()), glm::vec2(1, 11));
}

TEST_F(GhostManagerTest, RecordingAndPlayingTogetherFinishesOnTheFirstStep) {
    Car& car = MakeCar(false, {2, 20});
    GhostManager& ghost = Ghost(true, true);
    ghost.car = &car;
    world.Frame();
    ghost.posList.clear();
    ghost.frameNum = 0;
    ghost.finished = false;
    // The step records before it plays. The car's position becomes the one entry of the list,
    // playing finds it at frame 0, and as it is also the last entry the replay is finished at
    // once.
    ghost.Step();
    EXPECT_EQ(ghost.posList.size(), 1u);
    EXPECT_EQ(glm::vec2(ghost.transform().position()), glm::vec2(2, 20));
    EXPECT_TRUE(ghost.finished);
}

TEST_F(GhostManagerTest, AnEmptyOrBadReplayLeavesTheObjectWhereItIs) {
    GhostManager& ghost = Ghost(false, true);
    ghost.transform().SetPosition({3, 4, 0});
    world.Frame();
    // With an empty list there is no last position to reach, so finished stays false.
    ghost.Step();
    EXPECT_EQ(glm::vec2(ghost.transform().position()), glm::vec2(3, 4));
    EXPECT_FALSE(ghost.finished);
    ghost.posList = {{1, 1}};
    // The list now has an entry, so it is the negative index alone that must keep the object at
    // (3, 4).
    ghost.frameNum = -5;   // authored out of range
    ghost.Step();
    EXPECT_EQ(glm::vec2(ghost.transform().position()), glm::vec2(3, 4));
}

} // namespace
} // namespace Korvella::Core::testing
