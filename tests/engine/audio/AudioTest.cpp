/*
 * Plays generated and shipped sounds through the audio system and checks what sources report and
 * what is mixed. Most tests move the audio clock by running frames of a test world and then read
 * isPlaying and time; the others call Render themselves, which also moves the playheads, and look
 * at the samples. Sources, mixer and clock meet in the one AudioSystem instance, so a test makes
 * its world first and sets a mixer level back before measuring something else. Signals are chosen
 * so that the expected number can be worked out by hand.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

using namespace engine;

namespace {

// A sine of height `level`, stepping 0.05 radians a sample. The sample count is cut to a whole
// number: 0.5 s at 22050 gives 11025.
AudioClipRef Tone(float seconds, int rate = 22050, float level = 0.5f) {
    std::vector<float> s(size_t(seconds * float(rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(float(i) * 0.05f);
    return AudioClip::FromSamples("tone", std::move(s), rate);
}

// A fixed pool of voices used strictly in rotation: a request is dropped while the voice
// whose turn it is still plays.
class VoicePool : public Behaviour {
public:
    std::vector<AudioSource*> sources;
    std::deque<AudioSource*> queue;
    // Has to run with a count of at least 1 before PlayClip, which takes the front of the queue
    // without asking whether there is one. playOnAwake is off so that voices sound only when
    // PlayClip starts them.
    void Build(int count) {
        for (int i = 0; i < count; ++i) {
            auto& s = gameObject().AddComponent<AudioSource>();
            s.playOnAwake = false;
            sources.push_back(&s);
            queue.push_back(&s);
        }
    }
    // Looks at the front voice alone: if that one is busy the request is dropped, even when others
    // are idle, and the order stays as it was. Otherwise the voice goes to the back and is
    // returned playing.
    AudioSource* PlayClip(const AudioClipRef& clip) {
        AudioSource* head = queue.front();
        if (head->isPlaying()) return nullptr;
        queue.pop_front();
        queue.push_back(head);
        // Pitch and loop are set again because the voice may still carry the values of its last
        // use.
        head->pitch = 1;
        head->clip = clip;
        head->loop = false;
        head->Play();
        return head;
    }
};

TEST(Audio, FortyVoicePoolDropsTheFortyFirstUntilTheFirstEnds) {
    engine::testing::World world;
    auto& pool = GameObject::Create("Audio").AddComponent<VoicePool>();
    pool.Build(40);
    auto longClip = Tone(1.0f), shortClip = Tone(0.1f);
    AudioSource* first = pool.PlayClip(longClip);
    ASSERT_NE(first, nullptr);
    // 39 more requests, one a frame, take 39 / 60 = 0.65 s, less than the one-second clip.
    // Together with the first they use all 40 voices once.
    for (int i = 1; i < 40; ++i) {
        ASSERT_NE(pool.PlayClip(shortClip), nullptr) << i;
        world.Frame(1 / 60.0f);
    }
    // 39 frames in: the short ones ended, the long one still plays, and it is the head again.
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(pool.PlayClip(shortClip), nullptr) << "the 41st request is dropped";
    // 0.65 + 0.4 = 1.05 s, just past the end of the long clip.
    world.RunFor(0.4, 1 / 60.0f);
    EXPECT_FALSE(first->isPlaying()) << "played to the end of its one-second clip";
    // The dropped request did not move the queue, so the first voice is still the one in turn.
    EXPECT_EQ(pool.PlayClip(shortClip), first);
}

TEST(Audio, IsPlayingFollowsClipLengthAndPitch) {
    engine::testing::World world;
    auto& s = GameObject::Create("Voice").AddComponent<AudioSource>();
    s.clip = Tone(0.5f);
    struct Case { float pitch; double endsAfter; };
    // The clip lasts its length divided by the pitch: 0.5 / 2 = 0.25 s and 0.5 / 0.5 = 1 s. Each
    // case looks 0.05 s before the end and 0.01 s after it.
    for (Case c : {Case{1, 0.5}, Case{2, 0.25}, Case{0.5, 1.0}}) {
        s.pitch = c.pitch;
        s.Play();
        world.RunFor(c.endsAfter - 0.05, 0.01f);
        EXPECT_TRUE(s.isPlaying()) << c.pitch;
        world.RunFor(0.06, 0.01f);
        EXPECT_FALSE(s.isPlaying()) << c.pitch;
        EXPECT_EQ(s.time(), 0) << "back at the start once it ends";
    }
    s.loop = true;
    s.pitch = 1;
    s.Play();
    world.RunFor(2.0, 0.01f);
    EXPECT_TRUE(s.isPlaying()) << "a loop plays on";
    // 2 s is four full rounds of 0.5 s, so the playhead should be back near 0; the tolerance is a
    // little over one frame of 0.01 s.
    EXPECT_NEAR(s.time(), std::fmod(2.0f, 0.5f), 0.011f);
}

TEST(Audio, ASilentVoiceKeepsItsPlaceAndIsHeardFromThereWhenItFadesIn) {
    engine::testing::World world;
    auto& system = AudioSystem::Instance();
    const int rate = system.sampleRate();
    std::vector<float> ramp(1000);
    // Each sample has a value of its own, so the output shows which position was played. The clip
    // uses the system's own rate, making one output frame equal one clip sample.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 2000;
    auto& looped = GameObject::Create("Loop").AddComponent<AudioSource>();
    looped.clip = AudioClip::FromSamples("ramp", ramp, rate);
    looped.loop = true;
    // One voice is silenced by volume and the other by mute, as both must go on counting time.
    looped.volume = 0;
    auto& once = GameObject::Create("Once").AddComponent<AudioSource>();
    once.clip = AudioClip::FromSamples("ramp", ramp, rate);
    once.mute = true;
    looped.Play();
    once.Play();
    // Output is interleaved stereo: two floats a frame, here 2500 frames.
    std::vector<float> out(2 * 2500);
    system.Render(out);   // two and a half times the clip, unheard
    EXPECT_TRUE(looped.isPlaying());
    // 2500 frames over a clip of 1000 leave 500 after two full rounds.
    EXPECT_NEAR(looped.time(), 500.0 / rate, 1e-6);
    EXPECT_FALSE(once.isPlaying()) << "a silent clip still ends";
    looped.volume = 1;
    std::vector<float> next(2 * 4);
    system.Render(next);
    // Index 2 * i picks the first channel. The first frame must be ramp[500] = 0.25 at full level,
    // so the new volume applies at once, without a fade.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(next[2 * size_t(i)], ramp[size_t(500 + i)]);
}

TEST(Audio, ScheduledStartLandsWithinOneBufferOfItsTime) {
    engine::testing::World world;
    auto& go = GameObject::Create("Music");
    auto& intro = go.AddComponent<AudioSource>();
    auto& song = go.AddComponent<AudioSource>();
    intro.clip = Tone(2.0f);
    song.clip = Tone(4.0f);
    // Lets the audio clock leave 0, so that a start time taken as relative to now would show up as
    // wrong.
    world.RunFor(0.3, 1 / 60.0f);
    // Play the intro now and the song when it ends, on the audio clock.
    intro.Play();
    // Read in the same frame as intro.Play(), so that the end of the intro and the start of the
    // song are one moment on the clock.
    const double songStart = Time::audioTime + intro.clip->length();
    song.PlayScheduled(songStart);
    EXPECT_TRUE(song.isPlaying()) << "a scheduled source counts as playing";
    const double buffer = double(AudioSystem::kBufferFrames) / AudioSystem::Instance().sampleRate();
    // The 1e-9 absorbs rounding in the summed clock; without it the loop could run a frame more
    // when the clock is a hair short of the start.
    while (Time::audioTime < songStart - 1e-9) {
        EXPECT_EQ(song.time(), 0) << "not started before its time, at " << Time::audioTime;
        world.Frame(1 / 60.0f);
    }
    // The first frame at or after the start: the song has played exactly the time since its start.
    EXPECT_NEAR(song.time(), Time::audioTime - songStart, 1.0 / 22050 + 1e-6);
    EXPECT_LT(song.time(), buffer);
    EXPECT_FALSE(intro.isPlaying()) << "the intro ended where the song began";

    // A time already past starts at once.
    song.Stop();
    // The clock is beyond 2.3 s by now, so 0 lies in the past and the next frame of 0.1 s is
    // played in full.
    song.PlayScheduled(0);
    world.Frame(0.1f);
    EXPECT_NEAR(song.time(), 0.1, 1e-3);
}

TEST(Audio, PauseHoldsThePlayheadAndStopRewinds) {
    engine::testing::World world;
    auto& s = GameObject::Create("Voice").AddComponent<AudioSource>();
    s.clip = Tone(2.0f);
    s.Play();
    world.RunFor(0.5, 0.01f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    float held = s.time();
    world.RunFor(0.5, 0.01f);
    // Compared exactly: a paused playhead must not move at all.
    EXPECT_EQ(s.time(), held);
    s.UnPause();
    world.RunFor(0.5, 0.01f);
    // 0.5 s before the pause and 0.5 s after it; the paused half second does not count, or this
    // would be 1.5.
    EXPECT_NEAR(s.time(), 1.0f, 0.02f);
    // The position set here serves the next Play only: the Play after that starts from 0 again.
    // 1.5 + 0.2 = 1.7 stays inside the 2 s clip.
    s.SetTime(1.5f);
    s.Play();   // Play after SetTime starts there
    world.RunFor(0.2, 0.01f);
    EXPECT_NEAR(s.time(), 1.7f, 0.02f);
    s.Play();   // Play again restarts
    EXPECT_EQ(s.time(), 0);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying()) << "a source stops with its object";
}

TEST(Audio, MixerParametersReadBackInDecibels) {
    engine::testing::World world;
    AudioMixer& mixer = AudioSystem::Instance().mixer();
    struct Case { const char* parameter; float set, readBack; };
    // Values are held between -80 and 20 dB: -200 reads back as -80 and 35 as 20.
    for (Case c : {Case{"MenuMusic", -12.5f, -12.5f}, Case{"CarVolume", 0, 0}, Case{"SFXVolume", -80, -80},
                   Case{"SFXVolume", -200, -80}, Case{"MenuMusic", 35, 20}}) {
        ASSERT_TRUE(mixer.SetFloat(c.parameter, c.set)) << c.parameter;
        // Starts at a value none of the cases expects, so a GetFloat that wrote nothing would be
        // noticed.
        float db = 1;
        ASSERT_TRUE(mixer.GetFloat(c.parameter, db));
        EXPECT_EQ(db, c.readBack) << c.parameter << " set to " << c.set;
    }
    float unused;
    EXPECT_FALSE(mixer.SetFloat("NoSuchParameter", 0));
    EXPECT_FALSE(mixer.GetFloat("NoSuchParameter", unused));
    // The bottom of the range is true silence; the plain formula, 10^(-80 / 20), would leave
    // 0.0001. The next line follows it: 10^(-6.0206 / 20) = 0.5.
    EXPECT_EQ(AudioMixer::DbToGain(-80), 0);
    EXPECT_NEAR(AudioMixer::DbToGain(-6.0206f), 0.5f, 1e-4);
}

// The largest absolute sample of both channels over the next `frames` frames. Rendering moves the
// sources on, so two calls hear different stretches of a clip.
float Peak(AudioSystem& system, int frames = 512) {
    std::vector<float> out(size_t(frames) * 2);
    system.Render(out);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(Audio, GroupLevelsAndPlacementShapeTheMix) {
    engine::testing::World world;
    AudioSystem& system = AudioSystem::Instance();
    auto& s = GameObject::Create("Engine").AddComponent<AudioSource>();
    // A constant signal has the same peak wherever it is read, so changes in Peak come from gain
    // alone. It loops so that repeated calls do not run out of sound.
    s.clip = AudioClip::FromSamples("dc", std::vector<float>(44100, 0.5f), 44100);
    s.outputAudioMixerGroup = system.mixer().FindGroup("Engine");
    ASSERT_NE(s.outputAudioMixerGroup, nullptr);
    s.loop = true;
    s.Play();
    EXPECT_NEAR(Peak(system), 0.5f, 1e-4);
    // CarVolume drives the "Engine" group: -6.0206 dB is a gain of 0.5, and 0.5 x 0.5 = 0.25.
    system.mixer().SetFloat("CarVolume", -6.0206f);
    EXPECT_NEAR(Peak(system), 0.25f, 1e-4);
    system.mixer().SetFloat("CarVolume", -80);
    EXPECT_EQ(Peak(system), 0) << "-80 dB is silence";
    // Back to full level, so that the checks below measure distance only.
    system.mixer().SetFloat("CarVolume", 0);

    // Placed at the edge of its range with a linear roll-off it is silent; half way it is half.
    GameObject::Create("Ears").AddComponent<AudioListener>();
    // Fully placed in space: distance now sets the level. With the linear roll-off from 0 to 40, a
    // source 20 away keeps (40 - 20) / 40 = 0.5 of its 0.5.
    s.spatialBlend = 1;
    s.rolloffMode = AudioRolloffMode::Linear;
    s.minDistance = 0;
    s.maxDistance = 40;
    s.transform().SetPosition2D({0, 40});
    EXPECT_NEAR(Peak(system), 0, 1e-4);
    s.transform().SetPosition2D({0, 20});
    EXPECT_NEAR(Peak(system), 0.25f, 1e-3);
}

TEST(Audio, ClipsLoadFromWavData) {
    // A 16-bit mono WAV of four samples.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 8, 0, 0, 0,
                                 0, 0, 0, 0x40, 0, 0xC0, 0xFF, 0x7F};
    auto clip = AudioClip::FromWav(wav, sizeof wav, "four");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->frames(), 4);
    EXPECT_NEAR(clip->samples[1], 0.5f, 1e-3);
    EXPECT_NEAR(clip->samples[2], -0.5f, 1e-3);
    // Length is frames over frequency, not over the system's own rate.
    EXPECT_NEAR(clip->length(), 4.0f / 22050, 1e-7);
    // Data that is not a WAV gives null rather than an exception; 9 is the text without its
    // closing zero.
    EXPECT_EQ(AudioClip::FromWav("not a wav", 9, "junk"), nullptr);
}

} // namespace

namespace {

TEST(ShippedSounds, EveryClipLoadsAndTheTrackTableMatchesTheClips) {
    engine::testing::World world;
    // The `at` lookups below throw on a missing key, so an incomplete table fails the test instead
    // of being skipped.
    auto table = Assets::LoadJson("music/Tracks");
    int tracks = 0;
    for (const char* list : {"tracks", "menuTracks"})
        for (auto& t : table.at(list)) {
            auto intro = AudioClip::Load(t.at("intro").get<std::string>());
            auto song = AudioClip::Load(t.at("song").get<std::string>());
            ASSERT_NE(intro, nullptr);
            ASSERT_NE(song, nullptr);
            // Seconds a beat: at 120 bpm it would be 0.5, and the intro 4 x 0.5 = 2 s long.
            const double beat = 60.0 / t.at("bpm").get<int>();
            EXPECT_NEAR(intro->length(), t.at("introLength").get<double>(), 1e-4);
            EXPECT_NEAR(intro->length(), 4 * beat, 1e-4) << "a four-beat count-in";
            EXPECT_NEAR(song->length(), t.at("songLength").get<double>(), 1e-4);
            ++tracks;
        }
    // Without this, empty lists would pass with nothing checked.
    EXPECT_GE(tracks, 3);
    for (const char* name : {"engine_idle", "engine_accelerating_1", "engine_topgear", "engine_decelerating", "engine_stopping",
                             "engine_revving_1", "coin_1", "collision_1", "explosion_1", "splat_1", "boost_1", "button_down",
                             "button_up", "checkpoint", "crate_1", "transition_1", "zombie_1", "surface_tarmac", "gear_1"}) {
        auto clip = AudioClip::Load(std::string("sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->frequency, 22050) << name;
        // Guards against clips that load but hold next to no sound.
        EXPECT_GT(clip->length(), 0.03f) << name;
    }
}

} // namespace
