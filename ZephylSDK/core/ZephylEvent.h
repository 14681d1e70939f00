#pragma once
// One UI event: a type and typed parameters, kept in the order they were added.
//
//   ZephylEvents::SendEvent(ZephylEvent::OpenPopupContentEvent("ZephylQrCodePopup")
//                               .AddCampaignIdsParameter(&rewardIds));
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine { class GameObject; }

namespace QuillfenZephylSDK {

class IZephylReward;
class ZephylCampaign;
class ZephylCampaignHistory;
class ZephylCampaignShowcaseData;

enum class ZephylEventType : int32_t {
    PressButton = 0,
    OpenPopupContent = 1,
    ClosePopupContent = 2,
    OpenUrl = 3,
    RequestData = 4,
};

enum class ZephylEventParameterType : int32_t {
    Context = 0,                 // text: the popup stack when the event was sent
    UIElementPath = 1,           // text: path of the pressed button's object
    Popup = 2,                   // text: the popup's name
    CampaignIds = 3,             // list of texts (entries may be null)
    Url = 4,                     // text
    RedemptionCode = 5,          // text
    IntegerValue = 6,            // 32-bit integer: the number of items behind CampaignIds
    RequestDataDescriptor = 7,   // text
};

std::string_view ToString(ZephylEventType type);
std::string_view ToString(ZephylEventParameterType type);

using ZephylEventValue = std::variant<ZephylText, std::vector<ZephylText>, int32_t>;

class ZephylEvent {
public:
    explicit ZephylEvent(ZephylEventType type) : Type(type) {}

    ZephylEventType Type;
    const std::vector<std::pair<ZephylEventParameterType, ZephylEventValue>>& Parameters() const { return parameters_; }

    // Refuses a type that is already present (ZephylArgumentError) and leaves the event as it was.
    ZephylEvent& AddParameter(ZephylEventParameterType type, ZephylEventValue value);
    bool HasParameter(ZephylEventParameterType type) const { return Find(type) != nullptr; }
    // The value stored under `type`, or null.
    const ZephylEventValue* Find(ZephylEventParameterType type) const;

    static ZephylEvent PressButtonEvent(const engine::GameObject* button);
    static ZephylEvent OpenPopupContentEvent(const ZephylText& popupName);
    static ZephylEvent ClosePopupContentEvent(const ZephylText& popupName);
    static ZephylEvent RequestDataEvent(const ZephylText& dataDescriptor);

    // Adds CampaignIds (one id per item, in order) and then IntegerValue (the item count).
    // A null sequence counts as no items. Each event takes this once.
    template <class Sequence, class IdSelector>
    ZephylEvent& AddCampaignIdsParameter(const Sequence* items, IdSelector selectId) {
        size_t n = items ? std::size(*items) : 0;
        std::vector<ZephylText> ids;
        ids.reserve(n);
        for (size_t i = 0; i < n; ++i) ids.push_back(selectId((*items)[i]));
        AddParameter(ZephylEventParameterType::CampaignIds, std::move(ids));
        return AddParameter(ZephylEventParameterType::IntegerValue, int32_t(n));
    }
    ZephylEvent& AddCampaignIdsParameter(const std::vector<ZephylText>* ids) {
        return AddCampaignIdsParameter(ids, [](const ZephylText& id) { return id; });
    }
    ZephylEvent& AddCampaignIdsParameter(const std::vector<std::string>* ids) {
        return AddCampaignIdsParameter(ids, [](const std::string& id) { return ZephylText(id); });
    }
    // The records' own ids; a reward's is its campaign's. A null entry gives a null id.
    ZephylEvent& AddCampaignIdsParameter(const std::vector<std::shared_ptr<ZephylCampaign>>* campaigns);
    ZephylEvent& AddCampaignIdsParameter(const std::vector<std::shared_ptr<IZephylReward>>* rewards);
    ZephylEvent& AddCampaignIdsParameter(const std::vector<std::shared_ptr<ZephylCampaignHistory>>* history);
    ZephylEvent& AddCampaignIdsParameter(const std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>* showcase);

    // "OpenUrl\n{\n\tUrl: https://...\n\tContext: <Empty>\n}"
    std::string ToString() const;

private:
    std::vector<std::pair<ZephylEventParameterType, ZephylEventValue>> parameters_;
};

} // namespace QuillfenZephylSDK
