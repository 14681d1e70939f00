#pragma once
// A car's particle effects: dirt and dust by surface and the road's theme, exhaust while
// powered, the first seconds of tarmac dust, drift smoke, and the one-shot effects the car
// calls (nitro, tricks, impacts, take-downs, low health, oil, explosions). Systems are
// switched only when what decides them changes, never every frame.
#include "game/track/Surface.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class Car;
struct TrackThemeData;

class CarParticles final : public engine::Behaviour {
public:
    using Systems = std::vector<engine::Ref<engine::ParticleSystem>>;
    engine::Ref<Car> car;
    engine::Ref<engine::Transform> _transform;
    Systems dirtParticles, dirtAndPowerOnParticles, powerOnParticles, dustTarmac, dirtTrailColor, dustTrailColor,
        dustTrailSmallColor, rocks1, dustTarmacColor, explosionParticles;
    engine::Ref<engine::ParticleSystem> damageParticles, driftingParticles, impactSparks, impactDust, oilParticles,
        boostParticles, nitroParticles, trickParticles, debrisParticles, nitroExplosionParticles;
    engine::Ref<engine::Transform> driftingParticlesTransform;

    // State.
    std::shared_ptr<const TrackThemeData> theme;
    Surface surface = Surface::RoadEnd;
    bool powerOn = false;
    int currentSection = -1;
    float tarmacElapsedTime = 1;
    bool showTarmacDust = false;
    glm::vec3 driftingRotation{0};
    bool isDrifting = true;   // the drift smoke's last state
    bool isPlayer = false;

    // Builds the car's systems under `root` (the car's object) and returns them.
    static CarParticles& Create(engine::GameObject& root);

    void Init(Car& owner);
    void NitroExplosion() { Restart(nitroExplosionParticles); }
    void DoTrick() { Restart(trickParticles); }
    void ImpactSparks() { Play(impactSparks); }
    void ImpactDust() { Play(impactDust); }
    void PlayBoostParticles(bool on) { Toggle(boostParticles, on); }
    void PlayNitroParticles(bool on) { Toggle(nitroParticles, on); }
    void TakeDown() { Play(debrisParticles); }
    void PlayLowHealth(bool on) { Toggle(damageParticles, on); }
    void DoOilParticles(bool on) {
        if (isPlayer) Toggle(oilParticles, on);
    }
    void PlayExplosion();
    // Plays or stops the surface's systems.
    void ChangeParticles();
    // One frame of `dt` seconds.
    void Step(float dt);

    void Update() override;

private:
    static void Play(const engine::Ref<engine::ParticleSystem>& system);
    static void Restart(const engine::Ref<engine::ParticleSystem>& system);
    static void Toggle(const engine::Ref<engine::ParticleSystem>& system, bool on);
    static void Toggle(const Systems& systems, bool on);
    static void Colour(const Systems& systems, engine::Color colour);
    bool inited_ = false;
};

} // namespace Korvella::Core
