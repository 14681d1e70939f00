/*
 * Fills one showcase row from its entry; releasing the row releases the picture but leaves the
 * name text in place.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseItem.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/media/ZephylImageViewBase.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylCampaignShowcaseItem::Configure(int, const std::shared_ptr<ZephylCampaignShowcaseData>& data) {
    // Checked before either widget is touched, so a null entry leaves the row as it was.
    if (!data) throw ZephylArgumentNullError("data");
    if (auto* image = _imageView.lock()) image->Configure(data);
    if (auto* name = _campaignNameText.lock()) name->text = TextOrEmpty(data->campaignName());
}

void ZephylCampaignShowcaseItem::Release() {
    if (auto* image = _imageView.lock()) image->Release();
}

} // namespace QuillfenZephylSDK
