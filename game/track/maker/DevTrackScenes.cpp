/*
 * Builds two developer scenes in code, one for the prototype road and one for small physics rigs,
 * and registers their builder functions by name. Both builders begin with DevCamera, which
 * supplies the test board, camera and theme, and then create their objects and wire the references
 * between them by hand. SpriteObject is the shared helper for anything that is drawn.
 */
#include "game/track/maker/DevTrackScenes.h"

#include "game/core/Theme.h"
#include "game/core/dev/DevScenePanel.h"
#include "game/core/dev/GameTests.h"
#include "game/race/FakeYDetector.h"
#include "game/track/maker/ChunkRenderer.h"
#include "game/track/maker/LevelMaker.h"
#include "game/track/maker/LevelRenderer.h"
#include "game/track/rigs/FakeYTest.h"
#include "game/track/rigs/FakeYVisualiser.h"
#include "game/track/rigs/GameArea.h"
#include "game/track/rigs/ObjectDetection.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {
namespace {

using engine::GameObject;

// Creates the GameTests board first and turns on each switch given at launch; the scene panel is
// added only in developer mode. Camera and Theme get the same background colour, so the two agree.
engine::Camera& DevCamera(glm::vec3 position, float size, engine::Color background) {
    auto& board = GameObject::Create("GameTests").AddComponent<GameTests>();
    for (auto& name : GameTests::launchSwitches) board.TurnOn(name);
    if (GameTests::developerMode) GameObject::Create("Dev Scenes").AddComponent<DevScenePanel>();
    auto& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform().localPosition = position;
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = size;
    camera.backgroundColor = background;
    auto& theme = object.AddComponent<Theme>();
    theme.mainCam = &camera;
    theme.bgColor = background;
    return camera;
}

GameObject& SpriteObject(const char* name, const char* sprite, glm::vec2 position) {
    auto& object = GameObject::Create(name);
    object.transform().localPosition = {position.x, position.y, 0};
    object.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Find(sprite);
    return object;
}

// The maker and renderer need references to each other: the maker calls the renderer once its
// points exist, and the renderer reads those points back through levelMaker. All settings must be
// in place before the maker's first OnEnable, because it generates the road just once.
void LevelMakerScene() {
    DevCamera({0, 40, -10}, 45, {0.36f, 0.55f, 0.3f, 1});
    auto& renderer = GameObject::Create("LevelRenderer").AddComponent<LevelRenderer>();
    renderer.chunkRenderer = ChunkRenderer::Build;
    auto& maker = GameObject::Create("LevelMaker").AddComponent<LevelMaker>();
    maker.levelRenderer = &renderer;
    renderer.levelMaker = &maker;
    // useRandomSeed stays false, so this fixed seed is the one passed to RNG.
    maker.seed = 1;
    maker.trackAngle = 90;   // up the screen
    maker.roadLength = RangedFloat(400);
    maker.sectionLength = RangedFloat(1, 2);
    maker.roadThickness = RangedFloat(4, 7);
    maker.roadThicknessChange = RangedFloat(-0.3f, 0.3f);
    // A share of the edge-to-edge width on each side of the road's centre, so 0.2 to 0.3 makes the
    // road 40 to 60 percent of that width. With the centre held between 0.3 and 0.7, the widest
    // road just reaches an edge: 0.3 - 0.3 = 0 and 0.7 + 0.3 = 1.
    maker.mainRoadThickness = RangedFloat(0.2f, 0.3f);
    maker.roadCenter = RangedFloat(0.3f, 0.7f);
    maker.roadCenterChange = RangedFloat(-0.03f, 0.03f);
}

void TestRigsScene() {
    auto& camera = DevCamera({0, 0, -10}, 12, {0.2f, 0.22f, 0.28f, 1});
    GameObject::Create("GameArea").AddComponent<GameArea>().cam = &camera;

    // A detector resting on a crate: one contact for as long as they touch.
    SpriteObject("Floor", "Track/crate", {-3, -4}).AddComponent<engine::BoxCollider2D>();
    auto& detector = SpriteObject("Detector", "Track/coin", {-3, -3.6f});
    detector.AddComponent<engine::Rigidbody2D>();   // no gravity: it stays where it is
    detector.AddComponent<engine::CircleCollider2D>().SetTrigger(true);
    detector.AddComponent<ObjectDetection>();

    // A body driven up at three speeds in turn.
    auto& rig = GameObject::Create("FakeYTest");
    rig.transform().localPosition = {3, -8, 0};
    auto& moved = SpriteObject("Test Object", "Track/cone", {0, 0});
    moved.transform().SetParent(&rig.transform(), false);
    auto& rb = moved.AddComponent<engine::Rigidbody2D>();
    // Kinematic, so the body moves by the velocity or position it is given and not by forces.
    rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& test = rig.AddComponent<FakeYTest>();
    test.to = 14;
    test.speedTests = {2, 5, 10};
    test.testObject = &moved.transform();
    test.testRB = &rb;

    // Its fake-height detector, and three markers beside it that show the detector's levels.
    auto& detectorOfBody = moved.AddComponent<FakeYDetector>();
    // The detector gets the same body that FakeYTest drives, so what it reports belongs to the
    // test's movement.
    detectorOfBody.rb = &rb;
    auto& visualiser = GameObject::Create("FakeYVisualiser");
    visualiser.transform().localPosition = {5.5f, -8, 0};
    auto& show = visualiser.AddComponent<FakeYVisualiser>();
    show._detector = &detectorOfBody;
    show.multiplier = 2;
    // Parents the marker before setting its local position, so x is an offset from the visualiser:
    // -0.8, 0 and 0.8 put the three at world x 4.7, 5.5 and 6.3.
    auto marker = [&](const char* name, const char* sprite, float x) -> engine::Transform& {
        auto& object = SpriteObject(name, sprite, {0, 0});
        object.transform().SetParent(&visualiser.transform(), false);
        object.transform().localPosition = {x, 0, 0};
        return object.transform();
    };
    show.actualFloorLevelTransform = &marker("Actual Floor", "Track/crate", -0.8f);
    // Kept in a variable because the visualiser needs both this marker's transform and its sprite
    // renderer.
    auto& floor = marker("Floor", "Track/crate", 0);
    show.floorLevelTransform = &floor;
    show.floorSprite = floor.gameObject().GetComponent<engine::SpriteRenderer>();
    show.airLevelTransform = &marker("Air", "Track/coin", 0.8f);
}

} // namespace

// Passes the builders on without calling them, so registering creates no objects.
void RegisterDevTrackScenes() {
    engine::Scenes::Register(kLevelMakerScene, LevelMakerScene);
    engine::Scenes::Register(kTestRigsScene, TestRigsScene);
}

} // namespace Korvella::Core
