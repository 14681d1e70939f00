/*
 * Builds a car's particle systems in code and switches them as the car's state changes. Create
 * makes the systems and files them into lists, and Init ties them to a car and sets the starting
 * state. Step then compares power, surface, road section and drift with the values kept from the
 * last frame and acts on a difference. The same system can sit in one list for switching and in
 * another for colouring. For cars other than the player's, the surface, exhaust, tarmac and drift
 * systems stay off.
 */
#include "game/race/CarParticles.h"

#include "engine/core/Time.h"
#include "game/core/GameVars.h"
#include "game/race/Car.h"
#include "game/race/SurfaceDetector.h"
#include "game/race/TrackManager.h"
#include "game/track/TrackThemeData.h"

namespace Korvella::Core {
namespace {

using engine::Color;
using engine::ParticleSystem;

// The settings that differ from one system to the next; the defaults describe a looping stream,
// and Burst below turns them into a one-shot.
struct Look {
    float rate = 20;       // per second; 0 with a burst
    int burst = 0;
    bool loop = true;
    float lifetime = 0.6f, speed = 1.5f, size = 0.25f, angle = 25, radius = 0.15f;
    Color colour = Color::White();
};

// One system behind or around the car, pointing along its local `angle` (0 = backwards).
ParticleSystem& System(const char* name, engine::Transform& parent, glm::vec2 at, float facing, const Look& look) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.transform().localPosition = {at.x, at.y, 0};
    // Turned by 180 so that facing 0 points to the rear; the damage smoke's facing of 180 makes
    // 360, which is straight ahead.
    object.transform().SetLocalAngle(180 + facing);
    auto& system = object.AddComponent<ParticleSystem>();
    system.sortingOrder = -1;   // under the car's shadow
    system.main.loop = look.loop;
    system.main.duration = look.loop ? 5.0f : 1.0f;
    system.main.startLifetime = look.lifetime;
    system.main.startSpeed = look.speed;
    system.main.startSize = look.size;
    system.main.startColor = look.colour;
    system.main.playOnAwake = false;   // what runs is the car's to say
    system.emission.rateOverTime = look.rate;
    if (look.burst > 0) system.emission.bursts = {{0, look.burst}};
    system.shape.angle = look.angle;
    system.shape.radius = look.radius;
    system.overLifetime.enabled = true;
    system.overLifetime.endSize = 2;
    return system;
}

// Rate 0 leaves the count as the only emission. The angle is 180 unless given, and only the nitro
// burst narrows it, to 60.
Look Burst(int count, Color colour, float speed = 3, float angle = 180) {
    Look l;
    l.rate = 0, l.burst = count, l.loop = false, l.colour = colour, l.speed = speed, l.angle = angle, l.lifetime = 0.5f;
    return l;
}

} // namespace

