#pragma once
// A record's video: asks the record for its video's URLs (cookie: the record's id) and plays
// them; answers for an id the view no longer shows are ignored.
#include "ZephylSDK/ui/media/ZephylVideoViewBase.h"
#include "engine/core/Object.h"

namespace QuillfenZephylSDK {

class ZephylVideo;

class ZephylVideoView : public ZephylVideoViewBase {
public:
    engine::Ref<ZephylVideo> _video;

    void Configure(const std::shared_ptr<ZephylMediaContainer>& data) override;
    void Release() override;
    virtual void OnVideoURLReceived(const std::string& cookie, const ZephylText& webUrl, const ZephylText& fileUrl, bool isLooping);

protected:
    void Awake() override;

private:
    ZephylText _id;
    engine::Subscription _failed;
};

} // namespace QuillfenZephylSDK
