#pragma once
// Touch, mouse and keyboard as the game reads them in a frame.
// Positions are in screen pixels with the origin at the bottom left, y up.
// Backends (the window, or a test script) feed raw events with the Feed* calls between
// frames; BeginFrame turns them into this frame's state.
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0, 0};
    glm::vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
    double startTime = 0;   // Time::unscaledTime when the finger went down
};

// Keys by name: letters "a".."z", digits "0".."9", "escape", "space", "return", "tab",
// "backspace", "left ctrl", "right ctrl", "left shift", "right shift", "left alt", "right alt",
// "up", "down", "left", "right", "f1".."f12".
using Key = std::string;

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKey(const Key& key);       // held
    static bool GetKeyDown(const Key& key);   // went down this frame
    static bool GetKeyUp(const Key& key);     // went up this frame
    // The primary pointer: the first touch, or the mouse in a window.
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();
    static bool quitRequested();
    // Whether `key` is one of the names above.
    static bool IsKeyName(const Key& key);
    // The text typed this frame (UTF-8, with the keyboard's layout: "@", "é"), and whether
    // any text has been typed since the input was reset; text fields take typed text from
    // then on instead of reading letter keys.
    static const std::string& inputString();
    static bool textInputSeen();

    // Raw events.
    static void FeedPointerDown(int fingerId, glm::vec2 position);
    static void FeedPointerMove(int fingerId, glm::vec2 position);
    static void FeedPointerUp(int fingerId, glm::vec2 position);
    static void FeedKeyDown(const Key& key);
    static void FeedKeyUp(const Key& key);
    static void FeedText(const std::string& utf8);
    static void FeedQuit();

    static void BeginFrame();
    static void Reset();
};

// The screen (the window, or the offscreen surface when headless).
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    // The part of the screen not covered by notches or bars, in pixels (x, y, w, h).
    static inline glm::vec4 safeArea{0, 0, 540, 960};
};

} // namespace engine
