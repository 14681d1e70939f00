/*
 * Turns script text into a list of checked steps, or into one error line. Load checks the file's
 * type and size, reads it and passes the text to Parse. Parse cuts it into lines, has Words split
 * each one, finds the step's row in kForms and reads the arguments as that row's Args value
 * directs. The first bad line ends the parse, so a caller never gets part of a script.
 */
#include "engine/app/SessionScript.h"

#include "engine/core/Input.h"
#include "engine/platform/Files.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

using Kind = ScriptStep::Kind;

// What a step takes after its name.
enum class Args { None, Seconds, Count, Word, Point, PointSeconds, WordTimeout, File };

// One kind of step: `args` picks the case in Parse that reads its arguments, and `usage` is quoted
// when their number is wrong.
struct StepForm {
    std::string_view name;
    Kind kind;
    Args args;
    std::string_view usage;
};

// Parse looks names up here and StepNames lists them from here, so a new step needs a row in this
// table and a case in ScriptRunner::Carry.
constexpr StepForm kForms[] = {
    {"wait", Kind::Wait, Args::Seconds, "wait SECONDS"},
    {"frames", Kind::Frames, Args::Count, "frames N"},
    {"tap", Kind::Tap, Args::Word, "tap NAME"},
    {"tap-text", Kind::TapText, Args::Word, "tap-text TEXT"},
    {"down", Kind::Down, Args::Point, "down X Y"},
    {"move", Kind::Move, Args::Point, "move X Y"},
    {"up", Kind::Up, Args::None, "up"},
    {"hold", Kind::Hold, Args::PointSeconds, "hold X Y SECONDS"},
    {"key", Kind::Key, Args::Word, "key NAME"},
    {"until-scene", Kind::UntilScene, Args::WordTimeout, "until-scene NAME [SECONDS]"},
    {"until", Kind::Until, Args::WordTimeout, "until NAME [SECONDS]"},
    {"until-text", Kind::UntilText, Args::WordTimeout, "until-text TEXT [SECONDS]"},
    {"screenshot", Kind::Screenshot, Args::File, "screenshot FILE"},
    {"ui-dump", Kind::UiDump, Args::File, "ui-dump FILE"},
    {"quit", Kind::Quit, Args::None, "quit"},
};

// Both ends of these limits are accepted; 24 * 3600 is 86400 seconds.
constexpr double kMaxSeconds = 24 * 3600;
constexpr long kMaxFrames = 100'000'000;
constexpr float kMaxCoordinate = 1'000'000;

std::string StepNames() {
    std::string names;
    for (auto& f : kForms) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

// Splits a line into words: blanks separate them, double quotes hold blanks, `#` outside quotes
// ends the line. False (with `error`) on an unclosed quote.
bool Words(std::string_view line, std::vector<std::string>& words, std::string& source, std::string& error) {
    size_t i = 0, end = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    // End of the last word, which lets `source` leave out the comment and trailing blanks: "  wait
    // 2  # pause" has lastEnd 8 and gives "wait 2".
    size_t lastEnd = 0;
    while (i < end) {
        while (i < end && blank(line[i])) ++i;
        if (i >= end || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < end) {
                char c = line[i++];
                if (c == '"') { closed = true; break; }
                // A backslash escapes only a quote or another backslash; before other characters
                // it stays in the word as written.
                if (c == '\\' && i < end && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) { error = "a quote is not closed"; return false; }
            // A closing quote must be followed by a blank, a `#` or the end of the line, so "A"B
            // is refused instead of being read as one word or two.
            if (i < end && !blank(line[i]) && line[i] != '#') { error = "a quoted word runs into the next"; return false; }
        } else {
            while (i < end && !blank(line[i]) && line[i] != '#' && line[i] != '"') word += line[i++];
            if (i < end && line[i] == '"') { error = "a quote starts inside a word"; return false; }
        }
        // A pair of quotes with nothing between them gives an empty word; Parse refuses it where a
        // name or file is expected.
        words.push_back(std::move(word));
        lastEnd = i;
    }
    size_t start = 0;
    while (start < lastEnd && blank(line[start])) ++start;
    source = std::string(line.substr(start, lastEnd - start));
    return true;
}

bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    // std::from_chars takes no leading plus sign, so it is stepped over here.
    if (*begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, text.data() + text.size(), out);
    // The whole text must be used up, which refuses "2s". from_chars also reads "inf" and "nan",
    // so finiteness is tested separately.
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

bool Seconds(const std::string& text, double& out) { return Number(text, out) && out >= 0 && out <= kMaxSeconds; }

bool Coordinate(const std::string& text, float& out) {
    double v = 0;
    // The range is checked on the double, before narrowing to float. Negative positions are
    // allowed.
    if (!Number(text, v) || std::abs(v) > kMaxCoordinate) return false;
    out = float(v);
    return true;
}

} // namespace

