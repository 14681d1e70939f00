/*
 * Builds the showcase, selection, promotion and history popups in code, as trees of objects with
 * their components wired together. Each popup's build method passes a view function to BuildPopup;
 * that function gets a panel from ViewFrame, fills it for one orientation and stores the view in
 * the popup's landscape or portrait slot. The scrolling lists come from MakeScrollList, which
 * gives a pool a template that builds one item. A Box holds an offset from the parent's centre and
 * a size, so {0, 0, w, h} with the parent's size covers the parent.
 */
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"

#include "ZephylSDK/core/util/ZephylSceneObjectPool.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "ZephylSDK/ui/media/ZephylInGameRewardView.h"
#include "ZephylSDK/ui/media/ZephylMediaView.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupBrowser.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionList.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseList.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopupContent.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemCommon.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemLandscape.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemPortrait.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryList.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylClaimButton.h"
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"
#include "ZephylSDK/ui/widgets/ZephylPositionIndicatorList.h"
#include "ZephylSDK/ui/widgets/ZephylRequestButton.h"
#include "ZephylSDK/ui/widgets/ZephylScrollRectReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace QuillfenZephylSDK {

using namespace ZephylPopupParts;
using engine::TextAnchor;

namespace {

// Whatever is not Landscape gets the portrait boxes.
bool Landscape(Orientation o) { return o == Orientation::Landscape; }

} // namespace

namespace ZephylPopupParts {

// Builds a scrolling list whose items come from a pool; `across` makes it run sideways, otherwise
// it runs down. The view object clips, scrolls and carries the pool, while Content beneath it
// holds the items in use. The caller adds its own list component to the returned `object` and
// wires the pool into it. `item` is kept by the pool as its template, so it must not refer to
// locals of the caller.
ScrollList MakeScrollList(GameObject& parent, Box box, bool across, float spacing, engine::Template item) {
    auto& view = Place(parent, "List", box);
    Picture(view, "Viewport", {0, 0, box.w, box.h}, "", engine::Color{1, 1, 1, 0});   // takes the drags between items
    // Hides the parts of items that reach past the box while the list scrolls.
    view.AddComponent<engine::RectMask>();
    auto& content = Place(view, "Content", {0, 0, box.w, box.h});
    auto* contentRect = content.GetComponent<engine::RectTransform>();
    // Pivot and anchors sit on the edge where the list starts, the left middle or the top middle,
    // so the content grows away from that edge. With a centred pivot, a long list would push its
    // first items out of the view.
    contentRect->pivot = across ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 1);
    contentRect->SetAnchors(across ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 1), across ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 1));
    contentRect->anchoredPosition = {0, 0};
    engine::LayoutGroup* group = nullptr;
    if (across) group = &content.AddComponent<engine::HorizontalLayoutGroup>();
    else group = &content.AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->padding = {spacing, spacing, spacing, spacing};
    group->childAlignment = across ? TextAnchor::MiddleLeft : TextAnchor::UpperCenter;
    // The group only positions the items; they keep the size their template gave them through
    // ItemRoot.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    // Only the scrolling axis follows the items; the other keeps the box's size. In the landscape
    // showcase list, with items 190 wide and a spacing of 12, three items need 3 * 190 + 2 * 12 +
    // 2 * 12 = 618 and fit the 820 box, while five need 950 + 48 + 24 = 1022 and scroll.
    auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
    (across ? fitter.horizontalFit : fitter.verticalFit) = engine::FitMode::PreferredSize;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = contentRect;
    scroll.viewport = view.GetComponent<engine::RectTransform>();
    scroll.horizontal = across;
    scroll.vertical = !across;
    // The pool's parent for items not in use is inactive, so they are not drawn. It lies beside
    // Content, not in it, so they take no room in the layout.
    auto& spare = engine::GameObject::Create("Spare", &view.transform());
    spare.SetActive(false);

    ScrollList list;
    list.object = &view;
    list.pool = &view.AddComponent<ZephylSceneObjectPool>();
    list.pool->_availableParent = &spare.transform();
    list.pool->_inUseParent = &content.transform();
    list.pool->_initialCapacity = 0;
    list.pool->_template = std::move(item);
    list.reset = &view.AddComponent<ZephylScrollRectReset>();
    list.reset->_scrollRects.emplace_back(&scroll);
    return list;
}

