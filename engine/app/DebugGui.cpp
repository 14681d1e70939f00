/*
 * Draws developer panels with Dear ImGui as one of the display's draw steps. Each frame opens one
 * undecorated window over the whole screen and invokes the panels inside it, where they call
 * Button and Label. The panel list is static and separate from the system, so panels can be added
 * before it exists or without it. The display's callbacks hold only weak references to the ImGui
 * state, so the display and this system may be destroyed in either order.
 */
#include "engine/app/DebugGui.h"

#include "engine/app/Display.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Event<>& Panels() {
    static Event<> panels;
    return panels;
}

constexpr float kBaseFontSize = 13;    // the built-in font's size
constexpr float kLargeFontSize = 20;

} // namespace

struct DebugGui::State {
    ImGuiContext* context = nullptr;
    ImFont* baseFont = nullptr;
    ImFont* largeFont = nullptr;
    bool backendUp = false;
    int frames = 0;
    Display* display = nullptr;

    // Called by the display's close step and by the destructor; whichever comes second finds
    // `backendUp` false and does nothing.
    void ShutDownBackend() {
        if (!backendUp) return;
        ImGui::SetCurrentContext(context);
        ImGui_ImplSDLRenderer_Shutdown();
        backendUp = false;
    }

    void Draw(SDL_Renderer* renderer) {
        if (!backendUp) return;
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        const int w = display->width(), h = display->height();
        io.DisplaySize = ImVec2(float(w), float(h));
        // ImGui needs a time step above zero, so a frame with no elapsed time counts as 0.1 ms.
        io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);
        glm::vec2 mouse = Input::mousePosition();
        // Input counts y up from the bottom and ImGui counts down from the top: in a height of
        // 960, y 959 becomes 0.
        io.MousePos = ImVec2(mouse.x, float(h - 1) - mouse.y);
        io.MouseDown[0] = Input::GetMouseButton(0);

        ImGui_ImplSDLRenderer_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("##panels", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                         ImGuiWindowFlags_NoScrollWithMouse);
        Panels().Invoke();
        ImGui::End();
        ImGui::Render();
        if (!renderer) return;   // a frame not drawn: the panels ran, their buttons answered
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderSetClipRect(renderer, nullptr);
        // Counts only frames really drawn; those with a null renderer returned above, after
        // ImGui::Render had closed the ImGui frame.
        ++frames;
    }
};

DebugGui::DebugGui(Display& display) : state_(std::make_shared<State>()) {
    state_->display = &display;
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    state_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // nothing written beside the executable
    io.LogFilename = nullptr;
    // The order of adding is relied on: FontScope takes Fonts[0] as the base font and Fonts[1] as
    // the large one.
    state_->baseFont = io.Fonts->AddFontDefault();
    ImFontConfig large;
    large.SizePixels = kLargeFontSize;
    state_->largeFont = io.Fonts->AddFontDefault(&large);
    ImGui::StyleColorsDark();
    // If this fails, `backendUp` stays false and Draw returns at once, so no panel runs.
    state_->backendUp = ImGui_ImplSDLRenderer_Init(display.renderer());
    // Puts back a context that was current before; with none, the new one stays current.
    if (previous) ImGui::SetCurrentContext(previous);

    std::weak_ptr<State> weak = state_;
    display.AddDrawStep([weak](SDL_Renderer* r) {
        if (auto s = weak.lock()) s->Draw(r);
    });
    // The backend's font texture belongs to the display's renderer: let it go first.
    display.AddCloseStep([weak] {
        if (auto s = weak.lock()) s->ShutDownBackend();
    });
}

DebugGui::~DebugGui() {
    // The backend keeps its data in the context, so it has to shut down before the context is
    // destroyed.
    state_->ShutDownBackend();
    ImGui::DestroyContext(state_->context);
}

DebugGui* DebugGui::current() { return Runtime::exists() ? Runtime::current().GetSystem<DebugGui>() : nullptr; }

Subscription DebugGui::AddPanel(std::function<void()> draw) { return Panels().Add(std::move(draw)); }

int DebugGui::framesDrawn() const { return state_->frames; }

namespace {

// The built-in font nearest the size, scaled to it.
struct FontScope {
    explicit FontScope(float size) {
        ImGuiIO& io = ImGui::GetIO();
        // The switch is halfway, at 16.5: size 16 scales the 13 font up by about 1.23, size 18
        // scales the 20 font down to 0.9.
        ImFont* font = io.Fonts->Fonts.Size > 1 && size >= (kBaseFontSize + kLargeFontSize) / 2 ? io.Fonts->Fonts[1] : io.Fonts->Fonts[0];
        ImGui::PushFont(font);
        ImGui::SetWindowFontScale(size / font->FontSize);
    }
    ~FontScope() {
        // The scale belongs to the window and would otherwise carry over to the next widget.
        ImGui::SetWindowFontScale(1);
        ImGui::PopFont();
    }
};

} // namespace

bool DebugGui::Button(const std::string& text, glm::vec2 position, glm::vec2 size, float fontSize) {
    if (!ImGui::GetCurrentContext()) return false;
    FontScope font(fontSize);
    ImGui::SetCursorScreenPos(ImVec2(position.x, position.y));
    // The ID comes from the rounded position, so buttons with the same text stay distinct: (20,
    // 30) gives 158410. A button that moves between press and release changes its ID and loses the
    // click.
    ImGui::PushID(int(std::lround(position.x)) * 7919 + int(std::lround(position.y)));
    bool clicked = ImGui::Button(text.c_str(), ImVec2(size.x, size.y));
    ImGui::PopID();
    return clicked;
}

void DebugGui::Label(const std::string& text, glm::vec2 position, float fontSize) {
    if (!ImGui::GetCurrentContext()) return;
    FontScope font(fontSize);
    ImGui::SetCursorScreenPos(ImVec2(position.x, position.y));
    // Drawn without formatting, so a percent sign in the text shows as it is.
    ImGui::TextUnformatted(text.c_str());
}

} // namespace engine
