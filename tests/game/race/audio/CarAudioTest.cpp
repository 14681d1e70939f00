// The player's engine sounds: the state machine over a drive, the cross-fades and pitches, the
// one-shots, and what the mixer puts out as the car speeds up.
#include "game/race/audio/CarAudio.h"

#include "../RaceFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/race/CarBodyData.h"
#include "game/race/FakeYDetector.h"
#include "game/race/SurfaceDetector.h"
#include "game/race/audio/CarAudioClips.h"
#include "game/race/audio/CarCollisionAudio.h"
#include "game/race/audio/CarSounds.h"
#include "game/race/audio/EngineSounds.h"

#include "engine/physics/Collision2D.h"

#include <cmath>

namespace Korvella::Core::testing {
namespace {

// The length of one engine step, 50 to the second. Drive turns seconds into steps with it, and the
// expected fades and clip positions are worked out from it.
constexpr float dt = 0.02f;
using ID = CarAudioSourceID;

// Gives each test a player's car with a loaded model, but leaves Init to the test, so that fields
// can be changed before the sources are set up. Most tests then call Step directly through Drive,
// without world frames or rendering, so speed and flags stay as the test set them.
class CarAudioTest : public RaceTest {
protected:
    CarAudioTest() {
        model = engine::Assets::Load<CarBodyData>("Cars/Comet");
        car = &MakeCar(true);
        car->SetModel(*model);
        audio = car->carAudio.lock();
    }
    // The engine model over `seconds` of physics steps with the car at `speed` up the road.
    void Drive(float seconds, float speed, bool power) {
        car->powerOn = power;
        car->rb->SetVelocity({0, speed});
        // Rounded because a float quotient can fall just under a whole number, and the cast alone
        // would then lose a step: 0.1 s must give 5 steps, not 4.
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) audio->Step(dt);
    }
    float Volume(ID id) {
        for (auto& s : audio->audioSources)
            if (s.id == id) return s.source->volume;
        // Marks a voice that is not there; 0 would not do, as it is the volume of a silent one.
        return -1;
    }