// A pooled item's root, sized for the list's layout.
GameObject& ItemRoot(GameObject& o, Box size) {
    o.name = "Item";
    // Only the width and height of `size` count; its offset is ignored, because the layout group
    // places the item.
    o.AddComponent<engine::RectTransform>().sizeDelta = {size.w, size.h};
    return o;
}

// A request button: its caption, and a spinner beside it while its request runs.
ZephylButton& RequestButton(GameObject& parent, const std::string& name, Box box, const std::string& key) {
    auto& button = Button(parent, name, box, "button", key);
    auto& request = button.gameObject().AddComponent<ZephylRequestButton>();
    // Button returns the ZephylButton, while the request component needs the engine::Button on the
    // same object.
    request._button = button.gameObject().GetComponent<engine::Button>();
    // Centred 24 inside the right edge. On the 240 wide claim button that is x = 120 - 24 = 96, so
    // the 36 wide spinner spans 78 to 114 and stays within the edge at 120.
    auto& spinner = ZephylPopupParts::Spinner(button.gameObject(), {box.w / 2 - 24, 0, 36, 36});
    spinner.SetActive(false);
    request._spinner = &spinner;
    return button;
}

// --- Showcase -------------------------------------------------------------------------------

void ShowcaseItem(GameObject& o, Orientation orientation) {
    // In landscape the list runs sideways, so the item is a tall card with the image over the
    // name; in portrait it is a wide row with the image left of the name.
    const bool land = Landscape(orientation);
    ItemRoot(o, land ? Box{0, 0, 190, 270} : Box{0, 0, 440, 140});
    auto& item = o.AddComponent<ZephylCampaignShowcaseItem>();
    item._imageView = &ImageView(o, "Image", land ? Box{0, 40, 170, 170} : Box{-145, 0, 120, 120});
    item._campaignNameText = &Text(o, "CampaignName", land ? Box{0, -90, 186, 70} : Box{60, 0, 290, 120}, 20,
                                   land ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft);
}

} // namespace ZephylPopupParts

namespace {

// Adds the showcase view for one orientation. The frame comes from ViewFrame and the inside from
// BuildCampaignShowcaseContent, which is a method of its own so that the same content can also
// fill another panel.
void ShowcaseView(GameObject& popupObject, ZephylCampaignShowcasePopup& popup, Orientation o, Animation animation) {
    const bool land = Landscape(o);
    // Null until ViewFrame sets it through its reference parameter, so the content can be wired
    // only after that call. The other view functions here follow the same order.
    ZephylCampaignShowcasePopupView* view = nullptr;
    auto& panel = ViewFrame(popupObject, o, animation, ZephylCampaignPopupLayouts::ShowcaseSortingOrder, view, "SHOWCASE_TITLE");
    view->_content = &ZephylCampaignPopupLayouts::BuildCampaignShowcaseContent(panel, land);
    (land ? popup._landscapeView : popup._portraitView) = view;
}

} // namespace

// --- Selection ------------------------------------------------------------------------------

namespace ZephylPopupParts {

// Builds one campaign card of the selection list, a tall one for the sideways landscape list and a
// wide one for the portrait list. The select button belongs to the item, so each card carries its
// own.
void SelectionItem(GameObject& o, Orientation orientation) {
    const bool land = Landscape(orientation);
    ItemRoot(o, land ? Box{0, 0, 220, 300} : Box{0, 0, 440, 160});
    // Created before the other parts so that it lies behind them, and left out of raycasts so that
    // it takes no touches itself.
    Picture(o, "Card", land ? Box{0, 0, 220, 300} : Box{0, 0, 440, 160}, "", engine::Color{0.91f, 0.88f, 1, 1}).raycastTarget = false;
    auto& item = o.AddComponent<ZephylCampaignSelectionItem>();
    // Both boxes are close to 16:9, with 200 / 113 = 1.77 and 160 / 90 = 1.78; keep the ratio when
    // resizing a card.
    item._mediaView = &MediaView(o, land ? Box{0, 70, 200, 113} : Box{-130, 0, 160, 90});
    item._campaignNameText = &Text(o, "CampaignName", land ? Box{0, -20, 210, 50} : Box{80, 40, 260, 50}, 20);
    item._inGameRewardView = &RewardView(o, land ? Box{0, -66, 180, 36} : Box{80, 0, 200, 34});
    item._selectButton = &Button(o, "SelectButton", land ? Box{0, -118, 170, 48} : Box{80, -46, 170, 44}, "button", "SELECT_BUTTON", 20);
}

} // namespace ZephylPopupParts

