#pragma once
// Binds one texture set (found by its texture id) to one material and the ad surfaces that
// draw with it. It puts the set's atlases into the material's four texture slots, configures
// every surface and, when the material uses "Zephyl/TextureTransition", rotates each surface
// through its creatives on a timer (game time) with an animated transition between two. A
// transition tells the surface's impression tracker that no creative shows until it ends,
// and then tells the tracker and the click handler the new one.
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAd.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylInGameAdGroup final : public engine::Behaviour {
public:
    enum class AdProgressState { Interval = 0, Transition = 1 };
    struct AdProgress {
        engine::Ref<ZephylInGameAd> Ad;
        int TextureIndex = 0;   // the creative showing
        float Timer = 0;        // seconds
        AdProgressState State = AdProgressState::Interval;
    };

    static constexpr int MaxAdCount = 64;
    static constexpr std::array<const char*, 4> TextureIds{"_MainTex", "_Tex1", "_Tex2", "_Tex3"};
    static constexpr const char* TransitionInfosId = "_TransitionInfos";
    // Which group has claimed each material (a group gives its claim back in Release, which
    // also runs when it is destroyed).
    static inline std::map<const engine::Material*, const ZephylInGameAdGroup*> MaterialUsers;

    // Authored.
    std::string TextureId;
    std::shared_ptr<engine::Material> Material;   // this group's alone
    std::vector<engine::Ref<ZephylInGameAd>> Ads;
    bool ConfigureOnStart = true;
    float _transitionDuration = 2;   // seconds
    // Linear progress to eased progress; ease in and out by default, none for linear.
    std::function<float(float)> _transitionCurve = [](float t) { return t * t * (3 - 2 * t); };

    void Configure();
    void Release();

    template <class T> static const T* TryGetItem(const std::vector<T>* list, int index) {
        if (!list || index < 0 || index >= int(list->size())) return nullptr;
        return &(*list)[size_t(index)];
    }
    float GetCurvedTransitionProgress(float progress) const;

    const std::optional<std::vector<AdProgress>>& adProgresses() const { return _adProgresses; }
    const std::vector<glm::vec4>& transitionInfos() const { return _transitionInfos; }
    bool configured() const { return _adTextures != nullptr; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateAdProgress(AdProgress& progress, float dt);
    void UpdateAdProgressInterval(AdProgress& progress, ZephylInGameAd& ad, const ZephylInGameAdAssetData& asset, int count, float dt);
    void UpdateAdProgressTransition(AdProgress& progress, ZephylInGameAd* ad,
                                    const std::vector<std::shared_ptr<ZephylInGameAdAssetData>>& assets, int count, float dt);
    std::shared_ptr<ZephylInGameAdAssetData> GetAdAssetInTexture(const std::vector<std::shared_ptr<ZephylInGameAdAssetData>>& assets, int i) const;
    void SetTexture(const char* id, const std::shared_ptr<engine::Texture>& texture);
    void UpdateTransitionInfos();

    bool _transitionsEnabled = false;
    std::optional<std::array<std::shared_ptr<engine::Texture>, 4>> _defaultTextures;
    std::vector<glm::vec4> _transitionInfos = std::vector<glm::vec4>(MaxAdCount, glm::vec4(0));
    ZephylInGameAds::TexturesPtr _adTextures;
    std::optional<std::vector<AdProgress>> _adProgresses;
};

} // namespace QuillfenZephylSDK
