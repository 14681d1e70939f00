// The effect voices, the authored effect clips and their picks, and the press and release
// sounds of a control.
#include "game/core/ContentFixture.h"
#include "game/core/save/SaveSystemFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Input.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/audio/AudioController.h"
#include "game/core/audio/AudioReferences.h"
#include "game/core/audio/ButtonSounds.h"
#include "game/core/MasterManager.h"
#include "game/core/util/RNG.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;
using engine::AudioClip;
using engine::AudioClipRef;
using engine::AudioSource;
using engine::GameObject;

namespace {

// The tests look at the state of the voices, not at what is heard, so zeros will do. The length is
// what matters: one second is 22050 samples.
AudioClipRef Silence(const char* name, float seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(size_t(seconds * 22050), 0.0f), 22050);
}

// The controller as a scene authors it: the voices are made while the scene is built.
AudioController& AuthoredController(int sourceCount = 40) {
    auto& root = GameObject::Instantiate([sourceCount](GameObject& go) {
        auto& controller = go.AddComponent<AudioController>();
        controller.mixer = engine::AudioSystem::Instance().mixer().FindGroup("Effects");
        // Set before SetUpSources, which makes as many voices as this says.
        controller.sourceCount = sourceCount;
        controller.SetUpSources();
    }, nullptr, "AudioController");
    return *root.GetComponent<AudioController>();
}

// The controller is reached through a static instance that outlives a test's world. OnLaunch on
// both sides of each test keeps one test's controller from being found by the next.
class AudioControllerTest : public ::testing::Test {
protected:
    void SetUp() override { AudioController::OnLaunch(); }
    void TearDown() override { AudioController::OnLaunch(); }
    engine::testing::World world;
};

} // namespace

TEST_F(AudioControllerTest, SetUpMakesSilentVoicesOnTheEffectsGroup) {
    auto& controller = AuthoredController();
    ASSERT_EQ(controller.sources.size(), 40u);
    // The voices are components on the controller's own object, so the list, the queue and the
    // object must agree on their number.
    EXPECT_EQ(controller.gameObject().GetComponents<AudioSource>().size(), 40u);
    EXPECT_EQ(controller.sourceQueue.size(), 40u);
    for (auto& voice : controller.sources) {
        EXPECT_EQ(voice->outputAudioMixerGroup, engine::AudioSystem::Instance().mixer().FindGroup("Effects"));
        EXPECT_FALSE(voice->isPlaying());
        EXPECT_FALSE(voice->loop);
        EXPECT_FALSE(voice->playOnAwake);
    }
    // Set up again: the old voices go, as many new ones take their place.
    controller.sourceCount = 3;
    controller.SetUpSources();
    // The old voices are gone from the object after this frame; the components are counted
    // afterwards.
    world.Frame();
    EXPECT_EQ(controller.sources.size(), 3u);
    EXPECT_EQ(controller.gameObject().GetComponents<AudioSource>().size(), 3u);
}

TEST_F(AudioControllerTest, FortyFirstRequestIsDroppedWhileTheFirstStillPlays) {
    auto& controller = AuthoredController();
    // The lengths are chosen so that the first voice falls silent after a second while the others
    // are still busy.
    auto shortClip = Silence("short", 1.0f), longClip = Silence("long", 5.0f);

    AudioSource* voice = nullptr;
    // The current audio time means "start now". The last argument is filled with the voice that
    // took the clip.
    ASSERT_TRUE(AudioController::PlayClipScheduled(shortClip, engine::Time::audioTime, voice));
    EXPECT_EQ(voice, controller.sources[0].get());
    // Takes the other 39 voices in order, which brings the turn back to the first.
    for (int i = 1; i < 40; ++i) AudioController::PlayClip(longClip);
    for (auto& v : controller.sources) EXPECT_TRUE(v->isPlaying());

    // The 41st: its turn belongs to the first voice, which still plays; no other voice is tried,
    // even one that has gone quiet.
    controller.sources[5]->Stop();
    EXPECT_FALSE(AudioController::PlayClipScheduled(longClip, engine::Time::audioTime, voice));
    // The pointer held the first voice from the earlier call. A refusal clears it, so a caller
    // cannot go on with a voice it was not given.
    EXPECT_EQ(voice, nullptr);
    // The form without a result is dropped in the same way: the checks below show that neither the
    // busy voice nor the stopped one has been touched.
    AudioController::PlayClip(longClip);
    EXPECT_EQ(controller.sources[0]->clip, shortClip);
    EXPECT_EQ(controller.sources[5]->clip, longClip);
    EXPECT_FALSE(controller.sources[5]->isPlaying());

    // 1.1 s outlasts the one-second clip but not the five-second ones.
    world.RunFor(1.1);   // the first has ended, the others play on
    ASSERT_FALSE(controller.sources[0]->isPlaying());
    ASSERT_TRUE(AudioController::PlayClipScheduled(longClip, engine::Time::audioTime, voice));
    // The refused requests have not used up the turn. The first voice is still next in line, and
    // only a successful pick moves on to the second.
    EXPECT_EQ(voice, controller.sources[0].get());
    // Now the second voice's turn, and it still plays.
    EXPECT_FALSE(AudioController::PlayClipScheduled(longClip, engine::Time::audioTime, voice));
}