namespace {

// Adds the selection view for one orientation. It differs from the showcase view in its title: the
// frame gets an empty title key, and the label is handed to the content component, which can then
// set the text itself.
void SelectionView(GameObject& popupObject, ZephylCampaignSelectionPopup& popup, Orientation o, Animation animation) {
    const bool land = Landscape(o);
    ZephylCampaignSelectionPopupView* view = nullptr;
    auto& panel = ViewFrame(popupObject, o, animation, ZephylCampaignPopupLayouts::SelectionSortingOrder, view, "");
    auto& content = panel.AddComponent<ZephylCampaignSelectionPopupContent>();
    view->_content = &content;
    // Found by name, so the frame must have a child called Title with a label on it; the result of
    // Find is dereferenced at once.
    content._titleText = panel.transform().Find("Title")->gameObject().GetComponent<engine::Label>();
    // The list runs sideways in landscape and down in portrait. The template captures the
    // orientation by value because the pool can call it after this function has ended.
    auto scroll = MakeScrollList(panel, land ? Box{0, -25, 840, 390} : Box{0, -30, 470, 770}, land, 12,
                                 [o](GameObject& item) { SelectionItem(item, o); });
    auto& list = scroll.object->AddComponent<ZephylCampaignSelectionList>();
    list._itemPool = scroll.pool;
    list._scrollReset = scroll.reset;
    content._list = &list;
    (land ? popup._landscapeView : popup._portraitView) = view;
}

// --- Promotion ------------------------------------------------------------------------------

// Where the parts of the promotion popup go, in the panel's coordinates.
struct PromotionGeometry {
    // Both tables in PromotionLayout fill these nine boxes by position, so adding or reordering a
    // member means changing the two of them in step.
    Box media, reward, name, description, action, terms, previous, next, dots;
};

// The tables are built on the first call and shared afterwards, so the returned reference stays
// valid after the call.
const PromotionGeometry& PromotionLayout(Orientation o) {
    // Two columns: media, reward and dots are centred at x = -200, the texts and the two lower
    // buttons at x = 210. The media spans -390 to -10 and the name 10 to 410, which leaves a gap
    // of 20 between the columns.
    static const PromotionGeometry landscape{
        {-200, 30, 380, 214}, {-200, -120, 300, 44}, {210, 130, 400, 50}, {210, 30, 400, 140}, {210, -110, 240, 56},
        {210, -185, 260, 44}, {-412, 30, 36, 96}, {412, 30, 36, 96}, {-200, -170, 240, 20}};
    // One column centred at x = 0, with the arrows at the sides of the media. The media ends at
    // 250 - 113 = 137, and the dots span 110 to 130 just below it.
    static const PromotionGeometry portrait{
        {0, 250, 400, 226}, {0, 75, 300, 44}, {0, 20, 440, 70}, {0, -110, 440, 150}, {0, -250, 240, 56},
        {0, -330, 260, 44}, {-228, 250, 36, 96}, {228, 250, 36, 96}, {0, 120, 240, 20}};
    return o == Orientation::Landscape ? landscape : portrait;
}

} // namespace

