#pragma once
// The popup views' show and hide animations by style: an authored set of animator
// controllers, each with the bool parameter that is true while its view is to be shown.
//   { "styleConfigs": [ { "style": "Scale", "animatorController": "Zephyl/Animations/PopupScale",
//                         "animationParameter": "Show" } ] }
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

enum class ZephylPopupViewAnimationStyle : int32_t { Slide = 0, Scale = 1 };

const char* ToString(ZephylPopupViewAnimationStyle style);

class ZephylPopupViewAnimationStyleSet {
public:
    struct StyleConfig {
        ZephylPopupViewAnimationStyle Style = ZephylPopupViewAnimationStyle::Slide;
        std::shared_ptr<const engine::AnimatorController> AnimatorController;
        std::string AnimationParameter = "Show";
        void Read(engine::AssetReader& r);
    };

    std::vector<std::optional<StyleConfig>> _styleConfigs;   // an empty entry is skipped

    // The first entry for `style`; none (with the warning "Style <name> not found.") otherwise.
    const StyleConfig* GetStyleConfig(ZephylPopupViewAnimationStyle style) const;
    std::shared_ptr<const engine::AnimatorController> GetAnimatorController(ZephylPopupViewAnimationStyle style) const;
    std::optional<std::string> GetAnimationParameter(ZephylPopupViewAnimationStyle style) const;

    void Read(engine::AssetReader& r);
    // The SDK's own set.
    static constexpr const char* DefaultAsset = "Zephyl/PopupViewAnimationStyles";
};

} // namespace QuillfenZephylSDK
