/*
 * Collects triangles into batches and sends them either to SDL or to the software rasteriser.
 * Begin picks the target and the path, Draw queues vertices and indices, and Flush submits them;
 * End flushes, then copies a render texture's pixels back to its owner. Anything that must keep
 * its place in the drawing order, such as a fill, a clip change or a screen read, flushes first.
 * Incoming y runs up while both outputs run down, so positions are flipped with the current
 * height.
 */
#include "engine/render/backend/SdlPainter.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine {
namespace {
// Maps 0..1 to 0..255, rounded to nearest: 0.5 becomes 127.5 + 0.5 = 128. Out-of-range input is
// clamped first.
Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* offscreen) : renderer_(renderer), offscreen_(offscreen) {}

SdlPainter::~SdlPainter() {
    // SDL textures belong to their renderer, so the renderer must still exist when the painter is
    // destroyed.
    for (auto& [id, e] : uploaded_) SDL_DestroyTexture(e.texture);
    for (auto& [id, e] : targets_) SDL_DestroyTexture(e.texture);
}

void SdlPainter::Begin(RenderTexture* target, int screenWidth, int screenHeight) {
    target_ = target;
    if (target) {
        SDL_SetRenderTarget(renderer_, TargetFor(*target));
        width = target->width();
        height = target->height();
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        width = screenWidth;
        height = screenHeight;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The direct path writes Color32 values as raw memory, so it needs a surface with RGBA byte
    // order; other formats go through SDL.
    direct_ = offscreen_ && !target && offscreen_->format->format == SDL_PIXELFORMAT_RGBA32;
    if (direct_) {
        SDL_RenderFlush(renderer_);   // what SDL still holds (the clear) lands first
        width = offscreen_->w;
        height = offscreen_->h;
        // SDL gives the pitch in bytes and the rasteriser counts in pixels of four bytes. Setting
        // the target also resets the rasteriser's clip.
        rasteriser_.SetTarget(static_cast<Color32*>(offscreen_->pixels), offscreen_->w, offscreen_->h, offscreen_->pitch / 4);
    }
}

void SdlPainter::End() {
    // This must come before direct_ is cleared, because Flush uses that flag to tell which vertex
    // list holds the batch.
    Flush();
    direct_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_) {
        Texture& t = *target_;
        std::vector<Color32> rows(size_t(t.width()) * size_t(t.height()));
        // SDL reads from the current render target, so the read has to happen before the switch
        // back to the screen.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), t.width() * 4) == 0) {
            // SDL returns the top row first and the texture keeps its bottom row first: with
            // height 4, row 0 lands in row 3.
            for (int y = 0; y < t.height(); ++y)
                std::memcpy(t.data() + size_t(t.height() - 1 - y) * size_t(t.width()), rows.data() + size_t(y) * size_t(t.width()),
                            size_t(t.width()) * 4);
        }
        target_->MarkRendered();
        SDL_SetRenderTarget(renderer_, nullptr);
        target_ = nullptr;
    }
}

SDL_Texture* SdlPainter::TargetFor(RenderTexture& target) {
    Entry& e = targets_[target.id()];
    // A target is made on first use and made again when the size differs, which discards what the
    // old one held.
    if (!e.texture || e.width != target.width() || e.height != target.height()) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, target.width(), target.height());
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = target.width();
        e.height = target.height();
        e.alive = target.alive();
        e.target = true;
    }
    return e.texture;
}