TEST_F(AudioControllerTest, AVoiceStartsWithTheControllersVolumeAndTheAskedPitch) {
    auto& controller = AuthoredController(3);
    controller.volume = 0.4f;
    auto clip = Silence("clip", 0.1f);
    // Left on as if by an earlier user of the voice, to show that a pick switches it off again.
    controller.sources[0]->loop = true;

    // The three requests take voices 0, 1 and 2 in turn, which is how the checks below know where
    // to look.
    AudioController::PlayClip(clip, 1.5f);
    AudioController::PlayClip(clip);
    double later = engine::Time::audioTime + 0.5;
    AudioController::PlayClipScheduled(Silence("long", 1.0f), later);

    auto& first = *controller.sources[0].get();
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_FALSE(first.loop);
    EXPECT_FLOAT_EQ(controller.sources[1]->pitch, 1.0f);   // every pick puts the pitch back

    // The scheduled voice waits for its time on the audio clock.
    auto& scheduled = *controller.sources[2].get();
    // 0.4 s is before the scheduled 0.5 s. A voice that is waiting already counts as playing, with
    // its position still at 0, so it is not free for another sound.
    world.RunFor(0.4);
    EXPECT_TRUE(scheduled.isPlaying());
    EXPECT_FLOAT_EQ(scheduled.time(), 0.0f);
    // 0.6 s in all, so the start has passed and the position moves.
    world.RunFor(0.2);
    EXPECT_GT(scheduled.time(), 0.0f);

    controller.volume = 0.25f;
    // Carries the new volume to voices that already exist, including the one that is playing.
    controller.SetVolumes();
    for (auto& v : controller.sources) EXPECT_FLOAT_EQ(v->volume, 0.25f);
}

TEST_F(AudioControllerTest, OnePerSceneAndSoundsWithoutOneAreDropped) {
    auto clip = Silence("clip", 0.1f);
    AudioSource* voice = nullptr;
    EXPECT_FALSE(AudioController::GetSource(voice));   // no controller: nothing happens
    AudioController::PlayClip(clip);

    // A scene that holds two: the second removes itself.
    engine::Scenes::Register("Audio Test Two Controllers", [] {
        // The names tell the two apart afterwards: the one created first has to be the survivor.
        for (const char* name : {"First", "Second"}) {
            auto& controller = GameObject::Create(name).AddComponent<AudioController>();
            controller.sourceCount = 2;
            controller.SetUpSources();
        }
    });
    world.LoadScene("Audio Test Two Controllers");
    // The second controller is gone once this frame has run; the search that follows would
    // otherwise find both.
    world.Frame();
    auto controllers = world.runtime().FindObjectsOfType<AudioController>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0]->gameObject().name, "First");
    EXPECT_EQ(AudioController::instance.get(), controllers[0]);
    EXPECT_TRUE(AudioController::GetSource(voice));

    // It does not survive a scene load; the next scene brings its own.
    engine::Scenes::Register("Audio Test Empty", [] {});
    world.LoadScene("Audio Test Empty");
    world.Frame();
    // The instance must read as empty once its object has gone with the scene, and requests must
    // then be refused as they were before the first controller.
    EXPECT_FALSE(AudioController::instance);
    EXPECT_FALSE(AudioController::GetSource(voice));
}

