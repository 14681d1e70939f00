#pragma once
// The parts the popup layouts share: a view's frame (canvas, backdrop, panel, title, close
// button and the show and hide animation), pictures with a spinner while they load, the media
// and in-game reward views, and the popup root that holds both orientations' views.
#include "ZephylSDK/ui/layouts/ZephylUIBuilder.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimationStyleSet.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace QuillfenZephylSDK {

class ZephylImage;
class ZephylImageView;
class ZephylInGameRewardView;
class ZephylMediaView;

namespace ZephylPopupParts {

using namespace ZephylUIBuilder;
using engine::GameObject;

enum class Orientation { Landscape, Portrait };

inline glm::vec2 ReferenceResolution(Orientation o) { return o == Orientation::Landscape ? glm::vec2(960, 540) : glm::vec2(540, 960); }
inline glm::vec2 PanelSize(Orientation o) { return o == Orientation::Landscape ? glm::vec2(880, 500) : glm::vec2(500, 880); }

// How the views of the popup being built show and hide.
struct Animation {
    bool animated = true;
    ZephylPopupViewAnimationStyle style = ZephylPopupViewAnimationStyle::Scale;
};

// A view's canvas with a dimmed backdrop that takes the clicks behind the popup, and its panel
// with the title in its header band and the close button at the band's right end.
template <class TView>
GameObject& ViewFrame(GameObject& popup, Orientation o, Animation animation, int sortingOrder, TView*& view, const std::string& titleKey) {
    auto& canvas = ScreenCanvas(popup, o == Orientation::Landscape ? "LandscapeView" : "PortraitView", ReferenceResolution(o), sortingOrder);
    if (animation.animated) {
        canvas.AddComponent<engine::Animator>().updateMode = engine::AnimatorUpdateMode::UnscaledTime;   // popups move while the game is paused
        auto& animator = canvas.AddComponent<ZephylPopupViewAnimator>();
        animator._styleConfig = {engine::Assets::Load<ZephylPopupViewAnimationStyleSet>(ZephylPopupViewAnimationStyleSet::DefaultAsset), animation.style};
    }
    view = &canvas.AddComponent<TView>();
    auto& backdrop = Picture(canvas, "Backdrop", {}, "", engine::Color{0.05f, 0.03f, 0.10f, 0.6f});
    auto* rt = backdrop.gameObject().GetComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    glm::vec2 size = PanelSize(o);
    auto& panel = Picture(canvas, "Panel", {0, 0, size.x, size.y}, o == Orientation::Landscape ? "panel_landscape" : "panel_portrait").gameObject();
    const float band = size.y / 2 - 38;   // the middle of the header band
    if (titleKey.empty()) Text(panel, "Title", {0, band, size.x - 180, 56}, 30);   // the content sets it
    else TranslatedText(panel, "Title", {0, band, size.x - 180, 56}, titleKey, 30);
    view->_closeButton = &Button(panel, "CloseButton", {size.x / 2 - 36, band, 48, 48}, "close", "");
    return panel;
}

// The loading spinner, turning.
GameObject& Spinner(GameObject& parent, Box box);
// A picture with a placeholder (or a QR frame) under it and a spinner over it while it loads.
ZephylImage& LoadingImage(GameObject& parent, const std::string& name, Box box, bool framed = false);
ZephylImageView& ImageView(GameObject& parent, const std::string& name, Box box);
// A record's video when it has one, else its picture.
ZephylMediaView& MediaView(GameObject& parent, Box box);
// A currency icon and amount.
ZephylInGameRewardView& RewardView(GameObject& parent, Box box);

// Every canvas under `root` moves up by `offset` in the drawing order, so popups built for a
// host open above the host's own screens.
inline void RaiseCanvases(engine::Transform& root, int offset) {
    if (auto* canvas = root.gameObject().GetComponent<engine::Canvas>()) canvas->sortingOrder += offset;
    for (auto* child : root.children()) RaiseCanvases(*child, offset);
}

// A popup root named `name` holding the landscape and the portrait view that `buildView`
// makes.
template <class TPopup, class BuildView>
TPopup& BuildPopup(engine::Transform* parent, const char* name, Animation animation, BuildView buildView) {
    TPopup* popup = nullptr;
    GameObject::Instantiate(
        [&](GameObject& root) {
            popup = &root.AddComponent<TPopup>();
            buildView(root, *popup, Orientation::Landscape, animation);
            buildView(root, *popup, Orientation::Portrait, animation);
        },
        parent, name);
    return *popup;
}

} // namespace ZephylPopupParts
} // namespace QuillfenZephylSDK
