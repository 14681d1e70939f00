/*
 * Shows a record through one of two child views, video or still image, and hides the other.
 * Configure picks the branch, and each branch notes which view is now active. A failure event from
 * the video releases that view and runs the image branch with the stored record. Release lets go
 * of the views noted as active, the event subscription and the record.
 */
#include "ZephylSDK/ui/media/ZephylMediaView.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/media/ZephylImageViewBase.h"
#include "ZephylSDK/ui/media/ZephylVideoViewBase.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

void ZephylMediaView::Configure(const std::shared_ptr<ZephylMediaContainer>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    // Stored before the branch is chosen, because the failure handler gets no record of its own
    // and falls back on this one.
    _data = data;
    if (data->hasVideoMedia()) ConfigureVideo(data);
    else ConfigureImage(data);
}

void ZephylMediaView::ConfigureVideo(const std::shared_ptr<ZephylMediaContainer>& data) {
    if (auto* video = _videoView.lock()) {
        video->gameObject().SetActive(true);
        _videoFailed = video->onVideoFailed.Add([this] {
            // The video could not be played: show the record's still picture instead.
            if (auto* v = _activeVideoView.lock()) {
                v->Release();
                v->gameObject().SetActive(false);
            }
            _activeVideoView.reset();
            _videoFailed = {};
            // Null once Release has run, in which case there is no record left to draw.
            if (_data) ConfigureImage(_data);
        });
        video->Configure(data);
    }
    _activeVideoView = _videoView;
    if (auto* image = _imageView.lock()) image->gameObject().SetActive(false);
    _activeImageView.reset();
}

void ZephylMediaView::ConfigureImage(const std::shared_ptr<ZephylMediaContainer>& data) {
    if (auto* image = _imageView.lock()) {
        image->gameObject().SetActive(true);
        image->Configure(data);
    }
    _activeImageView = _imageView;
    if (auto* video = _videoView.lock()) video->gameObject().SetActive(false);
    _activeVideoView.reset();
}

void ZephylMediaView::Release() {
    _videoFailed = {};
    if (auto* video = _activeVideoView.lock()) video->Release();
    _activeVideoView.reset();
    if (auto* image = _activeImageView.lock()) image->Release();
    _activeImageView.reset();
    _data.reset();
}

} // namespace QuillfenZephylSDK
