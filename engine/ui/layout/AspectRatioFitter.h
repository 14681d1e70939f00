#pragma once
#include "engine/core/GameObject.h"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

// Keeps its rectangle at `aspectRatio` (width / height).
class AspectRatioFitter final : public Behaviour {
public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    void Fit();
};

} // namespace engine