TEST(AudioReferences, BoostSoundByIndexStopsAtTheLast) {
    AudioReferences refs;
    refs.boostSounds = {AudioClip::FromSamples("b1", {0}, 22050), AudioClip::FromSamples("b2", {0}, 22050),
                        AudioClip::FromSamples("b3", {0}, 22050)};
    struct Case {
        int index;
        int expected;
    };
    // Indexes past the end stay on the last sound, so 3 and 7 both give 2, and a negative one
    // gives the first.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}, {-1, 0}};
    uint64_t draws = RNG::drawCount();
    for (auto& c : cases) EXPECT_EQ(refs.GetBoostSound(c.index), refs.boostSounds[size_t(c.expected)]) << c.index;
    EXPECT_EQ(RNG::drawCount(), draws);   // no random draw
}

TEST(AudioReferences, PicksDrawFromTheSeededSource) {
    const AudioReferences& refs = MasterManager::AudioReferences();
    using Pick = engine::AudioClipRef (AudioReferences::*)() const;
    // Pairs each pick method with the list it should draw from, so one loop can check them all.
    struct Case {
        const char* name;
        Pick pick;
        const AudioReferences::Clips* list;
    };
    const Case cases[] = {
        {"transition", &AudioReferences::GetTransitionSound, &refs.transitionSounds},
        {"crate", &AudioReferences::GetCrateSound, &refs.crateSounds},
        {"explosion", &AudioReferences::GetExplosionSound, &refs.explosionSounds},
        {"splat", &AudioReferences::GetSplatSound, &refs.splatSounds},
        {"zombie", &AudioReferences::GetZombieSound, &refs.zombieSounds},
        {"coin", &AudioReferences::GetCoinSound, &refs.coinSounds},
        {"button down", &AudioReferences::GetButtonDown, &refs.buttonDownClips},
        {"button up", &AudioReferences::GetButtonUp, &refs.buttonUpClips},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The picks are taken from a known seed, then the same seed is set again and the draws are
        // repeated by hand. Equal results mean that each pick is one draw of Range over the list's
        // size, used as an index. A pick that drew more often, or from another source, would put
        // the two sequences out of step.
        RNG::Init(42);
        std::vector<AudioClipRef> picked;
        for (int i = 0; i < 12; ++i) picked.push_back((refs.*c.pick)());
        RNG::Init(42);
        uint64_t draws = RNG::drawCount();
        // Range has to leave out its upper bound, or the index could be one past the end of the
        // list.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(picked[size_t(i)], (*c.list)[size_t(RNG::Range(0, int(c.list->size())))]);
        // Counts the repeated draws: each Range call advances the counter by exactly one.
        EXPECT_EQ(RNG::drawCount() - draws, 12u);
    }
}

TEST(AudioReferences, AuthoredClipsAllLoad) {
    const AudioReferences& refs = MasterManager::AudioReferences();
    for (auto* list : {&refs.buttonDownClips, &refs.buttonUpClips, &refs.coinSounds, &refs.explosionSounds,
                       &refs.transitionSounds, &refs.zombieSounds, &refs.splatSounds, &refs.boostSounds, &refs.crateSounds}) {
        EXPECT_FALSE(list->empty());
        for (auto& clip : *list) {
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->length(), 0.0f) << clip->name;
        }
    }
    // The clips that are single sounds rather than lists of variants.
    for (auto* clip : {&refs.buttonDown, &refs.buttonUp, &refs.notEnough, &refs.purchase, &refs.checkpoint}) {
        ASSERT_NE(*clip, nullptr);
        EXPECT_GT((*clip)->length(), 0.0f);
    }
}

