#pragma once
// A small particle system: particles start at the object (within `shape.radius`), fly along
// its up direction spread by `shape.angle`, and fade between `startColor` and `endColor`.
// `onStopped` is raised (whatever the stop action) once the system has stopped emitting and its last particle died.
// Play, Stop and Clear act on the particle systems of the children too, unless told not to.
// With `useAutoRandomSeed` off the system draws its particles' spread from a generator of
// its own, seeded with `randomSeed`, and leaves the shared random sequence alone.
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None, Disable, Destroy, Callback };

class ParticleSystem final : public Renderer {
public:
    struct Burst {
        float time = 0;
        int count = 10;
    };
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor = Color::White();
        float gravityModifier = 0;   // world units per second squared, downwards (-y)
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleStopAction stopAction = ParticleStopAction::None;
    } main;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    } emission;
    struct ShapeModule {
        float radius = 0;
        float angle = 25;   // spread either side of the object's up, degrees
    } shape;
    struct LifetimeModule {
        bool enabled = false;
        Color endColor = Color::White().WithAlpha(0);   // multiplies the start colour at death
        float endSize = 1;                               // multiplies the start size at death
    } overLifetime;
    std::shared_ptr<Sprite> sprite;   // null: square particles
    bool useAutoRandomSeed = true;    // off: draws from its own generator (below)
    std::uint32_t randomSeed = 0;     // that generator's seed, read at the first draw

    Event<> onStopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }

    Bounds bounds() const override;
    void Build(Geometry& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime, size;
        Color color;
    };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Simulate(float dt);
    void Finish();
    // Every random draw of the system: the shared source, or with useAutoRandomSeed off its own generator.
    float Draw(float minInclusive, float maxInclusive);

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false, notified_ = true;
    float time_ = 0, emitDebt_ = 0;
    size_t nextBurst_ = 0;
    std::minstd_rand own_;
    bool seeded_ = false;
};

} // namespace engine
