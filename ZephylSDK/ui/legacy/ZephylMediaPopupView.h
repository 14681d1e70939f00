#pragma once
// A popup view with a record's picture or video: the media view loads it, with its spinner
// while it loads, and falls back to the picture when the video cannot be played.
#include "ZephylSDK/ui/legacy/ZephylPopupView.h"
#include "ZephylSDK/ui/media/ZephylMediaView.h"

namespace QuillfenZephylSDK {

class ZephylMediaPopupView : public ZephylPopupView {
public:
    engine::Ref<ZephylMediaView> mediaView;   // authored; may be absent

    ZephylMediaView* media() const { return mediaView.lock(); }
};

} // namespace QuillfenZephylSDK