    std::shared_ptr<const CarBodyData> model;
    Car* car = nullptr;
    CarAudio* audio = nullptr;
};

TEST_F(CarAudioTest, InitGivesThePlayerSixEngineLoopsPlayingSilentlyAndTheSurfaceLoops) {
    audio->Init();
    ASSERT_TRUE(audio->initialised);
    ASSERT_EQ(audio->audioSources.size(), 6u);
    const ID order[] = {ID::Idle, ID::Accelerating, ID::TopGear, ID::Decelerating, ID::Jumping, ID::Stopping};
    for (size_t i = 0; i < 6; ++i) {
        const auto& s = audio->audioSources[i];
        EXPECT_EQ(s.id, order[i]);
        EXPECT_TRUE(s.source->loop);
        EXPECT_TRUE(s.source->isPlaying());
        // All six run from the start at volume 0, so what is heard depends on the volumes the
        // states set later.
        EXPECT_EQ(s.source->volume, 0);
        EXPECT_EQ(s.source->maxDistance, 40);
        EXPECT_EQ(s.source->rolloffMode, engine::AudioRolloffMode::Linear);
        EXPECT_EQ(s.source->outputAudioMixerGroup, engine::AudioSystem::Instance().mixer().FindGroup("Engine"));
    }
    // The change to top gear is timed by this stored length, so it has to match the clip that is
    // in the source.
    EXPECT_FLOAT_EQ(audio->accelerateClipLength, audio->acceleratingSource->clip->length());
    EXPECT_TRUE(audio->surfaceTarmacSource->isPlaying());
    EXPECT_TRUE(audio->surfaceDirtSource->isPlaying());
    EXPECT_FALSE(audio->skidSource->isPlaying());
    EXPECT_EQ(audio->gearSource->volume, audio->gearVolume);
}

TEST_F(CarAudioTest, AComputerCarMakesNoEngineSurfaceOrCollisionSound) {
    Car& other = MakeCar(false, {2, 10});
    other.SetModel(*model);
    // Called by hand to show that Init itself turns a computer car away, before it adds any
    // source.
    other.carAudio->Init();
    EXPECT_FALSE(other.carAudio->initialised);
    EXPECT_TRUE(other.gameObject().GetComponents<engine::AudioSource>().empty());
    world.Frame();   // starts the collision sound, which removes itself from a computer car
    EXPECT_EQ(other.GetComponent<CarCollisionAudio>(), nullptr);
    EXPECT_NE(car->GetComponent<CarCollisionAudio>(), nullptr);
}

TEST_F(CarAudioTest, HoldingPowerAcceleratesThroughTheClipThenTopGearThenLiftingOffWindsDown) {
    audio->Init();
    Drive(0.1f, 0, false);
    EXPECT_EQ(audio->state, ID::Idle);
    Drive(0.02f, 10, true);   // accelerating, on the next clip of the set
    // Read only after the step that enters the state, since that step takes the next clip of the
    // set and the clips may differ in length.
    const float clip = audio->accelerateClipLength;
    EXPECT_FLOAT_EQ(clip, audio->acceleratingSource->clip->length());
    // Stops about 0.2 s short of the clip's end; the 0.4 s that follow carry it about as far past.
    // The margins absorb the rounding to whole steps.
    Drive(clip - 0.2f, 10, true);
    EXPECT_EQ(audio->state, ID::Accelerating);
    Drive(0.4f, 12, true);
    EXPECT_EQ(audio->state, ID::TopGear);
    // Counts entries, not steps: several steps have been spent in top gear by now.
    EXPECT_EQ(audio->topGearCount, 1);
    Drive(0.2f, 8, false);   // coasting above 5
    EXPECT_EQ(audio->state, ID::Decelerating);
    // Without power the speed picks the state: 8 decelerates, 3 is stopping and 0.5 is idle.
    Drive(0.2f, 3, false);
    EXPECT_EQ(audio->state, ID::Stopping);
    Drive(0.2f, 0.5f, false);
    EXPECT_EQ(audio->state, ID::Idle);
}

TEST_F(CarAudioTest, AStateSwitchCrossFadesAtTheLerpSpeed) {
    audio->Init();
    Drive(0.02f, 10, true);   // the state becomes accelerating; this step faded towards idle
    ASSERT_EQ(audio->state, ID::Accelerating);
    Drive(0.02f, 10, true);
    // The voice was still at 0 after the first step, so this is one step's share of the way from 0
    // to 1.
    EXPECT_NEAR(Volume(ID::Accelerating), dt * audio->lerpSpeed, 1e-5);
    Drive(2, 10, true);
    EXPECT_GT(Volume(ID::Accelerating), 0.99f);
    EXPECT_LT(Volume(ID::Idle), 0.01f);
    EXPECT_EQ(Volume(ID::TopGear), 0);
    Drive(6, 10, true);   // into top gear; a finished fade lands on its level, the faded voices silent
    ASSERT_EQ(audio->state, ID::TopGear);
    // Compared exactly on purpose: a fade that only crept closer would leave a small remainder
    // here and in the two voices below.
    EXPECT_EQ(Volume(ID::TopGear), 1);
    EXPECT_EQ(Volume(ID::Accelerating), 0);
    EXPECT_EQ(Volume(ID::Idle), 0);
}

TEST_F(CarAudioTest, PressingAgainResumesTheAcceleratingClipWhereTheEngineWoundBackTo) {
    audio->Init();
    Drive(1.5f, 10, true);
    float reached = audio->accelerateElapsedTime;
    Drive(0.4f, 8, false);   // winds back by twice the time off
    // 0.4 s off the power takes away 0.8, so an engine that had reached 1.5 s would be back at
    // 0.7.
    EXPECT_NEAR(audio->accelerateElapsedTime, reached - 0.8f, 1e-3);
    Drive(0.02f, 8, true);
    EXPECT_EQ(audio->state, ID::Accelerating);
    // Nothing is rendered in this test, so the source's time is simply where it was put. The extra
    // dt is the step in which power came back.
    EXPECT_NEAR(audio->acceleratingSource->time(), reached - 0.8f + dt, 1e-3);

    // Never later than half a second before the clip's end.
    audio->accelerateElapsedTime = 100;   // past the end of any clip of the set
    audio->SetState(ID::Accelerating);
    // The length is read after SetState, which may have put another clip of the set in the source.
    // No step ran, so no dt is added.
    EXPECT_NEAR(audio->acceleratingSource->time(), audio->accelerateClipLength - 0.5f, 1e-3);
}

TEST_F(CarAudioTest, TheDrivingVoicesBendTowardsThePitchOfTheMoment) {
    struct Case {
        const char* what;
        bool skidding, nitro, inAir;
        float pitch;
    };
    // The rows also fix which condition wins. Skidding has all three flags set and still gives
    // 0.8, and nitro beats being in the air.
    const Case cases[] = {{"plain", false, false, false, 1.0f},
                          {"skidding", true, true, true, 0.8f},
                          {"nitro", false, true, true, 1.4f},
                          {"in the air", false, false, true, 1.2f}};
    audio->Init();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        car->isSkidding = c.skidding;
        car->nitroOn = c.nitro;
        car->inAir = c.inAir;
        // Each case starts from the pitch the last one left, for example from 0.8 up to 1.4, so
        // the bend needs time to settle within the tolerance.
        Drive(3, 10, true);
        for (auto* s : {audio->acceleratingSource, audio->topGearSource, audio->deceleratingSource})
            EXPECT_NEAR(s->pitch, c.pitch, 1e-3);
        EXPECT_EQ(audio->skidSource->isPlaying(), c.skidding);
    }
}

