#pragma once
// An invisible target for pointer input: a graphic that draws nothing.
#include "engine/ui/Graphic.h"

namespace QuillfenZephylSDK {

class ZephylNonDrawingGraphic : public engine::Graphic {
public:
    void Build(engine::Geometry&) override {}
};

} // namespace QuillfenZephylSDK
