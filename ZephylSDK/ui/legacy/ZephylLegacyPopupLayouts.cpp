/*
 * Builds the older popups in code: their canvases, contents and button wiring. The created objects
 * are stored in the popup's fields, through which the popup later drives them. Each public
 * function for a single popup picks a name, a style and a view function and hands them to Build.
 * The view function first calls LegacyFrame for the canvas, panel and close button, then adds its
 * own parts to the panel. Boxes give centre and size in the parent's coordinates, so moving a
 * parent moves its contents along.
 */
#include "ZephylSDK/ui/legacy/ZephylLegacyPopupLayouts.h"

#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"
#include "ZephylSDK/ui/legacy/ZephylClaimPopup.h"
#include "ZephylSDK/ui/legacy/ZephylClaimSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylHistoryPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopupBrowser.h"
#include "ZephylSDK/ui/legacy/ZephylPromoSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylRequestRedemptionEmailButtons.h"
#include "ZephylSDK/ui/legacy/ZephylRequestRedemptionEmailSection.h"
#include "ZephylSDK/ui/legacy/ZephylShowcasePopup.h"
#include "ZephylSDK/ui/legacy/ZephylTermsPopup.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionList.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseList.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylClaimButton.h"
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"
#include "ZephylSDK/ui/widgets/ZephylPositionIndicatorList.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

