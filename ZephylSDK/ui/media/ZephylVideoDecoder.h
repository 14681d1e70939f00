#pragma once
// Reads the pictures of a local video file with FFmpeg (libavformat, libavcodec, libswscale),
// scaled to a chosen size as RGBA rows from the bottom row up, like engine textures hold
// them, and its sound (libswresample) as float samples for the engine's mixer. Blocking: the
// video player runs it on a thread of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylVideoDecoder {
public:
    struct Frame {
        std::vector<uint8_t> rgba;   // width * height * 4, bottom row first
        double time = 0;             // seconds from the start of the video
    };

    ZephylVideoDecoder();
    ~ZephylVideoDecoder();
    ZephylVideoDecoder(const ZephylVideoDecoder&) = delete;
    ZephylVideoDecoder& operator=(const ZephylVideoDecoder&) = delete;

    // Opens a file ("file://" URLs too). Empty on success, else what went wrong.
    std::string Open(const std::string& pathOrFileUrl);
    int videoWidth() const;
    int videoHeight() const;
    // The size frames come out at; the video's own size until set. Sizes past 4096 are refused.
    void SetOutputSize(int width, int height);
    int outputWidth() const { return outWidth_; }
    int outputHeight() const { return outHeight_; }

    enum class Result { Frame, End, Error };
    // The next picture; End after the last one; Error with `error()` set.
    Result Next(Frame& out);
    // Back to the first picture.
    bool Rewind();
    const std::string& error() const { return error_; }

    // A local file path from a path or a "file://" URL; empty for any other URL.
    static std::string LocalPath(const std::string& pathOrFileUrl);

    struct Audio {
        std::vector<float> samples;   // interleaved when stereo
        int frequency = 0;
        int channels = 0;             // 1 or 2
    };
    // The file's sound, mono or stereo, cut at `maxSeconds`. Empty on success (an empty Audio
    // when the file has no sound), else what went wrong. `cancelled`, when given, is asked
    // between packets and ends the reading early.
    static std::string DecodeAudio(const std::string& pathOrFileUrl, double maxSeconds, Audio& out,
                                   const std::function<bool()>& cancelled = nullptr);

private:
    struct State;
    std::unique_ptr<State> s_;
    int outWidth_ = 0, outHeight_ = 0;
    std::string error_;
};

} // namespace QuillfenZephylSDK
