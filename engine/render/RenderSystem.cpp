/*
 * Runs a whole frame: cameras that draw into textures, cameras on the screen, overlays, then the
 * capture. DrawFrame serves three cases: with an SdlPainter it draws, with no display it goes
 * through the same steps on a NullPainter, and for a frame the display skips it only collects what
 * each camera looks at. DrawCamera culls, sorts, builds, shades and projects renderers on the CPU,
 * then hands the painter screen-space triangles. With a display the frame starts in its draw step;
 * otherwise Render starts it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/app/Display.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/SdlPainter.h"
#include "engine/render/Shaders.h"
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem(Display* display) : display_(display) {
    if (display_ && display_->renderer()) {
        sdl_ = std::make_unique<SdlPainter>(display_->renderer(), display_->surface());
        display_->AddDrawStep([this](SDL_Renderer* drawing) {
            if (drawing) DrawFrame(*sdl_, sdl_.get());
            else DrawFrame(none_, nullptr, /*seenOnly*/ true);   // a frame not drawn
        });
        display_->clearBeforeDrawing = false;   // DrawFrame clears, once
    } else {
        // A display without a renderer counts as none, so Render runs the frames itself.
        display_ = nullptr;
    }
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Find() { return Runtime::exists() ? Runtime::current().GetSystem<RenderSystem>() : nullptr; }

RenderSystem& RenderSystem::Ensure() {
    if (auto* r = Find()) return *r;
    return Runtime::current().AddSystem(std::make_unique<RenderSystem>(nullptr));
}

void RenderSystem::CaptureNextFrame() {
    // The next DrawFrame spends this flag even if that frame is not drawn, hence the draw request
    // with it.
    capture_ = true;
    if (display_) display_->RequestDraw();
}

void RenderSystem::Render() {
    if (!display_) DrawFrame(none_, nullptr);   // else the display calls back in its draw step
}

void RenderSystem::DrawFrame(Painter& painter, SdlPainter* sdl, bool seenOnly) {
    painter.stats = {};
    seenOnly_ = seenOnly;
    rendered_.clear();
    const int screenW = display_ ? display_->width() : Screen::width;
    const int screenH = display_ ? display_->height() : Screen::height;
    // Comes before any camera, so that the marks set by DrawCamera belong to this frame.
    Renderer::BeginVisibility();
    auto cameras = Camera::allCameras();
    // Cameras drawing into textures first, so the screen's cameras can show their pictures.
    std::stable_partition(cameras.begin(), cameras.end(), [](Camera* c) { return bool(c->targetTexture); });
    // The screen is cleared to the display's colour before anything is drawn on it, unless its
    // first camera paints all of it with its background anyway.
    bool screenStarted = false;
    // Runs at the first screen camera, after Begin has selected the screen; any earlier it would
    // paint into a camera's texture. Later calls do nothing.
    auto startScreen = [&](Camera* first) {
        if (!sdl || screenStarted) return;
        screenStarted = true;
        const Rect px = first ? first->pixelRect() : Rect{};
        // A camera over half the screen, or one that does not clear to a solid colour, leaves
        // pixels it does not paint, so the clear is still needed.
        const bool covered = first && first->clearFlags == CameraClearFlags::SolidColor && px.x <= 0 && px.y <= 0 &&
                             px.xMax() >= float(screenW) && px.yMax() >= float(screenH);
        if (!covered) {
            Color c = display_->clearColor;
            c.a = 1;
            painter.FillRect({0, 0, float(screenW), float(screenH)}, c);
        }
    };
    std::vector<Renderer::CameraView> views;   // a frame not drawn: what each camera looks at
    for (auto* camera : cameras) {
        if (sdl) sdl->Begin(camera->targetTexture.get(), screenW, screenH);
        if (!camera->targetTexture) startScreen(camera);
        else { painter.width = camera->targetTexture ? camera->targetTexture->width() : screenW; painter.height = camera->targetTexture ? camera->targetTexture->height() : screenH; }
        if (seenOnly) views.push_back({camera->CalculateFrustumPlanes(), camera->cullingMask});
        else DrawCamera(*camera, painter);
        if (sdl) sdl->End();
        else if (camera->targetTexture) camera->targetTexture->MarkRendered();
        rendered_.push_back(camera);
        Camera::onPostRender().Invoke(*camera);
    }
    // Renderers are not tested here; isVisible tests against these views when someone asks.
    if (seenOnly) Renderer::DeferVisibility(std::move(views));
    if (sdl) sdl->Begin(nullptr, screenW, screenH);
    else { painter.width = screenW; painter.height = screenH; }
    // Clears the screen when no camera drew on it, so the overlays start from a clean picture.
    startScreen(nullptr);
    for (auto& overlay : overlays_) overlay(painter);
    painter.Flush();
    if (capture_) {
        capture_ = false;
        // Read after the overlays and the flush, so the copy includes the UI, and before End
        // closes the frame.
        lastCapture_ = sdl ? sdl->ReadScreen() : nullptr;
    }
    if (sdl) { sdl->End(); sdl->Sweep(); }
    stats_ = painter.stats;
}

