/*
 * Assembles the game's scenes in code: RegisterGameScenes stores one builder per scene name, and
 * the helpers above it make the cameras, canvases, overlays and managers. Each of the three game
 * builders starts with the switch board. The splash builder also creates the persistent managers
 * that later scenes rely on, and CreatePersistentManagers does so for a session that begins
 * elsewhere. LoadTimeResets has to run before any of this, because it empties the instance slots
 * that the new objects fill.
 */
#include "game/core/GameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/bridge/ZephylDataShunt.h"
#include "game/bridge/ZephylGameSetup.h"
#include "game/core/ads/AdManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/audio/AudioController.h"
#include "game/core/data/EventsList.h"
#include "game/core/GameInit.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/dev/DevScenePanel.h"
#include "game/core/dev/GameTests.h"
#include "game/core/GameVars.h"
#include "game/core/LaunchOptions.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/SceneOpen.h"
#include "game/core/SceneTransition.h"
#include "game/core/SplashScene.h"
#include "game/core/Theme.h"
#include "game/core/util/UIText.h"
#include "game/menus/CoinsMenu.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/GiftReveal.h"
#include "game/menus/MenuLayers.h"
#include "game/menus/MenuUI.h"
#include "game/menus/UICar.h"
#include "game/menus/map/IslandWelcomeMessage.h"
#include "game/menus/map/Map.h"
#include "game/menus/map/MapScene.h"
#include "game/race/Car.h"
#include "game/race/RaceScene.h"
#include "game/race/editor/CarEditorScene.h"
#include "game/race/TrackManager.h"
#include "game/race/input/PlayerControl.h"
#include "game/race/input/TouchManager.h"
#include "game/race/input/TouchPlate.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/maker/DevTrackScenes.h"
#include "game/track/render/TrackView.h"

