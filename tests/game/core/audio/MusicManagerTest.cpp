// The music player: which track a scene gets, the intro's beat count that starts a race, the
// song that follows the intro on the audio clock, and the pauses for adverts.
#include "game/core/ContentFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScriptedAds.h"
#include "engine/testing/World.h"
#include "game/core/ads/AdManager.h"
#include "game/core/GameSettings.h"
#include "game/core/dev/GameTests.h"
#include "game/core/GameVars.h"
#include "game/core/audio/MusicManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Korvella::Core;
using engine::AudioSource;
using engine::GameObject;

namespace {

// One step of World::Frame in real seconds, used for tolerances.
constexpr double kFrame = 1.0 / 60;

using Tracks = std::vector<engine::AssetRef<MusicTrack>>;

// The player with its two sources, as the first scene authors it.
void AuthorMusic(GameObject& root) {
    // Neither source plays on awake, so nothing sounds until the player starts it. The song loops
    // and the intro does not, because the intro is heard once before the song takes over.
    auto& intro = root.AddComponent<AudioSource>();
    intro.playOnAwake = false;
    auto& song = root.AddComponent<AudioSource>();
    song.loop = true;
    song.playOnAwake = false;
    auto& music = root.AddComponent<MusicManager>();
    music.mixer = engine::AudioSystem::Instance().mixer().FindGroup("Music");
    music.introSource = &intro;
    music.source = &song;
    // One track in each list, so whichever way a track is picked the result is known.
    music.tracks = Tracks{engine::AssetRef<MusicTrack>("music/race_1")};
    music.menuTracks = Tracks{engine::AssetRef<MusicTrack>("music/menu_1")};
}

// One call of OnIntroCount, with the real time and the frame in which it came, so that tests can
// check both the beat and the exact frame.
struct Count {
    int value;
    double realTime;
    uint64_t frame;
};

// Holds one player and everything heard from it. A test sets up the scene's flags, calls Music to
// build the player, and lets StartMusic run while the counts collect in a list.
class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player, the switches, the settings and the advert manager are all reached through
        // statics that outlive the world, so they are cleared before and after each test.
        ResetStatics();
        engine::Random::InitState(11);
    }
    void TearDown() override {
        // The time scale is global too. A test that fails while it is slowed would otherwise slow
        // down the next one.
        engine::Time::timeScale = 1;
        ResetStatics();
    }
    static void ResetStatics() {
        MusicManager::OnLaunch();
        GameVars::Init();
        GameTests::instance.reset();
        GameSettings::instance.reset();
        AdManager::instance.reset();
    }

    // Builds the player, keeps its sources at hand and starts listening. Tests with several cases
    // call it once, because a second player would remove itself as a duplicate and leave these
    // pointers on the wrong one.
    MusicManager& Music() {
        auto& root = GameObject::Instantiate(AuthorMusic, nullptr, "MusicManager");
        music = root.GetComponent<MusicManager>();
        intro = music->introSource.get();
        song = music->source.get();
        token = music->OnIntroCount.Add([this](int value) {
            counts.push_back({value, engine::Time::unscaledTime, engine::Time::frameCount});
            // Captured inside the callback because the position is right only at this moment: the
            // intro has been started but none of it mixed, so the audio mixed so far is the time
            // at which it begins.
            if (value == 0) {
                auto& audio = engine::AudioSystem::Instance();
                introStart = audio.FrameToTime(audio.mixedFrames());
                introPlayingAtZero = intro->isPlaying() && intro->time() == 0;
            }
        });
        return *music;
    }
    // A race scene after the first sequence: not the demo, not the tutorial.
    void RaceScene(bool rollingStart) {
        // Clears the three conditions that would choose another path, so that rollingStart alone
        // decides between the full count and the single 4. A test that wants one of them sets it
        // after this call.
        MusicManager::firstLaunch = false;
        GameVars::isDemoScene = false;
        GameVars::tutorialLevel = -1;
        Settings().rollingStart = rollingStart;
    }
    GameSettings& Settings() {
        // Uses the object already in the world if there is one, so repeated cases change the same
        // settings.
        if (auto* s = GameSettings::instance.lock()) return *s;
        return GameObject::Create("Settings").AddComponent<GameSettings>();
    }
    GameTests& Switches() {
        if (auto* s = GameTests::instance.lock()) return *s;
        return GameObject::Create("GameTests").AddComponent<GameTests>();
    }
    std::vector<int> Values() const {
        std::vector<int> v;
        for (auto& c : counts) v.push_back(c.value);
        return v;
    }
    // The audio time at which the song's first sample was mixed.
    double SongStart() const {
        // The audio mixed so far less the song's position: with 5.0 s mixed and the song 0.2 s in,
        // it began at 4.8. This holds while the song has neither paused nor looped since its
        // start.
        auto& audio = engine::AudioSystem::Instance();
        return audio.FrameToTime(audio.mixedFrames()) - double(song->time());
    }
    void PlayMenuSongFor(double seconds) {
        // Plays the menu song directly, without StartMusic, so a test begins with music running
        // and no counts heard.
        song->clip = engine::Assets::Load<MusicTrack>("music/menu_1")->song;
        song->Play();
        world.RunFor(seconds);
    }

    engine::testing::World world;
    MusicManager* music = nullptr;
    AudioSource* intro = nullptr;
    AudioSource* song = nullptr;
    std::vector<Count> counts;
    double introStart = -1;
    bool introPlayingAtZero = false;
    engine::Subscription token;
};

} // namespace

