/*
 * Decodes local video files with FFmpeg in two independent ways. For pictures, Open sets up the
 * demuxer and decoder in State, Next delivers one scaled and flipped picture per call, and Rewind
 * goes back to the start; Next and Rewind fail until Open has got as far as a decoder. For sound,
 * the static DecodeAudio opens the file with contexts of its own and returns all samples at once.
 * Nothing is locked, so calls on one object must not overlap.
 */
#include "ZephylSDK/ui/media/ZephylVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace QuillfenZephylSDK {
namespace {

// Limits both the video's own size and the output size. At the limit an RGBA picture takes 4096 *
// 4096 * 4 bytes, which is 64 MiB.
constexpr int MaxSide = 4096;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// Owns every FFmpeg object of the picture path. The free functions in the destructor accept null,
// so a State left half filled by a failed Open is cleaned up the same way.
struct ZephylVideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    int stream = -1;
    // Set when the file has run out and the decoder has been told so; from then on it only hands
    // out pictures it still holds.
    bool draining = false;
    bool pendingPacket = false;   // read but not yet taken by the decoder
    double timeBase = 0;

    ~State() {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

ZephylVideoDecoder::ZephylVideoDecoder() : s_(std::make_unique<State>()) {}
// Defined here and not in the header, because the unique_ptr needs the complete State type to
// delete it.
ZephylVideoDecoder::~ZephylVideoDecoder() = default;

std::string ZephylVideoDecoder::LocalPath(const std::string& url) {
    constexpr std::string_view fileScheme = "file://";
    // Searching from position 0 matches the scheme only at the very start. The scheme followed by
    // "/tmp/a.mp4" gives "/tmp/a.mp4", and a plain path comes back unchanged.
    if (url.rfind(fileScheme, 0) == 0) return url.substr(fileScheme.size());
    if (url.find("://") != std::string::npos) return {};   // only local files are played
    return url;
}

namespace {

// Only plain files: no network protocols, no device or pipe inputs.
int OpenLocalFile(AVFormatContext** format, const std::string& path) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(format, path.c_str(), nullptr, &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed
    // whether or not the open succeeded.
    av_dict_free(&options);
    return rc;
}

} // namespace

// Reads packets, decodes them and converts each decoded frame to float samples until the file ends
// or maxSeconds is reached. After an error or a cancel, `out` keeps what was decoded so far, so
// only an empty return string marks it as complete.
std::string ZephylVideoDecoder::DecodeAudio(const std::string& pathOrFileUrl, double maxSeconds, Audio& out,
                                            const std::function<bool()>& cancelled) {
    out = {};
    const std::string path = LocalPath(pathOrFileUrl);
    if (path.empty()) return "not a local file: " + pathOrFileUrl;
    AVFormatContext* format = nullptr;
    int rc = OpenLocalFile(&format, path);
    if (rc < 0) return "cannot open " + path + ": " + AvError(rc);
    // Frees everything on each return from here on. It refers to the local `format` pointer, so
    // the file is closed as well.
    struct Cleanup {
        AVFormatContext*& format;
        AVCodecContext* codec = nullptr;
        SwrContext* swr = nullptr;
        AVFrame* frame = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        ~Cleanup() {
            swr_free(&swr);
            av_frame_free(&frame);
            av_packet_free(&packet);
            avcodec_free_context(&codec);
            avformat_close_input(&format);
        }
    } c{format};
    if ((rc = avformat_find_stream_info(format, nullptr)) < 0) return "no stream information: " + AvError(rc);
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return {};   // a silent video
    c.codec = avcodec_alloc_context3(decoder);
    if (!c.codec || avcodec_parameters_to_context(c.codec, format->streams[stream]->codecpar) < 0) return "cannot set up the sound decoder";
    if ((rc = avcodec_open2(c.codec, decoder, nullptr)) < 0) return "cannot open the sound decoder: " + AvError(rc);
    const int rate = c.codec->sample_rate;
    if (rate <= 0 || rate > 192000 || c.codec->ch_layout.nb_channels <= 0) return "unsupported sound format";
    // Mono stays mono; any other layout is mixed to stereo, so six channels come out as two.
    const int channels = c.codec->ch_layout.nb_channels == 1 ? 1 : 2;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    // Input and output rate are the same: only the sample format and the channel layout are
    // converted.
    if (swr_alloc_set_opts2(&c.swr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &c.codec->ch_layout, c.codec->sample_fmt, rate, 0, nullptr) < 0 ||
        swr_init(c.swr) < 0)
        return "cannot convert the sound format";
    // A frame here is one sample for each channel. Ten seconds at 48000 Hz make 480000 frames, or
    // 960000 floats in stereo.
    const int64_t maxFrames = int64_t(maxSeconds * rate);
    out.frequency = rate;
    out.channels = channels;
    // Grows the buffer by the most the converter may return, converts straight into the new space,
    // then trims to what really came. For example, room for 1100 stereo frames adds 2200 floats;
    // if 1024 arrive, 2048 of them stay. A null frame flushes the converter.
    auto take = [&](AVFrame* f) {
        const int room = int(std::min<int64_t>(swr_get_out_samples(c.swr, f ? f->nb_samples : 0), maxFrames));
        if (room <= 0) return;
        const size_t at = out.samples.size();
        out.samples.resize(at + size_t(room) * size_t(channels));
        uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.samples.data() + at)};
        const int got = swr_convert(c.swr, dst, room, f ? const_cast<const uint8_t**>(f->extended_data) : nullptr, f ? f->nb_samples : 0);
        out.samples.resize(at + size_t(std::max(got, 0)) * size_t(channels));
    };
    bool ended = false;
    while (!ended && int64_t(out.samples.size() / size_t(channels)) < maxFrames) {
        if (cancelled && cancelled()) return "cancelled";
        rc = av_read_frame(format, c.packet);
        if (rc == AVERROR_EOF) {
            // A null packet switches the decoder to draining, so the receive loop below still
            // collects its last frames before the outer loop ends.
            avcodec_send_packet(c.codec, nullptr);
            ended = true;
        } else if (rc < 0) {
            return "reading failed: " + AvError(rc);
        } else {
            // Any negative result can count as a failure, because the loop below empties the
            // decoder after every packet and it therefore has room for the next one. Packets of
            // other streams are just dropped.
            if (c.packet->stream_index == stream && avcodec_send_packet(c.codec, c.packet) < 0) {
                av_packet_unref(c.packet);
                return "sound decoding failed";
            }
            av_packet_unref(c.packet);
        }
        while (avcodec_receive_frame(c.codec, c.frame) == 0) {
            take(c.frame);
            av_frame_unref(c.frame);
        }
    }
    take(nullptr);   // what the converter still holds
    // The cap in `take` applies to each call and not to the total, so the last frames can run past
    // the limit and are cut here. The max with 0 keeps a negative limit from becoming a huge
    // unsigned size.
    const size_t limit = size_t(std::max<int64_t>(maxFrames, 0)) * size_t(channels);
    if (out.samples.size() > limit) out.samples.resize(limit);
    return {};
}

