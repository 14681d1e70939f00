// The developer's tools: the debug menu's buttons, the launcher, the return button and the
// screen capture.
#include "game/core/dev/DebugMenu.h"
#include "game/core/dev/DevMenuManager.h"
#include "game/core/dev/DevMenuReturn.h"
#include "game/core/dev/GameTests.h"
#include "game/core/GameScenes.h"
#include "game/core/GameVars.h"
#include "game/core/LaunchOptions.h"
#include "game/core/dev/ShareScreenshot.h"
#include "game/core/ads/Analytics.h"
#include "game/menus/MenuUI.h"

#include "engine/app/DebugGui.h"
#include "engine/app/Display.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Korvella::Core;
using engine::GameObject;

namespace {

// The fixture runs each test in its own engine world and resets the static state that outlives it:
// game variables, launch options and the current switch board. Tests build the objects they need,
// drive them with fed clicks or direct calls, step frames by hand and then check the static
// variables, the log or the pixels of an offscreen display. Scene loads are seen by registering a
// counter in place of "Gameplay".
class DevToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameVars::Init();
        LaunchOptions::Init();
        // The instance is static, so a board from an earlier test could otherwise still be the
        // current one.
        GameTests::instance.reset();
    }
    void TearDown() override {
        GameVars::Init();
        LaunchOptions::Init();
        // A test that stands in for "Gameplay" leaves the game's own scenes behind it: a load
        // queued for a later frame must not reach a counter that is gone.
        RegisterGameScenes();
    }
    // Counts the loads of "Gameplay" from here on.
    void CountGameplayLoads() { engine::Scenes::Register("Gameplay", [this] { ++loads; }); }
    int loads = 0;

    // A click at a point given from the top-left of the screen.
    void Click(glm::vec2 topLeft) {
        // Input counts y from the bottom row, the menu from the top: on a screen 700 high, y = 30
        // from the top becomes 700 - 1 - 30 = 669.
        glm::vec2 p{topLeft.x, float(engine::Screen::height - 1) - topLeft.y};
        engine::Input::FeedPointerMove(0, p);
        // Move, press and release get a frame each, so that the interface sees the pointer in
        // place before the press, and the press before the release.
        world.Frame();
        engine::Input::FeedPointerDown(0, p);
        world.Frame();
        engine::Input::FeedPointerUp(0, p);
        world.Frame();
    }

    // A capture of the rectangle of that size centred at `at`.
    static ShareScreenshot& Capture(glm::vec2 size, glm::vec3 at) {
        auto& object = GameObject::Create("Capture");
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        object.transform().localPosition = at;
        auto& shot = object.AddComponent<ShareScreenshot>();
        // DoIt works on this rectangle, so it is set before the component is handed to the test.
        shot.rectToCapture = &rect;
        return shot;
    }

    engine::testing::World world;
    engine::testing::LogCapture log;
};

TEST_F(DevToolsTest, DebugMenuButtonsInAColumn) {
    // No game object is needed here, as the positions follow from the menu's own fields.
    DebugMenu menu;
    // The column starts at (20, 30) and each button lies 110 below the one before: button 4 is at
    // 30 + 4 * 110 = 470.
    const glm::vec2 expected[] = {{20, 30}, {20, 140}, {20, 250}, {20, 360}, {20, 470}};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(menu.ButtonPosition(n), expected[n]) << n;
    EXPECT_EQ(DebugMenu::ButtonTexts().size(), 5u);
    EXPECT_EQ(DebugMenu::ButtonTexts()[3], "TOGGLE PLAYER AUTO DRIVE");
}

