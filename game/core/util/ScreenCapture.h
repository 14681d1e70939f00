#pragma once
// A block of what the screen (or the active render target) shows now, as an opaque PNG: the
// capture behind the share pictures. Read it at the end of a drawn frame.
#include <string>

namespace Korvella::Core {

class ScreenCapture {
public:
    // The PNG file bytes of a `width` x `height` block with its lower-left corner at (x, y) in
    // screen pixels; empty when the size is not positive or nothing could be read.
    static std::string Png(int x, int y, int width, int height);
    // Asks for the coming frame to be drawn, also in a headless run.
    static void RequestDraw();
};

} // namespace Korvella::Core
