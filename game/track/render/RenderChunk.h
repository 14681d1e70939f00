#pragma once
#include "engine/core/Object.h"

namespace Korvella::Core {

class TrackChunkRenderer;

// One chunk as the streamer sees it. Its object is made from the template the first time the
// chunk switches on, and kept from then on.
struct RenderChunk {
    engine::Ref<TrackChunkRenderer> trackChunkRenderer;
    bool made = false;   // the object was made (and may since have been destroyed)
    float myY = 0;
    bool isRendered = false;
};

} // namespace Korvella::Core