void RenderSystem::DrawCamera(Camera& camera, Painter& painter) {
    const Rect px = camera.pixelRect();
    if (camera.clearFlags == CameraClearFlags::SolidColor) painter.FillRect(px, camera.backgroundColor);
    const auto planes = camera.CalculateFrustumPlanes();
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 vp = camera.projectionMatrix() * view;

    struct Item {
        Renderer* renderer;
        int layer, order;
        float depth;
        int index;
    };
    std::vector<Item> items;
    const auto& all = Renderer::all();
    items.reserve(all.size());
    for (int i = 0; i < int(all.size()); ++i) {
        Renderer* r = all[size_t(i)];
        // The mask has one bit per layer: layer 3 tests bit value 8. `& 31` keeps the shift within
        // 32 bits.
        if (!(camera.cullingMask & (1u << (r->gameObject().layer & 31)))) continue;
        Bounds b = r->bounds();
        if (!Camera::TestPlanesAABB(planes, b)) continue;
        // Marked once it passes the culling, even if Build then yields nothing.
        r->MarkVisible();
        items.push_back({r, SortingLayer::IndexOf(r->sortingLayerName), r->sortingOrder, (view * glm::vec4(b.center, 1)).z, i});
    }
    // std::sort does not keep equal items in order, so the registry index settles ties; without
    // it, overlapping renderers at the same depth could swap places.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;   // farther first
        return a.index < b.index;
    });

    painter.SetClip(&px);
    Geometry geometry;
    std::vector<ScreenVertex> screen;
    std::vector<int> indices;
    const bool perspective = !camera.orthographic;
    for (auto& item : items) {
        geometry.Clear();
        item.renderer->Build(geometry);
        if (geometry.indices.empty()) continue;
        const Material& material = item.renderer->materialForDrawing();
        const auto& block = item.renderer->GetPropertyBlock();
        ShaderContext ctx{item.renderer, material, block.empty() ? nullptr : &block, geometry};
        // The shader may replace vertices, indices and texture, so all three are read only after
        // it has run.
        Shaders::Find(material.shader)(ctx);
        // Keeps the material's texture alive until Draw, which gets only a raw pointer. A texture
        // set by the geometry wins over "_MainTex".
        std::shared_ptr<Texture> fromMaterial;
        const Texture* texture = geometry.texture;
        if (!texture) { fromMaterial = ctx.GetTexture("_MainTex"); texture = fromMaterial.get(); }

        screen.resize(geometry.vertices.size());
        std::vector<float> w(perspective ? geometry.vertices.size() : 0);
        for (size_t i = 0; i < geometry.vertices.size(); ++i) {
            const auto& v = geometry.vertices[i];
            glm::vec4 clip = vp * glm::vec4(v.position, 1);
            float cw = clip.w;
            // The unclamped w is kept for the near-plane test below; the clamp only prevents a
            // division by zero or a negative w, whose positions that test then discards.
            if (perspective) { w[i] = cw; if (cw < 1e-4f) cw = 1e-4f; }
            // Maps -1..1 onto the camera's pixels: 0.5 in a rectangle 800 wide starting at 0 lands
            // on 600.
            screen[i] = {{px.x + (clip.x / cw + 1) * 0.5f * px.width, px.y + (clip.y / cw + 1) * 0.5f * px.height},
                         Color32::From(v.color), v.uv};
        }
        const std::vector<int>* draw = &geometry.indices;
        if (perspective) {   // triangles reaching behind the near plane are left out
            indices.clear();
            for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
                int a = geometry.indices[i], b = geometry.indices[i + 1], c = geometry.indices[i + 2];
                // All three corners must lie beyond the near plane; a triangle crossing it is
                // dropped whole, not cut.
                if (w[size_t(a)] > camera.nearClipPlane && w[size_t(b)] > camera.nearClipPlane && w[size_t(c)] > camera.nearClipPlane)
                    indices.insert(indices.end(), {a, b, c});
            }
            draw = &indices;
        }
        // All vertices are passed even when triangles were left out, so the remaining indices
        // still point at the right ones.
        painter.Draw(texture, screen.data(), int(screen.size()), draw->data(), int(draw->size()));
        ++painter.stats.renderers;
    }
    // Lifts the limit to this camera's rectangle, which would otherwise cut off the overlays, and
    // drops the pointer to the local `px`.
    painter.SetClip(nullptr);
}

} // namespace engine