TEST_F(MusicManagerTest, IntroCountKeepsTheBeatInRealTime) {
    struct Case {
        const char* what;
        float timeScale;
        bool quickStart, testEndMoment;
        double wait;   // real seconds before the count
    };
    // The lead-in is 2.5 s of game time, so at a scale of 0.05 it lasts 50 real seconds. Quick
    // start and the end-moment test leave it out. The beats that follow must keep real time in all
    // four cases.
    const Case cases[] = {
        {"normal speed", 1.0f, false, false, 2.5},
        {"slow motion: the lead-in is game time", 0.05f, false, false, 50.0},
        {"slow motion, quick start", 0.05f, true, false, 0.0},
        {"end-moment test", 1.0f, false, true, 0.0},
    };
    const auto race = engine::Assets::Load<MusicTrack>("music/race_1");
    ASSERT_EQ(race->bpm, 120);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        counts.clear();
        RaceScene(false);
        Switches().quickStart = c.quickStart;
        Switches().testEndMoment = c.testEndMoment;
        // The same player serves every case, so each one also shows that StartMusic works again
        // after a finished sequence.
        if (!music) Music();
        engine::Time::timeScale = c.timeScale;

        double started = engine::Time::unscaledTime;
        music->StartMusic();
        while (counts.size() < 5 && engine::Time::unscaledTime - started < c.wait + 10) world.Frame();
        engine::Time::timeScale = 1;

        ASSERT_EQ(Values(), (std::vector<int>{0, 1, 2, 3, 4}));
        // The routine's first frame, then the lead-in (to the frame).
        double lead = counts[0].realTime - started;
        // The count cannot come before the routine's first frame and the whole wait, and a wait
        // that ends between two frames is noticed on the next. For 2.5 s that is between about
        // 2.517 and 2.533 s; the 1e-6 allows for rounding.
        EXPECT_GE(lead, c.wait + kFrame - 1e-6);
        EXPECT_LE(lead, c.wait + 2 * kFrame + 1e-6);
        // One beat, 0.5 s, between counts; 4 at 2.0 s.
        for (size_t k = 1; k < counts.size(); ++k)
            EXPECT_NEAR(counts[k].realTime - counts[k - 1].realTime, 0.5, kFrame / 2) << k;
        // The whole bar is checked as well, so small errors in each beat cannot add up unnoticed.
        EXPECT_NEAR(counts[4].realTime - counts[0].realTime, 2.0, kFrame);
        EXPECT_TRUE(introPlayingAtZero);
        EXPECT_EQ(intro->clip, race->intro);
        EXPECT_FLOAT_EQ(intro->volume, 0.9f);
        EXPECT_FLOAT_EQ(song->volume, 0.9f);

        // The song waits on the audio clock for the intro's end, to within one audio buffer.
        EXPECT_EQ(song->clip, race->song);
        EXPECT_TRUE(song->isPlaying());
        // The 4 falls just where the two-second intro ends, so the song may not have been mixed
        // yet. A little more time puts its position above 0, which SongStart needs.
        world.RunFor(0.2);
        ASSERT_GT(song->time(), 0.0f);
        // The length of one mixing buffer in seconds, the finest step in which the mixed time used
        // above can be read.
        double buffer = double(engine::AudioSystem::kBufferFrames) / engine::AudioSystem::Instance().sampleRate();
        EXPECT_NEAR(SongStart() - introStart, double(race->intro->length()), buffer);
    }
}