std::optional<SessionScript> SessionScript::Parse(std::string_view text, const std::string& name,
                                                  const std::filesystem::path& outputFolder, std::string& error) {
    SessionScript script;
    script.name = name;
    script.outputFolder = outputFolder;
    int lineNumber = 0;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);   // a byte-order mark some editors write
    // `<=` lets the last line through without a newline: for "a\nb" `at` goes 0, 2, 4 and the loop
    // ends as 4 exceeds the size 3. Text ending in a newline gives one more, empty line, which is
    // skipped.
    for (size_t at = 0; at <= text.size();) {
        size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) newline = text.size();
        std::string_view line = text.substr(at, newline - at);
        at = newline + 1;
        ++lineNumber;
        // Returns nullopt so that a caller can set the error and leave Parse in one statement.
        auto refuse = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };

        std::vector<std::string> words;
        ScriptStep step;
        std::string problem;
        if (!Words(line, words, step.source, problem)) return refuse(problem);
        // Blank and comment lines make no step but have already been counted, so line numbers
        // match the file.
        if (words.empty()) continue;
        const StepForm* form = nullptr;
        for (auto& f : kForms)
            if (f.name == words[0]) form = &f;
        if (!form) return refuse("unknown step \"" + words[0] + "\" (steps: " + StepNames() + ")");
        step.kind = form->kind;
        step.line = lineNumber;
        const std::vector<std::string> args(words.begin() + 1, words.end());
        auto usage = [&] { return refuse(step.source + ": write it as " + std::string(form->usage)); };
        auto badNumber = [&](const std::string& what, const std::string& limits) {
            return refuse(step.source + ": \"" + what + "\" is not " + limits);
        };
        const std::string secondsLimits = "a number of seconds from 0 to " + std::to_string(long(kMaxSeconds));

        switch (form->args) {
        case Args::None:
            if (!args.empty()) return usage();
            break;
        case Args::Seconds:
            if (args.size() != 1) return usage();
            if (!Seconds(args[0], step.seconds)) return badNumber(args[0], secondsLimits);
            break;
        case Args::Count: {
            if (args.size() != 1) return usage();
            auto [p, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), step.frames);
            // Digits must fill the whole argument: "1.5" stops at the point and is refused, and a
            // number too large for a long comes back as an error in `ec`.
            if (ec != std::errc() || p != args[0].data() + args[0].size() || step.frames < 0 || step.frames > kMaxFrames)
                return badNumber(args[0], "a whole number of frames from 0 to " + std::to_string(kMaxFrames));
            break;
        }
        case Args::Word:
        case Args::WordTimeout:
            // A plain word step takes exactly one argument; the until steps take one or two.
            if (args.empty() || args.size() > (form->args == Args::Word ? 1u : 2u) || args[0].empty()) return usage();
            step.word = args[0];
            // Set for every step of this shape, but the runner reads it for the until steps alone.
            // A second argument overwrites it.
            step.seconds = kDefaultTimeout;
            if (args.size() == 2 && !Seconds(args[1], step.seconds)) return badNumber(args[1], secondsLimits);
            // Key names can be checked while parsing; scene names wait for ScriptRunner::Check,
            // when the program has registered its scenes.
            if (step.kind == Kind::Key && !Input::IsKeyName(step.word)) return refuse(step.source + ": no key is named \"" + step.word + "\"");
            break;
        case Args::Point:
        case Args::PointSeconds:
            if (args.size() != (form->args == Args::Point ? 2u : 3u)) return usage();
            for (int k = 0; k < 2; ++k)
                if (!Coordinate(args[size_t(k)], step.point[k]))
                    return badNumber(args[size_t(k)], "a screen position in pixels");
            // The count test above leaves three arguments possible only for the form with seconds.
            if (args.size() == 3 && !Seconds(args[2], step.seconds)) return badNumber(args[2], secondsLimits);
            break;
        case Args::File: {
            if (args.size() != 1 || args[0].empty()) return usage();
            auto inside = Files::InsideFolder(outputFolder, args[0]);
            if (!inside) return refuse(step.source + ": \"" + args[0] + "\" is not a file inside " + outputFolder.string());
            // The resolved path is kept, not the text as written, because ScriptRunner::WriteFile
            // compares against it before writing.
            step.file = *inside;
            break;
        }
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::optional<SessionScript> SessionScript::Load(const std::filesystem::path& file, const std::filesystem::path& outputFolder,
                                                 std::string& error) {
    std::error_code ec;
    auto refuse = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return std::nullopt;
    };
    if (!std::filesystem::is_regular_file(file, ec)) return refuse("no such script file");
    // Tested before reading, so a huge file is never brought into memory; exactly 1048576 bytes
    // still passes. If the size can't be had, file_size returns the largest value and the file is
    // refused here too.
    if (std::filesystem::file_size(file, ec) > kMaxBytes) return refuse("the script is larger than " + std::to_string(kMaxBytes) + " bytes");
    auto text = Files::ReadAll(file);
    if (!text) return refuse("the script could not be read");
    return Parse(*text, file.string(), outputFolder, error);
}

} // namespace engine
