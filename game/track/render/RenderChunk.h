#pragma once
#include "engine/core/Object.h"

namespace Korvella::Core {

class TrackChunkRenderer;

// One chunk as the streamer sees it.
struct RenderChunk {
    engine::Ref<TrackChunkRenderer> trackChunkRenderer;
    float myY = 0;
    bool isRendered = false;
};

} // namespace Korvella::Core
