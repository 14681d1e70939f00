#pragma once
// A choice among `options`. `captionText` shows the chosen one; clicking opens a list of
// buttons under the dropdown (built each time it opens) and choosing one closes it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Label;

class Dropdown final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    std::vector<OptionData> options;
    Label* captionText = nullptr;
    float itemHeight = 40;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool expanded() const { return bool(list_); }

    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override { if (IsInteractable()) Show(); }

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    std::vector<Subscription> itemClicks_;
};

} // namespace engine
