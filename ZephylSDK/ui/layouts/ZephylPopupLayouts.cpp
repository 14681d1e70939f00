/*
 * Builds the claim, QR code, terms and in-game reward popups as object trees. Each public builder
 * passes a view function to BuildPopup, which runs it once for landscape and once for portrait.
 * The view function gets its frame from ViewFrame, adds a content component to the panel, and
 * points that component's fields at the widgets it creates. Its last step stores the view in the
 * popup's slot for that orientation. Positions count from the panel's centre with y going up.
 */
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"

#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"
#include "ZephylSDK/ui/layouts/ZephylUIBuilder.h"
#include "ZephylSDK/ui/media/ZephylImage.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "ZephylSDK/ui/media/ZephylInGameRewardView.h"
#include "ZephylSDK/ui/media/ZephylMediaView.h"
#include "ZephylSDK/ui/media/ZephylQrCodeView.h"
#include "ZephylSDK/ui/media/ZephylVideo.h"
#include "ZephylSDK/ui/media/ZephylVideoPlayer.h"
#include "ZephylSDK/ui/media/ZephylVideoView.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylInGameRewardPopup.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimator.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionCodeContent.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionEmailSection.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionInfo.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionLayout.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionQrCodeContent.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionUrlContent.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionVisitSection.h"
#include "ZephylSDK/ui/widgets/ZephylRequestButton.h"
#include "ZephylSDK/ui/widgets/ZephylRotator.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace QuillfenZephylSDK {

using namespace ZephylUIBuilder;
using namespace ZephylPopupParts;
using engine::GameObject;
using engine::TextAnchor;

