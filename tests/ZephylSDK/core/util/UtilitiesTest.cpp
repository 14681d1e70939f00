/*
 * Checks the static helpers for logging, text, CSV rows, numbers, geometry and scene objects by
 * calling them directly and comparing exact results, mostly through tables of input and expected
 * output. The logging tests read what was written through a LogCapture that lives for the length
 * of the test, and the scene tests build their objects inside a testing World. Null handling
 * differs by helper: some raise ZephylArgumentNullError, others pass the null through or answer
 * with an empty value, and callers may depend on either, so both outcomes are pinned.
 */
#include "ZephylSDK/core/util/CSVUtils.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/util/MathUtils.h"
#include "ZephylSDK/core/util/NumberUtils.h"
#include "ZephylSDK/core/util/SceneObjectUtils.h"
#include "ZephylSDK/core/util/StringUtils.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

TEST(LogUtils, WritesTheColouredTaggedLine) {
    engine::testing::LogCapture log;
    LogUtils::Log("#00FFFF", "ZephylWebRequest", "hello");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines[0].text, "<color=#00FFFF>ZephylWebRequest:</color> hello");
}

TEST(LogUtils, NullArgumentRaisesForTheFirstNullAndWritesNothing) {
    engine::testing::LogCapture log;
    struct Case { const char *color, *tag, *content, *param; };
    // Arguments are checked in the order color, tag, content. The second case passes both tag and
    // content as null and must name tag, so reordering the checks would fail here.
    for (auto c : {Case{nullptr, nullptr, "x", "color"}, Case{"#fff", nullptr, nullptr, "tag"}, Case{"#fff", "T", nullptr, "content"}}) {
        try {
            LogUtils::Log(c.color, c.tag, c.content);
            ADD_FAILURE() << "no error for " << c.param;
        } catch (const ZephylArgumentNullError& e) {
            EXPECT_EQ(e.paramName, c.param);
        }
    }
    // The checks must come before any output: a half-built line for a null tag or content would
    // show up here.
    EXPECT_TRUE(log.lines.empty());
}

TEST(LogUtils, ConditionalLogTestsTheMaskBit) {
    engine::testing::LogCapture log;
    LogUtils::ConditionalLog(ZephylWebLogFlags::None, ZephylWebLogFlags::Requests, "#fff", "T", "a");
    // Responses is a set flag but not the one asked about, so "b" stays silent; this tells a bit
    // test from a plain "is anything enabled" test. Everything contains the Requests bit, so "c"
    // is written.
    LogUtils::ConditionalLog(ZephylWebLogFlags::Responses, ZephylWebLogFlags::Requests, "#fff", "T", "b");
    LogUtils::ConditionalLog(ZephylWebLogFlags::Everything, ZephylWebLogFlags::Requests, "#fff", "T", "c");
    LogUtils::ConditionalLog(false, "#fff", "T", "d");
    LogUtils::ConditionalLog(true, "#fff", "T", "e");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<color=#fff>T:</color> c", "<color=#fff>T:</color> e"}));
}

TEST(StringUtils, SnakeCase) {
    using F = StringUtils::ToSnakeCaseFlags;
    struct Case { const char* in; const char* plain; const char* separated; };
    // Without the flag, only the last capital of a run starts a new word: in XMLReader the run is
    // XMLR, so the split falls before R and gives xml_reader, and ABC gives ab_c. With the flag
    // every capital starts a word. A run of two, as in UserID, comes out the same both ways.
    for (auto c : {Case{"XMLReader", "xml_reader", "x_m_l_reader"}, Case{"ABC", "ab_c", "a_b_c"},
                   Case{"UserID", "user_i_d", "user_i_d"}, Case{"IOk", "i_ok", "i_ok"},
                   Case{"EBusyTryAgain", "e_busy_try_again", "e_busy_try_again"}, Case{"A", "a", "a"},
                   Case{"", "", ""}}) {
        EXPECT_EQ(StringUtils::ToSnakeCase(std::string(c.in)), c.plain) << c.in;
        EXPECT_EQ(StringUtils::ToSnakeCase(std::string(c.in), F::SeparateConsecutiveUppercase), c.separated) << c.in;
    }
    // A missing text stays missing instead of turning into an empty one.
    EXPECT_EQ(StringUtils::ToSnakeCase(std::nullopt), std::nullopt);
}

