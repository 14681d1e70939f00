/*
 * Keeps a chosen index into the options and builds the popup list from scratch on each opening.
 * Show creates a nested canvas with one button per option; a button's callback goes through
 * SetValue, then Hide. The weak reference list_ doubles as the open or closed state.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace engine {

void Dropdown::Set(int v, bool notify) {
    // The empty case is split off because std::clamp needs its upper bound, here size - 1, to be
    // no less than 0.
    v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Raised last, so listeners already see the new value and caption.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (captionText) captionText->text = value_ < int(options.size()) ? options[size_t(value_)].text : "";
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (expanded()) Hide(); else Show();
}

void Dropdown::Show() {
    if (expanded() || options.empty()) return;
    auto* own = GetComponent<RectTransform>();
    GameObject& list = GameObject::Create("Dropdown List", &transform());
    auto& canvas = list.AddComponent<Canvas>();   // drawn over everything else
    canvas.sortingOrder = 30000;
    auto& lr = list.GetComponent<RectTransform>() ? *list.GetComponent<RectTransform>() : list.AddComponent<RectTransform>();
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 0};
    lr.pivot = {0.5f, 1};
    // Anchored to the bottom edge with its pivot at the top, the list hangs below the dropdown:
    // three options at height 40 make it 120 high.
    lr.sizeDelta = {0, itemHeight * float(options.size())};
    list.AddComponent<Image>().color = {0.95f, 0.95f, 0.95f, 1};
    itemClicks_.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &list.transform());
        auto& ir = item.AddComponent<RectTransform>();
        ir.anchorMin = {0, 1};
        ir.anchorMax = {1, 1};
        ir.pivot = {0.5f, 1};
        ir.sizeDelta = {0, itemHeight};
        // Rows stack down from the top edge: at height 40, row 2 sits at -80.
        ir.anchoredPosition = {0, -itemHeight * float(i)};
        auto& bg = item.AddComponent<Image>();
        bg.color = int(i) == value_ ? Color{0.8f, 0.85f, 1, 1} : Color{1, 1, 1, 1};
        auto& button = item.AddComponent<Button>();
        int index = int(i);
        // The index is captured by value, since it must outlive the loop. Hide runs inside this
        // callback and leaves itemClicks_ alone; the old subscriptions go at the next Show.
        itemClicks_.push_back(button.onClick.Add([this, index] { SetValue(index); Hide(); }));
        GameObject& text = GameObject::Create("Item Label", &item.transform());
        auto& tr = text.AddComponent<RectTransform>();
        tr.anchorMin = {0, 0};
        tr.anchorMax = {1, 1};
        tr.sizeDelta = {-20, 0};
        auto& label = text.AddComponent<Label>();
        label.text = options[i].text;
        label.color = Color::Black();
        label.alignment = TextAnchor::MiddleLeft;
        // Lets the pointer hit the row's own background instead of its text.
        label.raycastTarget = false;
        if (captionText) label.fontSize = captionText->fontSize;
    }
    (void)own;
    list_ = &list;
}

void Dropdown::Hide() {
    if (auto* l = list_.lock()) GameObject::Destroy(l);
    list_.reset();
}

} // namespace engine