SDL_Texture* SdlPainter::Upload(const Texture& texture) {
    Entry& e = uploaded_[texture.id()];
    if (e.texture && (e.width != texture.width() || e.height != texture.height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
        if (!e.texture) {
            Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
            // Dropping the entry leaves no empty record behind, so the next Upload of this texture
            // tries again.
            uploaded_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = texture.width();
        e.height = texture.height();
        e.alive = texture.alive();
        e.version = 0;
    }
    if (e.version != texture.version()) {
        SDL_SetTextureScaleMode(e.texture, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_UpdateTexture(e.texture, nullptr, texture.data(), texture.width() * 4);   // row 0 stays at v = 0
        e.version = texture.version();
    }
    return e.texture;
}

void SdlPainter::Sweep() {
    // The weak pointer expires with the owning texture, which is how both caches learn that a copy
    // is no longer needed.
    for (auto* map : {&uploaded_, &targets_})
        for (auto it = map->begin(); it != map->end();) {
            if (it->second.alive.expired()) { SDL_DestroyTexture(it->second.texture); it = map->erase(it); }
            else ++it;
        }
}

void SdlPainter::Draw(const Texture* texture, const ScreenVertex* v, int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // Plain white changes no colour, so treating it as untextured lets such triangles share a
    // batch with other solid ones.
    if (texture == Texture::White().get()) texture = nullptr;
    bool opaque = !texture;
    // The scan stops at the first vertex that is not fully opaque; textured draws skip it and
    // count as not opaque.
    for (int i = 0; opaque && i < vertexCount; ++i) opaque = v[i].color.a == 255;
    const size_t batched = direct_ ? rasterVertices_.size() : vertices_.size();
    // The queued batch goes out before its texture or opacity is replaced, since Flush reads both.
    // One call with over 60000 vertices is not split.
    if (texture != batchTexture_ || opaque != batchOpaque_ || batched + size_t(vertexCount) > 60000) Flush();
    batchTexture_ = texture;
    batchOpaque_ = opaque;
    const float h = float(height);
    if (direct_) {
        // Indices arrive relative to their own vertices, so they are shifted by what is already
        // queued: after 4 vertices, index 2 becomes 6.
        int base = int(rasterVertices_.size());
        for (int i = 0; i < vertexCount; ++i)
            rasterVertices_.push_back({v[i].position.x, h - v[i].position.y, v[i].color, v[i].uv.x, v[i].uv.y});
        for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
        stats.triangles += indexCount / 3;
        return;
    }
    int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex s;
        s.position = {v[i].position.x, h - v[i].position.y};
        s.color = {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a};
        s.tex_coord = {v[i].uv.x, v[i].uv.y};
        vertices_.push_back(s);
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    stats.triangles += indexCount / 3;
}

void SdlPainter::Flush() {
    if (indices_.empty()) { vertices_.clear(); rasterVertices_.clear(); return; }
    if (direct_) {
        rasteriser_.DrawTriangles(batchTexture_, rasterVertices_.data(), int(rasterVertices_.size()), indices_.data(), int(indices_.size()));
        ++stats.drawCalls;
        rasterVertices_.clear();
        indices_.clear();
        return;
    }
    SDL_Texture* t = batchTexture_ ? Upload(*batchTexture_) : nullptr;
    // Without a texture, SDL_RenderGeometry takes the renderer's draw blend mode, so opaque
    // batches can turn blending off; it is turned on again afterwards.
    if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, t, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
    if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++stats.drawCalls;
    vertices_.clear();
    indices_.clear();
}

void SdlPainter::FillRect(const Rect& r, Color c) {
    Flush();
    if (direct_) {   // whole pixels as SDL takes them: corner and size truncated
        // The top edge comes from yMax: with height 100, a rectangle at y 10.5 and 20 high has its
        // top at 69.5, truncated to 69.
        const int x = int(r.x), y = int(float(height) - r.yMax());
        rasteriser_.FillRect({x, y, x + int(r.width), y + int(r.height)}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
        return;
    }
    // The fill replaces what is there, alpha included, instead of blending over it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_FRect f{r.x, float(height) - r.yMax(), r.width, r.height};
    SDL_RenderFillRectF(renderer_, &f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::SetClip(const Rect* r) {
    // Queued triangles were meant for the old clip, so they are drawn before it changes.
    Flush();
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        rasteriser_.SetClip(nullptr);
        return;
    }
    SDL_Rect c{int(std::floor(r->x)), int(std::floor(float(height) - r->yMax())), int(std::ceil(r->width)), int(std::ceil(r->height))};
    if (c.w <= 0 || c.h <= 0) c = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &c);
    // The rasteriser does not see SDL's clip, so it gets the same area as corners, with the right
    // and bottom edges exclusive.
    if (direct_) {
        PixelRect p{c.x, c.y, c.x + c.w, c.y + c.h};
        rasteriser_.SetClip(&p);
    }
}

std::shared_ptr<Texture> SdlPainter::ReadScreen() {
    Flush();
    auto t = std::make_shared<Texture>(width, height);
    std::vector<Color32> rows(size_t(width) * size_t(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), width * 4) != 0) return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(t->data() + size_t(height - 1 - y) * size_t(width), rows.data() + size_t(y) * size_t(width), size_t(width) * 4);
    return t;
}

} // namespace engine
