/*
 * Lends out the array that has waited longest, or makes a new one when none is free, so it grows
 * with demand and does not shrink. Two lists track free and lent arrays, and the pool shares
 * ownership of both kinds; releasing moves an array from one list to the other.
 */
#pragma once
// A pool of arrays of one length. Released arrays keep their contents.
#include "ZephylSDK/core/ZephylArgumentError.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

template <class T> class ZephylArrayPool {
public:
    using Array = std::shared_ptr<std::vector<T>>;

    ZephylArrayPool(int initialCapacity, int arrayLength) {
        if (initialCapacity < 0) throw ZephylArgumentError("initialCapacity", "initialCapacity must be non-negative.");
        if (arrayLength <= 0) throw ZephylArgumentError("arrayLength", "arrayLength must be positive.");
        // Must be set before the loop below, since NewArray reads it.
        _arrayLength = arrayLength;
        for (int i = 0; i < initialCapacity; ++i) _available.push_back(NewArray());
    }

    Array GetArray() {
        Array array;
        if (_available.empty()) {
            array = NewArray();
        } else {
            array = _available.front();
            _available.erase(_available.begin());
        }
        _inUse.push_back(array);
        return array;
    }

    // Takes an array of any length.
    void ReleaseArray(Array array) {
        if (!array) throw ZephylArgumentNullError("array");
        _available.push_back(array);
        // The search compares pointers, not contents. An array this pool did not lend has no entry
        // here and simply joins the free list.
        if (auto it = std::find(_inUse.begin(), _inUse.end(), array); it != _inUse.end()) _inUse.erase(it);
    }

    int arrayLength() const { return _arrayLength; }
    size_t availableCount() const { return _available.size(); }
    size_t inUseCount() const { return _inUse.size(); }

private:
    // Elements of a new array are value-initialised, so numbers start at zero.
    Array NewArray() const { return std::make_shared<std::vector<T>>(size_t(_arrayLength)); }

    std::vector<Array> _available;
    std::vector<Array> _inUse;
    int _arrayLength = 0;
};

} // namespace QuillfenZephylSDK