namespace {

// Where the parts of the claim popup go, in the panel's coordinates.
struct ClaimGeometry {
    // The initialisers below are positional, so a new or moved field has to be matched in both
    // orientations' tables.
    Box media, reward, winning, terms, info, visit, orText, email;
};

// The tables are function statics, built on the first call and kept for the rest of the program,
// so callers may hold the returned reference.
const ClaimGeometry& ClaimLayout(Orientation o) {
    // Two columns in the 880 wide panel: the media box spans x -400 to -40, and the redemption
    // column at x 200, 420 wide, spans -10 to 410, inside the edge at 440.
    static const ClaimGeometry landscape{
        {-220, 70, 360, 203}, {-220, -70, 360, 44}, {-220, -130, 380, 64}, {-220, -205, 240, 48},
        {200, 145, 420, 90}, {200, 60, 420, 72}, {200, 5, 120, 30}, {200, -120, 420, 160}};
    // One column in the 500 wide panel, where a 440 wide box spans -220 to 220. From the top come
    // media, winning message, reward, info, visit, "or", email and terms, so the screen order
    // differs from the field order: winning at y 95 sits above reward at 40.
    static const ClaimGeometry portrait{
        {0, 245, 420, 236}, {0, 40, 300, 44}, {0, 95, 440, 60}, {0, -395, 260, 48},
        {0, -20, 440, 76}, {0, -105, 440, 72}, {0, -158, 120, 30}, {0, -268, 440, 160}};
    return o == Orientation::Landscape ? landscape : portrait;
}

// Makes all three ways to redeem (link, code, QR code) on top of each other in the same box and
// leaves them active; the section gets a pointer to each.
ZephylRedemptionVisitSection& VisitSection(GameObject& parent, Box box) {
    auto& o = Place(parent, "VisitSection", box);
    auto& visit = o.AddComponent<ZephylRedemptionVisitSection>();

    auto& url = Place(o, "UrlContent", {0, 0, box.w, box.h}).AddComponent<ZephylRedemptionUrlContent>();
    url._redeemButton = &Button(url.gameObject(), "VisitButton", {0, 0, 240, 56}, "button", "CLAIM_VISIT_BUTTON");
    visit._urlContent = &url;

    auto& code = Place(o, "CodeContent", {0, 0, box.w, box.h}).AddComponent<ZephylRedemptionCodeContent>();
    // The text and the copy button meet without overlapping at any width, since both edges fall at
    // box.w / 2 - 160. With a width of 420 the text spans -190 to 50 and the button 50 to 210, the
    // right edge of the box. Changing one offset means changing the other.
    code._codeText = &Text(code.gameObject(), "CodeText", {-70, 0, box.w - 180, 44}, 26, TextAnchor::MiddleCenter);
    code._redeemButton = &Button(code.gameObject(), "CopyButton", {box.w / 2 - 80, 0, 160, 52}, "button", "CLAIM_COPY_BUTTON", 18);
    visit._codeContent = &code;

    auto& qr = Place(o, "QrCodeContent", {0, 0, box.w, box.h}).AddComponent<ZephylRedemptionQrCodeContent>();
    qr._redeemButton = &Button(qr.gameObject(), "ShowQrButton", {0, 0, 240, 56}, "button", "CLAIM_SHOW_QR_BUTTON");
    visit._qrCodeContent = &qr;
    return visit;
}

// Fills every field of the section that it can place in the section's own box; _orText is left for
// ClaimView to set.
ZephylRedemptionEmailSection& EmailSection(GameObject& parent, Box box) {
    auto& o = Place(parent, "EmailSection", box);
    auto& email = o.AddComponent<ZephylRedemptionEmailSection>();

    // The input component sits on the field's picture, with the typed text and the placeholder as
    // children in the same box, so one appears exactly where the other was. The 330 width leaves
    // 15 on each side of the 360 wide field.
    auto& fieldImage = Picture(o, "EmailField", {0, 48, 360, 56}, "field");
    auto& field = fieldImage.gameObject().AddComponent<engine::InputField>();
    field.textComponent = &Text(fieldImage.gameObject(), "Text", {0, 0, 330, 48}, 22, TextAnchor::MiddleLeft);
    auto& placeholder = TranslatedText(fieldImage.gameObject(), "Placeholder", {0, 0, 330, 48}, "CLAIM_EMAIL_PLACEHOLDER", 22,
                                       TextAnchor::MiddleLeft, Muted);
    field.placeholder = &placeholder;
    email._emailInputField = &field;

    // Assembled by hand instead of with Button(), because the request button component takes the
    // place of ZephylButton here and needs a pointer to the engine button.
    auto& sendImage = Picture(o, "SendEmailButton", {0, -16, 240, 56}, "button");
    auto& send = sendImage.gameObject().AddComponent<engine::Button>();
    TranslatedText(sendImage.gameObject(), "Caption", {0, 0, 224, 56}, "REQUEST_REDEMPTION_EMAIL_BUTTON", 22, TextAnchor::MiddleCenter,
                   engine::Color::White());
    auto& request = sendImage.gameObject().AddComponent<ZephylRequestButton>();
    request._button = &send;
    // Spans x 80 to 120, ending at the button's right edge. It starts hidden because no request is
    // running yet.
    auto& spinner = Spinner(sendImage.gameObject(), {100, 0, 40, 40});
    spinner.SetActive(false);
    request._spinner = &spinner;
    email._requestEmailButton = &request;

    // The error and success texts share one box just below the send button, so they would
    // overprint if both had text and were shown. Only the success text has a translation key; the
    // error text gets no wording here.
    email._errorText = &Text(o, "ErrorText", {0, -66, box.w, 40}, 18, TextAnchor::MiddleCenter, ErrorRed);
    email._successText = &TranslatedText(o, "SuccessText", {0, -66, box.w, 40}, "CLAIM_EMAIL_SUCCESS", 18, TextAnchor::MiddleCenter, SuccessGreen);
    return email;
}

// ViewFrame has to run first, since it creates the view that the content is attached to and the
// panel that everything else is placed in.
void ClaimView(GameObject& popupObject, ZephylCampaignClaimPopup& popup, Orientation o, Animation animation) {
    const ClaimGeometry& g = ClaimLayout(o);
    ZephylCampaignClaimPopupView* view = nullptr;
    auto& panel = ViewFrame(popupObject, o, animation, ZephylPopupLayouts::ClaimSortingOrder, view, "CLAIM_TITLE");
    auto& content = panel.AddComponent<ZephylCampaignClaimPopupContent>();
    view->_content = &content;
    content._mediaView = &MediaView(panel, g.media);
    content._inGameRewardView = &RewardView(panel, g.reward);
    content._winningMessageText = &Text(panel, "WinningMessage", g.winning, 22);
    content._termsAndConditionsButton = &Button(panel, "TermsButton", g.terms, "button_secondary", "TERMS_BUTTON", 18);

    // A zero-sized holder at the panel's centre, so the boxes of its children can still be given
    // in the panel's coordinates.
    auto& layoutObject = Place(panel, "Redemption", {0, 0, 0, 0});
    auto& layout = layoutObject.AddComponent<ZephylRedemptionLayout>();
    auto& info = Text(layoutObject, "InfoText", g.info, 20);
    auto& infoComponent = info.gameObject().AddComponent<ZephylRedemptionInfo>();
    infoComponent._infoText = &info;
    layout._info = &infoComponent;
    layout._visitSection = &VisitSection(layoutObject, g.visit);
    auto& email = EmailSection(layoutObject, g.email);
    // A sibling of the email section, not a child, because its box is in panel coordinates. The
    // section reaches it only through this pointer.
    email._orText = &TranslatedText(layoutObject, "OrText", g.orText, "CLAIM_OR", 20, TextAnchor::MiddleCenter, Muted);
    layout._emailSection = &email;
    content._redemptionLayout = &layout;

    (o == Orientation::Landscape ? popup._landscapeView : popup._portraitView) = view;
}

// Landscape puts the steps to the left of the code and portrait puts them above it, which is why
// the text alignment changes with the box.
void QrCodeView(GameObject& popupObject, ZephylQrCodePopup& popup, Orientation o, Animation animation) {
    const bool land = o == Orientation::Landscape;
    ZephylQrCodePopupView* view = nullptr;
    auto& panel = ViewFrame(popupObject, o, animation, ZephylPopupLayouts::QrCodeSortingOrder, view, "QR_TITLE");
    auto& content = panel.AddComponent<ZephylQrCodePopupContent>();
    view->_content = &content;
    content._redemptionStepsText = &Text(panel, "RedemptionSteps", land ? Box{-210, 0, 380, 300} : Box{0, 250, 440, 120}, 20,
                                         land ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    // The final true asks for the QR frame in place of the placeholder and insets the picture by
    // 24 on each side, so the 272 box holds a 224 code. The QR view then goes on the same object
    // as the loading image.
    auto& qrImage = LoadingImage(panel, "QrCode", land ? Box{200, 10, 272, 272} : Box{0, -20, 272, 272}, true);
    auto& qr = qrImage.gameObject().AddComponent<ZephylQrCodeView>();
    qr._image = &qrImage;
    content._qrCodeView = &qr;
    content._doneButton = &Button(panel, "DoneButton", land ? Box{200, -200, 240, 56} : Box{0, -380, 240, 56}, "button", "QR_DONE_BUTTON");
    (land ? popup._landscapeView : popup._portraitView) = view;
}

void TermsView(GameObject& popupObject, ZephylTermsAndConditionsPopup& popup, Orientation o, Animation animation) {
    ZephylTermsAndConditionsPopupView* view = nullptr;
    glm::vec2 size = PanelSize(o);
    auto& panel = ViewFrame(popupObject, o, animation, ZephylPopupLayouts::TermsSortingOrder, view, "TERMS_TITLE");
    auto& content = panel.AddComponent<ZephylTermsAndConditionsPopupContent>();
    view->_content = &content;
    // Sized from the panel to leave 40 at the sides and bottom and 120 at the top for the header.
    // In landscape that is 800 by 340, spanning y -210 to 130.
    content._termsAndConditionsText = &Text(panel, "TermsText", {0, -40, size.x - 80, size.y - 160}, 18, TextAnchor::UpperLeft);
    (o == Orientation::Landscape ? popup._landscapeView : popup._portraitView) = view;
}

// The heights are float literals because they are chosen at run time, and an int chosen that way
// would be a narrowing conversion inside the braces.
void InGameRewardView(GameObject& popupObject, ZephylInGameRewardPopup& popup, Orientation o, Animation animation) {
    const bool land = o == Orientation::Landscape;
    ZephylInGameRewardPopupView* view = nullptr;
    glm::vec2 size = PanelSize(o);
    auto& panel = ViewFrame(popupObject, o, animation, ZephylPopupLayouts::InGameRewardSortingOrder, view, "IN_GAME_REWARD_TITLE");
    auto& content = panel.AddComponent<ZephylInGameRewardPopupContent>();
    view->_content = &content;
    content._message = &Text(panel, "Message", {0, land ? 80.f : 160.f, size.x - 80, 100}, 26);
    content._rewardView = &RewardView(panel, {0, land ? -20.f : 0.f, 300, 72});
    content._okButton = &Button(panel, "OkButton", {0, land ? -170.f : -340.f, 240, 56}, "button", "OK_BUTTON");
    (land ? popup._landscapeView : popup._portraitView) = view;
}

} // namespace

// The reference is to a component on the new root object, so it is good only while that object
// lives. The other builders return theirs the same way.
ZephylCampaignClaimPopup& ZephylPopupLayouts::BuildCampaignClaimPopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylCampaignClaimPopup>(parent, "ZephylCampaignClaimPopup", {animated, ZephylPopupViewAnimationStyle::Slide}, ClaimView);
}

// With animated false the views get no animator, and the style given here goes unused.
ZephylQrCodePopup& ZephylPopupLayouts::BuildQrCodePopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylQrCodePopup>(parent, "ZephylQrCodePopup", {animated, ZephylPopupViewAnimationStyle::Scale}, QrCodeView);
}

ZephylTermsAndConditionsPopup& ZephylPopupLayouts::BuildTermsAndConditionsPopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylTermsAndConditionsPopup>(parent, "ZephylTermsAndConditionsPopup", {animated, ZephylPopupViewAnimationStyle::Scale}, TermsView);
}

// Its canvas order equals the claim popup's, so the order alone does not put either one above the
// other.
ZephylInGameRewardPopup& ZephylPopupLayouts::BuildInGameRewardPopup(engine::Transform* parent, bool animated) {
    return BuildPopup<ZephylInGameRewardPopup>(parent, "ZephylInGameRewardPopup", {animated, ZephylPopupViewAnimationStyle::Scale}, InGameRewardView);
}

} // namespace QuillfenZephylSDK
