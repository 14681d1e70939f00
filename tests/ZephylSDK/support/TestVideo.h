/*
 * Encodes generated pictures, and on request a generated tone, and muxes them into one file
 * through FFmpeg. The encoders are opened and their streams added before the header is written,
 * since the header describes each track. The pictures are then encoded, after them the sound, and
 * the trailer comes last. One flag, ok, carries failure through these stages: once it is false the
 * later stages are skipped, and control still reaches the shared clean-up at the end.
 */
#pragma once
// Writes a short MP4 for the video tests with FFmpeg's own MPEG-4 encoder: `frames` pictures
// of `width` x `height` at `fps`, picture i a flat colour that changes with i, so each
// picture can be told apart; with `sound`, a 440 Hz tone as long as the pictures (AAC, mono,
// 22,050 Hz). Returns false (and leaves no file) when it cannot be written.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace zephyl_test {

// The colour of picture i (luma, and two chroma values) before encoding.
inline void TestVideoColour(int i, uint8_t& y, uint8_t& u, uint8_t& v) {
    // Luma stays within 40 to 219 and, as 37 and 180 share no factor, first repeats after 180
    // pictures. Picture 4 gives 40 + 148 = 188, picture 5 gives 40 + 185 % 180 = 45.
    y = uint8_t(40 + (i * 37) % 180);
    // Even pictures get 68 and odd ones 188, so neighbours stay far apart even after lossy coding.
    u = uint8_t(128 + ((i % 2) ? 60 : -60));
    v = uint8_t(128 + ((i % 3) - 1) * 50);
}

inline bool WriteTestVideo(const std::filesystem::path& file, int frames, int width = 64, int height = 48, int fps = 10, bool sound = false) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return false;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", file.c_str()) < 0 || !format) return false;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    // From here on nothing returns early, because the contexts made above must reach the frees at
    // the end.
    bool ok = stream && enc;
    if (ok) {
        enc->width = width;
        enc->height = height;
        enc->pix_fmt = AV_PIX_FMT_YUV420P;
        enc->time_base = AVRational{1, fps};
        enc->framerate = AVRational{fps, 1};
        enc->gop_size = 1;   // every picture a key picture: tiny clips, simple seeking
        enc->bit_rate = 400000;
        // MP4 keeps the codec configuration in its header, so the encoder has to be told before it
        // is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
    }
    AVStream* soundStream = nullptr;
    AVCodecContext* soundEnc = nullptr;
    if (ok && sound) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        soundStream = aac ? avformat_new_stream(format, nullptr) : nullptr;
        soundEnc = aac ? avcodec_alloc_context3(aac) : nullptr;
        ok = soundStream && soundEnc;
        if (ok) {
            soundEnc->sample_fmt = AV_SAMPLE_FMT_FLTP;
            soundEnc->sample_rate = 22050;
            av_channel_layout_default(&soundEnc->ch_layout, 1);
            soundEnc->bit_rate = 48000;
            soundEnc->time_base = AVRational{1, 22050};
            if (format->oformat->flags & AVFMT_GLOBALHEADER) soundEnc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            ok = avcodec_open2(soundEnc, aac, nullptr) >= 0 && avcodec_parameters_from_context(soundStream->codecpar, soundEnc) >= 0;
            soundStream->time_base = soundEnc->time_base;
        }
    }
    if (ok) {
        // Only a request: avformat_write_header may choose another time base, so the drains read
        // the stream's own value for each packet.
        stream->time_base = enc->time_base;
        ok = avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    }
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Writes out the packets the encoder has ready and stops when it wants more input or has
    // ended. The interleaving writer takes over the packet's data, so one packet can be reused
    // throughout.
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            if (packet->duration == 0) packet->duration = 1;   // one picture long, or the muxer trims the last
            // Picture 3 at 10 fps has pts 3; if the muxer settled on units of 1/10240 s, it
            // becomes 3072.
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) ok = false;
        }
    };
    if (ok) {
        frame->format = enc->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still refer to the previous picture's buffer; in that case the frame
        // gets a fresh one here.
        ok = av_frame_make_writable(frame) >= 0;
        uint8_t y, u, v;
        TestVideoColour(i, y, u, v);
        // Filled row by row, as linesize can be wider than the picture.
        for (int row = 0; row < height; ++row) std::memset(frame->data[0] + row * frame->linesize[0], y, size_t(width));
        for (int row = 0; row < height / 2; ++row) {
            std::memset(frame->data[1] + row * frame->linesize[1], u, size_t(width / 2));
            std::memset(frame->data[2] + row * frame->linesize[2], v, size_t(width / 2));
        }
        frame->pts = i;
        ok = ok && avcodec_send_frame(enc, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame ends the input and makes the encoder release the pictures it held back.
        avcodec_send_frame(enc, nullptr);
        drain();
    }
    if (ok && soundEnc) {
        auto drainSound = [&] {
            while (avcodec_receive_packet(soundEnc, packet) == 0) {
                av_packet_rescale_ts(packet, soundEnc->time_base, soundStream->time_base);
                packet->stream_index = soundStream->index;
                if (av_interleaved_write_frame(format, packet) < 0) ok = false;
            }
        };
        AVFrame* chunk = av_frame_alloc();
        chunk->format = soundEnc->sample_fmt;
        chunk->nb_samples = soundEnc->frame_size > 0 ? soundEnc->frame_size : 1024;
        av_channel_layout_copy(&chunk->ch_layout, &soundEnc->ch_layout);
        chunk->sample_rate = soundEnc->sample_rate;
        ok = av_frame_get_buffer(chunk, 0) >= 0;
        // 5 pictures at 10 fps need 11,025 samples. Only whole chunks are sent, so with 1024
        // samples each, 11 chunks go out.
        const int total = frames * 22050 / fps;
        for (int at = 0; ok && at < total; at += chunk->nb_samples) {
            ok = av_frame_make_writable(chunk) >= 0;
            auto* data = reinterpret_cast<float*>(chunk->data[0]);
            // Counting from at + i keeps the sine continuous from one chunk to the next.
            for (int i = 0; i < chunk->nb_samples; ++i) data[i] = 0.5f * float(std::sin(2 * 3.14159265358979 * 440 * (at + i) / 22050.0));
            chunk->pts = at;
            ok = ok && avcodec_send_frame(soundEnc, chunk) >= 0;
            drainSound();
        }
        avcodec_send_frame(soundEnc, nullptr);
        drainSound();
        av_frame_free(&chunk);
    }
    // Writes the index without which an MP4 cannot be read, so it must follow the last packet.
    if (ok) ok = av_write_trailer(format) >= 0;
    avcodec_free_context(&soundEnc);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    // avformat_free_context does not close the output file, so that happens first.
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    if (!ok) std::filesystem::remove(file);
    return ok;
}

} // namespace zephyl_test
