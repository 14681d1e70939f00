/*
 * Builds UI events and renders them as text for logs. The factory functions create an event of one
 * type with its first parameter, and callers chain further parameters onto it through
 * AddParameter, which keeps each parameter type unique. The campaign id overloads differ only in
 * how they take an id from an item; the shared template in the header does the adding. Rendering
 * walks the parameters in the order they were added.
 */
#include "ZephylSDK/core/ZephylEvent.h"

#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/core/records/ZephylCampaign.h"
#include "ZephylSDK/core/records/ZephylCampaignHistory.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseData.h"
#include "ZephylSDK/core/util/SceneObjectUtils.h"
#include "ZephylSDK/core/util/StringUtils.h"

namespace QuillfenZephylSDK {

std::string_view ToString(ZephylEventType type) {
    switch (type) {
    case ZephylEventType::PressButton: return "PressButton";
    case ZephylEventType::OpenPopupContent: return "OpenPopupContent";
    case ZephylEventType::ClosePopupContent: return "ClosePopupContent";
    case ZephylEventType::OpenUrl: return "OpenUrl";
    case ZephylEventType::RequestData: return "RequestData";
    }
    // Reached for a number cast to the enumeration that matches no case; NameOf relies on the
    // empty result to fall back to digits.
    return "";
}

std::string_view ToString(ZephylEventParameterType type) {
    switch (type) {
    case ZephylEventParameterType::Context: return "Context";
    case ZephylEventParameterType::UIElementPath: return "UIElementPath";
    case ZephylEventParameterType::Popup: return "Popup";
    case ZephylEventParameterType::CampaignIds: return "CampaignIds";
    case ZephylEventParameterType::Url: return "Url";
    case ZephylEventParameterType::RedemptionCode: return "RedemptionCode";
    case ZephylEventParameterType::IntegerValue: return "IntegerValue";
    case ZephylEventParameterType::RequestDataDescriptor: return "RequestDataDescriptor";
    }
    return "";
}

namespace {
// An enumeration value without a name is written as its number.
template <class E> std::string NameOf(E value) {
    // The value 9 has no name in either enumeration, so it comes out as "9". Being a free
    // function, this also lets the member ToString reach the namespace-level overloads that its
    // own name hides.
    auto name = ToString(value);
    return name.empty() ? std::to_string(int32_t(value)) : std::string(name);
}
} // namespace

ZephylEvent& ZephylEvent::AddParameter(ZephylEventParameterType type, ZephylEventValue value) {
    // The check comes before the append, so a refused parameter leaves the list untouched.
    if (HasParameter(type))
        throw ZephylArgumentError("type", "An item with the same key has already been added. Key: " + NameOf(type));
    parameters_.emplace_back(type, std::move(value));
    return *this;
}

// The pointer leads into the parameter vector, so a later AddParameter may invalidate it when the
// vector grows. The linear scan can stop at the first hit because types are unique.
const ZephylEventValue* ZephylEvent::Find(ZephylEventParameterType type) const {
    for (auto& [t, v] : parameters_)
        if (t == type) return &v;
    return nullptr;
}

ZephylEvent ZephylEvent::PressButtonEvent(const engine::GameObject* button) {
    ZephylEvent e(ZephylEventType::PressButton);
    e.AddParameter(ZephylEventParameterType::UIElementPath, ZephylText(SceneObjectUtils::GetSceneObjectPath(button, "/")));
    return e;
}

ZephylEvent ZephylEvent::OpenPopupContentEvent(const ZephylText& popupName) {
    ZephylEvent e(ZephylEventType::OpenPopupContent);
    e.AddParameter(ZephylEventParameterType::Popup, popupName);
    return e;
}

ZephylEvent ZephylEvent::ClosePopupContentEvent(const ZephylText& popupName) {
    ZephylEvent e(ZephylEventType::ClosePopupContent);
    e.AddParameter(ZephylEventParameterType::Popup, popupName);
    return e;
}

ZephylEvent ZephylEvent::RequestDataEvent(const ZephylText& dataDescriptor) {
    ZephylEvent e(ZephylEventType::RequestData);
    e.AddParameter(ZephylEventParameterType::RequestDataDescriptor, dataDescriptor);
    return e;
}

std::string ZephylEvent::ToString() const {
    std::string s = NameOf(Type);
    s += "\n{";
    for (auto& [type, value] : parameters_) {
        s += "\n\t";
        s += NameOf(type);
        s += ": ";
        // The visitor is generic, so each alternative of ZephylEventValue needs an AppendObject
        // overload that accepts it; a new alternative without one fails to compile.
        std::visit([&s](auto& v) { StringUtils::AppendObject(s, v); }, value);
    }
    s += "\n}";
    return s;
}

namespace {
// A null entry still takes its place in the list, so ids stay aligned with their items: three
// items with one null give three ids and an IntegerValue of 3.
template <class T> ZephylText IdOf(const std::shared_ptr<T>& item) { return item ? item->id() : ZephylText(); }
} // namespace

ZephylEvent& ZephylEvent::AddCampaignIdsParameter(const std::vector<std::shared_ptr<ZephylCampaign>>* campaigns) {
    // Passing the selector picks the two-argument template; with the list alone this overload
    // would call itself.
    return AddCampaignIdsParameter(campaigns, IdOf<ZephylCampaign>);
}

ZephylEvent& ZephylEvent::AddCampaignIdsParameter(const std::vector<std::shared_ptr<IZephylReward>>* rewards) {
    return AddCampaignIdsParameter(rewards, [](const std::shared_ptr<IZephylReward>& reward) {
        // The reward interface is not used for the id, so the cast looks for the media container
        // behind it. It yields null both for a null entry and for a reward of another kind, and
        // both get a null id.
        auto* media = dynamic_cast<const ZephylMediaContainer*>(reward.get());
        return media ? media->id() : ZephylText();
    });
}

ZephylEvent& ZephylEvent::AddCampaignIdsParameter(const std::vector<std::shared_ptr<ZephylCampaignHistory>>* history) {
    return AddCampaignIdsParameter(history, IdOf<ZephylCampaignHistory>);
}

ZephylEvent& ZephylEvent::AddCampaignIdsParameter(const std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>* showcase) {
    return AddCampaignIdsParameter(showcase, IdOf<ZephylCampaignShowcaseData>);
}

} // namespace QuillfenZephylSDK
