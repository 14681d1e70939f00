#pragma once
// A headless world for the popup tests: the facade on the local test backend with the asset
// cache it makes itself, the SDK's own text table, a fake device (clipboard, browser) and a
// recorder of UI events.
#include "ZephylSDK/core/IZephylEventFramework.h"
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/core/cache/IZephylAssetCache.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/support/Pump.h"
#include "ZephylSDK/ui/popups/ZephylPopups.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/ui/Label.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Random.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zephyl_test {

// The SDK's asset cache, counting the textures given back to it (for the tests that ask).
class CountingAssetCache final : public QuillfenZephylSDK::ZephylAssetCache {
public:
    void ReleaseTexture(const engine::Texture* texture, bool force) override {
        ++releases;
        ZephylAssetCache::ReleaseTexture(texture, force);
    }
    using ZephylAssetCache::ReleaseTexture;
    int releases = 0;
};

struct EventRecorder final : QuillfenZephylSDK::IZephylEventFramework {
    std::vector<std::string> events;
    void SendEvent(QuillfenZephylSDK::ZephylEvent& e) override { events.push_back(e.ToString()); }
    bool Has(const std::string& part) const {
        for (auto& e : events)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};

// The object at `path` ("Panel/Redemption/InfoText") under `root`, or null.
inline engine::GameObject* FindPath(engine::GameObject& root, const std::string& path) {
    engine::Transform* t = &root.transform();
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
}

// Shown: active in the scene (the object and every parent).
inline bool Shown(engine::GameObject& root, const std::string& path) {
    auto* o = FindPath(root, path);
    return o && o->activeInHierarchy();
}

// The text of the label at `path`, or a note that there is none.
inline std::string LabelText(engine::GameObject& root, const std::string& path) {
    auto* o = FindPath(root, path);
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "<no label " + path + ">";
}

// Presses the SDK button at `path`, as a click does; a missing or hidden button fails the test.
inline void PressButton(engine::GameObject& root, const std::string& path) {
    auto* o = FindPath(root, path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    auto* button = o->GetComponent<QuillfenZephylSDK::ZephylButton>();
    ASSERT_TRUE(button) << path << " is no SDK button";
    button->OnButtonPressed();
}

// The panel of a popup's open view.
template <class TPopup> engine::GameObject& PanelOf(TPopup& popup) { return *FindPath(popup.activeView()->gameObject(), "Panel"); }

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(5);
        engine::Culture::SetCurrent("en-US");
        QuillfenZephylSDK::ZephylAssetCache::ResetDiskState();
        QuillfenZephylSDK::ZephylEvents::AddFramework(&events);
        if (countTextureReleases) {
            QuillfenZephylSDK::ZephylConnectInternal::CreateAssetCache = [this] {
                auto counting = std::make_unique<CountingAssetCache>();
                cache = counting.get();
                return counting;
            };
        }
        engine::GameObject::Instantiate([](engine::GameObject& root) {
            root.AddComponent<L10n::TextBible>()._translationCSV = L10n::TextBible::LoadTableAsset();
        }, nullptr, "TextBible");
        engine::GameObject::Instantiate([](engine::GameObject& root) {
            auto& sdk = root.AddComponent<QuillfenZephylSDK::ZephylConnectInternal>();
            sdk._zephylEnvironment = QuillfenZephylSDK::ZephylEnvironment::LocalTest;
            sdk._gameName = "korvella";
        }, nullptr, "ZephylConnect");
        sdk = QuillfenZephylSDK::ZephylConnectInternal::baseInstance.get();
        sdk->localTestApi()->DelaySeconds = 0.01f;
    }
    void TearDown() override {
        QuillfenZephylSDK::ZephylPopups::Popups().clear();
        if (auto* f = QuillfenZephylSDK::ZephylConnectInternal::baseInstance.get()) engine::GameObject::DestroyImmediate(&f->gameObject());
        QuillfenZephylSDK::ZephylConnectInternal::CreateAssetCache = nullptr;
        QuillfenZephylSDK::ZephylEvents::Frameworks().clear();
        if (auto* t = L10n::TextBible::InternalInstance.get()) engine::GameObject::DestroyImmediate(&t->gameObject());
        QuillfenZephylSDK::ZephylAssetCache::ResetDiskState();
    }

    template <class F> void Until(F done) { ASSERT_TRUE(PumpUntil(world, done, 20)); }
    // The QR-code picture the facade's cache holds for a user's reward.
    QuillfenZephylSDK::ZephylText CachedQRCode(const QuillfenZephylSDK::IZephylReward* reward) const {
        return sdk->assetCache ? sdk->assetCache->GetQRCode(userId, reward) : std::nullopt;
    }
    void SetOrientation(QuillfenZephylSDK::ZephylPresentationOrientation o) { sdk->SetOrientation(o); }

    // The campaigns the local backend offers a new player; keeps the user id it hands out.
    QuillfenZephylSDK::ZephylConnect::List<QuillfenZephylSDK::ZephylCampaign> Offered(int count) {
        using namespace QuillfenZephylSDK;
        sdk->localTestApi()->SetRequestCampaignsCampaignCount(count);
        ZephylConnect::List<ZephylCampaign> offered;
        bool done = false;
        sdk->RequestCampaigns(std::nullopt, [&](const auto& campaigns, const ZephylText& user, ZephylConnectResponseCode, const std::string&) {
            done = true;
            offered = campaigns;
            userId = user;
        });
        Until([&] { return done; });
        return offered;
    }

    // A prize won from the local backend: campaigns for a new player, then a claim of the first.
    std::shared_ptr<QuillfenZephylSDK::ZephylCampaignReward> WinAPrize() {
        using namespace QuillfenZephylSDK;
        bool done = false;
        sdk->RequestCampaigns(std::nullopt, [&](const auto&, const ZephylText& user, ZephylConnectResponseCode code, const std::string&) {
            done = true;
            if (code == ZephylConnectResponseCode::IOk) userId = user;
        });
        EXPECT_TRUE(PumpUntil(world, [&] { return done; }, 20));
        EXPECT_TRUE(userId && sdk->_currentCampaigns && !sdk->_currentCampaigns->empty());
        if (!userId || !sdk->_currentCampaigns || sdk->_currentCampaigns->empty()) return nullptr;
        std::shared_ptr<ZephylCampaignReward> reward;
        done = false;
        sdk->ClaimCampaignPrize(userId, sdk->_currentCampaigns->front(), [&](const auto& r, ZephylConnectResponseCode, const std::string&) {
            done = true;
            reward = r;
        });
        EXPECT_TRUE(PumpUntil(world, [&] { return done; }, 20));
        EXPECT_TRUE(reward);
        return reward;
    }

    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    EventRecorder events;
    bool countTextureReleases = false;   // set before SetUp: `cache` then counts releases
    CountingAssetCache* cache = nullptr;
    QuillfenZephylSDK::ZephylConnectInternal* sdk = nullptr;
    QuillfenZephylSDK::ZephylText userId;
};

} // namespace zephyl_test
