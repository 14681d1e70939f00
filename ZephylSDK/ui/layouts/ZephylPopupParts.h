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

class ZephylButton;
class ZephylImage;
class ZephylImageView;
class ZephylInGameRewardView;
class ZephylMediaView;
class ZephylPositionIndicatorList;
class ZephylSceneObjectPool;
class ZephylScrollRectReset;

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

// On a view's canvas: the dimmed backdrop that takes the clicks behind the popup, and the
// panel with the title in its header band (an empty key leaves the title to the content) and
// the close button at the band's right end.
GameObject& FramePanel(GameObject& canvas, Orientation o, const std::string& titleKey, ZephylButton*& closeButton);

// A view's canvas (with the show and hide animation when animated), the view, and its frame.
template <class TView>
GameObject& ViewFrame(GameObject& popup, Orientation o, Animation animation, int sortingOrder, TView*& view, const std::string& titleKey) {
    auto& canvas = ScreenCanvas(popup, o == Orientation::Landscape ? "LandscapeView" : "PortraitView", ReferenceResolution(o), sortingOrder);
    if (animation.animated) {
        canvas.AddComponent<engine::Animator>().updateMode = engine::AnimatorUpdateMode::UnscaledTime;   // popups move while the game is paused
        auto& animator = canvas.AddComponent<ZephylPopupViewAnimator>();
        animator._styleConfig = {engine::Assets::Load<ZephylPopupViewAnimationStyleSet>(ZephylPopupViewAnimationStyleSet::DefaultAsset), animation.style};
    }
    view = &canvas.AddComponent<TView>();
    ZephylButton* close = nullptr;
    auto& panel = FramePanel(canvas, o, titleKey, close);
    view->_closeButton = close;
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

// A scroll view over a row (landscape lists run across) or a column of pooled items. The
// pool hands its items to the list's content and keeps the spare ones hidden.
struct ScrollList {
    ZephylSceneObjectPool* pool = nullptr;
    ZephylScrollRectReset* reset = nullptr;
    GameObject* object = nullptr;
};
ScrollList MakeScrollList(GameObject& parent, Box box, bool across, float spacing, engine::Template item);
// A pooled item's root, sized for the list's layout.
GameObject& ItemRoot(GameObject& o, Box size);
// A request button: its caption, and a spinner beside it while its request runs.
ZephylButton& RequestButton(GameObject& parent, const std::string& name, Box box, const std::string& key);
// A showcase entry and a selection row, sized for the orientation's list.
void ShowcaseItem(GameObject& o, Orientation orientation);
void SelectionItem(GameObject& o, Orientation orientation);
// A browsing arrow, and the page dots under a promotion.
ZephylButton& ArrowButton(GameObject& parent, const std::string& name, Box box, const char* arrow);
ZephylPositionIndicatorList& PageDots(GameObject& parent, Box box);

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
