#pragma once
// Developer panels drawn with an immediate-mode GUI (Dear ImGui) over the finished frame.
// The system exists only in developer runs that have a display (a window, or the offscreen
// surface of a headless run); without it, panels are simply never drawn.
//
//   engine::Subscription panel = engine::DebugGui::AddPanel([this] {
//       if (engine::DebugGui::Button("RESET", {20, 30}, {300, 80}, 20)) Reset();
//   });
//
// Panel coordinates are screen pixels from the top-left corner, y down.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Display;

class DebugGui final : public System {
public:
    explicit DebugGui(Display& display);
    ~DebugGui() override;
    DebugGui(const DebugGui&) = delete;

    // The running runtime's panels system, or null when there is none.
    static DebugGui* current();

    // The panel draws each frame, in the order added, while the subscription lives.
    [[nodiscard]] static Subscription AddPanel(std::function<void()> draw);

    // Widgets, for use inside a panel. A button answers true in the frame it was clicked.
    static bool Button(const std::string& text, glm::vec2 position, glm::vec2 size, float fontSize = 13);
    static void Label(const std::string& text, glm::vec2 position, float fontSize = 13);
    // A label in a colour, cut off at the edges of the box it starts in.
    static void Label(const std::string& text, glm::vec2 position, glm::vec2 box, float fontSize, Color color);
    // A filled rectangle, such as the tint behind an overlay's text.
    static void Box(glm::vec2 position, glm::vec2 size, Color color);

    int framesDrawn() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace engine
