/*
 * Writes a box's eight corners into a vector the caller owns, without resizing it.
 */
#include "ZephylSDK/core/util/MathUtils.h"

#include "ZephylSDK/core/ZephylArgumentError.h"

namespace QuillfenZephylSDK {

void MathUtils::GetBoundsCorners(const Bounds& bounds, std::vector<glm::vec3>* corners, int offset) {
    if (!corners) throw ZephylArgumentNullError("corners");
    // Widening to 64 bits keeps offset + 8 from overflowing. An offset of 2 needs a size of at
    // least 10.
    if (offset < 0 || int64_t(offset) + 8 > int64_t(corners->size()))
        throw ZephylArgumentError("corners", "corners must have at least a length of offset (" +
                                                 std::to_string(offset) + ") + 8.");
    const glm::vec3 lo = bounds.min, hi = bounds.max;
    auto* c = corners->data() + offset;
    c[0] = {lo.x, lo.y, lo.z};
    c[1] = {lo.x, hi.y, lo.z};
    c[2] = {hi.x, hi.y, lo.z};
    c[3] = {hi.x, lo.y, lo.z};
    // Starts right behind c[3], so each corner differs from the one before in a single coordinate.
    c[4] = {hi.x, lo.y, hi.z};
    c[5] = {hi.x, hi.y, hi.z};
    c[6] = {lo.x, hi.y, hi.z};
    c[7] = {lo.x, lo.y, hi.z};
}

} // namespace QuillfenZephylSDK
