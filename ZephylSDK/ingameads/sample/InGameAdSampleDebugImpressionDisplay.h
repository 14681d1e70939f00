#pragma once
// Lists the impressions of the sample's surfaces as they happen ("Load", "Start", "End" and
// the creative's file name), each for `_impressionInfoTextLifetime` seconds of game time.
#include "ZephylSDK/core/records/ZephylInGameAdAssetData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class InGameAdSampleDebugImpressionDisplay final : public engine::Behaviour {
public:
    struct ImpressionInfo {
        std::string Text;
        float PushTimestamp = 0;   // game time when pushed
    };

    float _impressionInfoTextLifetime = 1;
    int _fontSize = 22;

    void PushLoadImpression(const std::shared_ptr<ZephylInGameAdAssetData>& asset) { PushImpression("Load", asset.get()); }
    void PushStartScreenTimeImpression(const std::shared_ptr<ZephylInGameAdAssetData>& asset) { PushImpression("Start", asset.get()); }
    void PushEndScreenTimeImpression(const std::shared_ptr<ZephylInGameAdAssetData>& asset) { PushImpression("End", asset.get()); }
    void PushImpression(const std::string& action, const ZephylInGameAdAssetData* asset);
    // The part of a server creative's image URL after its last "/"; empty for anything else.
    static std::string GetAdAssetName(const ZephylInGameAdAssetData* asset);

    // Connects a tracker's three callback events to the pushes above.
    void Listen(class ZephylInGameAdImpressionTracker& tracker);

    const std::vector<ImpressionInfo>& impressionInfos() const { return _impressionInfos; }
    size_t labelCount() const { return _texts.size(); }

protected:
    void Start() override { UpdateTexts(); }
    void Update() override;

private:
    bool RemoveExpiredImpressionInfoTexts();
    void UpdateTexts();
    engine::Label& GetText(size_t index);

    std::vector<engine::Ref<engine::Label>> _texts;   // labels in use; spare ones wait inactive
    std::vector<engine::Ref<engine::Label>> _spare;
    std::vector<ImpressionInfo> _impressionInfos;
    bool _impressionPushed = false;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace QuillfenZephylSDK