TEST(StringUtils, TruncateFromEitherEnd) {
    // The limit counts only the kept text, not the suffix, so a limit of 3 yields six characters
    // here. A text exactly as long as the limit is returned without a suffix.
    EXPECT_EQ(StringUtils::Truncate(std::string("abcdef"), 3), "abc...");
    EXPECT_EQ(StringUtils::Truncate(std::string("abc"), 3), "abc");
    EXPECT_EQ(StringUtils::Truncate(std::string("abc"), 1, ""), "a");
    EXPECT_EQ(StringUtils::TruncateReverse(std::string("abcdef"), 2), "...ef");
    EXPECT_EQ(StringUtils::TruncateReverse(std::string("abcdef"), 2, ""), "ef");
    // The first character takes two bytes in UTF-8, so a limit of 1 keeps both of them; cutting by
    // bytes would leave a broken sequence.
    EXPECT_EQ(StringUtils::Truncate(std::string("\xC3\xA9t\xC3\xA9"), 1, ""), "\xC3\xA9");   // never splits a character
    EXPECT_EQ(StringUtils::Truncate(std::nullopt, 2), std::nullopt);
    // The two-byte character becomes a single question mark, so replacement goes by character and
    // not by byte.
    EXPECT_EQ(StringUtils::ToASCII(std::string("caf\xC3\xA9!")), "caf?!");
}

TEST(StringUtils, SimplifyNewlines) {
    struct Case { std::string in, out; };
    // A carriage return and a line feed next to each other count as one break in either order, and
    // a lone carriage return is a break too. In "\r\r\n" the first return stands alone and the
    // other two characters pair up, which gives two breaks. Two line feeds are two breaks and must
    // not be merged.
    for (auto& c : {Case{"a\r\nb", "a\nb"}, Case{"a\n\rb", "a\nb"}, Case{"a\rb", "a\nb"}, Case{"\r\r\n", "\n\n"},
                    Case{"\r", "\n"}, Case{"", ""}, Case{"x\n\ny", "x\n\ny"}})
        EXPECT_EQ(StringUtils::SimplifyNewlines(c.in), c.out);
    EXPECT_THROW(StringUtils::SimplifyNewlines(std::nullopt), ZephylArgumentNullError);
}

TEST(StringUtils, AppendListNestsBraces) {
    std::string sb;
    std::vector<std::vector<int>> nested{{1}, {2, 3}};
    StringUtils::AppendList(&sb, &nested);
    EXPECT_EQ(sb, "{ { 1 }, { 2, 3 } }");
    sb.clear();
    std::vector<int> empty;
    StringUtils::AppendList(&sb, &empty);
    // The opening brace and the closing one each bring their own space, so an empty list shows two
    // spaces between them.
    EXPECT_EQ(sb, "{  }");
    sb.clear();
    StringUtils::AppendObject(sb, std::vector<std::string>{"a", "b"});
    EXPECT_EQ(sb, "{ a, b }");
    // The element type is spelled out because it cannot be deduced from a null pointer.
    EXPECT_THROW(StringUtils::AppendList<int>(nullptr, &empty), ZephylArgumentNullError);
    EXPECT_THROW(StringUtils::AppendList<int>(&sb, nullptr), ZephylArgumentNullError);
}