CarParticles& CarParticles::Create(engine::GameObject& root) {
    auto& fx = root.AddComponent<CarParticles>();
    auto& t = root.transform();
    const glm::vec2 rear{0, -0.9f};
    // Several looks start as a copy of dust or smoke, so an edit to either reaches the ones copied
    // from it.
    Look dust;
    dust.colour = {0.75f, 0.6f, 0.4f, 0.6f};
    auto& dirt = System("Dirt", t, rear, 0, dust);
    Look roost = dust;
    roost.rate = 35, roost.speed = 2.5f, roost.size = 0.35f;
    auto& spray = System("Dirt Spray", t, rear, 0, roost);
    Look stones = dust;
    stones.rate = 8, stones.size = 0.12f, stones.speed = 3, stones.lifetime = 0.4f;
    auto& rocks = System("Rocks", t, rear, 0, stones);
    Look smoke;
    smoke.rate = 12, smoke.size = 0.15f, smoke.speed = 1, smoke.colour = {0.3f, 0.3f, 0.3f, 0.5f}, smoke.angle = 10;
    auto& exhaust = System("Exhaust", t, {0.2f, -1.0f}, 0, smoke);
    Look tarmac = dust;
    tarmac.rate = 15, tarmac.colour = {0.8f, 0.8f, 0.8f, 0.4f};
    auto& tarmacDust = System("Tarmac Dust", t, rear, 0, tarmac);
    Look small = dust;
    small.rate = 6, small.size = 0.15f;
    auto& smallDust = System("Small Dust", t, rear, 0, small);
    smallDust.Play(false);   // a trail of fine dust from the start; computer cars stop it
    fx.dirtParticles = {&dirt};
    fx.dirtTrailColor = {&dirt};
    // The spray and the rocks switch together but take different theme colours, so they share this
    // list and each has a colour list of its own.
    fx.dirtAndPowerOnParticles = {&spray, &rocks};
    fx.dustTrailColor = {&spray};
    fx.rocks1 = {&rocks};
    fx.powerOnParticles = {&exhaust};
    fx.dustTarmac = {&tarmacDust};
    fx.dustTarmacColor = {&tarmacDust};
    fx.dustTrailSmallColor = {&smallDust};

    Look drift = smoke;
    drift.rate = 30, drift.size = 0.4f, drift.colour = {0.9f, 0.9f, 0.9f, 0.5f};
    auto& drifting = System("Drift Smoke", t, rear, 0, drift);
    fx.driftingParticles = &drifting;
    fx.driftingParticlesTransform = &drifting.transform();
    Look flame = smoke;
    flame.rate = 40, flame.colour = {0.3f, 0.9f, 1, 0.8f}, flame.speed = 3, flame.lifetime = 0.3f;
    fx.nitroParticles = &System("Nitro", t, {0, -1.0f}, 0, flame);
    flame.colour = {1, 0.7f, 0.2f, 0.8f};
    fx.boostParticles = &System("Boost", t, {0, -1.0f}, 0, flame);
    Look black = smoke;
    black.colour = {0.1f, 0.1f, 0.1f, 0.6f}, black.size = 0.3f;
    fx.damageParticles = &System("Damage Smoke", t, {0, 0.6f}, 180, black);
    Look oil = dust;
    oil.colour = {0.05f, 0.05f, 0.1f, 0.8f}, oil.rate = 10;
    fx.oilParticles = &System("Oil", t, rear, 0, oil);
    fx.impactSparks = &System("Impact Sparks", t, {0, 0}, 0, Burst(12, {1, 0.85f, 0.3f, 1}, 4));
    fx.impactDust = &System("Impact Dust", t, {0, 0}, 0, Burst(10, dust.colour, 2));
    fx.trickParticles = &System("Trick", t, {0, 0}, 0, Burst(16, {1, 1, 0.5f, 1}, 3));
    fx.debrisParticles = &System("Debris", t, {0, 0}, 0, Burst(14, {0.4f, 0.4f, 0.45f, 1}, 4));
    fx.nitroExplosionParticles = &System("Nitro Burst", t, {0, -0.8f}, 0, Burst(20, {0.3f, 0.9f, 1, 1}, 4, 60));
    fx.explosionParticles = {&System("Fire", t, {0, 0}, 0, Burst(30, {1, 0.5f, 0.1f, 1}, 5)),
                             &System("Smoke", t, {0, 0}, 0, Burst(20, {0.2f, 0.2f, 0.2f, 0.8f}, 2))};
    return fx;
}

void CarParticles::Play(const engine::Ref<ParticleSystem>& system) {
    if (auto* s = system.lock()) s->Play(false);
}

// Stopped first so that a call during an earlier burst starts it again.
void CarParticles::Restart(const engine::Ref<ParticleSystem>& system) {
    if (auto* s = system.lock()) {
        s->Stop(false);
        s->Play(false);
    }
}

void CarParticles::Toggle(const engine::Ref<ParticleSystem>& system, bool on) {
    auto* s = system.lock();
    if (!s) return;
    if (on) s->Play(false);
    else s->Stop(false);
}

void CarParticles::Toggle(const Systems& systems, bool on) {
    for (auto& s : systems) Toggle(s, on);
}