TEST_F(CarAudioTest, SurfaceLoopsFollowSpeedOnTheGroundOnly) {
    audio->Init();
    car->mySurface = Surface::Tarmac;
    car->surfaceDetector->mySurface = Surface::Tarmac;
    const float maxSpeed = car->carDrivingSettings->maxSpeed;
    Drive(1, maxSpeed / 8, true);
    EXPECT_NEAR(audio->surfaceTarmacSource->volume, 0.5f, 1e-3);   // 4 x an eighth of top speed
    EXPECT_NEAR(audio->surfaceDirtSource->volume, 0, 1e-3);
    // The pitch rises by 0.2 over the whole speed range, so an eighth of top speed gives 1.025.
    EXPECT_NEAR(audio->surfaceTarmacSource->pitch, 1 + 0.2f / 8, 1e-4);
    EXPECT_FLOAT_EQ(audio->skidSource->volume, audio->skidTarmacVolume);
    // Only the detector's surface changes here, and that alone has to swap the two loops and the
    // skid's volume.
    car->surfaceDetector->mySurface = Surface::Road;
    Drive(1, maxSpeed, true);
    // Four times the full speed fraction would be 4; the volume stops at 1.
    EXPECT_NEAR(audio->surfaceDirtSource->volume, 1, 1e-3);
    EXPECT_NEAR(audio->surfaceTarmacSource->volume, 0, 1e-3);
    EXPECT_FLOAT_EQ(audio->skidSource->volume, audio->skidDirtVolume);
    // Speed and surface stay the same, so only leaving the ground can silence the loop.
    car->inAir = true;
    Drive(1, maxSpeed, true);
    EXPECT_NEAR(audio->surfaceDirtSource->volume, 0, 1e-3);
}

TEST_F(CarAudioTest, OnlyALandingAfterMoreThanAThirdOfASecondClunks) {
    audio->Init();
    // The limit is 0.3 s and is exclusive: 0.3 itself stays silent and 0.32 clunks.
    for (float airTime : {0.3f, 0.32f}) {
        SCOPED_TRACE(airTime);
        // Otherwise a clunk left over from an earlier round could pass for this one's.
        audio->clunkSource->Stop();
        // A landing is the change from in the air to on the ground between two steps, so one step
        // has to see the car in the air first.
        car->inAir = true;
        Drive(0.02f, 10, true);
        car->inAir = false;
        car->inAirTime = airTime;
        Drive(0.02f, 10, true);
        EXPECT_EQ(audio->clunkSource->isPlaying(), airTime > 0.3f);
    }
}

