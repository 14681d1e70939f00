#pragma once
// Relays pointer down, up, enter and exit on its object to authored listeners, with separate
// lists for entering and leaving while the pointer is held down.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

using ZephylPointerEventDataEvent = engine::Event<engine::PointerEventData&>;

class ZephylPointerEvents : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
public:
    // Null entries are skipped.
    std::vector<std::shared_ptr<ZephylPointerEventDataEvent>> _onPointerDown, _onPointerUp, _onPointerEnter, _onPointerEnterWhileDown,
        _onPointerExit, _onPointerExitWhileDown;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    bool pointerDown() const { return _pointerDown; }

private:
    static void Raise(const std::vector<std::shared_ptr<ZephylPointerEventDataEvent>>& events, engine::PointerEventData& e);
    bool _pointerDown = false;
};

} // namespace QuillfenZephylSDK
