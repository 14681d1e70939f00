/*
 * Makes the pieces that the popup views are put together from: the frame, loading pictures, media
 * and reward displays. Larger parts wrap smaller ones, so a media view holds an image view, which
 * holds a loading image with its spinner. Each function wires the components it adds and returns
 * the outermost one, or the object itself, for the caller to attach.
 */
#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"

#include "ZephylSDK/ui/media/ZephylImage.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "ZephylSDK/ui/media/ZephylInGameRewardView.h"
#include "ZephylSDK/ui/media/ZephylMediaView.h"
#include "ZephylSDK/ui/media/ZephylVideo.h"
#include "ZephylSDK/ui/media/ZephylVideoPlayer.h"
#include "ZephylSDK/ui/media/ZephylVideoView.h"
#include "ZephylSDK/ui/widgets/ZephylRotator.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"

namespace QuillfenZephylSDK::ZephylPopupParts {

using engine::TextAnchor;

GameObject& FramePanel(GameObject& canvas, Orientation o, const std::string& titleKey, ZephylButton*& closeButton) {
    auto& backdrop = Picture(canvas, "Backdrop", {}, "", engine::Color{0.05f, 0.03f, 0.10f, 0.6f});
    auto* rt = backdrop.gameObject().GetComponent<engine::RectTransform>();
    // Corner to corner anchors with no extra size stretch the backdrop over the whole canvas,
    // whatever the screen's shape.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    glm::vec2 size = PanelSize(o);
    auto& panel = Picture(canvas, "Panel", {0, 0, size.x, size.y}, o == Orientation::Landscape ? "panel_landscape" : "panel_portrait").gameObject();
    // Gives 212 for the 500 high landscape panel and 402 for the 880 high portrait one.
    const float band = size.y / 2 - 38;   // the middle of the header band
    if (titleKey.empty()) Text(panel, "Title", {0, band, size.x - 180, 56}, 30);   // the content sets it
    else TranslatedText(panel, "Title", {0, band, size.x - 180, 56}, titleKey, 30);
    // In landscape the button spans x 380 to 428, clear of the title, which ends at 350.
    closeButton = &Button(panel, "CloseButton", {size.x / 2 - 36, band, 48, 48}, "close", "");
    return panel;
}

// The loading spinner, turning.
GameObject& Spinner(GameObject& parent, Box box) {
    auto& spinner = Picture(parent, "Spinner", box, "spinner").gameObject();
    spinner.AddComponent<ZephylRotator>()._rotationRate = 360;
    return spinner;
}

// The order of creation matters: backing first, then the picture, then the spinner, so that each
// lies over the one before.
ZephylImage& LoadingImage(GameObject& parent, const std::string& name, Box box, bool framed) {
    auto& o = Place(parent, name, box);
    if (framed) Picture(o, "Frame", {0, 0, box.w, box.h}, "qr_frame");
    else Picture(o, "Placeholder", {0, 0, box.w, box.h}, "picture");
    auto& image = o.AddComponent<ZephylImage>();
    const float inset = framed ? 24 : 0;
    image._image = &Raw(o, "Image", {0, 0, box.w - 2 * inset, box.h - 2 * inset});
    image._spinner = &Spinner(o, {0, 0, 64, 64});
    return image;
}

ZephylImageView& ImageView(GameObject& parent, const std::string& name, Box box) {
    auto& image = LoadingImage(parent, name, box);
    auto& view = image.gameObject().AddComponent<ZephylImageView>();
    view._image = &image;
    return view;
}

// Both displays are built in the same box with the video side inactive, so a new media view starts
// on its picture side.
ZephylMediaView& MediaView(GameObject& parent, Box box) {
    auto& o = Place(parent, "Media", box);
    auto& media = o.AddComponent<ZephylMediaView>();
    media._imageView = &ImageView(o, "ImageView", {0, 0, box.w, box.h});

    auto& videoObject = Place(o, "VideoView", {0, 0, box.w, box.h});
    Picture(videoObject, "Placeholder", {0, 0, box.w, box.h}, "picture");
    auto& video = videoObject.AddComponent<ZephylVideo>();
    video._videoPlayer = &videoObject.AddComponent<ZephylVideoPlayer>();
    video._videoImage = &Raw(videoObject, "Image", {0, 0, box.w, box.h});
    video._spinner = &Spinner(videoObject, {0, 0, 64, 64});
    auto& videoView = videoObject.AddComponent<ZephylVideoView>();
    videoView._video = &video;
    media._videoView = &videoView;
    videoObject.SetActive(false);
    return media;
}

ZephylInGameRewardView& RewardView(GameObject& parent, Box box) {
    auto& o = Place(parent, "InGameReward", box);
    auto& view = o.AddComponent<ZephylInGameRewardView>();
    // The icon is a square as high as the box at its left end, and the amount takes the rest. For
    // a 360 by 44 box the icon spans x -180 to -136 and the text -136 to 180.
    view._currencyIconView = &ImageView(o, "CurrencyIcon", {-box.w / 2 + box.h / 2, 0, box.h, box.h});
    view._currencyAmountText = &Text(o, "CurrencyAmount", {box.h / 2, 0, box.w - box.h, box.h}, 26, TextAnchor::MiddleLeft);
    return view;
}

} // namespace QuillfenZephylSDK::ZephylPopupParts
