#pragma once
// A session script: one step a line, `#` starts a comment, a word with spaces goes in double
// quotes ("TAP TO PLAY"; \" and \\ inside them). Read whole before the first frame; a bad line
// refuses the script with its line number.
//
//   wait SECONDS            frames N                 quit
//   tap NAME                tap-text TEXT
//   down X Y    move X Y    up    hold X Y SECONDS    key NAME
//   until-scene NAME [SECONDS]    until NAME [SECONDS]    until-text TEXT [SECONDS]
//   screenshot FILE         ui-dump FILE
//
// Points are screen pixels from the lower-left corner; the files are written inside the
// output folder given to Load (a path leaving it is refused).
#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptStep {
    enum class Kind { Wait, Frames, Tap, TapText, Down, Move, Up, Hold, Key, UntilScene, Until, UntilText, Screenshot, UiDump, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string source;   // the step as written, without its comment
    std::string word;     // the name, text, key or scene
    std::filesystem::path file;
    glm::vec2 point{0, 0};
    double seconds = 0;   // wait, hold, and the time-out of an until
    long frames = 0;
};

class SessionScript {
public:
    static constexpr double kDefaultTimeout = 30;   // seconds an until waits unless told
    static constexpr size_t kMaxBytes = 1 << 20;

    std::string name;   // the script's file, as given
    std::filesystem::path outputFolder;
    std::vector<ScriptStep> steps;

    // `outputFolder`: where the screenshot and ui-dump files go. Null when refused, with
    // `error` set to "NAME:LINE: what is wrong".
    static std::optional<SessionScript> Parse(std::string_view text, const std::string& name,
                                              const std::filesystem::path& outputFolder, std::string& error);
    static std::optional<SessionScript> Load(const std::filesystem::path& file, const std::filesystem::path& outputFolder,
                                             std::string& error);
};

} // namespace engine
