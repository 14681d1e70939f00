#include "game/race/RaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameVars.h"
#include "game/core/pools/PooledParticleManager.h"
#include "game/race/Car.h"
#include "game/race/CarBody.h"
#include "game/race/CarDamageIndicator.h"
#include "game/race/CarParticles.h"
#include "game/race/TyreSkid.h"
#include "game/race/audio/CarAudio.h"
#include "game/race/audio/CarAudioClips.h"
#include "game/race/audio/CarCollisionAudio.h"
#include "game/race/codriver/Emojis.h"
#include "game/race/CarController.h"
#include "game/race/FakeYDetector.h"
#include "game/race/RoadCollider.h"
#include "game/race/SurfaceDetector.h"
#include "game/race/TrackManager.h"
#include "game/race/input/TouchManager.h"
#include "game/core/util/UIText.h"
#include "game/race/hud/ExtraSpeedEffectManager.h"
#include "game/race/hud/GameplayUI.h"
#include "game/race/hud/MiniMap.h"
#include "game/race/input/TouchPlate.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/ambient/BirdManager.h"
#include "game/track/ambient/Crown.h"
#include "game/track/zombies/ZombieManager.h"

namespace Korvella::Core {
namespace {

using engine::GameObject;

// A one-off splash of water drops that removes itself once the drops are gone.
void WaterSplash(GameObject& root) {
    auto& splash = root.AddComponent<engine::ParticleSystem>();
    splash.main.loop = false;
    splash.main.duration = 0.6f;
    splash.main.startLifetime = 0.5f;
    splash.main.startSpeed = 2;
    splash.main.startSize = 0.2f;
    splash.main.startColor = {0.55f, 0.75f, 1, 0.8f};
    splash.main.stopAction = engine::ParticleStopAction::Destroy;
    splash.emission.rateOverTime = 0;
    splash.emission.bursts = {{0, 16}};
    splash.shape.angle = 180;
    splash.shape.radius = 0.3f;
    splash.overLifetime.enabled = true;
}

// The car's parts: body, collider, fake height, the surface sampler and a wheel.
void FillCar(GameObject& root, bool isPlayer) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetMass(1);
    body.SetAngularDrag(0);
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    CarBodyData shape;   // the collider of a standard body; the model's own comes with its body
    collider.SetSize(shape.colliderSize);
    collider.SetOffset(shape.colliderOffset);
    auto& fakeY = root.AddComponent<FakeYDetector>();
    auto& detector = GameObject::Create("Surface Detector", &root.transform()).AddComponent<SurfaceDetector>();
    auto& wheel = GameObject::Create("Wheel", &root.transform());
    wheel.transform().localPosition = {shape.axleWidth, shape.frontAxlePos, 0};
    wheel.AddComponent<RoadCollider>();
    // The white flash over the car that blinks when the oil comes off.
    auto& recover = GameObject::Create("Recover Sprite", &root.transform());
    auto& flash = recover.AddComponent<engine::SpriteRenderer>();
    flash.sprite = engine::Sprite::Find("Cars/shadow");
    flash.color = engine::Color::White().WithAlpha(0.7f);
    flash.sortingOrder = 5;
    recover.SetActive(false);
    auto& car = root.AddComponent<Car>();
    car.recoverSprite = &recover;
    car.waterParticles = WaterSplash;
    car.isPlayer = isPlayer;
    car.isAi = !isPlayer;
    car.autoDrive = !isPlayer;   // the computer cars' template drives itself
    car.rb = &body;
    car.bodyCollider = &collider;
    car.fakeYDetector = &fakeY;
    car.surfaceDetector = &detector;
    auto& look = CarBody::Create(root, &collider);   // the drawn car; each model resizes the collider
    CarDamageIndicator::Create(root, look);
    CarParticles::Create(root);
    for (auto* rear : {look.rearLeftWheel.get(), look.rearRightWheel.get()})
        car.tyreSkids.push_back(&TyreSkid::Create(*rear));
    // Sounds: only the player's car keeps them (the computer cars' stay silent).
    auto clips = engine::Assets::Load<CarAudioClips>("audio/CarAudio");
    auto& audio = root.AddComponent<CarAudio>();
    audio.car = &car;
    audio.fakeYDetector = &fakeY;
    audio.dirtSurface = clips->dirtSurface;
    audio.tarmacSurface = clips->tarmacSurface;
    audio.skidClips = clips->skidClips;
    audio.gearClips = clips->gearClips;
    audio.clunkClips = clips->clunkClips;
    audio.waterClips = clips->waterClips;
    car.carAudio = &audio;
    car.emojis = &Emojis::Create(root);
    auto& knocks = root.AddComponent<CarCollisionAudio>();
    knocks.car = &car;
    knocks.collisionSounds = clips->collisionSounds;
    if (isPlayer) {
        auto& controller = root.AddComponent<CarController>();
        controller.carDrivingSettings = engine::Assets::Load<CarDrivingSettings>("CarDrivingSettings");
        car.carController = &controller;
    } else {
        root.SetActive(false);
    }
}

// The race screen: a canvas whose whole area is the thumb's touch plate.
GameObject& RaceScreen() {
    auto& root = GameObject::Create("Race Screen");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 10;
    canvas.referenceResolution = {1080, 1920};
    auto& plate = GameObject::Create("Touch Plate", &root.transform());
    auto& rect = plate.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {0, 0};
    auto& image = plate.AddComponent<engine::Image>();
    image.color = engine::Color::Clear();
    plate.AddComponent<TouchPlate>();
    // Off in the demo race behind the menus; the intro title shows for an event chosen by index.
    auto& ui = root.AddComponent<GameplayUI>();
    ui.canvases = {&canvas};
    for (auto* slot : {&ui.introTitle, &ui.introSubTitle}) {
        bool title = slot == &ui.introTitle;
        auto& label = CentredLabel(title ? "Event Title" : "Event Sub Title", root.transform(), "", title ? 110 : 56,
                                   {0, title ? 420.0f : 320.0f}, 1000);
        label.SetEnabled(false);
        *slot = &label;
    }
    return root;
}

// The mini-map's line and the small camera in the right-hand corner that alone draws it.
MiniMap& MiniMapView() {
    auto& root = GameObject::Create("Mini Map");
    root.layer = MiniMap::kLayer;
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.startColor = line.endColor = {1, 1, 1, 0.9f};
    auto& map = root.AddComponent<MiniMap>();
    map.lineRenderer = &line;
    map.lineWidth = 6;
    auto& cameraObject = GameObject::Create("Mini Map Camera", &root.transform());
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.rect = {0.79f, 0.56f, 0.13f, 0.24f};
    camera.depth = 1;
    camera.cullingMask = 1u << MiniMap::kLayer;
    camera.backgroundColor = {0.08f, 0.1f, 0.16f, 1};
    map.mapCamera = &camera;
    return map;
}

} // namespace

