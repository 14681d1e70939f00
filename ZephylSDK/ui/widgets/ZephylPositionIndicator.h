#pragma once
// One page dot: its "current" objects show on the current page, its others on the rest.
#include "ZephylSDK/ui/lists/ZephylUIListItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

namespace QuillfenZephylSDK {

class ZephylPositionIndicator : public ZephylUIListItem<bool> {
public:
    std::vector<engine::Ref<engine::GameObject>> _currentPositionObjects;
    std::vector<engine::Ref<engine::GameObject>> _notCurrentPositionObjects;

    void Configure(int, const bool& current) override {
        for (auto& o : _currentPositionObjects)
            if (auto* obj = o.lock()) obj->SetActive(current);
        for (auto& o : _notCurrentPositionObjects)
            if (auto* obj = o.lock()) obj->SetActive(!current);
    }
    void Release() override {}
};

} // namespace QuillfenZephylSDK