TEST(CSVUtils, SplitRow) {
    using V = std::vector<std::string>;
    struct Case { ZephylText row; V fields; };
    // A null or empty row has no fields at all, while a lone comma has two empty ones. Quotes hide
    // commas and are dropped from the field, and a doubled quote stands for one literal quote;
    // that holds even for a field that is nothing but two quotes, which yields one quote rather
    // than an empty text. Spaces and a trailing line break are kept as data, so the caller has to
    // strip them.
    for (auto& c : {Case{std::nullopt, {}}, Case{"", {}}, Case{",", {"", ""}}, Case{"a,b,,c", {"a", "b", "", "c"}},
                    Case{"\"x,y\",z", {"x,y", "z"}}, Case{"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
                    Case{"\"\"", {"\""}}, Case{"a\"", {"a"}}, Case{" a ,b\r\n", {" a ", "b\r\n"}}})
        EXPECT_EQ(CSVUtils::SplitRow(c.row), c.fields) << TextOrEmpty(c.row);
}

TEST(NumberUtils, PowersOfTwoAndPopCount) {
    struct Case { int n, ceil, floor; };
    // Zero has no power of two below it, yet both functions answer 1. An exact power maps to
    // itself in both directions, and 1073741824 is 2 to the 30th, the largest power of two a
    // 32-bit signed int can hold.
    for (auto c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{5, 8, 4}, Case{7, 8, 4}, Case{8, 8, 8}, Case{1073741824, 1073741824, 1073741824}}) {
        EXPECT_EQ(NumberUtils::CeilToPowerOfTwo(c.n), c.ceil) << c.n;
        EXPECT_EQ(NumberUtils::FloorToPowerOfTwo(c.n), c.floor) << c.n;
    }
    EXPECT_EQ(NumberUtils::CeilToPowerOfTwo(-3), 1);
    // Negative input counts as 0, although -1 has all its bits set in two's complement.
    EXPECT_EQ(NumberUtils::GetPopCount(-1), 0);
    EXPECT_EQ(NumberUtils::GetPopCount(0), 0);
    EXPECT_EQ(NumberUtils::GetPopCount(0x7FFFFFFF), 31);
    EXPECT_EQ(NumberUtils::GetPopCount(10), 2);
}

TEST(MathUtils, BoundsCornersInOrderAndTooShortArrays) {
    // All six coordinates differ, so a swapped axis or a mix-up of minimum and maximum changes at
    // least one corner.
    MathUtils::Bounds b{{0, 1, 2}, {10, 11, 12}};
    std::vector<glm::vec3> corners(9, glm::vec3(-1));
    // The corners fill slots 1 to 8 and slot 0 must keep its -1 marker. The order walks the four
    // corners of the near z face (2) and then the four of the far one (12), and code that joins
    // corners by index depends on it.
    MathUtils::GetBoundsCorners(b, &corners, 1);
    EXPECT_EQ(corners[0], glm::vec3(-1));
    EXPECT_EQ(corners[1], glm::vec3(0, 1, 2));
    EXPECT_EQ(corners[2], glm::vec3(0, 11, 2));
    EXPECT_EQ(corners[3], glm::vec3(10, 11, 2));
    EXPECT_EQ(corners[4], glm::vec3(10, 1, 2));
    EXPECT_EQ(corners[5], glm::vec3(10, 1, 12));
    EXPECT_EQ(corners[6], glm::vec3(10, 11, 12));
    EXPECT_EQ(corners[7], glm::vec3(0, 11, 12));
    EXPECT_EQ(corners[8], glm::vec3(0, 1, 12));

    std::vector<glm::vec3> eight(8, glm::vec3(-1));
    try {
        // Offset 1 plus 8 corners needs nine slots and there are eight, so the call must fail by
        // one slot.
        MathUtils::GetBoundsCorners(b, &eight, 1);
        ADD_FAILURE();
    } catch (const ZephylArgumentError& e) {
        EXPECT_EQ(e.paramName, "corners");
        EXPECT_NE(std::string(e.what()).find("corners must have at least a length of offset (1) + 8."), std::string::npos);
    }
    // The length is checked before the first write, so a refused call leaves the array as it was.
    EXPECT_EQ(eight[0], glm::vec3(-1));
    EXPECT_THROW(MathUtils::GetBoundsCorners(b, nullptr), ZephylArgumentNullError);
}

