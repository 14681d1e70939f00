// Reading session scripts: every step's form, and bad lines refused with their line number.
#include "engine/app/SessionScript.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using Kind = engine::ScriptStep::Kind;

// `error` is shared by the calls of a test: Parse and Load fill it when they refuse a script.
struct SessionScriptTest : ::testing::Test {
    engine::testing::World world;
    std::filesystem::path out = world.folder() / "out";
    std::string error;

    // The folder has to exist before a test puts a link into it or asks for its canonical path,
    // which fails for a missing folder.
    SessionScriptTest() { std::filesystem::create_directories(out); }
    std::optional<engine::SessionScript> Parse(std::string_view text) { return engine::SessionScript::Parse(text, "s.txt", out, error); }
};

TEST_F(SessionScriptTest, ReadsEveryStepWithItsArguments) {
    // The text opens with a UTF-8 byte order mark, which must not hide the # behind it. The last
    // line has no newline and is still read.
    auto script = Parse("\xEF\xBB\xBF# from the splash to the race\n"
                        "wait 1.5   # seconds\n"
                        "frames 3\n"
                        "\n"
                        "tap Play\n"
                        "tap-text \"TAP TO \\\"PLAY\\\"\"\n"
                        "down 10 20\n"
                        "move 30.5 -4\n"
                        "up\n"
                        "hold 5 6 0.25\n"
                        "key \"left shift\"\n"
                        "until-scene Gameplay\n"
                        "until \"Loading Text\" 12\n"
                        "until-text RACE\n"
                        "screenshot shots/race.png\n"
                        "ui-dump ui.json\n"
                        "quit");
    ASSERT_TRUE(script) << error;
    const auto& s = script->steps;
    // 17 lines less the comment line and the blank one leave 15 steps. This stops the test before
    // the indexing below could run past the end.
    ASSERT_EQ(s.size(), 15u);
    EXPECT_EQ(s[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
    // The source text leaves out the trailing comment and the spaces before it; the runner's
    // failure lines quote a step in this form.
    EXPECT_EQ(s[0].source, "wait 1.5");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].frames, 3);
    EXPECT_EQ(s[2].word, "Play");
    EXPECT_EQ(s[3].kind, Kind::TapText);
    // Quotes keep the spaces in one word, and \" inside them stands for a quote character.
    EXPECT_EQ(s[3].word, "TAP TO \"PLAY\"");
    EXPECT_EQ(s[4].point, glm::vec2(10, 20));
    // Fractions and negative values are allowed: a point may lie off the screen.
    EXPECT_EQ(s[5].point, glm::vec2(30.5f, -4));
    EXPECT_EQ(s[6].kind, Kind::Up);
    EXPECT_EQ(s[7].point, glm::vec2(5, 6));
    EXPECT_DOUBLE_EQ(s[7].seconds, 0.25);
    EXPECT_EQ(s[8].word, "left shift");
    // The step gives no time, so the default is filled in while parsing; `until` below brings its
    // own 12.
    EXPECT_DOUBLE_EQ(s[9].seconds, engine::SessionScript::kDefaultTimeout);
    EXPECT_EQ(s[10].word, "Loading Text");
    EXPECT_DOUBLE_EQ(s[10].seconds, 12);
    EXPECT_EQ(s[11].kind, Kind::UntilText);
    // The path is joined to the folder with its links resolved. Nothing has created "shots" here,
    // so parsing does not ask for it to exist.
    EXPECT_EQ(s[12].file, std::filesystem::canonical(out) / "shots" / "race.png");
    EXPECT_EQ(s[13].kind, Kind::UiDump);
    EXPECT_EQ(s[14].kind, Kind::Quit);
    EXPECT_EQ(s[14].line, 17);
}

// Each bad line is refused with the script's name, the line and what is wrong with it.
TEST_F(SessionScriptTest, BadLinesAreRefusedNamingTheLine) {
    // A link inside the folder that leads back out to its parent. "up/ui.json" looks like an inner
    // path, and only following the link shows that it is not.
    std::filesystem::create_directory_symlink(world.folder(), out / "up");
    // `error` is a part of the expected message, not the whole.
    struct Case {
        const char* line;
        const char* error;
    };
    // The numbers test both form and range: "nan" and "1e9" parse as floating point but are no
    // time from 0 to 86400. Steps that take a name or text want a single word, so unquoted spaces
    // as in `tap-text TAP TO PLAY` are refused. The file cases leave the folder by "..", by an
    // absolute path and by the link made above.
    for (const Case& c : std::initializer_list<Case>{
             {"jump 3", "unknown step \"jump\" (steps: wait, frames, tap,"},
             {"wait", "wait: write it as wait SECONDS"},
             {"wait soon", "wait soon: \"soon\" is not a number of seconds from 0 to 86400"},
             {"wait -1", "\"-1\" is not a number of seconds"},
             {"wait nan", "\"nan\" is not a number of seconds"},
             {"wait 1e9", "\"1e9\" is not a number of seconds"},
             {"frames 2.5", "\"2.5\" is not a whole number of frames"},
             {"down 10", "down 10: write it as down X Y"},
             {"move 1 2e9", "\"2e9\" is not a screen position in pixels"},
             {"up now", "up now: write it as up"},
             {"tap", "tap: write it as tap NAME"},
             {"tap \"\"", "write it as tap NAME"},
             {"tap-text TAP TO PLAY", "write it as tap-text TEXT"},
             {"until-scene Gameplay later", "\"later\" is not a number of seconds"},
             {"key hyperspace", "key hyperspace: no key is named \"hyperspace\""},
             {"key left shift", "key left shift: write it as key NAME"},
             {"tap \"Play", "a quote is not closed"},
             {"tap \"Play\"now", "a quoted word runs into the next"},
             {"tap Pl\"ay\"", "a quote starts inside a word"},
             {"screenshot", "screenshot: write it as screenshot FILE"},
             {"screenshot ../shot.png", "\"../shot.png\" is not a file inside"},
             {"ui-dump /etc/ui.json", "\"/etc/ui.json\" is not a file inside"},
             {"ui-dump up/ui.json", "\"up/ui.json\" is not a file inside"},
         }) {
        // Cleared so that the message of the case before cannot pass for this one.
        error.clear();
        EXPECT_FALSE(Parse(std::string("wait 1\n\n") + c.line + "\nquit\n")) << c.line;
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(error.rfind("s.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(SessionScriptTest, AMissingOrHugeFileIsRefused) {
    EXPECT_FALSE(engine::SessionScript::Load(world.folder() / "none.txt", out, error));
    EXPECT_NE(error.find("none.txt: no such script file"), std::string::npos) << error;

    const auto big = world.folder() / "big.txt";
    // One byte over the limit. The content is a single long comment, which leaves its size as the
    // reason to refuse it.
    ASSERT_TRUE(engine::Files::WriteAll(big, std::string(engine::SessionScript::kMaxBytes + 1, '#')));
    EXPECT_FALSE(engine::SessionScript::Load(big, out, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;

    // A line of a megabyte is read as any other.
    ASSERT_TRUE(engine::Files::WriteAll(big, "tap " + std::string(engine::SessionScript::kMaxBytes - 10, 'x') + "\n"));
    // 4 bytes of "tap ", kMaxBytes - 10 of name and a newline make kMaxBytes - 5, just under the
    // limit.
    auto script = engine::SessionScript::Load(big, out, error);
    ASSERT_TRUE(script) << error;
    // The name arrives whole, not cut to some shorter length.
    EXPECT_EQ(script->steps.at(0).word.size(), engine::SessionScript::kMaxBytes - 10);
}

} // namespace
