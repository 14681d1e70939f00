#pragma once
#include <string>
#include <string_view>

namespace engine {

// Key-value preferences (strings, ints, floats), kept in "prefs.json" in the persistent
// data folder, readable by the user only (mode 0600). Every change is written through at
// once; nothing waits for a quit.
class Prefs {
public:
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Forgets what is in memory, so the next call reads the file again (after the folders change).
    static void Reload();
};

} // namespace engine
