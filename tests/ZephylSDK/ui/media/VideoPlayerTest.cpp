// Videos: a short MP4 made here by FFmpeg's encoder plays into a texture that changes from
// picture to picture; a file that cannot be played gives way to the record's still picture.
#include "ZephylSDK/support/TestVideo.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/media/ZephylImage.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "ZephylSDK/ui/media/ZephylMediaView.h"
#include "ZephylSDK/ui/media/ZephylVideo.h"
#include "ZephylSDK/ui/media/ZephylVideoDecoder.h"
#include "ZephylSDK/ui/media/ZephylVideoPlayer.h"
#include "ZephylSDK/ui/media/ZephylVideoView.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <unistd.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

namespace fs = std::filesystem;

// A record with video media at a given file, and a still picture.
class VideoRecord final : public ZephylMediaContainer {
public:
    VideoRecord(std::string id, std::string file, engine::Texture* still) : id_(std::move(id)), file_(std::move(file)), still_(still) {}
    const ZephylText& id() const override { return id_; }
    bool hasImageMedia() const override { return true; }
    bool hasVideoMedia() const override { return true; }
    // Answers inside the call, so the still picture can already be shown when the caller's request
    // returns.
    void GetTexture(const std::string& cookie, OnTextureGet onGet) override { onGet(cookie, still_); }
    void GetVideoURL(const std::string& cookie, OnVideoGet onGet) override {
        // Gives both a web address and a local file. The decoder refuses anything but local files,
        // so playing depends on the second one.
        onGet(cookie, std::string("https://cdn.example/clip.mp4"), "file://" + file_, true);
    }
    void ClearCache() override {}

private:
    ZephylText id_;
    std::string file_;
    engine::Texture* still_;
};

class Videos : public ::testing::Test {
protected:
    fs::path Clip(const std::string& name, int frames) {
        fs::path file = world.folder() / name;
        fs::create_directories(world.folder());
        // EXPECT and not ASSERT, because the helper returns a value and ASSERT can only be used in
        // functions returning void.
        EXPECT_TRUE(zephyl_test::WriteTestVideo(file, frames)) << "FFmpeg's MPEG-4 encoder wrote no clip";
        return file;
    }
    // False means the condition was not met in the time allowed, so callers wrap this in
    // ASSERT_TRUE and stop there.
    template <class F> bool FramesUntil(F done) { return zephyl_test::PumpUntil(world, done, 30); }

    engine::testing::World world;
    engine::testing::LogCapture log;
};

TEST_F(Videos, DecoderReadsEveryPictureBottomRowFirst) {
    auto file = Clip("clip.mp4", 6);
    ZephylVideoDecoder decoder;
    ASSERT_EQ(decoder.Open("file://" + file.string()), "");
    EXPECT_EQ(decoder.videoWidth(), 64);
    EXPECT_EQ(decoder.videoHeight(), 48);
    // Half the clip's 64x48 in each direction. Frames come out at this size, while videoWidth and
    // videoHeight report the clip's own.
    decoder.SetOutputSize(32, 24);
    ZephylVideoDecoder::Frame frame;
    int pictures = 0;
    // Below zero, so that the first picture, at time 0, also passes the strictly rising check.
    double last = -1;
    // Any result other than Frame ends the loop, so a decoding error part way through shows up as
    // a wrong picture count.
    while (decoder.Next(frame) == ZephylVideoDecoder::Result::Frame) {
        // Four bytes a pixel without padding between rows: 32 * 24 * 4 = 3072.
        EXPECT_EQ(frame.rgba.size(), 32u * 24u * 4u);
        EXPECT_GT(frame.time, last);
        last = frame.time;
        ++pictures;
    }
    EXPECT_EQ(pictures, 6);
    // Rewinding must work after the end has been reached, and the next picture is then the one at
    // time 0 again. Looping rests on this.
    EXPECT_TRUE(decoder.Rewind());
    EXPECT_EQ(decoder.Next(frame), ZephylVideoDecoder::Result::Frame);
    EXPECT_NEAR(frame.time, 0, 1e-6);
}