TEST_F(CarAudioTest, EnteringWaterSplashesButNeverRestartsASplashStillPlaying) {
    audio->Init();
    car->fakeYDetector->OnEnterWater.Invoke(true);
    ASSERT_TRUE(audio->waterSource->isPlaying());
    // The buffer is stereo, two values per frame: at 48000 frames a second, a tenth is 4800 frames
    // and 9600 values.
    std::vector<float> tenth(2 * size_t(engine::AudioSystem::Instance().sampleRate() / 10));
    engine::AudioSystem::Instance().Render(tenth);
    // Rendering is what moves the clip on. A restart would put the time back to 0, so an unchanged
    // time proves the splash was left alone.
    float at = audio->waterSource->time();
    EXPECT_GT(at, 0);
    car->fakeYDetector->OnEnterWater.Invoke(true);
    EXPECT_FLOAT_EQ(audio->waterSource->time(), at);
    car->fakeYDetector->OnEnterWater.Invoke(false);   // leaving the water is silent
    EXPECT_FLOAT_EQ(audio->waterSource->time(), at);
}

TEST_F(CarAudioTest, ACollisionKnocksOnlyAboveHalfAUnitOfRelativeSpeedAndNeverOverItself) {
    world.Frame();   // the collision sound starts and makes its source
    auto* knock = car->GetComponent<CarCollisionAudio>();
    ASSERT_NE(knock, nullptr);
    auto* source = knock->audioSource.lock();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->maxDistance, 15);
    // The knock does not go through the Engine group that the engine loops use.
    EXPECT_EQ(source->outputAudioMixerGroup, nullptr);
    engine::Collision2D soft, hard;
    soft.relativeVelocity = {0.3f, 0.3f};   // 0.42
    hard.relativeVelocity = {0, 3};
    knock->OnCollisionEnter2D(soft);
    EXPECT_FALSE(source->isPlaying());
    knock->OnCollisionEnter2D(hard);
    ASSERT_TRUE(source->isPlaying());
    // This buffer holds a twentieth of a second. The knock must still be playing when it ends, or
    // the second hit would be free to start it again.
    std::vector<float> tenth(2 * size_t(engine::AudioSystem::Instance().sampleRate() / 20));
    engine::AudioSystem::Instance().Render(tenth);
    float at = source->time();
    knock->OnCollisionEnter2D(hard);
    EXPECT_FLOAT_EQ(source->time(), at);
}

TEST(EngineSounds, PlaysAndStopsItsSkidAndWheelSpin) {
    engine::testing::World world;
    auto& object = engine::GameObject::Create("Sounds");
    auto& spin = object.AddComponent<engine::AudioSource>();
    // Keeps the source quiet until PlayWheelSpin, so isPlaying can only be that call's doing.
    spin.playOnAwake = false;
    spin.clip = engine::AudioClip::FromSamples("spin", std::vector<float>(1000, 0.1f), 22050);
    auto& skid = object.AddComponent<engine::AudioSource>();
    auto& sounds = object.AddComponent<EngineSounds>();
    sounds.wheelSpinSource = &spin;
    sounds.skidSource = &skid;
    // The skid source has no clip of its own, so PlaySkid must choose one; with a single entry the
    // choice is certain.
    sounds.skidClips = {engine::AudioClip::FromSamples("skid", std::vector<float>(1000, 0.1f), 22050)};
    sounds.PlayWheelSpin();
    sounds.PlaySkid();
    EXPECT_TRUE(spin.isPlaying());
    EXPECT_TRUE(skid.isPlaying());
    EXPECT_EQ(skid.clip, sounds.skidClips[0]);
    sounds.StopWheelSpin();
    sounds.StopSkid();
    EXPECT_FALSE(spin.isPlaying());
    EXPECT_FALSE(skid.isPlaying());
}

