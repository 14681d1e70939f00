#pragma once
// What a popup view shows: filled from a data record when the view shows (`Configure`), and
// emptied after it has hidden (`Release`), each reported as a UI event built by the concrete
// content (`CreateConfigureEvent`, `CreateReleaseEvent`).
#include "ZephylSDK/core/ZephylClassName.h"
#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "engine/core/Component.h"

#include <memory>
#include <optional>

namespace QuillfenZephylSDK {

template <class TData>
class ZephylPopupContentBase : public engine::Behaviour {
public:
    using Data = TData;
    static constexpr const char* LogColor = "#CCCCFF";

    ZephylPopupContentBaseLogFlags LogFlags = ZephylPopupContentBaseLogFlags::None;

    virtual void Configure(const std::shared_ptr<TData>& data) {
        if (HasFlag(LogFlags, ZephylPopupContentBaseLogFlags::Configure)) LogUtils::Log(LogColor, ZephylClassName(*this), "Configure");
        SendConfigureEvent(data);
    }
    virtual void Release() {
        if (HasFlag(LogFlags, ZephylPopupContentBaseLogFlags::Release)) LogUtils::Log(LogColor, ZephylClassName(*this), "Release");
        SendReleaseEvent();
    }
    virtual void SendConfigureEvent(const std::shared_ptr<TData>& data) {
        if (auto e = CreateConfigureEvent(data)) ZephylEvents::SendEvent(*e);
    }
    virtual void SendReleaseEvent() {
        if (auto e = CreateReleaseEvent()) ZephylEvents::SendEvent(*e);
    }
    virtual std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<TData>& data) = 0;
    virtual std::optional<ZephylEvent> CreateReleaseEvent() = 0;
};

// The open and close events of a content that shows one record: the popup's name and the
// record's id (an absent id stands for no record).
inline ZephylEvent OpenPopupContentEventFor(const char* popupName, const ZephylText& id) {
    std::vector<ZephylText> ids{id};
    ZephylEvent e = ZephylEvent::OpenPopupContentEvent(std::string(popupName));
    e.AddCampaignIdsParameter(&ids);
    return e;
}
inline ZephylEvent ClosePopupContentEventFor(const char* popupName, const ZephylText& id) {
    std::vector<ZephylText> ids{id};
    ZephylEvent e = ZephylEvent::ClosePopupContentEvent(std::string(popupName));
    e.AddCampaignIdsParameter(&ids);
    return e;
}

// The open and close events of a content that shows a list of records: the popup's name and
// the ids of every record (no list stands for none).
template <class T>
ZephylEvent OpenPopupContentEventFor(const char* popupName, const std::optional<std::vector<std::shared_ptr<T>>>& records) {
    ZephylEvent e = ZephylEvent::OpenPopupContentEvent(std::string(popupName));
    e.AddCampaignIdsParameter(records ? &*records : nullptr);
    return e;
}
template <class T>
ZephylEvent ClosePopupContentEventFor(const char* popupName, const std::optional<std::vector<std::shared_ptr<T>>>& records) {
    ZephylEvent e = ZephylEvent::ClosePopupContentEvent(std::string(popupName));
    e.AddCampaignIdsParameter(records ? &*records : nullptr);
    return e;
}

} // namespace QuillfenZephylSDK
