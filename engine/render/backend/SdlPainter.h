#pragma once
// Draws through an SDL renderer (the window's accelerated one or the offscreen software one),
// batching consecutive triangles that share a texture into one SDL_RenderGeometry call.
// Given the offscreen surface, it draws the screen's batches straight into it with its own
// rasteriser instead (same pixels, far faster than SDL's software triangles); render textures
// still go through SDL.
#include "engine/render/backend/Painter.h"
#include "engine/render/backend/SoftwareRasteriser.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Surface;

namespace engine {

class RenderTexture;

class SdlPainter final : public Painter {
public:
    // `offscreen`: the surface `renderer` draws into, when it is the offscreen one.
    explicit SdlPainter(SDL_Renderer* renderer, SDL_Surface* offscreen = nullptr);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;

    // Starts drawing into the screen (null) or a render texture.
    void Begin(RenderTexture* target, int screenWidth, int screenHeight);
    // Finishes drawing; a render texture's pixels are read back into it.
    void End();

    void Draw(const Texture* texture, const ScreenVertex* vertices, int vertexCount, const int* indices, int indexCount) override;
    void FillRect(const Rect& rect, Color color) override;
    void SetClip(const Rect* rect) override;
    void Flush() override;

    // Reads what the screen holds now (row 0 at the bottom).
    std::shared_ptr<Texture> ReadScreen();
    // Frees the GPU copies of textures that no longer exist.
    void Sweep();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        std::weak_ptr<int> alive;
        int width = 0, height = 0;
        bool target = false;
    };
    SDL_Texture* Upload(const Texture& texture);
    SDL_Texture* TargetFor(RenderTexture& target);

    SDL_Renderer* renderer_;
    SDL_Surface* offscreen_;
    bool direct_ = false;   // drawing straight into the offscreen surface
    SoftwareRasteriser rasteriser_;
    std::vector<RasterVertex> rasterVertices_;
    RenderTexture* target_ = nullptr;
    std::unordered_map<uint64_t, Entry> uploaded_;
    std::unordered_map<uint64_t, Entry> targets_;
    const Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = true;   // untextured and every vertex opaque: no blending needed
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