TEST(AudioReferences, AnEmptyVariantListOrAMissingClipIsReported) {
    ContentFolder content;
    engine::testing::LogCapture log;
    // Every field but boostSounds, so each document below differs from a complete one in that list
    // alone.
    const std::string good = R"("buttonDownClips": ["x"], "buttonUpClips": ["x"], "coinSounds": ["x"], "explosionSounds": ["x"],
        "transitionSounds": ["x"], "zombieSounds": ["x"], "splatSounds": ["x"], "crateSounds": ["x"],
        "buttonDown": "x", "buttonUp": "x", "notEnough": "x", "purchase": "x", "checkpoint": "x")";
    content.Write("Empty", "{" + good + R"(, "boostSounds": []})");
    try {
        engine::Assets::Read<AudioReferences>("Empty");
        // Reached only if Read returns, so the test cannot pass without the exception.
        FAIL() << "an empty list was taken";
    } catch (const engine::AssetError& e) {
        // The message has to name the field, so whoever edits the content can find the empty list.
        EXPECT_NE(std::string(e.what()).find("boostSounds"), std::string::npos) << e.what();
    }
    // A clip that is not there plays nothing; the loader says which one.
    content.Write("Missing", "{" + good + R"(, "boostSounds": ["sounds/nothing_here"]})");
    auto refs = engine::Assets::Read<AudioReferences>("Missing");
    // The missing clip keeps its place in the list as a null entry, so loading succeeds and a pick
    // may return null.
    EXPECT_EQ(refs.GetBoostSound(0), nullptr);
    EXPECT_TRUE(log.Contains("nothing_here"));
}

// The press and release sounds of a control, heard alongside the control's own handling.
class ButtonSoundsTest : public SaveSystemTest {
protected:
    // Stands in for the device and records each haptic pulse as a pair of numbers.
    engine::testing::FakePlatform platform;
};

TEST_F(ButtonSoundsTest, PressAndReleasePlayTheSingleClipsWithHapticPulses) {
    // This fixture does not share the controller fixture's SetUp, so the reset is done here and
    // again at the end.
    AudioController::OnLaunch();
    auto& save = Launch();
    save.saveData.vibrationOn = true;
    // Two presses and two releases make four sounds, so each gets a voice of its own and they can
    // be read in order.
    auto& controller = AuthoredController(4);

    engine::Screen::width = 540;
    engine::Screen::height = 960;
    auto& canvas = GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    auto& object = GameObject::Create("Play", &canvas.transform());
    object.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    auto token = button.onClick.Add([&clicks] { ++clicks; });
    // Added beside the Button on the same object, so both receive the same pointer events.
    object.AddComponent<ButtonSounds>();
    world.Frame();

    const AudioReferences& refs = MasterManager::AudioReferences();
    // The point is the middle of the 540 by 960 screen. Fed input is handled in the frame that
    // follows, so each feed needs a Frame before its effect can be checked.
    engine::Input::FeedPointerDown(0, {270, 480});
    world.Frame();
    EXPECT_EQ(controller.sources[0]->clip, refs.buttonDown);
    EXPECT_TRUE(controller.sources[0]->isPlaying());
    engine::Input::FeedPointerUp(0, {270, 480});
    world.Frame();
    EXPECT_EQ(controller.sources[1]->clip, refs.buttonUp);
    EXPECT_EQ(clicks, 1);   // the button still hears its own press
    using Pulse = std::pair<float, float>;
    // A full pulse for the press and a weaker one, 0.3, for the release.
    EXPECT_EQ(platform.haptics->pulses, (std::vector<Pulse>{{1.0f, 0.0f}, {0.3f, 0.0f}}));

    // With vibration off the sounds stay and the pulses go.
    save.saveData.vibrationOn = false;
    engine::Input::FeedPointerDown(0, {270, 480});
    world.Frame();
    engine::Input::FeedPointerUp(0, {270, 480});
    world.Frame();
    EXPECT_EQ(controller.sources[2]->clip, refs.buttonDown);
    EXPECT_EQ(controller.sources[3]->clip, refs.buttonUp);
    // Still the two from the first press: the setting is read at each press, not once when the
    // component starts.
    EXPECT_EQ(platform.haptics->pulses.size(), 2u);
    AudioController::OnLaunch();
}