TEST_F(DevToolsTest, DebugMenuClicksReachTheSwitches) {
    // The display comes first because the DebugGui system is built on a reference to it.
    engine::Display& display = world.runtime().AddSystem(engine::Display::OpenOffscreen(400, 700));
    auto& gui = world.runtime().AddSystem(std::make_unique<engine::DebugGui>(display));
    EXPECT_EQ(engine::DebugGui::current(), &gui);
    auto& board = GameObject::Create("GameTests").AddComponent<GameTests>();
    auto& menu = GameObject::Create("DebugMenu").AddComponent<DebugMenu>();
    // ButtonPosition gives the top-left corner, so half the button size is added to hit the
    // middle.
    auto centre = [&](int n) { return menu.ButtonPosition(n) + menu.buttonSize * 0.5f; };

    Click(centre(1));   // hidden: nothing happens
    EXPECT_EQ(GameVars::gameSpeed, 1);
    // Shows that the interface was already drawing, so the click above was ignored because the
    // menu was hidden and not because nothing was running.
    EXPECT_GT(gui.framesDrawn(), 0);

    menu.ToggleDebugMenu();
    EXPECT_TRUE(log.Contains("True"));
    Click(centre(1));
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 0.1f);
    Click(centre(2));
    EXPECT_TRUE(board.cameraZoom);
    Click(centre(3));
    EXPECT_TRUE(board.playerAIDrive);
    Click(centre(1));
    EXPECT_EQ(GameVars::gameSpeed, 1);

    // Something is drawn where the first button is, nothing beside the column.
    std::vector<uint8_t> inside, outside;
    // ReadPixels counts rows from the bottom, hence the same flip of y as in Click.
    ASSERT_TRUE(display.ReadPixels(int(centre(0).x), 700 - 1 - int(centre(0).y), 1, 1, inside));
    ASSERT_TRUE(display.ReadPixels(380, 350, 1, 1, outside));
    EXPECT_NE(inside[0] + inside[1] + inside[2], 0);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);

    menu.ToggleDebugMenu();
    // This click would switch the zoom back off if the hidden menu still took it, so a zoom that
    // stays on proves the click was ignored.
    Click(centre(2));
    EXPECT_TRUE(board.cameraZoom);
}

TEST_F(DevToolsTest, TheAnalyticsOverlayDrawsItsContextWhileSwitchedOn) {
    engine::Display& display = world.runtime().AddSystem(engine::Display::OpenOffscreen(600, 400));
    world.runtime().AddSystem(std::make_unique<engine::DebugGui>(display));
    auto& analytics = GameObject::Create("Analytics").AddComponent<Analytics>();
    Analytics::data.scene = "Gameplay";
    // Lit pixels in the overlay's box.
    auto lit = [&](int left) {
        std::vector<uint8_t> px;
        // The box is 500 by 300 with its top 10 pixels below the screen's top; counted from the
        // bottom it starts at row 400 - 310 = 90.
        EXPECT_TRUE(display.ReadPixels(left, 400 - 310, 500, 300, px));
        size_t n = 0;
        // Four bytes per pixel, alpha left out. The comparison binds last, so it adds 1 for a
        // pixel whose channels sum to more than 300: (90, 90, 90) gives 270 and is not counted,
        // white gives 765 and is.
        for (size_t i = 0; i + 3 < px.size(); i += 4) n += px[i] + px[i + 1] + px[i + 2] > 300;
        return n;
    };
    world.Frame();
    EXPECT_EQ(lit(10), 0u) << "off by default";
    analytics.showGUI = true;
    world.Frame();
    EXPECT_GT(lit(10), 500u) << "white text in the box";
    analytics.showGUI = false;
    world.Frame();
    EXPECT_EQ(lit(10), 0u);
    // The fixture resets only the GameTests instance, so this test clears the static Analytics
    // instance itself.
    Analytics::instance.reset();
}

TEST_F(DevToolsTest, NoPanelsWithoutTheSystem) {
    EXPECT_EQ(engine::DebugGui::current(), nullptr);
    auto& menu = GameObject::Create("DebugMenu").AddComponent<DebugMenu>();
    // The menu is switched on with no DebugGui in the world; the frames have to pass without
    // drawing or changing anything.
    menu.showDebugMenu = true;
    world.Frames(3);
    EXPECT_EQ(GameVars::gameSpeed, 1);
}

// ---- the launcher ----

struct Launcher {
    // The pointers are borrowed: the scene's objects own the components, so a Launcher is of use
    // only while those objects live.
    DevMenuManager* manager;
    engine::Canvas* canvas;
    engine::InputField* seed;
    engine::Image* dark;
    engine::Label* text;
    engine::Label* lastPos;
};

// Builds the launcher's objects under one root and wires them inside the Instantiate callback, so
// that the manager has its references before it wakes. The tests then check the labels with no
// frame in between.
Launcher MakeLauncher() {
    Launcher l{};
    GameObject::Instantiate([&](GameObject& root) {
        l.canvas = &root.AddComponent<engine::Canvas>();
        // Starts switched off, so that a canvas found enabled afterwards was enabled by the
        // manager.
        l.canvas->SetEnabled(false);
        l.seed = &GameObject::Create("Seed", &root.transform()).AddComponent<engine::InputField>();
        l.dark = &GameObject::Create("Dark", &root.transform()).AddComponent<engine::Image>();
        l.text = &GameObject::Create("Version", &root.transform()).AddComponent<engine::Label>();
        l.lastPos = &GameObject::Create("Last", &root.transform()).AddComponent<engine::Label>();
        l.manager = &root.AddComponent<DevMenuManager>();
        l.manager->canvas = l.canvas;
        l.manager->seedInput = l.seed;
        l.manager->darkToggle = l.dark;
        l.manager->text = l.text;
        l.manager->lastPos = l.lastPos;
    }, nullptr, "DevMenu");
    return l;
}