namespace ZephylPopupParts {

// The caption key is empty because the arrow is a plain character that needs no translation; it is
// written to a label of its own that covers the button.
ZephylButton& ArrowButton(GameObject& parent, const std::string& name, Box box, const char* arrow) {
    auto& button = Button(parent, name, box, "button_secondary", "");
    Text(button.gameObject(), "Arrow", {0, 0, box.w, box.h}, 30, TextAnchor::MiddleCenter, engine::Color::White()).text = arrow;
    return button;
}

// Pool template for one page dot. It holds a larger picture for the current page and a smaller one
// for the others, registered in separate lists so that the indicator can switch between them. The
// root measures 14 by 14 in both states, so the row does not shift when the current page changes.
void PageDot(GameObject& o) {
    o.name = "Dot";
    o.AddComponent<engine::RectTransform>().sizeDelta = {14, 14};
    auto& dot = o.AddComponent<ZephylPositionIndicator>();
    auto& current = Picture(o, "Current", {0, 0, 14, 14}, "", engine::Color{0.42f, 0.24f, 0.88f, 1});
    auto& other = Picture(o, "Other", {0, 0, 10, 10}, "", engine::Color{0.73f, 0.68f, 0.86f, 1});
    // The dots only display the position, so touches pass through them.
    current.raycastTarget = other.raycastTarget = false;
    dot._currentPositionObjects.emplace_back(&current.gameObject());
    dot._notCurrentPositionObjects.emplace_back(&other.gameObject());
}

// Builds the row of page dots, with a pool that places the dots in use under Row and the others
// under an inactive object beside it. Centring keeps a short row in the middle of the box. Dots of
// 14 with gaps of 10 take 5 * 14 + 4 * 10 = 110 for five pages; ten take 230 of the 240 wide box,
// and eleven would need 254.
ZephylPositionIndicatorList& PageDots(GameObject& parent, Box box) {
    auto& o = Place(parent, "PageDots", box);
    auto& row = Place(o, "Row", {0, 0, box.w, box.h});
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = TextAnchor::MiddleCenter;
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& spare = engine::GameObject::Create("Spare", &o.transform());
    spare.SetActive(false);
    auto& pool = o.AddComponent<ZephylSceneObjectPool>();
    pool._availableParent = &spare.transform();
    pool._inUseParent = &row.transform();
    pool._initialCapacity = 0;
    pool._template = PageDot;
    auto& dots = o.AddComponent<ZephylPositionIndicatorList>();
    dots._itemPool = &pool;
    return dots;
}

} // namespace ZephylPopupParts

