// Skid marks: laid on tarmac only while the tyre skids, in the colours of the section under it.
#include "game/race/TyreSkid.h"

#include "RaceFixture.h"

#include "game/race/CarBody.h"
#include "game/track/TrackThemeData.h"

namespace Korvella::Core::testing {
namespace {

// Splits the road at point 200 into two themes with four different colours, so a trail's colour
// tells both the section under the tyre and which of the two trails was read. Each test moves the
// wheel or sets the skid, lets a frame run, and then reads the trails.
class TyreSkidTest : public RaceTest {
protected:
    TyreSkidTest() {
        grass->skidColor = {0, 1, 0, 1};
        grass->tarmacSkidColor = {0.1f, 0.1f, 0.1f, 1};
        sand->skidColor = {1, 0.8f, 0, 1};
        sand->tarmacSkidColor = {0.3f, 0.3f, 0.3f, 1};
        for (auto& p : manager->roadPoints) p.theme = p.index < 200 ? grass : sand;
        // One tyre on an object of its own, on the road at (0, 10).
        auto& wheel = engine::GameObject::Create("Wheel");
        wheel.transform().localPosition = {0, 10, 0};
        skid = &TyreSkid::Create(wheel.transform());
        world.Frame();
    }
    // Moves the wheel and not the tyre, which hangs under it as its child. The frame has to run
    // before anything is checked, because the mark picks up its new place there.
    void MoveTo(glm::vec2 p) {
        skid->transform().parent()->localPosition = {p.x, p.y, 0};
        world.Frame();
    }

    std::shared_ptr<TrackThemeData> grass = std::make_shared<TrackThemeData>();
    std::shared_ptr<TrackThemeData> sand = std::make_shared<TrackThemeData>();
    TyreSkid* skid = nullptr;
};

TEST_F(TyreSkidTest, TrailsLieThinOnTheRoadDetailsAndStartUnlaid) {
    for (auto* trail : {skid->trailRenderer.get(), skid->tarmacTrailRenderer.get()}) {
        EXPECT_EQ(trail->sortingLayerName, "RoadDetails");
        EXPECT_EQ(trail->startWidth, 0.05f);
        EXPECT_EQ(trail->endWidth, 0.05f);
        EXPECT_FALSE(trail->emitting);
    }
}

TEST_F(TyreSkidTest, OnlyASkidOnTarmacLaysTheTarmacTrail) {
    skid->IsSkidding(true);
    world.Frame();
    EXPECT_TRUE(skid->tarmacTrailRenderer->emitting);
    EXPECT_FALSE(skid->trailRenderer->emitting);
    // The skid is still on here, so the surface alone stops the tarmac trail.
    MoveTo({3.5f, 10});   // off the tarmac band
    EXPECT_NE(skid->surface, Surface::Tarmac);
    EXPECT_FALSE(skid->tarmacTrailRenderer->emitting);
    EXPECT_FALSE(skid->trailRenderer->emitting);
    MoveTo({0, 10});
    // Now the other condition by itself: back on tarmac, but with the skid ended.
    skid->IsSkidding(false);
    world.Frame();
    EXPECT_FALSE(skid->tarmacTrailRenderer->emitting);
}

TEST_F(TyreSkidTest, ANewSectionRecoloursTheTrailsAtOnce) {
    // The frame run in the constructor has already coloured the trails from the section at y 10.
    EXPECT_EQ(skid->trailRenderer->startColor, grass->skidColor);
    EXPECT_EQ(skid->tarmacTrailRenderer->endColor, grass->tarmacSkidColor);
    MoveTo({0, 250});
    EXPECT_EQ(skid->trailRenderer->startColor, sand->skidColor);
    EXPECT_EQ(skid->trailRenderer->endColor, sand->skidColor);
    EXPECT_EQ(skid->tarmacTrailRenderer->startColor, sand->tarmacSkidColor);
}

TEST_F(TyreSkidTest, WithoutARoadTheMarksWait) {
    TrackManager::initialised = false;
    // With -1 set by hand, any section looked up during the frame would show as another number.
    skid->currentSection = -1;
    skid->IsSkidding(true);
    MoveTo({0, 250});
    EXPECT_EQ(skid->currentSection, -1);
    EXPECT_FALSE(skid->tarmacTrailRenderer->emitting);
}

TEST_F(TyreSkidTest, EachRaceCarCarriesMarksAtItsRearWheels) {
    Car& car = MakeCar(false);
    CarBody& body = *car.carBody.lock();
    // Exactly one child is asserted first, because GetChild(0) relies on it.
    for (auto* wheel : {body.rearLeftWheel.get(), body.rearRightWheel.get()}) {
        ASSERT_EQ(wheel->childCount(), 1);
        EXPECT_NE(wheel->GetChild(0)->GetComponent<TyreSkid>(), nullptr);
    }
}

} // namespace
} // namespace Korvella::Core::testing
