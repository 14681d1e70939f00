#pragma once
// What the facade needs of the SDK's text table: its list of languages and switching it.
// The text table installs itself here; with none installed every non-blank code is taken.
#include <string>

namespace QuillfenZephylSDK {

class IZephylTextTable {
public:
    virtual ~IZephylTextTable() = default;
    virtual bool IsLanguageAvailable(const std::string& language) const = 0;
    // Switches the table; false (and no change) when it has no column for the language.
    virtual bool SetLanguage(const std::string& language) = 0;

    static IZephylTextTable* current() { return Current(); }
    static void Install(IZephylTextTable* table) { Current() = table; }   // not owned

private:
    static IZephylTextTable*& Current() {
        static IZephylTextTable* table = nullptr;
        return table;
    }
};

} // namespace QuillfenZephylSDK