namespace {

// Fills the promotion view for one orientation. The same view holds the parts for accepting and
// for claiming, so one popup can serve both the promotion and the claim flow. The content
// component gets the texts, media and buttons, and the browser component gets the parts that move
// between campaigns.
void PromotionView(GameObject& popupObject, ZephylCampaignPromotionPopup& popup, Orientation o, Animation animation) {
    const bool land = Landscape(o);
    const PromotionGeometry& g = PromotionLayout(o);
    ZephylCampaignPromotionPopupView* view = nullptr;
    auto& panel = ViewFrame(popupObject, o, animation, ZephylCampaignPopupLayouts::PromotionSortingOrder, view, "PROMO_TITLE");
    // Swipes anywhere on the panel that a button does not take.
    glm::vec2 size = PanelSize(o);
    // Alpha 0 keeps the area unseen while it still covers the panel for touches. Being 100 shorter
    // than the panel and moved down by 20, it leaves 70 free at the top, 30 at the bottom and 10
    // at each side.
    auto& swipeArea = Picture(panel, "SwipeArea", {0, -20, size.x - 20, size.y - 100}, "", engine::Color{1, 1, 1, 0});
    swipeArea.gameObject().transform().SetSiblingIndex(0);   // under the title, the close button and the rest
    auto& swipe = swipeArea.gameObject().AddComponent<ZephylGestureDetector>();

    auto& content = panel.AddComponent<ZephylCampaignPromotionPopupContent>();
    view->_content = &content;
    content._mediaView = &MediaView(panel, g.media);
    content._inGameRewardView = &RewardView(panel, g.reward);
    content._campaignNameText = &Text(panel, "CampaignName", g.name, 28);
    content._campaignDescriptionText = &Text(panel, "CampaignDescription", g.description, 20, land ? TextAnchor::UpperLeft : TextAnchor::UpperCenter);
    content._acceptButton = &Button(panel, "AcceptButton", g.action, "button", "ACCEPT_BUTTON");
    // Takes the same box as the accept button, so at most one of the two may show at a time.
    auto& claim = RequestButton(panel, "ClaimButton", g.action, "CLAIM_BUTTON");
    // Added to the object RequestButton made, so the button, its request state with the spinner,
    // and the claim component sit together.
    content._claimButton = &claim.gameObject().AddComponent<ZephylClaimButton>();
    content._termsAndConditionsButton = &Button(panel, "TermsButton", g.terms, "button_secondary", "TERMS_BUTTON", 18);

    // Collects the ways to move between campaigns: two arrows, the swipe detector made above, and
    // the dots that show the position. The content reaches them through its _browser field.
    auto& browser = panel.AddComponent<ZephylCampaignPromotionPopupBrowser>();
    browser._previousButton = &ArrowButton(panel, "PreviousButton", g.previous, "<");
    browser._nextButton = &ArrowButton(panel, "NextButton", g.next, ">");
    browser._positionIndicatorList = &PageDots(panel, g.dots);
    browser._swipeDetector = &swipe;
    content._browser = &browser;
    (land ? popup._landscapeView : popup._portraitView) = view;
}

// --- History --------------------------------------------------------------------------------

ZephylCampaignHistoryItemCommon& HistoryCommon(GameObject& o, Box logo, Box name, int nameSize, Box redeem, Box terms) {
    // Holds the parts that both history items have. It sits on the item's root, and the
    // orientation's own item component points to it through _common, so the two layouts differ
    // here only in the boxes and the name size they pass.
    auto& common = o.AddComponent<ZephylCampaignHistoryItemCommon>();
    auto& logoObject = Place(o, "Logo", logo);
    common._logoContainer = &logoObject;
    common._logoImageView = &ImageView(logoObject, "Image", {0, 0, logo.w, logo.h});
    common._campaignNameText = &Text(o, "CampaignName", name, nameSize, TextAnchor::MiddleLeft);
    // Made without a caption key, because the label added below is handed to the item for its
    // text. That label is 12 narrower than the button, so a 140 wide button leaves 128 for the
    // text.
    auto& redeemButton = Button(o, "RedeemButton", redeem, "button", "", 18);
    common._redeemButton = &redeemButton;
    common._redeemButtonText = &Text(redeemButton.gameObject(), "Caption", {0, 0, redeem.w - 12, redeem.h}, 18, TextAnchor::MiddleCenter,
                                     engine::Color::White());
    common._termsAndConditionsButton = &Button(o, "TermsButton", terms, "button_secondary", "TERMS_BUTTON", 14);
    return common;
}

// Builds a wide history card with four columns: logo, texts, redemption code and buttons. The card
// spans -400 to 400, and the buttons at x = 325 span 255 to 395, just inside its right edge.
void HistoryItemLandscape(GameObject& o) {
    ItemRoot(o, {0, 0, 800, 110});
    Picture(o, "Card", {0, 0, 800, 110}, "", engine::Color{0.91f, 0.88f, 1, 1}).raycastTarget = false;
    auto& item = o.AddComponent<ZephylCampaignHistoryItemLandscape>();
    item._common = &HistoryCommon(o, {-345, 0, 90, 90}, {-70, 30, 330, 34}, 22, {325, 22, 140, 44}, {325, -30, 140, 36});
    item._prizeNameText = &Text(o, "PrizeName", {-70, -4, 330, 30}, 20, TextAnchor::MiddleLeft);
    item._expirationText = &Text(o, "Expiration", {-70, -36, 330, 26}, 16, TextAnchor::MiddleLeft, Muted);
    // The label and the code share a container, so the item can show or hide them as one.
    auto& code = Place(o, "CodeContainer", {165, 0, 150, 80});
    TranslatedText(code, "YourCodeLabel", {0, 20, 150, 28}, "HISTORY_ITEM_YOUR_CODE", 16, TextAnchor::MiddleCenter, Muted);
    item._redemptionCodeContainer = &code;
    item._redemptionCodeText = &Text(code, "Code", {0, -14, 150, 36}, 22);
}

// Builds the narrow history card, with a single description text in place of the landscape card's
// prize, expiration and code parts. The buttons lie side by side at the bottom, spanning -140 to
// 20 and 30 to 190 with a gap of 10.
void HistoryItemPortrait(GameObject& o) {
    ItemRoot(o, {0, 0, 440, 180});
    Picture(o, "Card", {0, 0, 440, 180}, "", engine::Color{0.91f, 0.88f, 1, 1}).raycastTarget = false;
    auto& item = o.AddComponent<ZephylCampaignHistoryItemPortrait>();
    item._common = &HistoryCommon(o, {-165, 30, 90, 90}, {50, 62, 320, 44}, 18, {-60, -62, 160, 40}, {110, -62, 160, 40});
    item._descriptionText = &Text(o, "Description", {50, 6, 320, 60}, 15, TextAnchor::UpperLeft);
}

void HistoryView(GameObject& popupObject, ZephylCampaignHistoryPopup& popup, Orientation o, Animation animation) {
    const bool land = Landscape(o);
    ZephylCampaignHistoryPopupView* view = nullptr;
    auto& panel = ViewFrame(popupObject, o, animation, ZephylCampaignPopupLayouts::HistorySortingOrder, view, "HISTORY_TITLE");
    auto& content = panel.AddComponent<ZephylCampaignHistoryPopupContent>();
    view->_content = &content;
    // Runs down in both orientations, unlike the showcase and selection lists. In landscape three
    // cards need 3 * 110 + 2 * 10 + 2 * 10 = 370 and fit the 400 high box; a fourth makes it 490
    // and the list scrolls.
    auto scroll = MakeScrollList(panel, land ? Box{0, -30, 840, 400} : Box{0, -30, 470, 780}, false, 10,
                                 land ? engine::Template(HistoryItemLandscape) : engine::Template(HistoryItemPortrait));
    auto& list = scroll.object->AddComponent<ZephylCampaignHistoryList>();
    list._itemPool = scroll.pool;
    list._scrollReset = scroll.reset;
    content._list = &list;
    (land ? popup._landscapeView : popup._portraitView) = view;
}

} // namespace

