/*
 * Keeps a list of world-space particles and moves it forward on each Update. Simulate works in a
 * fixed order: emit what is due, wrap or end the cycle, move and age the particles, drop the dead,
 * then call Finish once a stopped system is empty. Play, Stop, Clear and Emit change the same list
 * and flags from outside. Play alone resets `notified_`, so Finish acts at most once per Play.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* p : Family(withChildren)) {
        // Only a system that is not playing starts over; Play on a running one keeps its clock,
        // owed particles and place in the bursts.
        if (!p->playing_) { p->time_ = 0; p->emitDebt_ = 0; p->nextBurst_ = 0; }
        p->playing_ = p->emitting_ = true;
        p->notified_ = false;
        p->RestInUpdate(false);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (auto* p : Family(withChildren)) {
        p->emitting_ = false;
        p->playing_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
        // Particles still alive go on moving, and Simulate calls Finish after the last dies; with
        // none left it has to happen here.
        if (p->particles_.empty()) p->Finish();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    // Leaves the playing flags alone; a stopped system emptied here is finished by its next
    // Simulate.
    for (auto* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    glm::mat4 m = transform().localToWorldMatrix();
    glm::vec3 up = transform().up();
    // At `maxParticles` the rest of the request is dropped, not put off to a later frame.
    for (int i = 0; i < count && int(particles_.size()) < main.maxParticles; ++i) {
        float a = Draw(0.0f, 2 * Mathf::PI);
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area.
        float r = shape.radius * std::sqrt(Draw(0, 1));
        glm::vec3 at = glm::vec3(m * glm::vec4(std::cos(a) * r, std::sin(a) * r, 0, 1));
        float spread = Draw(-shape.angle, shape.angle) * Mathf::Deg2Rad;
        // Turns `up` by the spread within the xy plane; z is 0, so particles fly flat.
        glm::vec3 dir{up.x * std::cos(spread) - up.y * std::sin(spread), up.x * std::sin(spread) + up.y * std::cos(spread), 0};
        // The smallest lifetime of 0.001 keeps the division by it in Build finite.
        particles_.push_back({at, dir * main.startSpeed, 0, std::max(main.startLifetime, 1e-3f), main.startSize, main.startColor});
    }
    if (!particles_.empty()) RestInUpdate(false);
}

float ParticleSystem::Draw(float minInclusive, float maxInclusive) {
    if (useAutoRandomSeed) return Random::Range(minInclusive, maxInclusive);
    // Seeded once, so a `randomSeed` changed after the first draw has no effect.
    if (!seeded_) { own_.seed(randomSeed); seeded_ = true; }
    float t = float(own_() - own_.min()) / float(own_.max() - own_.min());
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (playing_ && emitting_) {
        float before = time_;
        time_ += dt;
        if (emission.enabled) {
            emitDebt_ += emission.rateOverTime * dt;
            // Only whole particles are emitted and the fraction is carried over: at rate 10 and dt
            // 0.25, 2.5 are owed, 2 come out and 0.5 waits for the next frame.
            int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
            for (; nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= time_; ++nextBurst_)
                if (emission.bursts[nextBurst_].time >= before || before == 0) Emit(emission.bursts[nextBurst_].count);
        }
        if (time_ >= main.duration) {
            if (main.loop) { time_ -= main.duration; nextBurst_ = 0; }
            else { emitting_ = false; playing_ = false; }
        }
    }
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move. Particles emitted above take part in this step too.
        p.velocity.y -= main.gravityModifier * 9.81f * dt;
        p.position += p.velocity * dt;
    }
    bool hadParticles = !particles_.empty();
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ && particles_.empty() && (hadParticles || !notified_)) Finish();
    // Stopped, empty and told: frames change nothing until Play or Emit wakes it.
    if (!playing_ && particles_.empty() && notified_) RestInUpdate(true);
}

void ParticleSystem::Finish() {
    if (notified_) return;
    // Set before the event is raised, so a handler that calls Stop does not raise it again.
    notified_ = true;
    onStopped.Invoke();
    switch (main.stopAction) {
    case ParticleStopAction::Callback: break;
    case ParticleStopAction::Disable: gameObject().SetActive(false); break;
    case ParticleStopAction::Destroy: GameObject::Destroy(&gameObject()); break;
    case ParticleStopAction::None: break;
    }
}

Bounds ParticleSystem::bounds() const {
    Bounds b{transform().position(), {0, 0, 0}};
    float pad = 0;
    // The box encloses particle centres, then grows by the largest size; quads reach only half
    // their size from the centre, so they fit.
    for (auto& p : particles_) { b.Encapsulate(p.position); pad = std::max(pad, p.size); }
    b.extents += glm::vec3(pad, pad, 0);
    return b;
}

void ParticleSystem::Build(Geometry& out) const {
    if (particles_.empty()) return;
    glm::vec2 uv0{0, 0}, uv1{1, 1};
    if (sprite) { out.texture = sprite->texture.get(); uv0 = sprite->uvMin(); uv1 = sprite->uvMax(); }
    for (auto& p : particles_) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color c = p.color;
        float size = p.size;
        if (overLifetime.enabled) {
            const Color& e = overLifetime.endColor;
            // Each channel goes from the start colour to the start colour times `endColor`: start
            // alpha 0.8 with end alpha 0 is 0.4 at half the lifetime.
            c = {c.r * Mathf::Lerp(1, e.r, t), c.g * Mathf::Lerp(1, e.g, t), c.b * Mathf::Lerp(1, e.b, t), c.a * Mathf::Lerp(1, e.a, t)};
            size *= Mathf::Lerp(1, overLifetime.endSize, t);
        }
        float h = size * 0.5f;
        glm::vec3 q = p.position;
        out.AddQuad({q + glm::vec3(-h, -h, 0), c, uv0}, {q + glm::vec3(h, -h, 0), c, {uv1.x, uv0.y}}, {q + glm::vec3(h, h, 0), c, uv1},
                    {q + glm::vec3(-h, h, 0), c, {uv0.x, uv1.y}});
    }
}

} // namespace engine
