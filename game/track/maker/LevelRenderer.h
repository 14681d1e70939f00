#pragma once
// Draws the level maker's road in chunks of `chunkSize` points.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Korvella::Core {

class LevelMaker;

class LevelRenderer : public engine::Behaviour {
public:
    static inline engine::Ref<LevelRenderer> instance;

    engine::Template chunkRenderer;   // a ChunkRenderer on its root
    engine::Ref<LevelMaker> levelMaker;
    int32_t chunkSize = 50;

    void Render();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Korvella::Core
