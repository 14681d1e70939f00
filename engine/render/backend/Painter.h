#pragma once
// A drawing target for one frame: the window, the offscreen surface, a render texture, or
// nothing at all (the "none" backend of logic tests). Positions are target pixels with the
// origin at the lower left.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>

namespace engine {

struct ScreenVertex {
    glm::vec2 position{0, 0};
    Color32 color{255, 255, 255, 255};
    glm::vec2 uv{0, 0};
};

struct DrawStats {
    int drawCalls = 0;   // batches handed to the backend
    int triangles = 0;
    int renderers = 0;   // renderers and graphics drawn
};

class Painter {
public:
    virtual ~Painter() = default;
    int width = 0, height = 0;
    DrawStats stats;

    virtual void Draw(const Texture* texture, const ScreenVertex* vertices, int vertexCount, const int* indices, int indexCount) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // Restricts drawing to `rect`; null lifts the restriction.
    virtual void SetClip(const Rect* rect) = 0;
    virtual void Flush() {}
};

// Draws nothing; counts what would have been drawn.
class NullPainter final : public Painter {
public:
    void Draw(const Texture*, const ScreenVertex*, int, const int*, int indexCount) override {
        ++stats.drawCalls;
        stats.triangles += indexCount / 3;
    }
    void FillRect(const Rect&, Color) override {}
    void SetClip(const Rect*) override {}
};

} // namespace engine
