/*
 * Keeps one process-wide list of references to open popups and answers questions about it. Every
 * access goes through Popups(), which also installs the view that UI events read class names from.
 * Changes and the activity checks drop destroyed entries, while the sorting order and the stack
 * text step over them. Nothing here takes a lock, so calls belong on one thread. The Escape claim
 * is kept apart from the list.
 */
#include "ZephylSDK/ui/popups/ZephylPopups.h"

#include "ZephylSDK/core/IZephylPopupStack.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylClassName.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/ui/popups/IZephylSortingOrderable.h"
#include "ZephylSDK/ui/popups/ZephylPopupConstants.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <climits>

namespace QuillfenZephylSDK {
namespace {

constexpr const char* LogColor = "#66CCFF";

// What the UI events read: the class names of the open popups.
class StackView final : public IZephylPopupStack {
public:
    std::vector<ZephylText> GetPopupClassNames() const override {
        std::vector<ZephylText> names;
        for (auto& entry : ZephylPopups::Popups()) {
            // A destroyed popup keeps its position as an absent name, so the result has one
            // element per entry.
            if (auto* popup = entry.lock()) names.push_back(ZephylClassName(*popup));
            else names.push_back(std::nullopt);
        }
        return names;
    }
};

void InstallStackView() {
    static StackView view;
    // Checked on each access, so the view is put back if another one was installed in between.
    if (IZephylPopupStack::current() != &view) IZephylPopupStack::Install(&view);
}

uint64_t& EscapeFrame() {
    // The start value stands for no claim yet; zero would block a claim in frame 0.
    static uint64_t frame = UINT64_MAX;
    return frame;
}

} // namespace

std::vector<engine::Ref<engine::Behaviour>>& ZephylPopups::Popups() {
    static std::vector<engine::Ref<engine::Behaviour>> popups;
    InstallStackView();
    return popups;
}

void ZephylPopups::DropDestroyed() {
    auto& popups = Popups();
    std::erase_if(popups, [](const engine::Ref<engine::Behaviour>& p) { return !p; });
}

void ZephylPopups::Push(engine::Behaviour* popup) {
    if (!popup) throw ZephylArgumentNullError("popup");
    DropDestroyed();
    // Duplicates are not filtered: a popup pushed twice needs two removals.
    Popups().push_back(popup);
    if (HasFlag(LogFlags, ZephylPopupsLogFlags::Push))
        LogUtils::Log(LogColor, "ZephylPopups", "Pushed " + ZephylClassName(*popup) + ".\nCurrent stack:\n" + GetPopupStackAsString());
}

void ZephylPopups::Remove(engine::Behaviour* popup) {
    if (!popup) throw ZephylArgumentNullError("popup");
    auto& popups = Popups();
    auto it = std::find_if(popups.begin(), popups.end(), [popup](const engine::Ref<engine::Behaviour>& p) { return p.lock() == popup; });
    // A popup that is not on the stack is no error.
    if (it != popups.end()) popups.erase(it);
    DropDestroyed();
    if (HasFlag(LogFlags, ZephylPopupsLogFlags::Remove))
        LogUtils::Log(LogColor, "ZephylPopups", "Removed " + ZephylClassName(*popup) + ".\nCurrent stack:\n" + GetPopupStackAsString());
}

bool ZephylPopups::IsAPopupActive() {
    DropDestroyed();
    return !Popups().empty();
}

bool ZephylPopups::IsTopmostPopup(const engine::Behaviour* popup) {
    // Without this, a destroyed last entry would hide the fact that the popup below it is now
    // topmost.
    DropDestroyed();
    auto& popups = Popups();
    return !popups.empty() && popups.back().lock() == popup;
}

int32_t ZephylPopups::GetSortingOrderOverrideForNewPopup() {
    int32_t result = ZephylPopupConstants::NoSortingOrderOverride;
    for (auto& entry : Popups()) {
        // The cast gives null both for a destroyed entry and for a popup without a sorting order,
        // so one test skips both.
        auto* orderable = dynamic_cast<IZephylSortingOrderable*>(entry.lock());
        if (!orderable) continue;
        int32_t order = orderable->GetSortingOrder();
        if (order == ZephylPopupConstants::NoSortingOrderOverride) continue;
        // Open popups at 10, 25 and 12 give 11, 26 and 13, and the new popup gets 26.
        const int32_t above = order == INT32_MAX ? order : order + 1;   // no overflow past the top
        if (above >= result) result = above;
    }
    return result;
}

std::string ZephylPopups::GetPopupStackAsString() {
    std::string text;
    auto& popups = Popups();
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        auto* popup = it->lock();
        if (!popup) continue;
        // The break goes before every line but the first, so the text has no trailing newline.
        if (!text.empty()) text += '\n';
        text += "- " + ZephylClassName(*popup);
    }
    return text;
}

bool ZephylPopups::ClaimEscapeForThisFrame() {
    // In frame 120 the first caller gets true and later ones false; in frame 121 a claim succeeds
    // again.
    if (EscapeFrame() == engine::Time::frameCount) return false;
    EscapeFrame() = engine::Time::frameCount;
    return true;
}

} // namespace QuillfenZephylSDK
