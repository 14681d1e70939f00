#pragma once
// The island map scene's empty marker component.
#include "engine/core/GameObject.h"

namespace Korvella::Core {

class MapScreen final : public engine::Behaviour {};

} // namespace Korvella::Core