// Each failure is both stored for error() and returned.
std::string ZephylVideoDecoder::Open(const std::string& pathOrFileUrl) {
    const std::string path = LocalPath(pathOrFileUrl);
    if (path.empty()) return error_ = "not a local file: " + pathOrFileUrl;
    int rc = OpenLocalFile(&s_->format, path);
    if (rc < 0) return error_ = "cannot open " + path + ": " + AvError(rc);
    if ((rc = avformat_find_stream_info(s_->format, nullptr)) < 0) return error_ = "no stream information: " + AvError(rc);
    const AVCodec* decoder = nullptr;
    s_->stream = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s_->stream < 0 || !decoder) return error_ = "no video stream in " + path;
    AVStream* stream = s_->format->streams[s_->stream];
    s_->timeBase = av_q2d(stream->time_base);
    s_->codec = avcodec_alloc_context3(decoder);
    if (!s_->codec || avcodec_parameters_to_context(s_->codec, stream->codecpar) < 0) return error_ = "cannot set up the decoder";
    if ((rc = avcodec_open2(s_->codec, decoder, nullptr)) < 0) return error_ = "cannot open the decoder: " + AvError(rc);
    if (s_->codec->width <= 0 || s_->codec->height <= 0 || s_->codec->width > MaxSide || s_->codec->height > MaxSide)
        return error_ = "unsupported picture size";
    // A size the caller chose before opening is kept; otherwise frames come out at the video's own
    // size.
    if (outWidth_ == 0) SetOutputSize(s_->codec->width, s_->codec->height);
    return {};
}