// Fills the given panel and leaves the frame and the view to the caller. The boxes are fixed and
// do not adapt to the panel: the button's lower edge is at -195 - 28 = -223 in landscape and at
// -375 - 28 = -403 in portrait, so a panel needs a height of at least 446 or 806 to hold it.
ZephylCampaignShowcasePopupContent& ZephylCampaignPopupLayouts::BuildCampaignShowcaseContent(GameObject& panel, bool landscape) {
    const Orientation o = landscape ? Orientation::Landscape : Orientation::Portrait;
    auto& content = panel.AddComponent<ZephylCampaignShowcasePopupContent>();
    auto scroll = MakeScrollList(panel, landscape ? Box{0, 10, 820, 300} : Box{0, 10, 460, 660}, landscape, 12,
                                 [o](GameObject& item) { ShowcaseItem(item, o); });
    auto& list = scroll.object->AddComponent<ZephylCampaignShowcaseList>();
    list._itemPool = scroll.pool;
    content._list = &list;
    // Sits below the list with the same gap in both layouts: the list ends at -140 or -320, and
    // the button starts 27 lower, at -167 or -347.
    content._acceptButton = &Button(panel, "AcceptButton", landscape ? Box{0, -195, 240, 56} : Box{0, -375, 240, 56}, "button",
                                    "SHOWCASE_ACCEPT_BUTTON");
    return content;
}

ZephylCampaignShowcasePopup& ZephylCampaignPopupLayouts::BuildCampaignShowcasePopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylCampaignShowcasePopup>(parent, "ZephylCampaignShowcasePopup", {animated, ZephylPopupViewAnimationStyle::Scale}, ShowcaseView);
}

ZephylCampaignSelectionPopup& ZephylCampaignPopupLayouts::BuildCampaignSelectionPopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylCampaignSelectionPopup>(parent, "ZephylCampaignSelectionPopup", {animated, ZephylPopupViewAnimationStyle::Scale},
                                                    SelectionView);
}

// Slides in, where the other three popups built in this class's code here use the Scale style.
ZephylCampaignPromotionPopup& ZephylCampaignPopupLayouts::BuildCampaignPromotionPopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylCampaignPromotionPopup>(parent, "ZephylCampaignPromotionPopup", {animated, ZephylPopupViewAnimationStyle::Slide},
                                                    PromotionView);
}

ZephylCampaignHistoryPopup& ZephylCampaignPopupLayouts::BuildCampaignHistoryPopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylCampaignHistoryPopup>(parent, "ZephylCampaignHistoryPopup", {animated, ZephylPopupViewAnimationStyle::Scale}, HistoryView);
}

// Builds seven popups under one parent with the same `animated` setting and returns pointers to
// them. No popup is linked to another here; the claim and promotion flows take the selection,
// promotion and terms popups as arguments instead.
ZephylCampaignPopupLayouts::CampaignPopups ZephylCampaignPopupLayouts::BuildCampaignPopups(engine::Transform* parent, bool animated) {
    CampaignPopups popups;
    popups.claim = &ZephylPopupLayouts::BuildCampaignClaimPopup(parent, animated);
    popups.qrCode = &ZephylPopupLayouts::BuildQrCodePopup(parent, animated);
    popups.terms = &ZephylPopupLayouts::BuildTermsAndConditionsPopup(parent, animated);
    popups.showcase = &BuildCampaignShowcasePopup(parent, animated);
    popups.selection = &BuildCampaignSelectionPopup(parent, animated);
    popups.promotion = &BuildCampaignPromotionPopup(parent, animated);
    popups.history = &BuildCampaignHistoryPopup(parent, animated);
    return popups;
}

} // namespace QuillfenZephylSDK
