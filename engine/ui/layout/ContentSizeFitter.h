#pragma once
#include "engine/core/GameObject.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its rectangle to its content (its layout group, label or image).
class ContentSizeFitter final : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
};

} // namespace engine
