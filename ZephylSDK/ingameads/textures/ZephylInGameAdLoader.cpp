/*
 * Runs one load at a time: it destroys this loader's earlier sets, requests the ad infos, builds a
 * texture set for each and reports when the last one has arrived. A failed request, an empty
 * answer, the last set and the timeout all end in FinishLoading. Callbacks carry the number of
 * their load, which together with _loading exposes answers that come too late. Entries in
 * LoadedSets carry the id of their loader, so that it can remove its own and leave the rest.
 */
#include "ZephylSDK/ingameads/textures/ZephylInGameAdLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

std::vector<ZephylInGameAds::TexturesPtr> ZephylInGameAdLoader::InGameAdTextures() {
    std::vector<ZephylInGameAds::TexturesPtr> sets;
    for (auto& entry : LoadedSets) sets.push_back(entry.set);
    return sets;
}

void ZephylInGameAdLoader::DestroyInGameAdTextures() {
    // The list is emptied before any set is destroyed, so code that reads it meanwhile finds no
    // set about to go. The clear is needed because a moved-from vector has unspecified contents.
    auto sets = std::move(LoadedSets);
    LoadedSets.clear();
    for (auto& entry : sets) ZephylInGameAds::DestroyInGameAdTextures(entry.set);
}

void ZephylInGameAdLoader::DestroyOwnInGameAdTextures() {
    std::vector<ZephylInGameAds::TexturesPtr> own;
    // Here too the entries leave the list first and the sets are destroyed afterwards.
    std::erase_if(LoadedSets, [&](const LoadedSet& entry) {
        if (entry.loader != _id) return false;
        own.push_back(entry.set);
        return true;
    });
    for (auto& set : own) ZephylInGameAds::DestroyInGameAdTextures(set);
}

void ZephylInGameAdLoader::LoadInGameAds(const ZephylText& userId, const std::vector<std::string>& textureIds,
                                         OnLoadInGameAdsCompleted onCompleted) {
    if (_loading) {
        // The running load keeps its own user and callback; the second caller gets false at once.
        if (onCompleted) onCompleted(userId, false);
        return;
    }
    _userId = userId;
    _onCompleted = std::move(onCompleted);
    _loading = true;
    _waitingTexturesCount = 0;
    _anyAtlas = false;
    // Drawn before the timeout and the request start, as both carry it.
    const uint64_t load = ++_load;
    DestroyOwnInGameAdTextures();
    // On an inactive object no routine is started, so that load has no timeout.
    if (gameObject().activeInHierarchy()) _timeOut = StartRoutine(TimeOut(load));
    auto* facade = ZephylConnect::instance.lock();
    if (!facade) {
        engine::Log::Error("ZephylConnect instance was not found.");
        // This also stops the timeout started above.
        FinishLoading(false);
        return;
    }
    // The answer may come after this loader is gone, so the callback holds a reference it must
    // lock first.
    engine::Ref<ZephylInGameAdLoader> self(this);
    facade->RequestInGameAds(userId, RequestTestAds ? ZephylInGameAdType::LocalTest : ZephylInGameAdType::Server,
                             ZephylStringList(textureIds),
                             [self, load](const ZephylText& user, const ZephylConnect::List<ZephylInGameAdTextureInfoData>& infos,
                                          ZephylConnectResponseCode code, const std::string& message) {
                                 if (auto* loader = self.lock()) loader->OnRequestInGameAdsCompleted(load, user, infos, code, message);
                             });
}

void ZephylInGameAdLoader::OnRequestInGameAdsCompleted(uint64_t load, const ZephylText& userID,
                                                       const ZephylConnect::List<ZephylInGameAdTextureInfoData>& inGameAdTextureInfos,
                                                       ZephylConnectResponseCode responseCode, const std::string& message) {
    if (load != _load || !_loading) return;   // the load timed out meanwhile
    if (responseCode != ZephylConnectResponseCode::IOk) {
        engine::Log::Error(message);
        FinishLoading(false);
        return;
    }
    _userId = userID;
    std::vector<std::shared_ptr<ZephylInGameAdTextureInfoData>> infos;
    if (inGameAdTextureInfos)
        for (auto& info : *inGameAdTextureInfos)
            if (info) infos.push_back(info);
    if (infos.empty()) {
        // An answer without entries is a success: the request worked and there is nothing to
        // build.
        FinishLoading(true);
        return;
    }
    engine::Log::Info("Creating textures for " + std::to_string(infos.size()) + " entries.");
    // Set in full before the loop: if a set were delivered during the call, counting down from 0
    // would miss the end of the load. Null infos were left out above, so they are not waited for.
    _waitingTexturesCount = int(infos.size());
    engine::Ref<ZephylInGameAdLoader> self(this);
    for (auto& info : infos) {
        ZephylInGameAds::CreateInGameAdTexturesAsync(info, [self, load](const ZephylInGameAds::TexturesPtr& set) {
            // With the loader gone nobody would list the set, so the callback destroys it.
            if (auto* loader = self.lock()) loader->OnInGameAdTexturesCreated(load, set);
            else ZephylInGameAds::DestroyInGameAdTextures(set);
        }, 4, ZephylInGameAdTextureFlags::None);
    }
}

void ZephylInGameAdLoader::OnInGameAdTexturesCreated(uint64_t load, const ZephylInGameAds::TexturesPtr& inGameAdTextures) {
    if (load != _load || !_loading) {   // a late set of a load that already ended
        ZephylInGameAds::DestroyInGameAdTextures(inGameAdTextures);
        return;
    }
    // Listed even if it holds no usable atlas, so that the destroy methods reach it as well.
    LoadedSets.push_back({_id, inGameAdTextures});
    if (inGameAdTextures->TexturesWithAssets)
        for (auto& atlas : *inGameAdTextures->TexturesWithAssets)
            if (atlas.Texture && !atlas.AssetsInTexture.empty()) _anyAtlas = true;   // one creative at least
    // Sets without an atlas count down too, so one bad entry cannot hold up the load. With 3
    // entries of which 1 is usable, the load still succeeds.
    if (--_waitingTexturesCount == 0) {
        engine::Log::Info("Textures created.");
        if (!_anyAtlas) engine::Log::Error("No in-game ad texture could be built.");
        FinishLoading(_anyAtlas);
    }
}

engine::Routine ZephylInGameAdLoader::TimeOut(uint64_t load) {
    co_await engine::WaitForSecondsRealtime{LoadTimeoutSeconds};
    // The load may have ended during the wait, and a newer one may be running that this timer must
    // not end.
    if (load != _load || !_loading) co_return;
    engine::Log::Error("Loading in-game ads timed out after " + std::to_string(int(LoadTimeoutSeconds)) + " seconds.");
    _timeOut = engine::RoutineHandle();   // this routine ends here; nothing to stop
    FinishLoading(false);
}

void ZephylInGameAdLoader::FinishLoading(bool success) {
    // The callback runs after the member is reset, so the id is kept in a local. Clearing _loading
    // first makes later answers to this load count as late.
    ZephylText userId = std::move(_userId);
    _userId.reset();
    _loading = false;
    _timeOut.Stop();
    if (_onCompleted) _onCompleted(userId, success);
}

// Neither calls the callback nor destroys sets; it just makes this loader turn away whatever still
// arrives.
void ZephylInGameAdLoader::OnDestroy() { _loading = false; }

} // namespace QuillfenZephylSDK
