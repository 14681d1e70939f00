#pragma once
// A camera's marker component: it holds its transform and does nothing else.
#include "engine/core/GameObject.h"

namespace Korvella::Core {

class CameraScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;
};

} // namespace Korvella::Core