namespace QuillfenZephylSDK {

using namespace ZephylPopupParts;
using engine::TextAnchor;

namespace {

// Keeps the presses that the popup's buttons are wired to for as long as the popup lives.
class LegacyButtonWiring final : public engine::Behaviour {
public:
    std::vector<engine::Subscription> subscriptions;
};

// Adds the press handler to the button and keeps the subscription on root, in one
// LegacyButtonWiring component created at the first call. The choice of root decides how long the
// wiring lives: popup buttons use the popup's object, while history rows pass themselves, so their
// wiring goes with the row.
void Wire(GameObject& root, ZephylButton& button, std::function<void()> onPress) {
    auto* wiring = root.GetComponent<LegacyButtonWiring>();
    if (!wiring) wiring = &root.AddComponent<LegacyButtonWiring>();
    wiring->subscriptions.push_back(button.onClick().Add(std::move(onPress)));
}

const ZephylPopup::AnimatorControllers& LegacyControllers() {
    static const ZephylPopup::AnimatorControllers controllers{
        engine::Assets::Load<engine::AnimatorController>("Zephyl/Animations/LegacyPopupSlide"),
        engine::Assets::Load<engine::AnimatorController>("Zephyl/Animations/LegacyPopupScale")};
    return controllers;
}

bool Landscape(Orientation o) { return o == Orientation::Landscape; }

// The longest address mail can carry; a longer paste is cut there.
constexpr int MaxEmailAddressLength = 254;

// A view's canvas, animator and frame; the view, its animator and the controllers go into
// the popup's fields of that orientation, and the close button hides the popup.
template <class TView>
GameObject& LegacyFrame(GameObject& root, ZephylPopup& popup, Orientation o, bool animated, int sortingOrder, TView*& view,
                        const std::string& titleKey) {
    auto& canvas = ScreenCanvas(root, Landscape(o) ? "LandscapeView" : "PortraitView", ReferenceResolution(o), sortingOrder);
    // Without animation this stays null, and null is what the view and the popup's animator field
    // receive.
    engine::Animator* animator = nullptr;
    if (animated) {
        animator = &canvas.AddComponent<engine::Animator>();
        // Unscaled time lets the popup animate even while the game's time scale is zero.
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
    // TView comes from the type of the caller's pointer: the claim and promo views pass a
    // ZephylMediaPopupView, the others a ZephylPopupView. The caller gets the new view back
    // through that same reference.
    view = &canvas.AddComponent<TView>();
    view->viewAnimator = animator;
    ZephylButton* close = nullptr;
    auto& panel = FramePanel(canvas, o, titleKey, close);
    // The handler runs after this function has returned, so it carries its own copy of the popup's
    // address.
    ZephylPopup* target = &popup;
    Wire(root, *close, [target] { target->Hide(); });
    (Landscape(o) ? popup.landscapeView : popup.portraitView) = view;
    (Landscape(o) ? popup.landscapeAnimator : popup.portraitAnimator) = animator;
    (Landscape(o) ? popup.landscapeAnimators : popup.portraitAnimators) = LegacyControllers();
    return panel;
}

// Joins what the older popups have in common. BuildPopup supplies the root, the popup and the
// orientation, and the style is set before the view function runs. The lambda ignores its
// Animation argument and passes on the caller's animated flag, which decides whether LegacyFrame
// adds an animator.
template <class TPopup>
TPopup& Build(engine::Transform* parent, const char* name, ZephylPopup::Style style, bool animated,
              const std::function<void(GameObject&, TPopup&, Orientation, bool)>& buildView) {
    return BuildPopup<TPopup>(parent, name, {}, [&](GameObject& root, TPopup& popup, Orientation o, Animation) {
        popup.style = style;
        buildView(root, popup, o, animated);
    });
}

// --- Claim ---------------------------------------------------------------------------------

struct ClaimGeometry {
    Box media, winning, terms, code, url, orText, email;
};

// The code and url boxes are equal because ZephylClaimPopup::Show shows one of them and hides the
// other. Landscape has two columns, with media, message and terms around x = -220 and the code and
// e-mail parts around x = 200.
const ClaimGeometry& ClaimLayout(Orientation o) {
    static const ClaimGeometry landscape{{-220, 60, 360, 203}, {-220, -95, 380, 64}, {-220, -190, 240, 48}, {200, 140, 420, 90},
                                         {200, 140, 420, 90},  {200, 75, 120, 30},   {200, -70, 420, 200}};
    // Portrait stacks the boxes in one column: the media ends at y = 132, the message covers 120
    // to 60, the code or link 50 to -30, orText -35 to -65, the e-mail part -100 to -300, and the
    // terms button starts at -371.
    static const ClaimGeometry portrait{{0, 250, 420, 236}, {0, 90, 440, 60},  {0, -395, 260, 48}, {0, 10, 440, 80},
                                        {0, 10, 440, 80},   {0, -50, 120, 30}, {0, -200, 440, 200}};
    return Landscape(o) ? landscape : portrait;
}

// Builds one orientation's e-mail controls and stores them in the section and buttons components
// that both orientations share. Positions inside the section are relative to its centre: with a
// height of 200, the field covers y = 32 to 88, the send button -32 to 24 and the result text -82
// to -42.
void ClaimEmail(GameObject& panel, ZephylRequestRedemptionEmailSection& email, ZephylRequestRedemptionEmailButtons& buttons, Orientation o,
                const ClaimGeometry& g) {
    const bool land = Landscape(o);
    auto& orText = TranslatedText(panel, "OrText", g.orText, "CLAIM_OR", 20, TextAnchor::MiddleCenter, Muted).gameObject();
    auto& section = Place(panel, "EmailSection", g.email);
    auto& fieldImage = Picture(section, "EmailField", {0, 60, 360, 56}, "field");
    auto& field = fieldImage.gameObject().AddComponent<engine::InputField>();
    field.characterLimit = MaxEmailAddressLength;
    field.textComponent = &Text(fieldImage.gameObject(), "Text", {0, 0, 330, 48}, 22, TextAnchor::MiddleLeft);
    field.placeholder = &TranslatedText(fieldImage.gameObject(), "Placeholder", {0, 0, 330, 48}, "CLAIM_EMAIL_PLACEHOLDER", 22,
                                        TextAnchor::MiddleLeft, Muted);
    auto& send = Button(section, "SendEmailButton", {0, -4, 240, 56}, "button", "REQUEST_REDEMPTION_EMAIL_BUTTON");
    // The spinner is a child of the send button and takes x = 80 to 120, the right end of its 240
    // width.
    auto& spinner = Spinner(send.gameObject(), {100, 0, 40, 40});
    spinner.SetActive(false);
    // The success and error texts take the same box, so showing both at once would draw one over
    // the other.
    auto& success = TranslatedText(section, "SuccessText", {0, -62, g.email.w, 40}, "CLAIM_EMAIL_SUCCESS", 18, TextAnchor::MiddleCenter,
                                   SuccessGreen).gameObject();
    auto& error = TranslatedText(section, "ErrorText", {0, -62, g.email.w, 40}, "E_GENERIC_ERROR", 18, TextAnchor::MiddleCenter, ErrorRed)
                      .gameObject();
    (land ? email._landscapeOrText : email._portraitOrText) = &orText;
    (land ? email._landscapeEmail : email._portraitEmail) = &field;
    (land ? email._landscapeRequestRedemptionEmailSuccess : email._portraitRequestRedemptionEmailSuccess) = &success;
    (land ? email._landscapeRequestRedemptionEmailError : email._portraitRequestRedemptionEmailError) = &error;
    (land ? buttons._landscapeButton : buttons._portraitButton) = send.gameObject().GetComponent<engine::Button>();
    (land ? buttons._landscapeSpinner : buttons._portraitSpinner) = &spinner;
    ZephylRequestRedemptionEmailSection* target = &email;
    Wire(email.gameObject(), send, [target] { target->OnRequestRedemptionEmail(); });
}

// Fills one orientation of the claim popup. ZephylClaimPopup::Show writes to the label and root
// fields set here and skips an empty one, so a field left out would drop that part of the popup
// without an error.
void ClaimView(GameObject& root, ZephylClaimPopup& popup, Orientation o, bool animated) {
    const bool land = Landscape(o);
    const ClaimGeometry& g = ClaimLayout(o);
    ZephylMediaPopupView* view = nullptr;
    auto& panel = LegacyFrame(root, popup, o, animated, ZephylLegacyPopupLayouts::ClaimSortingOrder, view, "CLAIM_TITLE");
    view->mediaView = &MediaView(panel, g.media);
    (land ? popup.landscapeMedia : popup.portraitMedia) = view;
    (land ? popup.landscapeWinningMessage : popup.portraitWinningMessage) = &Text(panel, "WinningMessage", g.winning, 22);
    ZephylClaimPopup* target = &popup;
    // No prize is known at this point; OnShowTerms reads the popup's current reward when the
    // button is pressed.
    Wire(root, Button(panel, "TermsButton", g.terms, "button_secondary", "TERMS_BUTTON", 18), [target] { target->OnShowTerms(); });

    // Caption and code hang under one object, so a single SetActive switches both. The link's root
    // below works the same way.
    auto& code = Place(panel, "CodeRoot", g.code);
    TranslatedText(code, "YourCodeLabel", {0, 24, g.code.w, 28}, "HISTORY_ITEM_YOUR_CODE", 16, TextAnchor::MiddleCenter, Muted);
    (land ? popup.landscapeRedemptionCode : popup.portraitRedemptionCode) = &Text(code, "CodeText", {0, -14, g.code.w, 44}, 28);
    (land ? popup.landscapeCodeRoot : popup.portraitCodeRoot) = &code;
    auto& url = Place(panel, "URLRoot", g.url);
    Wire(root, Button(url, "VisitButton", {0, 0, 240, 56}, "button", "CLAIM_VISIT_BUTTON"), [target] { target->OnRedeemCampaign(); });
    (land ? popup.landscapeURLRoot : popup.portraitURLRoot) = &url;

    // The e-mail section belongs to the popup and not to a view. The first view built creates it
    // together with its buttons component; a later one finds it through the popup's Ref and adds
    // its own controls.
    auto* email = popup.requestRedemptionEmailSection.lock();
    if (!email) {
        email = &root.AddComponent<ZephylRequestRedemptionEmailSection>();
        email->_requestRedemptionEmailButtons = &root.AddComponent<ZephylRequestRedemptionEmailButtons>();
        popup.requestRedemptionEmailSection = email;
    }
    ClaimEmail(panel, *email, *email->_requestRedemptionEmailButtons.lock(), o, g);
}

// --- Promo ---------------------------------------------------------------------------------

struct PromoGeometry {
    Box media, name, description, action, terms, previous, next, dots;
};

// The accept and claim buttons share the action box. In portrait the arrows flank the media, which
// spans x = -200 to 200, while they cover 210 to 246 on either side.
const PromoGeometry& PromoLayout(Orientation o) {
    // The dots lie under the media, which ends at y = -77, and cover -100 to -120. The left arrow
    // ends at x = -394, 4 before the media begins.
    static const PromoGeometry landscape{{-200, 30, 380, 214},  {210, 130, 400, 50},  {210, 30, 400, 140}, {210, -110, 240, 56},
                                         {210, -185, 260, 44}, {-412, 30, 36, 96}, {412, 30, 36, 96},   {-200, -110, 240, 20}};
    static const PromoGeometry portrait{{0, 250, 400, 226}, {0, 75, 440, 70},   {0, -50, 440, 150}, {0, -250, 240, 56},
                                        {0, -330, 260, 44}, {-228, 250, 36, 96}, {228, 250, 36, 96}, {0, 120, 240, 20}};
    return Landscape(o) ? landscape : portrait;
}

void PromoView(GameObject& root, ZephylPromoPopup& popup, Orientation o, bool animated) {
    const bool land = Landscape(o);
    const PromoGeometry& g = PromoLayout(o);
    ZephylMediaPopupView* view = nullptr;
    auto& panel = LegacyFrame(root, popup, o, animated, ZephylLegacyPopupLayouts::PromoSortingOrder, view, "PROMO_TITLE");
    glm::vec2 size = PanelSize(o);
    // An invisible surface for swipes, drawn with alpha 0. In a panel 600 high it would reach from
    // y = -270 to 230, which leaves 70 free at the top, 30 at the bottom and 10 at each side.
    auto& swipeArea = Picture(panel, "SwipeArea", {0, -20, size.x - 20, size.y - 100}, "", engine::Color{1, 1, 1, 0});
    swipeArea.gameObject().transform().SetSiblingIndex(0);   // under the title, the close button and the rest
    auto& swipe = swipeArea.gameObject().AddComponent<ZephylGestureDetector>();
    view->mediaView = &MediaView(panel, g.media);
    (land ? popup.landscapeMedia : popup.portraitMedia) = view;
    (land ? popup.landscapeCampaignName : popup.portraitCampaignName) = &Text(panel, "CampaignName", g.name, 28);
    (land ? popup.landscapeCampaignDescription : popup.portraitCampaignDescription) =
        &Text(panel, "CampaignDescription", g.description, 20, land ? TextAnchor::UpperLeft : TextAnchor::UpperCenter);
    // A reference, so that the buttons assigned below end up in the popup and not in a copy.
    auto& buttons = land ? popup.landscapeActionButtons : popup.portraitActionButtons;
    auto& accept = Button(panel, "AcceptButton", g.action, "button", "ACCEPT_BUTTON");
    buttons.AcceptButton = &accept;
    // This button lies exactly over the accept button, so just one of the two can be usable at a
    // time.
    auto& claim = RequestButton(panel, "ClaimButton", g.action, "CLAIM_BUTTON");
    buttons.ClaimButton = &claim.gameObject().AddComponent<ZephylClaimButton>();
    ZephylPromoPopup* target = &popup;
    Wire(root, accept, [target] { target->Hide(); });   // accepting closes the promotion
    Wire(root, Button(panel, "TermsButton", g.terms, "button_secondary", "TERMS_BUTTON", 18), [target] { target->OnShowTerms(); });

    // Each orientation has its own browser on its panel, tied to that panel's arrows, dots and
    // swipe area.
    auto& browser = panel.AddComponent<ZephylPromoPopupBrowser>();
    browser._browsingButtons.Previous = &ArrowButton(panel, "PreviousButton", g.previous, "<").gameObject();
    browser._browsingButtons.Next = &ArrowButton(panel, "NextButton", g.next, ">").gameObject();
    browser._positionIndicatorList = &PageDots(panel, g.dots);
    browser._gestureDetector = &swipe;
    (land ? popup.landscapeBrowser : popup.portraitBrowser) = &browser;
}

// --- Lists ---------------------------------------------------------------------------------

template <class TPopup>
void SelectionView(GameObject& root, TPopup& popup, Orientation o, bool animated, const char* titleKey) {
    // Serves both selection popups, which differ here in type and title key; TPopup needs the
    // fields _landscapeContent and _portraitContent.
    const bool land = Landscape(o);
    ZephylPopupView* view = nullptr;
    GameObject& panel = LegacyFrame(root, popup, o, animated, ZephylLegacyPopupLayouts::ListSortingOrder, view, titleKey);
    // The item builder captures the orientation by value, so it can still be called after this
    // function has returned.
    ScrollList scroll = MakeScrollList(panel, land ? Box{0, -25, 840, 390} : Box{0, -30, 470, 770}, land, 12,
                                 [o](GameObject& item) { SelectionItem(item, o); });
    auto& list = scroll.object->AddComponent<ZephylCampaignSelectionList>();
    list._itemPool = scroll.pool;
    list._scrollReset = scroll.reset;
    (land ? popup._landscapeContent : popup._portraitContent) = &list;
}

void ShowcaseView(GameObject& root, ZephylShowcasePopup& popup, Orientation o, bool animated) {
    const bool land = Landscape(o);
    ZephylPopupView* view = nullptr;
    auto& panel = LegacyFrame(root, popup, o, animated, ZephylLegacyPopupLayouts::ListSortingOrder, view, "SHOWCASE_TITLE");
    auto scroll = MakeScrollList(panel, land ? Box{0, -20, 820, 360} : Box{0, -30, 460, 760}, land, 12,
                                 [o](GameObject& item) { ShowcaseItem(item, o); });
    auto& list = scroll.object->AddComponent<ZephylCampaignShowcaseList>();
    // This list is given the pool but, unlike the selection lists, no scroll reset.
    list._itemPool = scroll.pool;
    (land ? popup._landscapeContent : popup._portraitContent) = &list;
}

// --- History -------------------------------------------------------------------------------

void HistoryRow(GameObject& o, Orientation orientation) {
    // Builds one row for ZephylHistoryPopup, which calls this through its item template when it
    // has no free row left. Landscape rows are 800 by 110 with the parts side by side; portrait
    // rows are 440 by 180 with the buttons along the bottom.
    const bool land = Landscape(orientation);
    const Box size = land ? Box{0, 0, 800, 110} : Box{0, 0, 440, 180};
    ItemRoot(o, size);
    // The card takes no pointer input, so it does not block what lies behind it, such as the
    // scroll area.
    Picture(o, "Card", size, "", engine::Color{0.91f, 0.88f, 1, 1}).raycastTarget = false;
    auto& item = o.AddComponent<ZephylHistoryItem>();
    // The logo keeps a margin of 10 to the row's left edge: -345 - 45 = -390 against -400 in
    // landscape, and -165 - 45 = -210 against -220 in portrait.
    auto& logo = Place(o, "Logo", land ? Box{-345, 0, 90, 90} : Box{-165, 30, 90, 90});
    item.logoRoot = &logo;
    item.smallLogo = &ImageView(logo, "Image", {0, 0, 90, 90});
    item.title = &Text(o, "Title", land ? Box{-70, 30, 330, 34} : Box{50, 62, 320, 44}, 18, TextAnchor::MiddleLeft);
    item.description = &Text(o, "Description", land ? Box{-70, -4, 330, 30} : Box{50, 6, 320, 60}, land ? 16 : 15,
                             land ? TextAnchor::MiddleLeft : TextAnchor::UpperLeft);
    // The handlers are wired once per row and not per entry, since OnRedeem and OnShowTerms read
    // whatever Configure stored last.
    ZephylHistoryItem* target = &item;
    auto& redeem = Button(o, "RedeemButton", land ? Box{325, 22, 140, 44} : Box{-60, -62, 160, 40}, "button", "HISTORY_ITEM_REDEEM_BUTTON", 18);
    Wire(o, redeem, [target] { target->OnRedeem(); });
    auto& terms = Button(o, "TermsButton", land ? Box{325, -30, 140, 36} : Box{110, -62, 160, 40}, "button_secondary", "TERMS_BUTTON", 14);
    Wire(o, terms, [target] { target->OnShowTerms(); });
    // Portrait rows end here with expiration, yourCodeLabel and yourCode unset; in portrait
    // Configure returns before it would use them.
    if (!land) return;
    item.expiration = &Text(o, "Expiration", {-70, -36, 330, 26}, 16, TextAnchor::MiddleLeft, Muted);
    item.yourCodeLabel = &TranslatedText(o, "YourCodeLabel", {165, 20, 150, 28}, "HISTORY_ITEM_YOUR_CODE", 16, TextAnchor::MiddleCenter, Muted)
                              .gameObject();
    item.yourCode = &Text(o, "Code", {165, -14, 150, 36}, 22);
}

void HistoryView(GameObject& root, ZephylHistoryPopup& popup, Orientation o, bool animated) {
    const bool land = Landscape(o);
    ZephylPopupView* view = nullptr;
    auto& panel = LegacyFrame(root, popup, o, animated, ZephylLegacyPopupLayouts::ListSortingOrder, view, "HISTORY_TITLE");
    // The popup keeps its own rows in the list's content; the list's pool stays empty.
    auto scroll = MakeScrollList(panel, land ? Box{0, -30, 840, 400} : Box{0, -30, 470, 780}, false, 10, nullptr);
    // The rows have to go into the ScrollRect's own content object, because the popup looks for
    // free rows among its children and creates new ones under it.
    auto* scrollRect = scroll.object->GetComponent<engine::ScrollRect>();
    (land ? popup.landscapeHistoryScroll : popup.portraitHistoryScroll) = scrollRect;
    (land ? popup.landscapeHistoryContent : popup.portraitHistoryContent) = &scrollRect->content->gameObject().transform();
    (land ? popup.landscapeHistoryItemTemplate : popup.portraitHistoryItemTemplate) = [o](GameObject& row) { HistoryRow(row, o); };
    auto& spinner = Picture(panel, "Spinner", {0, -30, 96, 96}, "spinner").gameObject();   // the popup turns and tints it
    spinner.SetActive(false);
    (land ? popup.landscapeSpinner : popup.portraitSpinner) = &spinner;
    // The keys at 0 and 1 match the range in which the popup's Update evaluates the gradient. Both
    // orientations share this gradient and write the same values.
    popup.spinnerGradient.keys = {{0, engine::Color{0.42f, 0.24f, 0.88f, 1}}, {1, engine::Color{0.95f, 0.45f, 0.70f, 1}}};
}

void TermsView(GameObject& root, ZephylTermsPopup& popup, Orientation o, bool animated) {
    ZephylPopupView* view = nullptr;
    // The text box is 160 lower than the panel and centred 40 below it, which leaves 120 free at
    // the top for the title and 40 at the bottom; the sides keep 40 each.
    glm::vec2 size = PanelSize(o);
    auto& panel = LegacyFrame(root, popup, o, animated, ZephylLegacyPopupLayouts::TermsSortingOrder, view, "TERMS_TITLE");
    (Landscape(o) ? popup.landscapeTermsText : popup.portraitTermsText) =
        &Text(panel, "TermsText", {0, -40, size.x - 80, size.y - 160}, 18, TextAnchor::UpperLeft);
}

} // namespace

// Claim and promo slide in, while the selection, showcase, history and terms popups below scale
// up.
ZephylClaimPopup& ZephylLegacyPopupLayouts::BuildClaimPopup(engine::Transform* parent, bool animated) {
    return Build<ZephylClaimPopup>(parent, "ZephylClaimPopup", ZephylPopup::Style::SLIDE_IN, animated, ClaimView);
}

ZephylPromoPopup& ZephylLegacyPopupLayouts::BuildPromoPopup(engine::Transform* parent, bool animated) {
    return Build<ZephylPromoPopup>(parent, "ZephylPromoPopup", ZephylPopup::Style::SLIDE_IN, animated, PromoView);
}

ZephylClaimSelectionPopup& ZephylLegacyPopupLayouts::BuildClaimSelectionPopup(engine::Transform* parent, bool animated) {
    // The lambda supplies the title key, for which the view signature taken by Build has no
    // parameter; the promo selection popup does the same with its own key.
    return Build<ZephylClaimSelectionPopup>(parent, "ZephylClaimSelectionPopup", ZephylPopup::Style::SCALE_UP, animated,
                                            [](GameObject& root, ZephylClaimSelectionPopup& popup, Orientation o, bool a) {
                                                SelectionView(root, popup, o, a, "CLAIM_SELECTION_TITLE");
                                            });
}

ZephylPromoSelectionPopup& ZephylLegacyPopupLayouts::BuildPromoSelectionPopup(engine::Transform* parent, bool animated) {
    return Build<ZephylPromoSelectionPopup>(parent, "ZephylPromoSelectionPopup", ZephylPopup::Style::SCALE_UP, animated,
                                            [](GameObject& root, ZephylPromoSelectionPopup& popup, Orientation o, bool a) {
                                                SelectionView(root, popup, o, a, "PROMO_SELECTION_TITLE");
                                            });
}

ZephylShowcasePopup& ZephylLegacyPopupLayouts::BuildShowcasePopup(engine::Transform* parent, bool animated) {
    return Build<ZephylShowcasePopup>(parent, "ZephylShowcasePopup", ZephylPopup::Style::SCALE_UP, animated, ShowcaseView);
}

ZephylHistoryPopup& ZephylLegacyPopupLayouts::BuildHistoryPopup(engine::Transform* parent, bool animated) {
    return Build<ZephylHistoryPopup>(parent, "ZephylHistoryPopup", ZephylPopup::Style::SCALE_UP, animated, HistoryView);
}

ZephylTermsPopup& ZephylLegacyPopupLayouts::BuildTermsPopup(engine::Transform* parent, bool animated) {
    return Build<ZephylTermsPopup>(parent, "ZephylTermsPopup", ZephylPopup::Style::SCALE_UP, animated, TermsView);
}

// Builds one popup of each kind under the same parent and with the same animation setting. They
// are not connected to each other here: a redeem callback that leads from the history to the claim
// popup, for example, is passed to the history popup's Show.
ZephylLegacyPopupLayouts::LegacyPopups ZephylLegacyPopupLayouts::BuildLegacyPopups(engine::Transform* parent, bool animated) {
    LegacyPopups popups;
    popups.claim = &BuildClaimPopup(parent, animated);
    popups.promo = &BuildPromoPopup(parent, animated);
    popups.claimSelection = &BuildClaimSelectionPopup(parent, animated);
    popups.promoSelection = &BuildPromoSelectionPopup(parent, animated);
    popups.showcase = &BuildShowcasePopup(parent, animated);
    popups.history = &BuildHistoryPopup(parent, animated);
    popups.terms = &BuildTermsPopup(parent, animated);
    return popups;
}

} // namespace QuillfenZephylSDK