int ZephylVideoDecoder::videoWidth() const { return s_->codec ? s_->codec->width : 0; }
int ZephylVideoDecoder::videoHeight() const { return s_->codec ? s_->codec->height : 0; }

void ZephylVideoDecoder::SetOutputSize(int width, int height) {
    // A refused size changes nothing: frames keep coming out at the previous one.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return;
    outWidth_ = width;
    outHeight_ = height;
    sws_freeContext(s_->sws);
    // Must be null after the free, because Next passes this pointer to sws_getCachedContext, which
    // would otherwise look at freed memory.
    s_->sws = nullptr;
}

// Asks the decoder for a picture first and feeds it a packet only when it wants input, since one
// packet may yield no picture or several. The picture is then scaled to the output size, flipped
// and given its time in seconds.
ZephylVideoDecoder::Result ZephylVideoDecoder::Next(Frame& out) {
    if (!s_->codec) {
        error_ = "not open";
        return Result::Error;
    }
    for (;;) {
        int rc = avcodec_receive_frame(s_->codec, s_->frame);
        if (rc == 0) break;
        if (rc == AVERROR_EOF) return Result::End;
        if (rc != AVERROR(EAGAIN)) {
            error_ = "decoding failed: " + AvError(rc);
            return Result::Error;
        }
        // With the input finished there is nothing left to feed, so a decoder that still asks for
        // more is also at its end.
        if (s_->draining) return Result::End;
        // A packet the decoder refused is offered again; reading a new one here would overwrite it
        // and lose its data.
        if (!s_->pendingPacket) {
            rc = av_read_frame(s_->format, s_->packet);
            if (rc == AVERROR_EOF) {
                s_->draining = true;
                avcodec_send_packet(s_->codec, nullptr);
                continue;
            }
            if (rc < 0) {
                error_ = "reading failed: " + AvError(rc);
                return Result::Error;
            }
            if (s_->packet->stream_index != s_->stream) {
                av_packet_unref(s_->packet);
                continue;
            }
        }
        rc = avcodec_send_packet(s_->codec, s_->packet);
        // A full decoder takes the packet again once its pictures have been read.
        s_->pendingPacket = rc == AVERROR(EAGAIN);
        // Goes back to receiving without the unref below, so the packet's data survives for the
        // next try.
        if (s_->pendingPacket) continue;
        av_packet_unref(s_->packet);
        if (rc < 0) {
            error_ = "decoding failed: " + AvError(rc);
            return Result::Error;
        }
    }
    AVFrame* f = s_->frame;
    // Reuses the scaler while its parameters stay the same and builds a new one when the frame
    // size or pixel format changes within the stream.
    s_->sws = sws_getCachedContext(s_->sws, f->width, f->height, AVPixelFormat(f->format), outWidth_, outHeight_, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s_->sws) {
        error_ = "cannot convert the picture format";
        av_frame_unref(f);
        return Result::Error;
    }
    const int stride = outWidth_ * 4;
    std::vector<uint8_t> topDown(size_t(stride) * outHeight_);
    uint8_t* planes[4] = {topDown.data(), nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(s_->sws, f->data, f->linesize, 0, f->height, planes, strides);
    out.rgba.resize(topDown.size());
    // Copies the rows in reverse order. At a height of 540, output row 0 takes scaled row 539 and
    // output row 539 takes row 0.
    for (int y = 0; y < outHeight_; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * stride, topDown.data() + size_t(outHeight_ - 1 - y) * stride, size_t(stride));
    const int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    // Timestamps count in units of the stream's time base: 180000 ticks of 1/90000 second are 2.0
    // seconds. A picture without a timestamp gets time 0.
    out.time = pts == AV_NOPTS_VALUE ? 0 : double(pts) * s_->timeBase;
    av_frame_unref(f);
    return Result::Frame;
}

// Seeks to the keyframe at or before timestamp 0, then clears all that belongs to the old
// position. A drained decoder takes no packets until it is flushed, and a leftover `draining`
// would make Next report the end too early.
bool ZephylVideoDecoder::Rewind() {
    if (!s_->codec) return false;
    if (av_seek_frame(s_->format, s_->stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(s_->codec);
    // A packet still waiting to be sent comes from before the seek and must not reach the flushed
    // decoder.
    av_packet_unref(s_->packet);
    s_->pendingPacket = false;
    s_->draining = false;
    return true;
}

} // namespace QuillfenZephylSDK
