#include "ZephylSDK/ui/media/ZephylVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace QuillfenZephylSDK {
namespace {

constexpr int MaxSide = 4096;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

struct ZephylVideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    int stream = -1;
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
ZephylVideoDecoder::~ZephylVideoDecoder() = default;

std::string ZephylVideoDecoder::LocalPath(const std::string& url) {
    constexpr std::string_view fileScheme = "file://";
    if (url.rfind(fileScheme, 0) == 0) return url.substr(fileScheme.size());
    if (url.find("://") != std::string::npos) return {};   // only local files are played
    return url;
}

std::string ZephylVideoDecoder::Open(const std::string& pathOrFileUrl) {
    const std::string path = LocalPath(pathOrFileUrl);
    if (path.empty()) return error_ = "not a local file: " + pathOrFileUrl;
    // Only plain files: no network protocols, no device or pipe inputs.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&s_->format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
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
    if (outWidth_ == 0) SetOutputSize(s_->codec->width, s_->codec->height);
    return {};
}

int ZephylVideoDecoder::videoWidth() const { return s_->codec ? s_->codec->width : 0; }
int ZephylVideoDecoder::videoHeight() const { return s_->codec ? s_->codec->height : 0; }

void ZephylVideoDecoder::SetOutputSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return;
    outWidth_ = width;
    outHeight_ = height;
    sws_freeContext(s_->sws);
    s_->sws = nullptr;
}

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
        if (s_->draining) return Result::End;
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
        if (s_->pendingPacket) continue;
        av_packet_unref(s_->packet);
        if (rc < 0) {
            error_ = "decoding failed: " + AvError(rc);
            return Result::Error;
        }
    }
    AVFrame* f = s_->frame;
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
    for (int y = 0; y < outHeight_; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * stride, topDown.data() + size_t(outHeight_ - 1 - y) * stride, size_t(stride));
    const int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    out.time = pts == AV_NOPTS_VALUE ? 0 : double(pts) * s_->timeBase;
    av_frame_unref(f);
    return Result::Frame;
}

bool ZephylVideoDecoder::Rewind() {
    if (!s_->codec) return false;
    if (av_seek_frame(s_->format, s_->stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(s_->codec);
    av_packet_unref(s_->packet);
    s_->pendingPacket = false;
    s_->draining = false;
    return true;
}

} // namespace QuillfenZephylSDK