// Cycles per second of the louder half of a stereo buffer's left channel, counted with a
// hysteresis band so the noise under the note adds no crossings.
float CyclesPerSecond(const std::vector<float>& stereo, int rate) {
    // The peak sets the band, so the count does not depend on loudness. Steps of two keep to the
    // left channel.
    float peak = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) peak = std::max(peak, std::fabs(stereo[i]));
    const float band = 0.4f * peak;
    int cycles = 0;
    bool low = false;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        // A cycle counts only when the signal goes below -band and then above +band. With a peak
        // of 0.5 the band is 0.2, and ripples smaller than that around zero count for nothing. A
        // silent buffer has a band of 0 and gives 0 cycles, as no sample is below it.
        if (stereo[i] < -band) low = true;
        else if (stereo[i] > band && low) {
            low = false;
            ++cycles;
        }
    }
    // Half the values are frames, and frames over rate are seconds: 28 cycles in half a second
    // give 56. Each counted cycle is then worth 2 per second, which the tolerances below must
    // allow for.
    return float(cycles) * float(rate) / float(stereo.size() / 2);
}

TEST_F(CarAudioTest, TheMixedEngineRisesInPitchAsTheCarSpeedsUp) {
    // The real car as a race builds it, heard from right above it.
    auto& system = engine::AudioSystem::Instance();
    engine::GameObject::Create("Ears").AddComponent<engine::AudioListener>().transform().SetPosition(car->transform().position());
    // The surface loops would add crossings of their own to the count.
    audio->surfaceTarmacMaxVolume = audio->surfaceDirtMaxVolume = 0;   // the engine alone
    audio->Init();
    // Each physics step plays its share of sound, as the frames of a race do.
    std::vector<float> step(2 * size_t(std::lround(system.sampleRate() * dt)));
    auto drive = [&](float seconds, float speed, bool power) {
        car->powerOn = power;
        car->rb->SetVelocity({0, speed});
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) {
            audio->Step(dt);
            system.Render(step);
        }
    };
    // Renders without stepping the engine, so volumes and pitches stay as the last drive left them
    // while the note is measured.
    auto listen = [&] {
        std::vector<float> out(2 * size_t(system.sampleRate() / 2));   // half a second
        system.Render(out);
        return CyclesPerSecond(out, system.sampleRate());
    };
    drive(2, 0, false);
    float idle = listen();
    // Long enough to fade out of idle, yet still on the way up and short of top gear.
    drive(1.0f, 6, true);
    float accelerating = listen();
    // The clip's length gets the engine into top gear, and the 2 s more let the cross-fade finish,
    // so no accelerating note is left in the count.
    drive(audio->accelerateClipLength + 2, car->carDrivingSettings->maxSpeed, true);
    ASSERT_EQ(audio->state, ID::TopGear);
    float topGear = listen();
    EXPECT_NEAR(idle, 55, 8);
    // From an idle of 55 this asks for more than 66, and top gear must then be a further fifth
    // above that.
    EXPECT_GT(accelerating, idle * 1.2f);
    EXPECT_GT(topGear, accelerating * 1.2f);
    EXPECT_NEAR(topGear, 165, 15);
}

} // namespace
} // namespace Korvella::Core::testing

