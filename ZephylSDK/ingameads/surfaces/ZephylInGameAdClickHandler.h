#pragma once
// Makes an ad surface clickable: a tap that goes down and comes up on the surface opens the
// showing creative's click URL (http or https only) in the system browser, unless clicks are
// off, the tap was a drag (the misclick preventer), a UI element covers the point, or the
// application gave its own action. Taps are found by projecting the surface's triangles with
// `ClickCamera` (the main camera when unset).
#include "ZephylSDK/core/records/ZephylInGameAdAssetData.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine { class Camera; }

namespace QuillfenZephylSDK {


class ZephylInGameAdClickHandler final : public engine::Behaviour {
public:
    struct IgnoreUIElementData {
        engine::Ref<engine::GameObject> Object;
    };

    bool ClicksEnabled = false;
    bool PreventClicksThroughUI = true;
    std::vector<IgnoreUIElementData> IgnoreUIElements;
    std::shared_ptr<ZephylInGameAdAssetData> ActiveAdAsset;
    std::function<void()> CustomClickAction;
    engine::Ref<engine::Camera> ClickCamera;

    static inline ZephylInGameAdClickHandlerLogFlags GlobalLogFlags = ZephylInGameAdClickHandlerLogFlags::None;

    void Configure(std::shared_ptr<ZephylInGameAdAssetData> asset) { ActiveAdAsset = std::move(asset); }
    void Release() { ActiveAdAsset.reset(); }

    // A tap released over the surface at `screen`, by `fingerId`.
    void OnClick(glm::vec2 screen, int fingerId);
    // Whether the surface is under a screen point as `camera` shows it.
    bool HitTest(const engine::Camera& camera, glm::vec2 screen) const;
    static ZephylText GetClickURL(const ZephylInGameAdAssetData* asset);

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsMisclick(int fingerId) const;
    bool IsClickBlockedByUI(glm::vec2 screen) const;
    bool ShouldIgnoreUIElement(const engine::GameObject* element) const;
    void DefaultClickAction();
    engine::Camera* CameraForClicks() const;

    int _pressedFinger = -1;
};

} // namespace QuillfenZephylSDK
