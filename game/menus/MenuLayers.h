#pragma once
// The menu director's template: its root layer and one nested layer per screen, each built by
// its screen's own factory.
#include "engine/core/GameObject.h"

namespace Korvella::Core {

void BuildMenuDirector(engine::GameObject& root);

} // namespace Korvella::Core
