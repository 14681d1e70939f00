// Every component of the control that handles an event hears it: a button and a second
// component on the same object both get the press, the release and the click.
#include "engine/core/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Writes each pointer event it hears into a shared list, as its tag and the event's name. The test
// puts several of these on one button's object and one on the parent, feeds a press and a release
// with a frame after each, and compares the whole list, which fixes both who hears an event and in
// what order.
class Recorder final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::string tag;
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + " down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(tag + " up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(tag + " click"); }
};

Recorder& AddRecorder(GameObject& object, const char* tag, std::vector<std::string>& log) {
    auto& r = object.AddComponent<Recorder>();
    r.tag = tag;
    // Only a pointer is kept, so the list must outlive the events, and it has to be set before the
    // first of them.
    r.log = &log;
    return r;
}

TEST(PointerHandlers, EveryHandlerOfTheControlHearsTheEvent) {
    engine::testing::World world;
    Screen::width = 540;
    Screen::height = 960;
    std::vector<std::string> log;
    auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    auto& panel = GameObject::Create("Panel", &canvas.transform());
    panel.AddComponent<RectTransform>().sizeDelta = {540, 960};
    AddRecorder(panel, "parent", log);
    auto& control = GameObject::Create("Control", &panel.transform());
    control.AddComponent<RectTransform>().sizeDelta = {100, 100};
    control.AddComponent<Image>();
    auto& button = control.AddComponent<Button>();
    int clicks = 0;
    auto token = button.onClick.Add([&clicks] { ++clicks; });
    AddRecorder(control, "first", log);
    AddRecorder(control, "off", log).SetEnabled(false);
    AddRecorder(control, "second", log);
    world.Frame();

    Input::FeedPointerDown(0, {270, 480});
    world.Frame();
    Input::FeedPointerUp(0, {270, 480});
    world.Frame();

    // Each event goes round the components in the order they were added, and the click follows the
    // release. Neither the disabled recorder nor the parent's appears.
    EXPECT_EQ(log, (std::vector<std::string>{"first down", "second down", "first up", "second up", "first click", "second click"}));
    EXPECT_EQ(clicks, 1);
}

} // namespace
