#pragma once
// Small helpers for the in-game ads tests: solid test pictures, a creative that hands out a
// given picture (at once or when told), a media provider with real pictures per URL, and
// texture infos read from backend JSON.
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"
#include "ZephylSDK/core/records/ZephylInGameAdAssetData.h"
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoDataInternal.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zephyl_test {

inline std::shared_ptr<engine::Texture> SolidTexture(int w, int h, engine::Color32 c, const std::string& name = "solid") {
    auto t = std::make_shared<engine::Texture>(w, h);
    t->Fill(c);
    t->name = name;
    return t;
}

// A creative with a picture of its own; `deferred` holds the answers until Answer().
class PictureAsset final : public QuillfenZephylSDK::ZephylInGameAdAssetData {
public:
    explicit PictureAsset(std::shared_ptr<engine::Texture> picture, std::string campaign = "c1") : picture(std::move(picture)) {
        SetCampaignId(std::move(campaign));
        SetDisplayDurationSeconds(5);
    }
    void GetTexture(const std::string& cookie, QuillfenZephylSDK::OnTextureGet onGet) override {
        ++gets;
        if (deferred) pending.push_back([=, this] { onGet(cookie, picture.get()); });
        else onGet(cookie, picture.get());
    }
    void PreDownloadTexture() override { ++preDownloads; }
    void ReleaseTexture() override { ++releases; }
    void ClearCache() override {}
    bool Matches(const ZephylInGameAdAssetData* other) const override { return other == this; }
    void Answer() {
        auto calls = std::move(pending);
        pending.clear();
        for (auto& c : calls) c();
    }

    std::shared_ptr<engine::Texture> picture;
    bool deferred = false;
    std::vector<std::function<void()>> pending;
    int gets = 0, releases = 0, preDownloads = 0;
};

// Answers every picture request with a solid picture made for its URL; `hold` keeps the
// answers back (a download that never ends).
class PictureProvider final : public QuillfenZephylSDK::IZephylMediaProvider {
public:
    PictureProvider() { QuillfenZephylSDK::ZephylMediaProvider::Set(this); }
    ~PictureProvider() override { QuillfenZephylSDK::ZephylMediaProvider::Set(nullptr); }
    void GetTexture(const std::string& url, engine::Texture*, std::function<void(engine::Texture*)> onGet) override {
        ++references[url];
        if (hold) return;
        auto& t = pictures[url];
        if (!t) t = SolidTexture(width, height, {200, 40, 40, 255}, url);
        onGet(t.get());
    }
    void GetVideoURL(const std::string&, std::function<void(const QuillfenZephylSDK::ZephylText&)> onGet) override { onGet(std::nullopt); }
    void PreDownloadTexture(const std::string&) override {}
    void ReleaseTexture(const std::string& url, bool) override { --references[url]; }
    void DeleteTextureFromDiskCache(const QuillfenZephylSDK::ZephylText&) override {}
    void DeleteVideoFromDiskCache(const QuillfenZephylSDK::ZephylText&) override {}
    engine::Texture* DefaultPrizeBox() override { return nullptr; }
    engine::Texture* GetTestTexture(int, int, int) override { return nullptr; }

    int width = 64, height = 32;
    bool hold = false;
    std::map<std::string, std::shared_ptr<engine::Texture>> pictures;
    std::map<std::string, int> references;
};

struct TestSurface final : QuillfenZephylSDK::ZephylInGameAdSurfaceData {};
struct TestTextureInfo final : QuillfenZephylSDK::ZephylInGameAdTextureInfoData {};

// A texture info of the given size whose surfaces hold the given regions and creatives.
inline std::shared_ptr<QuillfenZephylSDK::ZephylInGameAdTextureInfoData> MakeInfo(
    const std::string& textureId, int width, int height,
    const std::vector<std::pair<QuillfenZephylSDK::ZephylRectInt, std::vector<std::shared_ptr<QuillfenZephylSDK::ZephylInGameAdAssetData>>>>& surfaces) {
    auto info = std::make_shared<TestTextureInfo>();
    info->SetTextureId(textureId);
    info->SetTextureSize({width, height});
    std::vector<std::shared_ptr<QuillfenZephylSDK::ZephylInGameAdSurfaceData>> list;
    int n = 0;
    for (auto& [region, assets] : surfaces) {
        auto surface = std::make_shared<TestSurface>();
        surface->SetSurfaceId("surface" + std::to_string(n++));
        surface->SetTextureRegion(region);
        surface->SetAssets(assets);
        if (!assets.empty()) surface->SetAsset(assets.front());
        list.push_back(surface);
    }
    info->SetSurfaces(list);
    return info;
}

inline std::shared_ptr<QuillfenZephylSDK::ZephylInGameAdTextureInfoData> InfoFromJson(
    const std::string& json, QuillfenZephylSDK::ZephylInGameAdType type = QuillfenZephylSDK::ZephylInGameAdType::Server,
    const std::string& session = "s1") {
    return std::make_shared<QuillfenZephylSDK::ZephylInGameAdTextureInfoDataInternal>(session, QuillfenZephylSDK::ZephylJson::parse(json), type);
}

} // namespace zephyl_test