namespace Korvella::Core {
namespace {

using engine::GameObject;

// Makes the rect fill its parent: the anchors sit in opposite corners, and a zero size delta adds
// nothing to the span between them.
engine::RectTransform& Stretch(engine::RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
    return rect;
}

// The canvases made here share a 1080 x 1920 reference, so a position such as {0, -520} means the
// same on the overlays and the splash. The sorting order stacks them: splash 0, opening cover 999,
// scene transition 1000.
engine::Canvas& ScreenCanvas(GameObject& object, int sortingOrder) {
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0;
    return canvas;
}

engine::Image& FullScreenImage(const char* name, engine::Transform& parent, engine::Color colour) {
    auto& object = GameObject::Create(name, &parent);
    Stretch(object.AddComponent<engine::RectTransform>());
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

engine::Label& Text(const char* name, engine::Transform& parent, const std::string& text, int size, glm::vec2 position) {
    return CentredLabel(name, parent, text, size, position);
}

// The persistent music player: an intro source and a looping song source on the music group.
void MusicPlayer() {
    auto& object = GameObject::Create("MusicManager");
    auto& intro = object.AddComponent<engine::AudioSource>();
    intro.playOnAwake = false;
    auto& song = object.AddComponent<engine::AudioSource>();
    song.loop = true;
    auto& music = object.AddComponent<MusicManager>();
    music.mixer = engine::AudioSystem::Instance().mixer().FindGroup("Music");
    // The two sources are the same component type on one object, so each is handed over by name to
    // keep the intro and the looping song apart.
    music.introSource = &intro;
    music.source = &song;
    music.tracks = {engine::AssetRef<MusicTrack>("music/race_1"), engine::AssetRef<MusicTrack>("music/race_2")};
    music.menuTracks = {engine::AssetRef<MusicTrack>("music/menu_1")};
}

// Each scene that plays effects holds its own voice pool.
void EffectVoices() {
    auto& voices = GameObject::Create("AudioController").AddComponent<AudioController>();
    voices.mixer = engine::AudioSystem::Instance().mixer().FindGroup("Effects");
    // The mixer group is assigned first, so that it is in place when the voices are set up.
    voices.SetUpSources();
}

// The camera of a scene with its per-scene settings: Theme, GameSettings and GameInit.
engine::Camera& SceneCamera(engine::Color background) {
    auto& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform().localPosition = {0, 0, -10};
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10;
    auto& theme = object.AddComponent<Theme>();
    theme.mainCam = &camera;
    theme.bgColor = background;
    object.AddComponent<GameSettings>();
    // GameInit's Awake copies this field into GameVars, so it must be filled before that Awake
    // runs.
    object.AddComponent<GameInit>().cam = &camera;
    // Made along with the camera, so a scene built through this helper gets its voice pool without
    // asking for one.
    EffectVoices();
    return camera;
}

// The developer switch board; built first in every scene, so that whatever reads a switch
// when it is created (the save system's start-up above all) finds the board in place.
// Developer runs also get the panel of developer scenes.
void SwitchBoard() {
    auto& board = GameObject::Create("GameTests").AddComponent<GameTests>();
    // The names are applied to every new board, so a switch given at launch also holds in later
    // scenes.
    for (auto& name : GameTests::launchSwitches) board.TurnOn(name);
    if (GameTests::developerMode) GameObject::Create("Dev Scenes").AddComponent<DevScenePanel>();
}

// The scene-change overlay: a black fade over everything, with the loading car and label.
void SceneTransitionOverlay() {
    auto& root = GameObject::Create("SceneTransition");
    // An order of 1000 lies above the opening cover at 999 and the prize popups' offset of 600.
    ScreenCanvas(root, 1000);
    auto& fade = FullScreenImage("Fade", root.transform(), engine::Color::Black());
    // The image spans the whole screen even while it is clear, so it must not catch touches meant
    // for the menus beneath.
    fade.raycastTarget = false;
    // The slides move the two holders between x -1000, 0 and +1000; what they hold sits below
    // the middle of the screen.
    auto& carHolder = GameObject::Create("Loading Car", &root.transform()).AddComponent<engine::RectTransform>();
    carHolder.sizeDelta = {0, 0};
    auto& carObject = GameObject::Create("Car", &carHolder.transform());
    auto& carRect = carObject.AddComponent<engine::RectTransform>();
    // The drop is set on the child, not on the holder, since a slide that writes the holder's
    // position would overwrite an offset kept there.
    carRect.anchoredPosition = {0, -200};
    carRect.sizeDelta = {300, 300};
    // The 300-unit rect grows to 750 of the 1080 reference units across.
    carObject.transform().localScale = glm::vec3(2.5f);
    auto& car = UICar::Create(carObject);
    car.shadowDistance = 12;
    // Car and label start hidden in different ways: the car's object is inactive, while only the
    // label's component is disabled. Showing them therefore takes SetActive for one and SetEnabled
    // for the other.
    carObject.SetActive(false);
    auto& labelHolder = GameObject::Create("Loading Text", &root.transform()).AddComponent<engine::RectTransform>();
    labelHolder.sizeDelta = {0, 0};
    auto& label = Text("Label", labelHolder.transform(), "LOADING...", 64, {0, -520});
    label.SetEnabled(false);
    auto& transition = root.AddComponent<SceneTransition>();
    transition.image = &fade;
    transition.uiCar = &car;
    // The slides get the holders as their rects; uiCar and loadingText above are the contents to
    // show and hide.
    transition.uiCarRect = &carHolder;
    transition.loadingText = &label;
    transition.loadingTextRect = &labelHolder;
}

// The black cover that fades away once when the program starts.
void SceneOpenOverlay() {
    auto& root = GameObject::Create("SceneOpen");
    // One below the transition, so a scene change that begins during the opening fade is drawn
    // over it.
    auto& canvas = ScreenCanvas(root, 999);
    auto& cover = FullScreenImage("Cover", root.transform(), engine::Color::Black());
    cover.raycastTarget = false;
    auto& open = root.AddComponent<SceneOpen>();
    open.image = &cover;
    open.canvas = &canvas;
}

void PersistentManagers() {
    auto& save = GameObject::Create("SaveSystem").AddComponent<Save::SaveSystem>();   // first: the others read the save
    save.firstCar = engine::AssetRef<CarBodyData>("Cars/Dustrunner");
    SceneTransitionOverlay();
    SceneOpenOverlay();
    // The builder function itself serves as the template. GameManager::Awake instantiates it, so
    // the field has to be set before that Awake runs.
    GameObject::Create("GameManager").AddComponent<GameManager>().menuUI = BuildMenuDirector;
    GameObject::Create("AdManager").AddComponent<AdManager>();
    GameObject::Create("Analytics").AddComponent<Analytics>();
    MusicPlayer();
    ZephylGameSetup::Install();
}

} // namespace

// Makes no camera, effect voices or screen content; a tool that starts here has to bring its own
// scene.
void CreatePersistentManagers() {
    SwitchBoard();
    PersistentManagers();
}

// Statics outlive scenes, so without this a new start in the same process would begin with old
// values. Classes with an OnLaunch or Init reset themselves and the others are cleared here
// directly; a new singleton needs its line in this list.
void LoadTimeResets() {
    GameVars::Init();
    LaunchOptions::Init();
    Save::SaveSystem::Init();
    GameManager::OnLaunch();
    SceneTransition::OnLaunch();
    SceneOpen::OnLaunch();
    AudioController::OnLaunch();
    MusicManager::OnLaunch();
    EventsList::instance.reset();
    EventsTaskList::OnLaunch();
    MenuUI::OnLaunch();
    ZephylGameSetup::OnLaunch();
    ZephylDataShunt::OnLaunch();
    GiftReveal::OnLaunch();
    Map::OnLaunch();
    IslandWelcomeMessage::OnLaunch();
    CoinsMenu::starIconRect.reset();
    AdManager::instance.reset();
    Analytics::instance.reset();
    GameTests::instance.reset();
    // Switches for the coming launch must be added after this call and before the first scene is
    // built, or they are lost. GameTests::developerMode is not touched here.
    GameTests::launchSwitches.clear();
    GameSettings::instance.reset();
    Theme::instance.reset();
    Car::Init();
    TrackManager::instance.reset();
    // Cleared together with the instance, so that the flag doesn't outlast the manager it speaks
    // of.
    TrackManager::initialised = false;
    TouchManager::OnLaunch();
    TouchPlate::instance.reset();
    PlayerControl::instance.reset();
}

void RegisterGameScenes() {
    // Registration only stores the builders; their objects are created when the scene is opened.
    engine::Scenes::Register("Splash", [] {
        SwitchBoard();
        // The only scene builder here that makes the managers: opening MapScreen or Gameplay first
        // needs CreatePersistentManagers beforehand.
        PersistentManagers();
        SceneCamera({0.09f, 0.11f, 0.16f, 1});
        auto& splash = GameObject::Create("Splash");
        // At order 0 the splash lies under the opening cover, which fades away to reveal it.
        ScreenCanvas(splash, 0);
        FullScreenImage("Background", splash.transform(), {0.09f, 0.11f, 0.16f, 1}).raycastTarget = false;
        Text("Title", splash.transform(), "KORVELLA", 140, {0, 120});
        Text("Subtitle", splash.transform(), "INSANE SPEED", 56, {0, -40}).color = {1, 0.78f, 0.16f, 1};
        splash.AddComponent<SplashScene>().globalSettings = engine::AssetRef<GlobalSettings>("GlobalSettings");
    });
    engine::Scenes::Register("MapScreen", [] {
        SwitchBoard();
        BuildMapScene(SceneCamera({0.16f, 0.45f, 0.62f, 1}));
    });
    // The race is built before its view, because ShowTrack takes the track creator that Build
    // returns; Build must therefore come back with that creator set.
    engine::Scenes::Register("Gameplay", [] {
        SwitchBoard();
        SceneCamera({0.36f, 0.55f, 0.3f, 1});
        // The race, and the view of its track hooked to the race's own track creator.
        ShowTrack(*RaceScene::Build().creator, /*viewStartLine=*/false);
    });
    // Read once, at registration, so developer mode has to be on before this call for these scenes
    // to exist. SwitchBoard reads it again for each scene.
    if (GameTests::developerMode) {
        RegisterDevTrackScenes();
        RegisterCarEditorScene();
    }
}

} // namespace Korvella::Core
