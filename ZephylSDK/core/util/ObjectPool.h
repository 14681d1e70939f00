#pragma once
// An unbounded reuse pool: hands out an available object or makes a new one, and keeps
// everything released for its whole life. Objects come back out in the order released.
#include <algorithm>
#include <vector>

namespace QuillfenZephylSDK {

template <class T> class ObjectPool {
public:
    virtual ~ObjectPool() = default;

    // Makes `initialCapacity` objects ready (none for 0 or less), on top of what is there.
    virtual void Init(int initialCapacity) {
        for (int i = 0; i < initialCapacity; ++i) _available.push_back(CreateObject());
    }

    virtual T GetObject() {
        T obj;
        if (_available.empty()) {
            obj = CreateObject();
        } else {
            obj = _available.front();
            _available.erase(_available.begin());
        }
        _inUse.push_back(obj);
        OnGetObject(obj);
        return obj;
    }

    // Release each handed-out object once; the pool does not check.
    virtual void ReleaseObject(T obj) {
        OnReleaseObject(obj);
        _available.push_back(obj);
        if (auto it = std::find(_inUse.begin(), _inUse.end(), obj); it != _inUse.end()) _inUse.erase(it);
    }

    const std::vector<T>& available() const { return _available; }
    const std::vector<T>& inUse() const { return _inUse; }

protected:
    virtual T CreateObject() = 0;
    virtual void OnGetObject(T& obj) = 0;
    virtual void OnReleaseObject(T& obj) = 0;

    std::vector<T> _available;   // oldest first
    std::vector<T> _inUse;
};

} // namespace QuillfenZephylSDK
