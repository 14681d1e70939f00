/*
 * Creates the map scene's objects in code and wires their references to one another. BuildMapScene
 * sets up the camera, then the map root with its pictures, markers, car and clouds, then the
 * scroller, the two screen layers and the component that starts the map. The helpers above it each
 * build one piece and either return it for wiring or fill in its component. Sorting orders keep
 * the pieces apart: island 0 and 1, marker parts 10 to 12, car 20 and 21, clouds 30.
 */
#include "game/menus/map/MapScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/map/FogOfWar.h"
#include "game/menus/map/IslandWelcomeMessage.h"
#include "game/menus/map/Map.h"
#include "game/menus/map/MapCarMover.h"
#include "game/menus/map/MapScreenEventDetails.h"
#include "game/menus/map/MapScreen.h"
#include "game/menus/map/MapScreenInit.h"
#include "game/menus/map/MapScroller.h"
#include "game/race/input/TouchManager.h"

namespace Korvella::Core {

namespace {

namespace W = MenuWidgets;
using engine::GameObject;

constexpr int kCloudCount = 100;
constexpr const char* kCloudSprites[] = {"Map/cloud_1", "Map/cloud_2", "Map/cloud_3"};

engine::SpriteRenderer& MapSprite(const char* name, engine::Transform& parent, glm::vec3 at, int order) {
    auto& object = GameObject::Create(name, &parent);
    object.transform().localPosition = at;
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = order;
    return renderer;
}

// Both screen layers share one reference size, so the sizes and offsets given to their widgets are
// in units of a 1080 by 1920 screen, not in pixels.
engine::Canvas& ScreenLayer(const char* name, int order) {
    auto& object = GameObject::Create(name);
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0;
    return canvas;
}

// Used as the template for the fog's clouds. It sets no picture, since the sprites are handed to
// the fog separately. Order 30 draws a cloud over the markers and the car.
void Cloud(GameObject& root) {
    auto& cloud = root.AddComponent<FogCloud>();
    cloud._transform = &root.transform();
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = 30;
    cloud.spriteRenderer = &renderer;
}

// The component sits on the outer card and switches just the inner panel on and off, so it stays
// active itself while the card is hidden. Its LateUpdate moves the outer rectangle to the marker,
// and the panel keeps its own offset of -160 from there.
MapScreenEventDetails& DetailsCard(engine::Camera& camera) {
    auto& layer = ScreenLayer("Map UI", 50);
    auto& card = W::Rect("Level Details", layer.transform(), {420, 190}, {0, 0}, {0, 0});
    auto& details = card.gameObject().AddComponent<MapScreenEventDetails>();
    details._camera = &camera;
    details._rectTransform = &card;
    details._container = &layer.rectTransform();
    auto& inside = W::Panel("Inside", card.transform(), {420, 190}, {0, -160}, {0.05f, 0.07f, 0.12f, 0.88f});
    details.inside = &inside.gameObject();
    details.title = &W::Text("Title", inside.transform(), "", 44, {0, 50}, {400, 56});
    details.subTitle = &W::Text("SubTitle", inside.transform(), "", 28, {0, 5}, {400, 40});
    auto star = W::SpriteOrNone("UI/star");
    details.starSprite = star;
    // Holds the addresses of the component's three references, so the loop can fill them in order;
    // the images land at x -70, 0 and 70.
    engine::Ref<engine::Image>* stars[] = {&details.star1, &details.star2, &details.star3};
    for (int i = 0; i < 3; ++i) {
        auto& image = W::Panel("Star" + std::to_string(i + 1), inside.transform(), {56, 56}, {-70.0f + 70.0f * float(i), -50},
                               engine::Color::White());
        image.sprite = star;
        *stars[i] = &image;
    }
    // Matches the component's display flag, which starts false. If the two disagreed, an unforced
    // TurnOn could return early and leave the panel in the wrong state.
    inside.gameObject().SetActive(false);
    return details;
}

// The banner's layer is built switched off, with the box at its off-screen position and the dimmer
// fully transparent. Order 200 puts it over the details card's layer at 50.
void WelcomeBanner() {
    auto& canvas = ScreenLayer("Island Welcome", 200);
    auto& banner = canvas.gameObject().AddComponent<IslandWelcomeMessage>();
    banner.canvas = &canvas;
    auto& dim = W::Panel("Dimmer", canvas.transform(), {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    // With a size of 0 and anchors at opposite corners, the dimmer stretches over the whole canvas
    // at whatever size the canvas has.
    dim.rectTransform().SetAnchors({0, 0}, {1, 1});
    banner.bgImage = &dim;
    auto& box = W::Panel("Banner", canvas.transform(), {900, 520}, banner.offScreenPos, {0.09f, 0.11f, 0.16f, 0.97f});
    banner.containerRect = &box.rectTransform();
    banner.text = &W::Text("Text", box.transform(), "", 64, {0, 70}, {860, 260});
    auto& button = W::TextButton("Continue", box.transform(), "CONTINUE", {420, 130}, {0, -160}, {0.13f, 0.62f, 0.29f, 1});
    banner.continueButton = &button;
    canvas.SetEnabled(false);
}

} // namespace

void BuildMapScene(engine::Camera& camera) {
    camera.orthographic = false;
    camera.fieldOfView = 60;
    auto& cameraObject = camera.gameObject();
    // MapScroller subscribes to this manager's tap and touch events when it starts; without the
    // manager the map would take neither taps nor drags.
    cameraObject.AddComponent<TouchManager>().cam = &camera;

    auto& root = GameObject::Create("Map");
    root.AddComponent<MapScreen>();
    auto& map = root.AddComponent<Map>();
    map._transform = &root.transform();
    map._camera = &camera;
    map.mapRenderer = &MapSprite("Island", root.transform(), {0, 0, 0}, 0);
    // Lies just in front of the day picture and one order above it, so it covers that picture
    // wherever it is opaque.
    map.mapRendererDark = &MapSprite("Island Dark", root.transform(), {0, 0, -0.01f}, 1);
    auto& markers = GameObject::Create("Markers", &root.transform());
    markers.transform().localPosition = {0, 0, -0.05f};
    map._buttonContainer = &markers.transform();
    map.mapLevelButtonTemplate = MapLevelButton::Build;

    auto& car = GameObject::Create("Map Car", &root.transform());
    car.transform().localScale = glm::vec3(0.4f);
    // Body and window are separate renderers because the scroller gives them separate sprites when
    // the selected car changes. The window's higher order keeps it on top of the body.
    auto& body = MapSprite("Body", car.transform(), {0, 0, -0.1f}, 20);
    auto& window = MapSprite("Window", car.transform(), {0, 0, -0.11f}, 21);
    auto& mover = car.AddComponent<MapCarMover>();
    mover.carTransform = &car.transform();

    auto& fogObject = GameObject::Create("Fog Of War", &root.transform());
    auto& fog = fogObject.AddComponent<FogOfWar>();
    fog._transform = &fogObject.transform();
    for (auto* name : kCloudSprites)
        if (auto sprite = engine::Sprite::Find(name)) fog.cloudSprites.push_back(sprite);
    fog.cloudTemplate = Cloud;
    fog.cloudsToMake = kCloudCount;
    // Comes after the sprites, the template and the count are set, as the clouds are made from
    // them.
    fog.MakeClouds();
    map.fogOfWar = &fog;

    auto& scrollerObject = GameObject::Create("Map Scroller");
    auto& scroller = scrollerObject.AddComponent<MapScroller>();
    scroller.cameraTransform = &cameraObject.transform();
    scroller.map = &map;
    scroller.mapCar = &body;
    scroller.mapCarWindow = &window;
    scroller.mapCarTransform = &car.transform();
    scroller.mapCarMover = &mover;
    // The island reaches about eight units from its centre; the menus cover the lower part of
    // the screen, so the camera aims below the level it looks at.
    scroller.maxMoveAmount = 6;
    scroller.moveAmount = -0.017f;   // about one screen pixel of map for a pixel of drag
    scroller.cameraPos = {0, 0, scroller.endZ};
    scroller.currentZ = scroller.endZ;
    // The scroller's aim, its current zoom and the camera itself all start at the same depth, so
    // the easing in its Step has no distance to make up on the first frame.
    cameraObject.transform().localPosition = {0, 0, scroller.endZ};
    map.mapScroller = &scroller;

    map.mapScreenEventDetails = &DetailsCard(camera);
    WelcomeBanner();

    auto& init = GameObject::Create("MapScreenInit").AddComponent<MapScreenInit>();
    init.map = &map;
    init.mapScroller = &scroller;
}

} // namespace Korvella::Core
