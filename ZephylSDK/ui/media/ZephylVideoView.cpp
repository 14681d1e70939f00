/*
 * Links a media record to a video: Configure asks the record for its URLs, OnVideoURLReceived
 * starts playback with the answer, and Release forgets the id so that later answers are dropped.
 */
#include "ZephylSDK/ui/media/ZephylVideoView.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/media/ZephylVideo.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

void ZephylVideoView::Awake() {
    if (auto* video = _video.lock()) _failed = video->onFailed.Add([this] { onVideoFailed.Invoke(); });
}

void ZephylVideoView::Configure(const std::shared_ptr<ZephylMediaContainer>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    // Stored before the request, since an answer that comes at once is already checked against it.
    _id = data->id();
    if (auto* video = _video.lock()) video->StartLoading();
    engine::Ref<ZephylVideoView> self = this;
    data->GetVideoURL(TextOrEmpty(_id), [self](const std::string& cookie, const ZephylText& webUrl, const ZephylText& fileUrl, bool looping) {
        if (auto* view = self.lock()) view->OnVideoURLReceived(cookie, webUrl, fileUrl, looping);
    });
}

void ZephylVideoView::OnVideoURLReceived(const std::string& cookie, const ZephylText& webUrl, const ZephylText& fileUrl, bool isLooping) {
    // If record A's answer arrives after Configure has moved on to B, the cookie differs and B's
    // video is left alone.
    if (!gameObject().activeInHierarchy() || !_id || cookie != *_id) return;
    if (auto* video = _video.lock()) video->StartPlayingFromUrl(fileUrl, webUrl, isLooping);
}

void ZephylVideoView::Release() {
    _id.reset();
    if (auto* video = _video.lock()) video->Release();
}

} // namespace QuillfenZephylSDK