TEST_F(DevToolsTest, LauncherShowsTheLaunchOptions) {
    // Set before the launcher is made, because it fills in its labels and the seed field as it is
    // created.
    LaunchOptions::lastPlace = 3;
    LaunchOptions::seed = 77;
    LaunchOptions::darkMode = true;
    Launcher l = MakeLauncher();
    EXPECT_EQ(l.text->text, "v: 0.1");
    EXPECT_EQ(l.lastPos->text, "LAST RACE: #3");
    EXPECT_EQ(l.seed->text(), "77");
    EXPECT_TRUE(l.dark->enabled());
    EXPECT_TRUE(l.canvas->enabled());   // in the menu

    l.manager->ToggleDarkMode();
    EXPECT_FALSE(LaunchOptions::darkMode);
    EXPECT_FALSE(l.dark->enabled());

    // A fixed seed makes the twenty draws the same on every run.
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        l.manager->RandomiseSeed();
        EXPECT_GE(LaunchOptions::seed, 0);
        // The upper bound is exclusive: 999999998 is the largest seed accepted here.
        EXPECT_LT(LaunchOptions::seed, 999999999);
        EXPECT_EQ(l.seed->text(), std::to_string(LaunchOptions::seed));
    }
}

TEST_F(DevToolsTest, LauncherCanvasStaysOffOutsideTheMenu) {
    GameVars::inMenu = false;
    Launcher l = MakeLauncher();
    EXPECT_FALSE(l.canvas->enabled());
}

TEST_F(DevToolsTest, PlayReadsTheSeedAsAWholeNumber) {
    CountGameplayLoads();
    struct Case {
        const char* text;
        std::optional<int> seed;
    };
    // Spaces around the number and one leading sign are accepted; everything else must be digits
    // and fit an int. 2147483647 is the largest int, and one more is refused rather than wrapped
    // or clamped.
    const Case cases[] = {{"12345", 12345}, {" -8 ", -8}, {"+9", 9}, {"0", 0},     {"2147483647", 2147483647},
                          {"12a", {}},      {"", {}},     {"3.5", {}}, {"2147483648", {}}, {"+-1", {}}, {"1 2", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DevMenuManager::ParseSeed(c.text), c.seed);
        // A successful OnPlay leaves the menu flags off, the launch options in use and its seed
        // stored, so every case has to start from the defaults again.
        GameVars::Init();
        LaunchOptions::Init();
        Launcher l = MakeLauncher();
        l.seed->SetTextWithoutNotify(c.text);
        // The counter runs on through all the cases, so each one compares with the count it
        // started from.
        int before = loads;
        world.Frame();
        bool ok = l.manager->OnPlay();
        world.Frame();   // a load asked for in no frame happens at once; in a frame, at its end
        EXPECT_EQ(ok, c.seed.has_value());
        if (c.seed) {
            EXPECT_EQ(loads, before + 1);
            EXPECT_EQ(LaunchOptions::seed, *c.seed);
            EXPECT_TRUE(LaunchOptions::useLaunchOptions);
            EXPECT_FALSE(GameVars::inMenu);
            EXPECT_FALSE(GameVars::isDemoScene);
        } else {
            EXPECT_EQ(loads, before);
            // The value that Init has just put there: refused text must leave the launch options
            // untouched.
            EXPECT_EQ(LaunchOptions::seed, 182);
            EXPECT_FALSE(LaunchOptions::useLaunchOptions);
            EXPECT_TRUE(GameVars::inMenu);
            EXPECT_TRUE(log.Contains("is not a whole number"));
        }
    }
}

