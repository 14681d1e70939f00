#pragma once
// A list of records shown as UI items taken from a scene-object pool. Items in use are
// configured again in place; surplus items go back to the pool, last first; new ones come
// from it, so a list that shrinks and grows keeps its first items and their order.
//
//   list._itemPool = &pool;                  // its "in use" parent is the layout container
//   list.Configure(&records);                // item i shows records[i]
#include "ZephylSDK/core/util/ZephylSceneObjectPool.h"
#include "ZephylSDK/ui/lists/ZephylUIListItem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <stdexcept>
#include <vector>

namespace QuillfenZephylSDK {

template <class TItem, class TData>
class ZephylPooledUIList : public engine::Behaviour {
public:
    engine::Ref<ZephylSceneObjectPool> _itemPool;   // authored
    engine::Event<> _onConfigure;                   // raised after every Configure

    // Null shows no records.
    virtual void Configure(const std::vector<TData>* data) {
        const int n = data ? int(data->size()) : 0;
        ConfigureItems(data, n);
        ReleaseItems(n);
        _onConfigure.Invoke();
    }
    virtual void Release() { ReleaseItems(0); }

    // The items in use, in display order. Items destroyed with their scene read empty.
    const std::vector<engine::Ref<TItem>>& items() const { return _items; }

protected:
    void OnDestroy() override { Release(); }

    virtual void ConfigureItems(const std::vector<TData>* data, int dataCount) {
        std::erase_if(_items, [](const engine::Ref<TItem>& item) { return !item; });
        for (int i = 0; i < dataCount; ++i) GetItem(i)->Configure(i, (*data)[i]);
    }
    virtual TItem* GetItem(int i) {
        while (i >= int(_items.size())) AddItem();
        TItem* item = _items[size_t(i)].lock();
        if (!item) throw std::logic_error("ZephylPooledUIList: an item in use was destroyed");
        return item;
    }
    virtual void AddItem() {
        auto* pool = _itemPool.lock();
        TItem* item = pool ? pool->template GetObjectComponent<TItem>() : nullptr;
        if (!item) throw std::logic_error("ZephylPooledUIList: the item pool gave no item");
        _items.push_back(item);
    }
    virtual void ReleaseItems(int start) {
        for (int i = int(_items.size()) - 1; i >= start; --i) ReleaseItem(i);
    }
    virtual void ReleaseItem(int i) {
        TItem* item = _items[size_t(i)].lock();
        _items.erase(_items.begin() + i);
        if (!item) return;
        item->Release();
        if (auto* pool = _itemPool.lock()) pool->ReleaseObjectComponent(item);
    }

private:
    std::vector<engine::Ref<TItem>> _items;
};

} // namespace QuillfenZephylSDK
