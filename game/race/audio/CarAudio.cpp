/*
 * Drives the sound of the player's car from its speed and flags. Init builds the audio sources,
 * and until it has succeeded the other methods do nothing, which is also how a computer car stays
 * silent. On each physics step, Step measures speed, fades the voices, picks the next engine state
 * and hands a change to SetState, which restarts that state's voice. Step and SetState share
 * accelerateElapsedTime and accelerateClipLength: together they tell how far the engine has revved
 * up and when top gear begins. Update only manages the developer readout.
 */
#include "game/race/audio/CarAudio.h"

#include "engine/app/DebugGui.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "game/core/util/Ulvo.h"
#include "game/race/Car.h"
#include "game/race/CarDrivingSettings.h"
#include "game/race/FakeYDetector.h"
#include "game/race/SurfaceDetector.h"
#include "game/race/audio/CarSounds.h"

#include <cmath>
#include <cstdio>

namespace Korvella::Core {
namespace {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

constexpr float kPlayerMaxDistance = 40, kComputerMaxDistance = 15;

// A step of an eased fade; within a ten-thousandth of its target it lands there, so a faded-out
// voice falls truly silent (and the mixer passes it by) instead of creeping towards zero.
float MoveTowards(float from, float to, float t) {
    // Expects t between 0 and 1; each call covers that share of the remaining gap, so the change
    // is quick at first and then slows.
    float next = from + (to - from) * t;
    return std::fabs(to - next) < 1e-4f ? to : next;
}

// The engine clip list each state's voice plays.
CarSound SoundOf(CarAudioSourceID id) {
    switch (id) {
        case CarAudioSourceID::Idle: return CarSound::Idle;
        case CarAudioSourceID::Accelerating: return CarSound::Accelerating;
        case CarAudioSourceID::TopGear: return CarSound::TopGear;
        case CarAudioSourceID::Decelerating: return CarSound::Decelerating;
        case CarAudioSourceID::Jumping: return CarSound::Jumping;
        case CarAudioSourceID::Stopping: return CarSound::Stopping;
    }
    throw ArgumentOutOfRangeError("id");
}

void PlayRandom(engine::AudioSource* source, const std::vector<engine::AudioClipRef>& clips) {
    // With no clips the source is left as it is, so an earlier clip is not replayed.
    if (!source || clips.empty()) return;
    source->clip = Ulvo::GetRandomItemUnseeded(clips);
    source->Play();
}

} // namespace

// Also false once the car is gone, so the sound methods that ask it then do nothing.
bool CarAudio::IsPlayer() const {
    auto* owner = car.lock();
    return owner && owner->isPlayer;
}

// The mixer group and the range are read once, here, so `car` and `mixer` must be set before the
// first source is made.
engine::AudioSource& CarAudio::NewSource() {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.maxDistance = IsPlayer() ? kPlayerMaxDistance : kComputerMaxDistance;
    source.dopplerLevel = 1.3f;
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    source.outputAudioMixerGroup = mixer;
    return source;
}

engine::AudioSource* CarAudio::SourceOf(CarAudioSourceID id) {
    for (auto& s : audioSources)
        if (s.id == id) return s.source;
    return nullptr;
}

void CarAudio::Init() {
    // Guards against a second set of sources and a second water subscription.
    if (initialised || !IsPlayer()) return;
    Car& owner = *car.lock();
    if (!owner.carBodyData || owner.carBodyData->carSounds.empty()) {
        engine::Log::Warning("The player's car model has no engine sounds; the car is silent");
        return;
    }
    // Must come before the first NewSource call, which copies the group into the source.
    if (!mixer) mixer = engine::AudioSystem::Instance().mixer().FindGroup("Engine");
    if (!fakeYDetector) fakeYDetector = owner.fakeYDetector;
    if (auto* detector = fakeYDetector.lock())
        waterToken_ = detector->OnEnterWater.Add([this](bool entered) {
            if (entered) PlayWater();
        });
    topGearCount = 0;
    sounds = owner.carBodyData->carSounds->data.DeepCopy();
    sounds.ShuffleLists();

    // GetClip throws on an empty list, so each of these six kinds needs a clip; only the revving
    // list may be empty.
    for (CarAudioSourceID id : {CarAudioSourceID::Idle, CarAudioSourceID::Accelerating, CarAudioSourceID::TopGear,
                                CarAudioSourceID::Decelerating, CarAudioSourceID::Jumping, CarAudioSourceID::Stopping})
        audioSources.emplace_back(id, NewSource(), sounds.GetClip(SoundOf(id)), true);
    // These lookups cannot return null, since the loop above has just added all six ids.
    acceleratingSource = SourceOf(CarAudioSourceID::Accelerating);
    topGearSource = SourceOf(CarAudioSourceID::TopGear);
    deceleratingSource = SourceOf(CarAudioSourceID::Decelerating);
    accelerateClipLength = acceleratingSource->clip ? acceleratingSource->clip->length() : 0.0f;
    for (auto& s : audioSources) {
        // Silenced before playing, so nothing is heard until Step raises the current state's
        // voice.
        s.source->volume = 0;
        s.source->Play();
    }

    auto loop = [this](const engine::AudioClipRef& clip) {
        auto& source = NewSource();
        source.clip = clip;
        source.loop = true;
        source.volume = 0;
        source.Play();
        return &source;
    };
    surfaceTarmacSource = loop(tarmacSurface);
    surfaceDirtSource = loop(dirtSurface);
    // Gets no clip yet: SetSkidding picks one for each skid, and Step sets the volume.
    skidSource = &NewSource();
    skidSource->loop = true;
    auto oneShot = [this](float volume) {
        auto& source = NewSource();
        source.volume = volume;
        return &source;
    };
    // The volumes of the one-shots are copied now; later changes to these fields do not reach the
    // sources.
    gearSource = oneShot(gearVolume);
    clunkSource = oneShot(clunkVolume);
    waterSource = oneShot(waterVolume);
    revvingSource = oneShot(1);
    // Set last because the other methods use the source pointers without checking them.
    initialised = true;
}

void CarAudio::PlayRevvingClip() {
    if (!initialised || !IsPlayer() || sounds.revving->empty()) return;
    revvingSource->clip = Ulvo::GetRandomItem(*sounds.revving);
    revvingSource->Play();
}

// Restarts the voice even if the state is unchanged, so Step calls it only on a change. Volumes
// are left alone; the fade in Step brings the new voice up.
void CarAudio::SetState(CarAudioSourceID id) {
    if (!initialised || !IsPlayer()) return;
    state = id;
    engine::AudioSource* source = SourceOf(id);
    if (!source) return;
    source->Stop();   // from time 0 unless a start is set below
    switch (id) {
        case CarAudioSourceID::Decelerating:
            // The loop is entered at a random point, so repeated slowdowns do not all begin alike.
            if (source->clip) source->SetTime(engine::Random::Range(0.0f, source->clip->length()));
            break;
        case CarAudioSourceID::Accelerating:
            // Takes the next clip in rotation, whose length becomes Step's new threshold for top
            // gear. The start follows the revving so far but stays half a second short of the end:
            // with 5.8 s elapsed, a 6 s clip starts at 5.5 s and a 4 s clip at 3.5 s. A clip under
            // half a second starts at 0.
            source->clip = sounds.GetClip(CarSound::Accelerating);
            accelerateClipLength = source->clip ? source->clip->length() : 0.0f;
            source->SetTime(Clamp(accelerateElapsedTime, 0.0f, std::max(0.0f, accelerateClipLength - 0.5f)));
            break;
        case CarAudioSourceID::TopGear: ++topGearCount; break;
        case CarAudioSourceID::Idle:
        case CarAudioSourceID::Jumping:
        case CarAudioSourceID::Stopping: break;
    }
    source->Play();
    if (id == CarAudioSourceID::Accelerating || id == CarAudioSourceID::TopGear) PlayGear();
}

void CarAudio::PlayGear() {
    if (initialised && IsPlayer()) PlayRandom(gearSource, gearClips);
}

void CarAudio::PlayClunk() {
    if (initialised && IsPlayer()) PlayRandom(clunkSource, clunkClips);
}

void CarAudio::PlayWater() {
    // A splash still sounding is left to finish, unlike gear changes and clunks, which restart
    // their source.
    if (initialised && IsPlayer() && !waterSource->isPlaying()) PlayRandom(waterSource, waterClips);
}

void CarAudio::SetSkidding(bool skidding) {
    if (!initialised || !IsPlayer()) return;
    if (skidding) PlayRandom(skidSource, skidClips);
    else skidSource->Stop();
}

void CarAudio::FixedUpdate() { Step(engine::Time::fixedDeltaTime); }

void CarAudio::Step(float dt) {
    if (!initialised) return;
    auto* owner = car.lock();
    if (!owner) return;
    const float maxSpeed = owner->carDrivingSettings ? owner->carDrivingSettings->maxSpeed : 12.0f;

    // 1. Speed and its change over the last five steps.
    speed = glm::length(owner->rb ? owner->rb->velocity() : owner->velocity);
    // Holds at most five speeds, so the change spans four intervals: 8, 7.9, 7.8, 7.6, 7.5 gives
    // -0.5. Until there are three samples speedChange keeps its old value.
    speedList.push_back(speed);
    if (speedList.size() > 5) speedList.erase(speedList.begin());
    if (speedList.size() > 2) speedChange = speedList.back() - speedList.front();

    // 2. Cross-fade: the state's voice rises to full, the others fall silent.
    const float fade = Clamp01(dt * lerpSpeed);
    for (auto& s : audioSources)
        s.source->volume = MoveTowards(s.source->volume, s.id == state ? engineMaxVolume : 0.0f, fade);

    // 3. The next state.
    CarAudioSourceID next;
    // Power alone is not enough: if speed has dropped by 0.4 or more over the window, as in a
    // crash, the engine winds down although the power is on.
    if (owner->powerOn && speedChange > -0.4f) {
        // Goes on growing in top gear; the clamp below brings it back to the clip length on the
        // first step of winding down below top speed.
        accelerateElapsedTime += dt;
        next = accelerateElapsedTime >= accelerateClipLength ? CarAudioSourceID::TopGear : CarAudioSourceID::Accelerating;
    } else {
        // Without power, speed decides: 8 gives Decelerating, 3 gives Stopping and 0.5 or less
        // gives Idle.
        if (owner->powerOn) next = CarAudioSourceID::Decelerating;
        else if (speed > 0.5f && speed < 5) next = CarAudioSourceID::Stopping;
        else if (speed <= 0.5f) next = CarAudioSourceID::Idle;
        else next = CarAudioSourceID::Decelerating;
        // Winding down: a new acceleration resumes the clip where the engine has fallen to.
        if (speed < maxSpeed) accelerateElapsedTime = Clamp(accelerateElapsedTime - 2 * dt, 0.0f, accelerateClipLength);
    }
    if (accelerateElapsedTime < 0) accelerateElapsedTime = 0;
    // Comes after the elapsed time is updated, because SetState takes the clip's start from it.
    if (next != state) SetState(next);

    // 4. Pitch of the driving voices.
    float p = owner->isSkidding ? 0.8f : (owner->nitroOn || owner->boostOn) ? 1.4f : owner->inAir ? 1.2f : 1.0f;
    const float bend = Clamp01(dt * 8);
    for (auto* source : {deceleratingSource, acceleratingSource, topGearSource})
        source->pitch = MoveTowards(source->pitch, p, bend);

    // 5. Surface loops follow speed on the ground.
    auto* detector = owner->surfaceDetector.lock();
    // The detector's surface takes precedence over the car's own. Any surface other than tarmac
    // counts as dirt.
    const bool tarmac = (detector ? detector->mySurface : owner->mySurface) == Surface::Tarmac;
    const float fraction = maxSpeed > 0 ? speed / maxSpeed : 0.0f;
    // Full loudness comes at a quarter of top speed: with maxSpeed 12, a speed of 1.5 gives half
    // volume and 3 or more gives all of it.
    const float v = (tarmac ? surfaceTarmacMaxVolume : surfaceDirtMaxVolume) * Clamp01(4 * fraction);
    skidSource->volume = tarmac ? skidTarmacVolume : skidDirtVolume;
    const float surfaceFade = Clamp01(dt * 40);
    const bool onGround = !owner->inAir;
    // In the air both targets are 0; on the ground only the loop of the current surface has a
    // target above 0.
    surfaceDirtSource->volume = MoveTowards(surfaceDirtSource->volume, onGround && !tarmac ? v : 0.0f, surfaceFade);
    surfaceTarmacSource->volume = MoveTowards(surfaceTarmacSource->volume, onGround && tarmac ? v : 0.0f, surfaceFade);
    surfaceDirtSource->pitch = surfaceTarmacSource->pitch = 1 + 0.2f * fraction;

    // 6. Skids.
    if (owner->isSkidding != isSkidding) {
        isSkidding = owner->isSkidding;
        SetSkidding(isSkidding);
    }

    // 7. A landing after more than 0.3 s in the air clunks.
    if (owner->inAir != inAir) {
        inAir = owner->inAir;
        // Relies on inAirTime still holding the length of the flight on the step where inAir turns
        // false.
        if (!inAir && owner->inAirTime > 0.3f) PlayClunk();
    }
}

void CarAudio::Update() {
    if (!showGUI || !initialised) {
        // Letting go of the subscription takes the panel down.
        guiPanel_ = {};
        return;
    }
    // One panel is enough, as its callback reads the current values each time it draws.
    if (guiPanel_ || !engine::DebugGui::current()) return;
    guiPanel_ = engine::DebugGui::AddPanel([this] {
        auto* owner = car.lock();
        char text[512];
        std::snprintf(text, sizeof text,
                      "topGearCount:             %d\nstate:                    %d\nspeedChange:              %g\n"
                      "speed:                    %g\naccelerateClipLength:     %g\naccelerateElapsedTime:    %g\n"
                      "car.inAirTime:            %g\n",
                      topGearCount, int(state), speedChange, speed, accelerateClipLength, accelerateElapsedTime,
                      owner ? owner->inAirTime : 0.0f);
        engine::DebugGui::Box({0, 0}, {520, 320}, engine::Color{0, 0, 0, 0.3f});
        engine::DebugGui::Label(text, {10, 10}, {500, 300}, 40, engine::Color::White());
        // The second copy sits two units lower, so the text stands out on light and dark scenes.
        engine::DebugGui::Label(text, {10, 12}, {500, 300}, 40, engine::Color::Black());
    });
}

} // namespace Korvella::Core
