/*
 * A choice between day and night, with Day as zero.
 */
#pragma once

namespace Korvella::Core {

enum class Weather { Day = 0, Night = 1 };

} // namespace Korvella::Core