TEST(MathUtils, AngleBetweenUnitVectorsClampsTheDotProduct) {
    EXPECT_NEAR(MathUtils::GetAngleBetweenUnitVectors({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    // The dot product here is slightly above 1 through rounding, where acos gives NaN. Clamping it
    // to 1 first gives an angle of exactly 0.
    EXPECT_FLOAT_EQ(MathUtils::GetAngleBetweenUnitVectors({1, 0, 0}, {1.0000001f, 0, 0}), 0.0f);
    EXPECT_NEAR(MathUtils::GetAngleBetweenUnitVectors({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
}

namespace {
struct Marker : engine::Behaviour {};
} // namespace

TEST(SceneObjectUtils, PathsActivationAndEnsureComponent) {
    engine::testing::World world;
    auto& canvas = engine::GameObject::Create("Canvas");
    auto& popup = engine::GameObject::Create("Popup", &canvas.transform());
    auto& button = engine::GameObject::Create("Button", &popup.transform());
    EXPECT_EQ(SceneObjectUtils::GetSceneObjectPath(&button), "Canvas/Popup/Button");
    EXPECT_EQ(SceneObjectUtils::GetSceneObjectPath(&button, "."), "Canvas.Popup.Button");
    EXPECT_EQ(SceneObjectUtils::GetSceneObjectPath(&canvas), "Canvas");
    EXPECT_EQ(SceneObjectUtils::GetSceneObjectPath(nullptr), "");
    // The separator is checked even when the object is null, so this raises, whereas a null object
    // with the default separator gives an empty path.
    EXPECT_THROW(SceneObjectUtils::GetSceneObjectPath(nullptr, nullptr), ZephylArgumentNullError);

    // The null sits between two objects so that the button after it proves the loop skips nulls
    // rather than stopping at them.
    std::vector<engine::GameObject*> objects{&popup, nullptr, &button};
    SceneObjectUtils::SetSceneObjectsActive(&objects, false);
    EXPECT_FALSE(popup.activeSelf());
    // activeSelf is the object's own flag, so the button was switched off itself and not just
    // hidden through its parent.
    EXPECT_FALSE(button.activeSelf());
    SceneObjectUtils::SetSceneObjectsActive(nullptr, true);

    auto& m = SceneObjectUtils::EnsureComponent<Marker>(canvas);
    // The first call adds the component and the second must find that same one; the address
    // comparison would expose a duplicate.
    EXPECT_EQ(&SceneObjectUtils::EnsureComponent<Marker>(canvas), &m);
    engine::Ref<Marker> slot;
    // This overload also fills the caller's empty slot with the component it found, so the slot
    // can serve as a cache for later calls.
    EXPECT_EQ(&SceneObjectUtils::EnsureComponent<Marker>(&canvas, slot), &m);
    EXPECT_EQ(slot.lock(), &m);
    EXPECT_THROW(SceneObjectUtils::EnsureComponent<Marker>(nullptr, slot), ZephylArgumentNullError);
}

TEST(SceneObjectUtils, SimulateButtonPressSubmitsToTheObjectItself) {
    engine::testing::World world;
    auto& parent = engine::GameObject::Create("Parent");
    // The parent gets a button of its own so that a press travelling up the hierarchy would be
    // counted in parentPressed.
    auto& parentButton = parent.AddComponent<engine::Button>();
    auto& child = engine::GameObject::Create("Child", &parent.transform());
    auto& button = child.AddComponent<engine::Button>();
    int pressed = 0, parentPressed = 0;
    auto a = button.onClick.Add([&] { ++pressed; });
    auto b = parentButton.onClick.Add([&] { ++parentPressed; });

    SceneObjectUtils::SimulateButtonPress(&child);
    EXPECT_EQ(pressed, 1);
    SceneObjectUtils::SimulateButtonPress(&engine::GameObject::Create("Label", &parent.transform()));   // no handler: nothing, not the parent's
    EXPECT_EQ(parentPressed, 0);
    button.SetInteractable(false);
    SceneObjectUtils::SimulateButtonPress(&child);
    EXPECT_EQ(pressed, 1);   // the same path as a tap: a button that is off ignores it
    try {
        SceneObjectUtils::SimulateButtonPress(nullptr);
        ADD_FAILURE() << "null was accepted";
    } catch (const ZephylArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find("buttonObject"), std::string::npos);
    }
}