void CarParticles::Colour(const Systems& systems, Color colour) {
    for (auto& s : systems)
        if (auto* system = s.lock()) system->main.startColor = colour;
}

void CarParticles::PlayExplosion() {
    for (auto& s : explosionParticles) Play(s);
}

void CarParticles::Init(Car& owner) {
    car = &owner;
    _transform = &owner.transform();
    isPlayer = owner.isPlayer;
    inited_ = true;
    // isPlayer must be set by now. With surface still RoadEnd and power off, the player's car
    // starts with the dirt on and the spray, rocks and exhaust off.
    ChangeParticles();
    Toggle(dustTarmac, false);
    if (!isPlayer) Toggle(dustTrailSmallColor, false);
}

// Works from the stored isPlayer, surface and powerOn, so callers update those first. On tarmac
// with power on, the player's car shows only the exhaust out of these three groups.
void CarParticles::ChangeParticles() {
    bool offTarmac = surface != Surface::Tarmac;
    Toggle(dirtParticles, isPlayer && offTarmac);
    Toggle(dirtAndPowerOnParticles, isPlayer && offTarmac && powerOn);
    Toggle(powerOnParticles, isPlayer && powerOn);
}

void CarParticles::Update() { Step(engine::Time::deltaTime); }

void CarParticles::Step(float dt) {
    if (!inited_ || !GameVars::sceneInitialised || !TrackManager::initialised || !TrackManager::instance) return;
    auto* owner = car.lock();
    auto* at = _transform.lock();
    if (!owner || !at) return;

    // 1. The road section's theme colours the dust and dirt.
    int section = currentSection;
    // The call can change section through its reference; the local copy lets the new value be
    // compared with the old.
    TrackManager::GetSurface(at->position2D(), theme, section);
    if (section != currentSection) {
        currentSection = section;
        // Without a theme the systems keep the colours they have.
        if (theme) {
            Colour(dirtTrailColor, theme->roadColor);
            Colour(dustTrailSmallColor, theme->roadColor);
            Colour(dustTrailColor, theme->moundLayer1);
            Colour(rocks1, theme->rocks1);
            Colour(dustTarmacColor, theme->dustTrailRoadSmallColor);
        }
    }

    // 2. Power and the surface under the car.
    bool powered = owner->onScreen && owner->powerOn;
    auto* detector = owner->surfaceDetector.lock();
    // With no detector the last known surface stands, so only a change of power can switch the
    // systems.
    Surface now = detector ? detector->mySurface : surface;
    if (powered != powerOn || now != surface) {
        powerOn = powered;
        surface = now;
        ChangeParticles();
    }

    // 3. Tarmac dust for the first seconds on tarmac.
    bool dust = false;
    // This reads the surface stored in step 2, so the order of the two steps matters.
    if (surface != Surface::Tarmac) {
        tarmacElapsedTime = 0;
    } else {
        tarmacElapsedTime += dt;
        // Leaving tarmac resets the timer, which gives 5 seconds of dust on the next return; it
        // starts at 1, so a car that begins on tarmac gets about 4. A skid brings the dust back
        // after that.
        dust = (tarmacElapsedTime < 5 || owner->isSkidding) && owner->onScreen;
    }
    if (dust != showTarmacDust) {
        showTarmacDust = dust;
        // The flag is kept for any car, while the system runs only for the player's.
        Toggle(dustTarmac, dust && isPlayer);
    }

    // 4. Drift smoke.
    if (auto* t = driftingParticlesTransform.lock()) t->SetRotation(glm::quat(glm::radians(driftingRotation)));
    bool drift = (owner->isDrifting || owner->atBonusSpeed) && owner->onScreen;
    // isDrifting starts out true, so a first frame without drift sends a stop and brings the flag
    // into line.
    if (drift != isDrifting) {
        isDrifting = drift;
        Toggle(driftingParticles, drift && isPlayer);
    }
}

} // namespace Korvella::Core