Car* RaceScene::MakeCar(engine::Transform* parent, bool isPlayer) {
    auto& root = GameObject::Instantiate([isPlayer](GameObject& r) { FillCar(r, isPlayer); }, parent,
                                         isPlayer ? "Player" : "Car");
    return root.GetComponent<Car>();
}

RaceScene::Parts RaceScene::Build() {
    Parts parts;
    // The creator first: its creation chooses the event and seeds RNG before any car draws.
    auto& creator = GameObject::Create("Track Creator").AddComponent<CurveTrackCreator>();
    if (runnerEvent) creator.ChooseEvent(*runnerEvent);
    parts.creator = &creator;

    auto& managerObject = GameObject::Create("Track Manager");
    auto& manager = managerObject.AddComponent<TrackManager>();
    manager.camera = engine::Camera::main();
    manager.startingLineFollower = &GameObject::Create("Starting Line Follower", &managerObject.transform()).transform();
    parts.trackManager = &manager;
    managerObject.AddComponent<ExtraSpeedEffectManager>().trackManager = &manager;
    creator.trackManager = &manager;

    GameObject::Create("Touch Manager").AddComponent<TouchManager>().cam = engine::Camera::main();
    parts.raceScreen = &RaceScreen();
    creator.miniMap = &MiniMapView();

    auto& field = GameObject::Create("Cars");
    parts.player = MakeCar(&field.transform(), true);
    creator.player = parts.player;
    creator.aiCars = {MakeCar(&field.transform(), false)};
    creator.carTemplate = [](engine::Transform* parent) { return MakeCar(parent, false); };

    // The life around the race: the flock ahead, the leader's crown and zombie mode's manager.
    GameObject::Create("Birds").AddComponent<BirdManager>();
    GameObject::Instantiate(&Crown::Build, nullptr, "Crown");
    auto& zombies = GameObject::Create("Zombie Manager").AddComponent<ZombieManager>();
    zombies.trackCreator = &creator;
    creator.zombieManager = &zombies;

    // The pooled particle effects (coin sparkles, zombie splats, explosions), all made now.
    auto& particles = GameObject::Create("Pooled Particles");
    particles.SetActive(false);
    particles.AddComponent<PooledParticleManager>().config = PooledParticleManager::LoadConfig("Pools/Particles");
    particles.SetActive(true);
    return parts;
}

} // namespace Korvella::Core
