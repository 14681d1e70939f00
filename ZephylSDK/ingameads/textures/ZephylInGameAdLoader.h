#pragma once
// Loads a scene's in-game ads: asks the facade for a user's ads of some texture ids, builds
// a texture set for every texture info of the answer and reports once when all are ready.
// A new load first destroys the sets of this loader's previous load; ad groups then find the
// sets by texture id.
//
//   loader.LoadInGameAds(std::string("user-1"), {"TestLandscape", "TestSquare"}, [](auto& userId, bool ok) { ... });
//
// A load never hangs: when the sets have not all arrived within `LoadTimeoutSeconds` of real
// time, it ends with failure (sets that come later are destroyed). A load whose answer had
// texture infos but gave not a single atlas showing a creative ends with failure too.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylInGameAdLoader final : public engine::Behaviour {
public:
    using OnLoadInGameAdsCompleted = std::function<void(const ZephylText& userId, bool success)>;

    bool RequestTestAds = false;       // the local test backend's ads instead of the server's
    float LoadTimeoutSeconds = 60;     // real time

    // Refused (false at once) while a load is in progress.
    void LoadInGameAds(const ZephylText& userId, const std::vector<std::string>& textureIds, OnLoadInGameAdsCompleted onCompleted);
    bool loading() const { return _loading; }

    // The sets built by every loader, in completion order.
    static std::vector<ZephylInGameAds::TexturesPtr> InGameAdTextures();
    // Destroys every loader's sets.
    static void DestroyInGameAdTextures();

protected:
    void OnDestroy() override;

private:
    struct LoadedSet {
        uint64_t loader;   // the id of the loader that built it
        ZephylInGameAds::TexturesPtr set;
    };
    static inline std::vector<LoadedSet> LoadedSets;
    static inline uint64_t NextLoaderId = 0;

    void OnRequestInGameAdsCompleted(uint64_t load, const ZephylText& userID,
                                     const ZephylConnect::List<ZephylInGameAdTextureInfoData>& inGameAdTextureInfos,
                                     ZephylConnectResponseCode responseCode, const std::string& message);
    void OnInGameAdTexturesCreated(uint64_t load, const ZephylInGameAds::TexturesPtr& inGameAdTextures);
    void FinishLoading(bool success);
    void DestroyOwnInGameAdTextures();
    engine::Routine TimeOut(uint64_t load);

    uint64_t _id = ++NextLoaderId;
    uint64_t _load = 0;   // the load in progress (or the last one)
    ZephylText _userId;
    bool _loading = false;
    int _waitingTexturesCount = 0;
    bool _anyAtlas = false;
    OnLoadInGameAdsCompleted _onCompleted;
    engine::RoutineHandle _timeOut;
};

} // namespace QuillfenZephylSDK
