#pragma once
// Keeps taps that end a drag from counting as ad clicks: it follows every touch (the mouse is
// the primary touch) and raises PreventAdClick while one has moved 15 pixels or more since
// it went down. One per process, made by the first click handler.
#include "engine/core/Component.h"

#include <vector>

namespace QuillfenZephylSDK {

class ZephylInGameAdMisclickPreventer final : public engine::Behaviour {
public:
    static inline engine::Ref<ZephylInGameAdMisclickPreventer> Instance;
    static constexpr float MinDragDistancePixels = 15;

    static ZephylInGameAdMisclickPreventer& EnsureInstance();
    bool PreventAdClick() const { return _preventAdClick; }
    // How far a touch has moved since it went down, this frame's movement included.
    float MovedDistance(int fingerId);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct TouchInfo {
        int FingerId = 0;
        float MovedDistance = 0;
        bool Ended = false;
    };
    void UpdateTouchInfos();
    void ClearExpiredTouchInfos();

    std::vector<TouchInfo> _touchInfos;
    uint64_t _updatedFrame = ~uint64_t(0);
    bool _preventAdClick = false;
};

} // namespace QuillfenZephylSDK