namespace Korvella::Core::testing {
namespace {

TEST(CarSoundsData, GetClipTakesTheListsInTurnAndACopySharesTheLists) {
    CarSoundsData data;
    auto a = engine::AudioClip::FromSamples("a", {0}, 100), b = engine::AudioClip::FromSamples("b", {0}, 100);
    *data.idle = {a, b};
    CarSoundsData copy = data.DeepCopy();
    // Three calls on two clips give a, b, a: the turn belongs to the shared list, not to either
    // object, and wraps at its end.
    EXPECT_EQ(copy.GetClip(CarSound::Idle), a);
    EXPECT_EQ(data.GetClip(CarSound::Idle), b);   // the copy's turn moved the shared list
    EXPECT_EQ(copy.GetClip(CarSound::Idle), a);
    EXPECT_EQ(&copy.GetList(CarSound::Idle), &data.GetList(CarSound::Idle));
    try {
        // A value without a list must throw; FAIL is reached only when nothing was thrown.
        data.GetList(CarSound(9));
        FAIL() << "no list for 9";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "carSound");
    }
}

TEST(CarSoundsData, EveryModelNamesASoundSetWithAClipOfEachKind) {
    // Goes through whatever the folder lists, so a newly added model is checked without a change
    // here.
    for (auto& path : engine::Assets::List("Cars")) {
        SCOPED_TRACE(path);
        auto car = engine::Assets::Load<CarBodyData>(path);
        ASSERT_FALSE(car->carSounds.empty());
        const CarSoundsData& data = car->carSounds->data;
        for (auto* list : {&data.accelerating, &data.topGear, &data.decelerating, &data.jumping, &data.stopping,
                           &data.idle, &data.revving}) {
            // Asserted for each list, as GetClip needs at least one clip to take a turn from.
            ASSERT_FALSE((*list)->empty());
            for (auto& clip : **list) EXPECT_NE(clip, nullptr);
        }
    }
    auto clips = engine::Assets::Load<CarAudioClips>("audio/CarAudio");
    EXPECT_NE(clips->dirtSurface, nullptr);
    EXPECT_NE(clips->tarmacSurface, nullptr);
    for (auto* list : {&clips->skidClips, &clips->gearClips, &clips->clunkClips, &clips->waterClips, &clips->collisionSounds})
        for (auto& clip : *list) EXPECT_NE(clip, nullptr);
}

TEST(CarSoundsData, ASoundSetWithAnEmptyListIsRefusedAtLoad) {
    // Only the accelerating list is empty and the other six name a clip, so the refusal can come
    // from that one alone.
    nlohmann::json json = {{"data",
                            {{"accelerating", nlohmann::json::array()}, {"topGear", {"sounds/engine_topgear"}},
                             {"decelerating", {"sounds/engine_decelerating"}}, {"jumping", {"sounds/engine_jumping"}},
                             {"stopping", {"sounds/engine_stopping"}}, {"idle", {"sounds/engine_idle"}},
                             {"revving", {"sounds/engine_revving_1"}}}}};
    engine::AssetReader reader(json, "CarSounds/Broken.json");
    CarSounds sounds;
    try {
        sounds.Read(reader);
        FAIL() << "an empty list was read";
    } catch (const engine::AssetError& e) {
        // The message must name both the list and the file, so that whoever edits the data can
        // find the mistake.
        EXPECT_NE(std::string(e.what()).find("accelerating"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("CarSounds/Broken.json"), std::string::npos) << e.what();
    }
}

// The engine loops join at the loop point without a click: the step from the last sample back
// to the first is no bigger than the biggest step inside the clip.
TEST(EngineLoops, JoinWithoutAClickAtTheLoopPoint) {
    for (const char* name : {"sounds/engine_idle", "sounds/engine_accelerating_1", "sounds/engine_accelerating_2",
                             "sounds/engine_topgear", "sounds/engine_decelerating", "sounds/engine_stopping",
                             "sounds/engine_jumping", "sounds/surface_tarmac", "sounds/surface_dirt"}) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        // With more channels the samples would be interleaved, and neighbouring values would not
        // be steps of one wave.
        ASSERT_EQ(clip->channels, 1);
        const auto& s = clip->samples;
        // Also keeps the unsigned size() - 50 below from wrapping round.
        ASSERT_GT(s.size(), 100u);
        float biggest = 0;
        for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), biggest);
        // Not just any jump under the biggest: about a typical step near the end.
        float nearEnd = 0;
        for (size_t i = s.size() - 50; i < s.size(); ++i) nearEnd = std::max(nearEnd, std::fabs(s[i] - s[i - 1]));
        // The small constant lets a clip that is almost silent at its end still pass. With a
        // largest step of 0.02 near the end, the join may be up to 0.031.
        EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * nearEnd + 1e-3f);
    }
}

} // namespace
} // namespace Korvella::Core::testing