// A restart during the count (the pause menu's restart reloads the race) starts a new
// sequence; what the old one still had to count never arrives.
TEST_F(MusicManagerTest, ARestartDuringTheCountCancelsTheOldCount) {
    RaceScene(false);
    // Without the lead-in the first count comes at once, so the restart below falls inside the
    // count.
    Switches().quickStart = true;
    Music().StartMusic();
    while (counts.size() < 2) world.Frame();   // 0 and 1 of the first race
    // Drops the 0 and 1 of the first race. If the old routine were still running, its 2, 3 and 4
    // would appear among the new counts.
    counts.clear();
    music->StartMusic();                       // the restarted race
    // The new count takes two seconds; the rest leaves time for anything late to arrive.
    world.RunFor(4);
    EXPECT_EQ(Values(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MusicManagerTest, MenuTrackForTheFirstSequenceAndTheTutorial) {
    struct Case {
        const char* what;
        bool firstLaunch;
        int tutorialLevel;
        bool useTestRaceMaker;
        bool menuTrack;
    };
    const Case cases[] = {
        {"program start straight into the tutorial race", true, 0, false, true},
        {"program start into a race", true, -1, false, true},
        {"a later tutorial race", false, 2, false, true},
        {"test race maker: the first sequence is a race", true, -1, true, false},
    };
    const auto menu = engine::Assets::Load<MusicTrack>("music/menu_1");
    const auto race = engine::Assets::Load<MusicTrack>("music/race_1");
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        counts.clear();
        // The rolling start makes the race case answer with a single 4 as well, so every case can
        // be checked in the same way. The case's own flags are set after this call, because it
        // overwrites them.
        RaceScene(true);
        MusicManager::firstLaunch = c.firstLaunch;
        GameVars::tutorialLevel = c.tutorialLevel;
        Switches().useTestRaceMaker = c.useTestRaceMaker;
        if (!music) Music();
        // Takes away what the previous case left behind, so the clips and the playing state below
        // come from this StartMusic.
        intro->clip.reset();
        song->Stop();
        // A value that neither path sets: races use 0.9, so an untouched 0.33 shows that the menu
        // path leaves the volumes alone.
        intro->volume = song->volume = 0.33f;

        music->StartMusic();
        world.Frame();
        if (c.menuTrack) {
            EXPECT_TRUE(counts.empty());
            world.Frame();   // the 4 comes one frame after the choice
        }
        ASSERT_EQ(Values(), std::vector<int>{4});
        // The flag falls when the menu track is used for the first sequence. With the test race
        // maker no menu track plays, so it stays up.
        EXPECT_EQ(MusicManager::firstLaunch, c.firstLaunch && c.useTestRaceMaker);   // used up by the menu track
        // The 4 came in the frame just run, not in an earlier one.
        EXPECT_EQ(counts[0].frame, engine::Time::frameCount);
        EXPECT_TRUE(song->isPlaying());
        EXPECT_FALSE(intro->isPlaying());
        if (c.menuTrack) {
            EXPECT_EQ(song->clip, menu->song);
            EXPECT_EQ(intro->clip, menu->intro);
            EXPECT_FLOAT_EQ(song->volume, 0.33f);   // left as they were
            EXPECT_FLOAT_EQ(intro->volume, 0.33f);
        } else {
            EXPECT_EQ(song->clip, race->song);
        }
        // Long enough for a whole count, so beats following the single 4 would be seen.
        world.RunFor(3.0);
        EXPECT_EQ(counts.size(), 1u);
        Switches().useTestRaceMaker = false;
    }
}

TEST_F(MusicManagerTest, RollingStartGivesOnlyTheFourAndTheSongFromItsStart) {
    // With the music switched off the same things happen at volume 0. The count still has to
    // arrive, since a race waits for it.
    for (bool noMusic : {false, true}) {
        SCOPED_TRACE(noMusic ? "music switched off" : "music on");
        counts.clear();
        RaceScene(true);
        Switches().noMusic = noMusic;
        if (!music) Music();
        // Without this the song would be at 0 anyway, and the check that it starts from its
        // beginning would prove nothing.
        PlayMenuSongFor(1.0);   // the menu song is well into its loop
        ASSERT_GT(song->time(), 0.5f);

        music->StartMusic();
        world.Frame();
        ASSERT_EQ(Values(), std::vector<int>{4});
        EXPECT_EQ(song->clip, engine::Assets::Load<MusicTrack>("music/race_1")->song);
        EXPECT_TRUE(song->isPlaying());
        EXPECT_FLOAT_EQ(song->time(), 0.0f);
        EXPECT_FALSE(intro->isPlaying());
        EXPECT_FLOAT_EQ(song->volume, noMusic ? 0.0f : 0.9f);
        EXPECT_FLOAT_EQ(intro->volume, noMusic ? 0.0f : 0.9f);
        world.Frame();
        // One frame later the song is one frame in, so it started in the same frame as the 4 and
        // was not put off.
        EXPECT_NEAR(song->time(), kFrame, 1e-3);
        world.RunFor(3.0);
        EXPECT_EQ(counts.size(), 1u);
    }
}

TEST_F(MusicManagerTest, DemoSceneGivesTheFourAndLeavesTheMusicAlone) {
    MusicManager::firstLaunch = false;
    GameVars::isDemoScene = true;
    // Off, so that the single 4 can come only from the demo flag and not from a rolling start.
    Settings().rollingStart = false;
    Music();
    PlayMenuSongFor(1.0);
    auto playing = song->clip;
    float before = song->time();
    // Different from the 0.9 that a race sets, so a change would show.
    song->volume = intro->volume = 0.5f;

    music->StartMusic();
    world.Frame();
    EXPECT_EQ(Values(), std::vector<int>{4});
    EXPECT_EQ(song->clip, playing);
    EXPECT_TRUE(song->isPlaying());
    // The position has moved on from where it was, so the song was neither restarted nor paused.
    EXPECT_GT(song->time(), before);
    EXPECT_EQ(intro->clip, nullptr);
    EXPECT_FLOAT_EQ(song->volume, 0.5f);
    world.RunFor(3.0);
    EXPECT_EQ(counts.size(), 1u);
}

TEST_F(MusicManagerTest, AdvertsPauseTheSongWhateverTheirOutcome) {
    engine::testing::LogCapture log;
    auto& ads = engine::testing::ScriptedAds::Install();
    // Created after the scripted service is installed, so the manager talks to that service from
    // the beginning.
    GameObject::Create("AdManager").AddComponent<AdManager>();
    Music();
    PlayMenuSongFor(0.5);

    struct Case {
        const char* what;
        std::function<void()> show;
    };
    // What the service reports once the advert is open. The third case fails after opening, so the
    // pause has to be lifted on that path too.
    const Case cases[] = {
        {"rewarded", [&] { ads.Reward(); ads.Close(); }},
        {"closed without a reward", [&] { ads.Close(); }},
        {"failed to show", [&] { ads.FailToShow(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ads.Open();
        EXPECT_TRUE(song->isPaused());
        // The position at the pause. It must stand still while the advert is open and move on from
        // there afterwards.
        float held = song->time();
        world.RunFor(0.2);
        EXPECT_FLOAT_EQ(song->time(), held);
        c.show();
        // An advert closed without a reward ends only when the grace has run out, so every case
        // waits that long before the song is expected back.
        world.RunFor(AdManager::lateRewardGrace + 0.1);
        EXPECT_TRUE(song->isPlaying());
        EXPECT_GT(song->time(), held);
    }
    engine::testing::ScriptedAds::Uninstall();
}

TEST_F(MusicManagerTest, SurvivesSceneLoadsAndRemovesDuplicates) {
    Music();
    PlayMenuSongFor(0.5);
    // The scene authors a player of its own, as the first scene does, so loading it makes a
    // duplicate beside the one that survived.
    engine::Scenes::Register("Music Test Scene", [] { AuthorMusic(GameObject::Create("MusicManager")); });
    world.LoadScene("Music Test Scene");
    world.Frame();
    auto players = world.runtime().FindObjectsOfType<MusicManager>();
    ASSERT_EQ(players.size(), 1u);
    // The survivor is the original, found by its address, not the new scene's player.
    EXPECT_EQ(players[0], music);
    EXPECT_EQ(MusicManager::instance.get(), music);
    EXPECT_TRUE(song->isPlaying());   // the song plays on across the load
    // Beyond the 0.5 s played before the load, so the song was not started again.
    EXPECT_GT(song->time(), 0.5f);
    EXPECT_EQ(song->outputAudioMixerGroup, engine::AudioSystem::Instance().mixer().FindGroup("Music"));
    EXPECT_EQ(intro->outputAudioMixerGroup, song->outputAudioMixerGroup);
}

TEST_F(MusicManagerTest, ToggleAndPause) {
    Music();
    PlayMenuSongFor(0.2);
    music->Pause();
    EXPECT_TRUE(song->isPaused());
    music->Resume();
    EXPECT_TRUE(song->isPlaying());

    music->ToggleMusic();
    // The toggle switches both sources off, which also stops the song. The second toggle is
    // checked for switching them on again, not for the song playing.
    EXPECT_FALSE(song->enabled());
    EXPECT_FALSE(intro->enabled());
    EXPECT_FALSE(song->isPlaying());
    music->ToggleMusic();
    EXPECT_TRUE(song->enabled());
    EXPECT_TRUE(intro->enabled());
}

TEST(MusicTrack, AuthoredTracksCountFourBeatsOverTheirIntro) {
    for (const char* path : {"music/race_1", "music/race_2", "music/menu_1"}) {
        SCOPED_TRACE(path);
        auto track = engine::Assets::Load<MusicTrack>(path);
        ASSERT_NE(track->intro, nullptr);
        ASSERT_NE(track->song, nullptr);
        // Four beats of 60 / bpm seconds each: at 120 that is 2.0 s. An intro of another length
        // would let the song come in before or after the 4.
        EXPECT_NEAR(track->intro->length(), 4 * 60.0f / float(track->bpm), 1e-3);
    }
    ContentFolder content;
    // The length of a beat is a division by bpm, so 0 has no beat and a negative value would put
    // the next count in the past. Such a track is refused on loading.
    for (const char* bpm : {"0", "-90"}) {
        content.Write("Still", std::string(R"({"intro": "a", "song": "b", "bpm": )") + bpm + "}");
        engine::testing::LogCapture log;
        EXPECT_THROW(engine::Assets::Read<MusicTrack>("Still"), engine::AssetError) << bpm;
    }
}
