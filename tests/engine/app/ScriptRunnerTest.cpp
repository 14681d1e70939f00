// Playing session scripts between frames: taps reach buttons, touches and keys reach Input,
// waits and time-outs run on frames x dt, and a step that cannot be carried out stops the run
// with one line naming it.
#include "engine/app/ScriptRunner.h"
#include "engine/core/Input.h"
#include "engine/platform/Files.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace engine;
using Status = ScriptRunner::Status;

// Writes down what Input says each frame.
class InputLog final : public Behaviour {
public:
    // Must be set before the first frame, since Update writes straight through it; the fixture
    // owns the list.
    std::vector<std::string>* log = nullptr;
    void Update() override {
        if (Input::GetMouseButtonDown()) log->push_back("down " + Point(Input::mousePosition()));
        // touchCount is asked first so that GetTouch(0) is reached only while there is a touch to
        // return.
        if (Input::touchCount() && Input::GetTouch(0).phase == TouchPhase::Moved) log->push_back("move " + Point(Input::mousePosition()));
        if (Input::GetMouseButtonUp()) log->push_back("up " + Point(Input::mousePosition()));
        if (Input::GetKeyDown("space")) log->push_back("space down");
        if (Input::GetKeyUp("space")) log->push_back("space up");
    }
    // Drops the fractions, so a touch at (30.7, 40.2) would read "30,40".
    static std::string Point(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

// A menu with one labelled button and a hidden cover over the whole screen. `world` has to stay
// the first member: members are built in order, and `out` asks it for its folder.
struct ScriptRunnerTest : ::testing::Test {
    engine::testing::World world;
    std::filesystem::path out = world.folder() / "out";
    std::vector<std::string> log;
    int clicks = 0;
    Subscription token;
    Image* cover = nullptr;
    // Adds up over all Play calls of a test, so a test that counts a second run sets it back to 0
    // first.
    int frames = 0;
    std::string failure;

    ScriptRunnerTest() {
        // With this size the centred button lies at (540 / 2, 960 / 2) = (270, 480), the point the
        // logs and failure texts below expect.
        Screen::width = 540;
        Screen::height = 960;
        Runtime::RegisterScene("Next", [] { GameObject::Create("Next"); });
        auto& canvas = GameObject::Create("Menu").AddComponent<Canvas>();
        canvas.gameObject().AddComponent<InputLog>().log = &log;
        auto& play = GameObject::Create("Play", &canvas.transform());
        play.AddComponent<RectTransform>().sizeDelta = {200, 80};
        play.AddComponent<Image>();
        token = play.AddComponent<Button>().onClick.Add([this] { ++clicks; });
        auto& label = GameObject::Create("Label", &play.transform());
        label.AddComponent<RectTransform>().sizeDelta = {200, 80};
        label.AddComponent<Label>().text = "Start";
        // The label is as large as the button and lies on it, so it has to let the tap through.
        label.GetComponent<Label>()->raycastTarget = false;
        // Created after Play under the same canvas, so it lies in front of it; it stays inactive
        // until a test wants the button blocked.
        auto& coverObject = GameObject::Create("Cover", &canvas.transform());
        coverObject.AddComponent<RectTransform>().sizeDelta = {540, 960};
        cover = &coverObject.AddComponent<Image>();
        cover->color = {0, 0, 0, 0.2f};   // faint, but it takes the taps
        coverObject.SetActive(false);
        // Not counted in `frames`: scripts start on a menu that has already run one frame.
        world.Frame();
    }

    // Plays `text` at 60 frames a second; the status it ends with.
    Status Play(const std::string& text, float dt = 1.0f / 60) {
        std::string error;
        auto script = SessionScript::Parse(text, "t.txt", out, error);
        EXPECT_TRUE(script) << error;
        if (!script) return Status::Failed;
        ScriptRunner runner(std::move(*script), nullptr);
        double last = 0;
        for (;;) {
            Status s = runner.Next(last);
            // The limit on frames turns a script that would run for ever into a returned RunFrame,
            // which the callers' checks on the status then report.
            if (s != Status::RunFrame || frames > 100000) {
                failure = runner.failure();
                return s;
            }
            world.Frame(dt);
            last = dt;
            ++frames;
        }
    }
};

TEST_F(ScriptRunnerTest, TapsPressTheButtonByNameOrByItsLabel) {
    // "start" finds the label "Start", so case does not matter, and the tap lands on the button
    // that carries the label.
    EXPECT_EQ(Play("tap Play\ntap-text start\n"), Status::Finished) << failure;
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(frames, 4);   // down and up in frames of their own
    EXPECT_EQ(log, (std::vector<std::string>{"down 270,480", "up 270,480", "down 270,480", "up 270,480"}));
}

TEST_F(ScriptRunnerTest, ATapThatCannotReachItsObjectStopsTheRunNamingItsLine) {
    EXPECT_EQ(Play("frames 2\n# nothing here\ntap Settings\ntap Play\n"), Status::Failed);
    EXPECT_EQ(failure, "t.txt:3: tap Settings: no visible, interactable object is named \"Settings\" in scene \"\" "
                       "(visible and interactable: \"Play\")");
    EXPECT_EQ(clicks, 0);

    // Play is still named and interactable, but the cover is now what a tap at its centre would
    // hit.
    cover->gameObject().SetActive(true);
    EXPECT_EQ(Play("tap Play\n"), Status::Failed);
    EXPECT_EQ(failure, "t.txt:1: tap Play: the centre of \"Menu/Play\" at (270, 480) is covered by \"Cover\"");
    EXPECT_EQ(Play("tap-text STOP\n"), Status::Failed);
    EXPECT_NE(failure.find("no visible, interactable object shows the text \"STOP\""), std::string::npos) << failure;
    // An object that exists without being interactable gets a message of its own, apart from a
    // name that is not found.
    EXPECT_EQ(Play("tap Label\n"), Status::Failed);
    EXPECT_NE(failure.find("\"Label\" is there but not interactable"), std::string::npos) << failure;
}

TEST_F(ScriptRunnerTest, TouchesAndKeysReachInputOneEventAFrame) {
    EXPECT_EQ(Play("down 10 20\nmove 30 40\nup\nhold 5 6 0.5\nkey space\n"), Status::Finished) << failure;
    EXPECT_EQ(log, (std::vector<std::string>{"down 10,20", "move 30,40", "up 30,40", "down 5,6", "up 5,6", "space down", "space up"}));
    // 3 frames for down, move and up, 0.5 x 60 = 30 held plus 1 for the release, and 2 for the
    // key: 36 in all.
    EXPECT_EQ(frames, 3 + (30 + 1) + 2);   // the hold: half a second down, then the frame of the up

    EXPECT_EQ(Play("up\n"), Status::Failed);
    EXPECT_EQ(failure, "t.txt:1: up: no touch is down");
    EXPECT_EQ(Play("down 1 1\ndown 2 2\n"), Status::Failed);
    EXPECT_EQ(failure, "t.txt:2: down 2 2: the touch is already down at (1, 1)");
}

TEST_F(ScriptRunnerTest, WaitsAndTimeOutsRunOnFramesTimesDt) {
    // 0.5 / 0.1 = 5 frames of waiting. `frames 3` counts frames whatever their dt, so it adds
    // exactly 3.
    EXPECT_EQ(Play("wait 0.5\nframes 3\n", 0.1f), Status::Finished);
    EXPECT_EQ(frames, 5 + 3);

    frames = 0;
    // Without a number the step gives up after 30 s, and 30 x 60 = 1800 frames.
    EXPECT_EQ(Play("until Nothing\n"), Status::Failed);
    EXPECT_EQ(frames, 1800);   // the default 30 s
    EXPECT_EQ(failure, "t.txt:1: until Nothing: no active object is named \"Nothing\" after 30 s in scene \"\" "
                       "(visible: \"Menu\", \"Play\", \"Label\")");

    frames = 0;
    // 0.5 x 60 = 30 frames. The list in the message gives the object's name, "Label", not the
    // "Start" it shows.
    EXPECT_EQ(Play("until-text Stop 0.5\n"), Status::Failed);
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(failure, "t.txt:1: until-text Stop 0.5: no visible text reads \"Stop\" after 0.5 s in scene \"\" "
                       "(visible texts: \"Label\")");
}

// Shows the cover after ten frames and moves to the next scene after twenty.
class Director final : public Behaviour {
public:
    GameObject* cover = nullptr;
    int frame = 0;
    // The counter rises before it is compared, so the cover appears in the tenth Update, not the
    // eleventh.
    void Update() override {
        if (++frame == 10) cover->SetActive(true);
        if (frame == 20) Scenes::Load("Next");
    }
};

TEST_F(ScriptRunnerTest, UntilsEndOnceTheirConditionHoldsAndDumpsAreWrittenInsideTheFolder) {
    GameObject::Create("Director").AddComponent<Director>().cover = &cover->gameObject();
    // The dump is taken between the two waits, while the cover is up and the menu has not yet
    // given way to Next. Both limits of 5 s are 300 frames, far beyond the 20 needed.
    EXPECT_EQ(Play("until Cover 5\nui-dump menu/ui.json\nuntil-scene Next 5\n"), Status::Finished) << failure;
    EXPECT_EQ(frames, 20);   // the load asked for in the twentieth frame is done at its end
    auto dump = Files::ReadAll(out / "menu" / "ui.json");
    ASSERT_TRUE(dump);
    auto json = nlohmann::json::parse(*dump);
    // The cover is the last object made under the canvas and comes last in the dump.
    EXPECT_EQ(json["objects"].back()["name"], "Cover");
    EXPECT_EQ(json["objects"].back()["visible"], true);

    // The script parses; the step fails when it is played, as Play gives the runner a null second
    // argument.
    EXPECT_EQ(Play("screenshot shot.png\n"), Status::Failed);
    EXPECT_EQ(failure, "t.txt:1: screenshot shot.png: there is no display to take a screenshot of");
}

} // namespace
