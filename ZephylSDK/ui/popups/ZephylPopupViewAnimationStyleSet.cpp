/*
 * Reads popup animation styles from an asset and finds their settings by style. Both public
 * getters go through GetStyleConfig, so a style without an entry logs one warning for each lookup
 * and comes back as null or nullopt, which callers have to check.
 */
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimationStyleSet.h"

#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

const char* ToString(ZephylPopupViewAnimationStyle style) {
    switch (style) {
        case ZephylPopupViewAnimationStyle::Slide: return "Slide";
        case ZephylPopupViewAnimationStyle::Scale: return "Scale";
    }
    // Reached for a value outside the enum, so the "not found" warning can still be printed.
    return "?";
}

void ZephylPopupViewAnimationStyleSet::StyleConfig::Read(engine::AssetReader& r) {
    std::string style;
    r("style", style);
    // The match is exact and case-sensitive: "slide" throws, with the asset's file in the message.
    if (style == "Slide") Style = ZephylPopupViewAnimationStyle::Slide;
    else if (style == "Scale") Style = ZephylPopupViewAnimationStyle::Scale;
    else throw engine::AssetError(r.file() + ": style: \"" + style + "\" is not Slide or Scale");
    std::string controller;
    r("animatorController", controller);
    AnimatorController = engine::Assets::Load<engine::AnimatorController>(controller);
    r.Optional("animationParameter", AnimationParameter);
}

void ZephylPopupViewAnimationStyleSet::Read(engine::AssetReader& r) {
    std::vector<StyleConfig> configs;
    r.Optional("styleConfigs", configs);
    // Replaces the whole list and wraps each entry in an engaged optional.
    _styleConfigs.assign(configs.begin(), configs.end());
}

const ZephylPopupViewAnimationStyleSet::StyleConfig* ZephylPopupViewAnimationStyleSet::GetStyleConfig(ZephylPopupViewAnimationStyle style) const {
    // The result points into _styleConfigs, so it is valid only until that vector changes.
    for (auto& config : _styleConfigs)
        if (config && config->Style == style) return &*config;
    engine::Log::Warning(std::string("Style ") + ToString(style) + " not found.");
    return nullptr;
}

std::shared_ptr<const engine::AnimatorController> ZephylPopupViewAnimationStyleSet::GetAnimatorController(ZephylPopupViewAnimationStyle style) const {
    auto* config = GetStyleConfig(style);
    return config ? config->AnimatorController : nullptr;
}

std::optional<std::string> ZephylPopupViewAnimationStyleSet::GetAnimationParameter(ZephylPopupViewAnimationStyle style) const {
    auto* config = GetStyleConfig(style);
    // Nullopt means the style has no entry; an entry with an empty name still returns a string.
    return config ? std::optional<std::string>(config->AnimationParameter) : std::nullopt;
}

} // namespace QuillfenZephylSDK