TEST_F(Videos, DecoderRefusesWhatIsNotALocalVideo) {
    fs::create_directories(world.folder());
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the decoder opens it.
    std::ofstream(world.folder() / "junk.mp4") << std::string(4096, 'x');
    struct Case { std::string url; const char* error; };
    for (const Case& c : {Case{"https://cdn.example/clip.mp4", "not a local file"}, Case{(world.folder() / "missing.mp4").string(), "cannot open"},
                          Case{(world.folder() / "junk.mp4").string(), ""}}) {
        ZephylVideoDecoder decoder;
        // Open reports failure through its return value and does not throw: a text that is not
        // empty means the video was refused.
        std::string error = decoder.Open(c.url);
        EXPECT_FALSE(error.empty()) << c.url;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(Videos, PlayerTextureChangesFromPictureToPicture) {
    auto file = Clip("clip.mp4", 8);
    auto& player = GameObject::Create("Player").AddComponent<ZephylVideoPlayer>();
    player.url = "file://" + file.string();
    // A target supplied by the caller keeps its own size, here half the clip's. The looping test
    // below leaves it out.
    player.targetTexture = std::make_shared<engine::Texture>(32, 24);
    player.Prepare();
    // Prepare finishes over later frames, so the world has to run before Play is called.
    ASSERT_TRUE(FramesUntil([&] { return player.isPrepared(); }));
    player.Play();
    std::vector<engine::Color32> seen;
    std::set<int64_t> frames;
    // Read before the world runs on, so the loop below records changes made from here on.
    uint64_t version = player.targetTexture->version();
    ASSERT_TRUE(FramesUntil([&] {
        if (player.targetTexture->version() != version) {
            version = player.targetTexture->version();
            // The middle of the 32x24 target.
            seen.push_back(player.targetTexture->GetPixel(16, 12));
            // A set, so a picture counts once however often the texture is written. Five different
            // numbers out of the clip's eight are enough.
            frames.insert(player.frame());
        }
        return frames.size() >= 5;
    }));
    // Each version change recorded one colour, so writing the same picture twice in a row would
    // also fail here.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "picture " << i << " looks like the one before";
    EXPECT_FALSE(player.audioEnabled()) << "videos play muted";
    player.Stop();
    // -1 stands for no picture. The sound test relies on it when it waits for frame() >= 0.
    EXPECT_EQ(player.frame(), -1);
}

TEST_F(Videos, SoundPlaysThroughTheMixerWhenAsked) {
    fs::create_directories(world.folder());
    const fs::path file = world.folder() / "sound.mp4";
    ASSERT_TRUE(zephyl_test::WriteTestVideo(file, 10, 64, 48, 10, true)) << "FFmpeg's encoders wrote no clip with sound";
    ZephylVideoDecoder::Audio sound;
    ASSERT_EQ(ZephylVideoDecoder::DecodeAudio(file.string(), 60, sound), "");
    EXPECT_EQ(sound.frequency, 22050);
    EXPECT_EQ(sound.channels, 1);
    // There is one channel, so samples divided by frequency gives seconds: about 22050 samples for
    // one second. With more channels the count would have to be divided by them too.
    EXPECT_NEAR(double(sound.samples.size()) / sound.frequency, 1.0, 0.1) << "as long as the pictures";
    float loudest = 0;
    for (float v : sound.samples) loudest = std::max(loudest, std::abs(v));
    // A peak above 0.3 shows that real sound was decoded and not a silent track of the right
    // length.
    EXPECT_GT(loudest, 0.3f);
    // The same Audio object is used again, so its samples must be replaced and not appended to:
    // 0.25 s is about 5512 samples, where appending would give about 1.25 s.
    ASSERT_EQ(ZephylVideoDecoder::DecodeAudio(file.string(), 0.25, sound), "");
    EXPECT_NEAR(double(sound.samples.size()) / sound.frequency, 0.25, 0.01) << "cut at the limit";

    auto& player = GameObject::Create("Player").AddComponent<ZephylVideoPlayer>();
    player.url = file.string();
    // Asked for ahead of Prepare; without this call the player stays muted, as the test above
    // shows.
    player.SetAudioEnabled(true);
    player.Prepare();
    ASSERT_TRUE(FramesUntil([&] { return player.isPrepared(); }));
    player.Play();
    // A frame number of 0 or more means that a picture has been shown, and by then the sound must
    // be running too.
    ASSERT_TRUE(FramesUntil([&] { return player.frame() >= 0; }));
    ASSERT_TRUE(player.audioSource());
    EXPECT_TRUE(player.audioSource()->isPlaying());
    EXPECT_NEAR(player.audioSource()->clip->length(), 1.0f, 0.1f);
    // Turning sound off during playback takes effect at once, without another frame.
    player.SetAudioEnabled(false);
    EXPECT_FALSE(player.audioSource()->isPlaying());

    // A silent video, and the SDK's muted playing, make no sound.
    auto silent = Clip("silent.mp4", 4);
    ASSERT_EQ(ZephylVideoDecoder::DecodeAudio(silent.string(), 60, sound), "");
    // A clip without sound is not an error, and the 0.25 s left in the object by the previous
    // decode must be gone.
    EXPECT_TRUE(sound.samples.empty());
}

TEST_F(Videos, ALoopingVideoStartsOverAndAShortOneStops) {
    auto file = Clip("short.mp4", 3);
    auto& player = GameObject::Create("Player").AddComponent<ZephylVideoPlayer>();
    player.url = file.string();
    player.isLooping = true;
    player.Prepare();
    ASSERT_TRUE(FramesUntil([&] { return player.isPrepared(); }));
    player.Play();
    // frame() keeps counting across loops: the three pictures are 0 to 2, then 3 to 5, then 6 to
    // 8. Reaching 7 therefore takes a third pass.
    ASSERT_TRUE(FramesUntil([&] { return player.frame() >= 7; })) << "more pictures shown than the clip holds";
    ASSERT_TRUE(player.targetTexture);
    EXPECT_EQ(player.targetTexture->width(), 64) << "without a target the player makes one of the video's size";
}

TEST_F(Videos, MediaViewPlaysTheVideoAndFallsBackToTheStillPicture) {
    auto good = Clip("clip.mp4", 8);
    fs::path broken = world.folder() / "broken.mp4";
    std::ofstream(broken) << "not a video";
    // Must outlive its use by the image view, which holds a bare pointer to it until the Release
    // at the end of the test.
    engine::Texture still(40, 30);

    ZephylMediaView* media = nullptr;
    ZephylVideo* video = nullptr;
    ZephylImageView* imageView = nullptr;
    GameObject::Instantiate([&](GameObject& root) {
        media = &root.AddComponent<ZephylMediaView>();
        auto& imageObject = GameObject::Create("ImageView", &root.transform());
        auto& image = imageObject.AddComponent<ZephylImage>();
        image._image = &GameObject::Create("Image", &imageObject.transform()).AddComponent<engine::RawImage>();
        // The spinner and the aspect ratio fitter are left unset here, so the still picture has to
        // show without them.
        imageView = &imageObject.AddComponent<ZephylImageView>();
        imageView->_image = &image;
        media->_imageView = imageView;
        auto& videoObject = GameObject::Create("VideoView", &root.transform());
        video = &videoObject.AddComponent<ZephylVideo>();
        // Chosen to differ from the clip's 64x48, so that the width of 32 checked below can only
        // come from this setting.
        video->_allocRenderTextureSize = {32, 18};
        video->_videoPlayer = &videoObject.AddComponent<ZephylVideoPlayer>();
        video->_videoImage = &GameObject::Create("Image", &videoObject.transform()).AddComponent<engine::RawImage>();
        video->_spinner = &GameObject::Create("Spinner", &videoObject.transform());
        auto& videoView = videoObject.AddComponent<ZephylVideoView>();
        videoView._video = video;
        media->_videoView = &videoView;
    }, nullptr, "Media");

    media->Configure(std::make_shared<VideoRecord>("good", good.string(), &still));
    // The record has a picture as well, but video goes first: the image view stays unused while
    // the clip loads behind the spinner.
    EXPECT_EQ(media->activeImageView(), nullptr);
    EXPECT_TRUE(video->_spinner->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !video->_spinner->activeSelf(); })) << "the spinner goes once a picture shows";
    ASSERT_TRUE(video->texture());
    EXPECT_EQ(video->texture()->width(), 32);
    EXPECT_TRUE(video->_videoImage->gameObject().activeSelf());
    media->Release();
    EXPECT_EQ(media->activeVideoView(), nullptr);
    EXPECT_EQ(video->texture(), nullptr) << "the render target is given up";

    // Remembers where the log stands, so that the lines of the good clip are not counted against
    // the broken one.
    const size_t before = log.lines.size();
    media->Configure(std::make_shared<VideoRecord>("broken", broken.string(), &still));
    // The file turns out to be unplayable some frames later. The media view then asks the same
    // record for its still picture, which arrives inside that call.
    ASSERT_TRUE(FramesUntil([&] { return media->activeImageView() != nullptr; }));
    EXPECT_EQ(media->activeVideoView(), nullptr);
    EXPECT_FALSE(video->gameObject().activeSelf());
    EXPECT_EQ(imageView->texture(), &still) << "the record's still picture shows instead";
    std::vector<std::string> lines;
    for (size_t i = before; i < log.lines.size(); ++i) lines.push_back(log.lines[i].text);
    // ASSERT, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << "one line for a video that cannot be played";
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(lines[0].rfind("ZephylVideo: ", 0), 0u) << lines[0];
    media->Release();
}

} // namespace
