#pragma once
// A traffic cone from the pool; it keeps its own colours.
#include "game/core/pools/PooledObject.h"

namespace Korvella::Core {

class Cone : public PooledObject {};

} // namespace Korvella::Core