TEST_F(DevToolsTest, ReturnGoesBackToTheMenus) {
    // Registered before OnReturn, so that the load it asks for reaches the counter and not the
    // real scene.
    CountGameplayLoads();
    GameVars::inMenu = false;
    GameVars::isDemoScene = false;
    // The menu director's canvas, hidden (as the debug menu's UI toggle leaves it).
    // The load below clears the scene; the canvas is kept through it for the check at the end.
    auto& canvasObject = GameObject::Create("MenuCanvas");
    GameObject::DontDestroyOnLoad(&canvasObject);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    auto& root = GameObject::Instantiate([&](GameObject& go) { go.AddComponent<MenuUI>().canvas = &canvas; }, nullptr, "MenuUI");
    root.GetComponent<MenuUI>()->ToggleCanvas();
    ASSERT_FALSE(canvas.enabled());
    // Called outside a frame, so the load happens at once and the checks below need no
    // world.Frame().
    GameObject::Create("Return").AddComponent<DevMenuReturn>().OnReturn();
    EXPECT_TRUE(GameVars::inMenu);
    EXPECT_TRUE(GameVars::isDemoScene);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(canvas.enabled()) << "the menus show again";
    // An object kept through loads is not cleared with a scene, so the test destroys it by hand.
    GameObject::DestroyImmediate(&canvasObject);
    MenuUI::Init();
}

// ---- the screen capture ----

TEST_F(DevToolsTest, Base64RoundTrip) {
    // Lengths 1, 2 and 3 give two, one and no padding signs, and 4 starts a second group. The last
    // entry needs its explicit length, as the string would otherwise end at the zero byte: 00 FF
    // splits into the six-bit values 0, 15 and 60, which are A, P and 8, plus one "=".
    const std::pair<std::string, std::string> known[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff", 2), "AP8="}};
    for (auto& [bytes, text] : known) {
        EXPECT_EQ(ShareScreenshot::ToBase64(bytes), text);
        EXPECT_EQ(ShareScreenshot::FromBase64(text), bytes) << text;
    }
    // In order: a length that is not a multiple of four, padding inside a group, characters
    // outside the alphabet, data after the padding, and padding at the front. Each gives no value
    // at all, unlike the empty text above, which decodes to an empty string.
    for (const char* bad : {"abc", "a=bc", "@@@@", "Zg=a", "=Zg="}) EXPECT_EQ(ShareScreenshot::FromBase64(bad), std::nullopt) << bad;
}

TEST_F(DevToolsTest, CaptureWritesTheRectangleAtTheEndOfTheFrame) {
    engine::Display& display = world.runtime().AddSystem(engine::Display::OpenOffscreen(200, 200));
    // Nothing else is drawn in this scene, so the clear colour is what every captured pixel must
    // show.
    display.clearColor = {1, 0, 0, 1};
    // The fractional width checks the rounding to whole pixels: 40.4 becomes an image 40 wide. The
    // rectangle lies well inside the 200 by 200 display.
    auto& shot = Capture({40.4f, 20}, {100, 60, 0});

    auto printed = [&](const char* text) {
        // Compares whole lines, since a search for "1" within a line could match some other
        // message.
        return std::any_of(log.lines.begin(), log.lines.end(), [&](auto& l) { return l.text == text; });
    };
    shot.DoIt();
    // DoIt prints "1" at once and leaves the rest to the end of the frame; "2" may appear only
    // after world.Frame().
    EXPECT_TRUE(printed("1"));
    EXPECT_FALSE(printed("2"));
    world.Frame();
    EXPECT_TRUE(printed("2"));
    EXPECT_EQ(shot.width, 40);
    EXPECT_EQ(shot.height, 20);
    EXPECT_TRUE(engine::Files::Exists(engine::Paths::dataPath() / "ScreenShot.png"));
    ASSERT_TRUE(shot.image);
    EXPECT_EQ(shot.image->width(), 40);
    EXPECT_EQ(shot.image->height(), 20);
    EXPECT_EQ(shot.image->GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    // The corner opposite (0, 0), the last pixel of a 40 by 20 image.
    EXPECT_EQ(shot.image->GetPixel(39, 19), (engine::Color32{255, 0, 0, 255}));
}

// In a headless run the frames are drawn only when asked for; the capture asks for its own.
TEST_F(DevToolsTest, CaptureDrawsItsFrameWhenFramesAreDrawnOnlyOnRequest) {
    engine::Display& display = world.runtime().AddSystem(engine::Display::OpenOffscreen(64, 64));
    display.drawEveryFrame = false;
    display.clearColor = {0, 0, 1, 1};
    auto& shot = Capture({10, 10}, {32, 32, 0});
    // This frame goes by before anything is asked for, so the picture has to come from the frame
    // that DoIt requests.
    world.Frame();
    shot.DoIt();
    world.Frame();
    ASSERT_TRUE(shot.image);
    EXPECT_EQ(shot.image->GetPixel(5, 5), (engine::Color32{0, 0, 255, 255}));
}

} // namespace
