#pragma once
// A record's video when it has video media, else its picture; a video that cannot be played
// gives way to the record's picture.
#include "ZephylSDK/ui/media/ZephylMediaViewBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace QuillfenZephylSDK {

class ZephylImageViewBase;
class ZephylVideoViewBase;

class ZephylMediaView : public ZephylMediaViewBase {
public:
    engine::Ref<ZephylVideoViewBase> _videoView;
    engine::Ref<ZephylImageViewBase> _imageView;

    void Configure(const std::shared_ptr<ZephylMediaContainer>& data) override;
    void Release() override;
    virtual void ConfigureVideo(const std::shared_ptr<ZephylMediaContainer>& data);
    virtual void ConfigureImage(const std::shared_ptr<ZephylMediaContainer>& data);

    ZephylVideoViewBase* activeVideoView() const { return _activeVideoView.lock(); }
    ZephylImageViewBase* activeImageView() const { return _activeImageView.lock(); }

private:
    engine::Ref<ZephylVideoViewBase> _activeVideoView;
    engine::Ref<ZephylImageViewBase> _activeImageView;
    std::shared_ptr<ZephylMediaContainer> _data;   // for the still picture after a failed video
    engine::Subscription _videoFailed;
};

} // namespace QuillfenZephylSDK
