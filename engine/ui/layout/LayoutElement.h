#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// Sizes a layout group gives this object; a negative value leaves it to the content.
class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace engine
