/*
 * Encodes RGBA pixels to PNG in memory by giving SDL_image a stream whose callbacks write into a
 * std::string. EncodeRgba wraps the caller's pixels in a surface, fills in the callbacks and
 * saves; each callback finds its StringStream through the stream's data1 pointer. Both the string
 * and the StringStream are locals of EncodeRgba, so the stream must be closed before it returns.
 */
#include "engine/platform/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

// An SDL stream that appends to a string.
struct StringStream {
    std::string* bytes;
    size_t position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) { return Sint64(static_cast<StringStream*>(rw->hidden.unknown.data1)->bytes->size()); }

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<StringStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->position) : Sint64(s->bytes->size());
    Sint64 target = base + offset;
    // A target before the start is refused and the position kept; one past the end is allowed, and
    // StreamWrite fills the gap.
    if (target < 0) return -1;
    s->position = size_t(target);
    return target;
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<StringStream*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    // Grows only as far as needed: with 10 bytes held and position 8, writing 5 makes the size 13
    // and overwrites bytes 8 and 9.
    if (s->bytes->size() < s->position + n) s->bytes->resize(s->position + n);
    std::memcpy(s->bytes->data() + s->position, data, n);
    s->position += n;
    return count;
}

int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

std::string Png::EncodeRgba(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    // The surface borrows the pixels without copying, so `rgba` must stay valid until the surface
    // is freed. Rows are width * 4 bytes with no padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    std::string bytes;
    StringStream stream{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    // The last argument makes SDL_image close the stream, which frees `rw` through StreamClose;
    // freeing it here as well would be a double free.
    bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) return {};
    return bytes;
}

} // namespace engine
