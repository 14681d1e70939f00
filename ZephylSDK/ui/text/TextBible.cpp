/*
 * Holds a translation table read from CSV text and answers lookups by language and key. Init cuts
 * the text into rows, takes the languages from the header and fills _translations by language,
 * then key; the static methods reach that table through instance(). Awake or an instance() call
 * makes a table the shared one and loads it, and OnDestroy gives that place up. Null arguments to
 * GetTranslation throw, while unknown languages and keys are logged and give an empty string.
 */
#include "ZephylSDK/ui/text/TextBible.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/util/CSVUtils.h"
#include "ZephylSDK/core/util/StringUtils.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace L10n {

using namespace QuillfenZephylSDK;

namespace {

// The CSV is split into rows at real newlines, so a cell cannot contain one; a backslash followed
// by n stands for it instead. The four characters A\nB become three, with a line break in the
// middle.
std::string ReplaceBackslashN(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so
// callers can read the first part.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

} // namespace

// An unreadable file gives null, an empty one an empty string.
ZephylText TextBible::LoadTableAsset(const std::string& assetPath) {
    std::ifstream in(engine::Assets::root() / assetPath, std::ios::binary);
    if (!in) {
        engine::Log::Error("TextBible: cannot read " + assetPath);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TextBible::Awake() {
    // The first table to wake stays the shared one; a later one still loads its own rows but does
    // not replace it.
    if (!InternalInstance) InternalInstance = this;
    IZephylTextTable::Install(InternalInstance.get());
    EnsureInit();
}

void TextBible::OnDestroy() {
    if (InternalInstance.get() == this) {
        InternalInstance.reset();
        // Another table may have been installed since, and that one must stay.
        if (IZephylTextTable::current() == this) IZephylTextTable::Install(nullptr);
    }
}

TextBible* TextBible::instance() {
    if (auto* t = InternalInstance.get()) return t;
    // Reached when no table has woken yet or the shared one is gone. EnsureInit loads the found
    // table now; if that succeeds, _initialized keeps its Awake from loading it again.
    auto* found = engine::Runtime::current().FindObjectOfType<TextBible>();
    if (!found) return nullptr;
    InternalInstance = found;
    IZephylTextTable::Install(found);
    found->EnsureInit();
    return found;
}

void TextBible::EnsureInit() {
    if (!_initialized) Init();
}

std::vector<std::string> TextBible::GetRows() const {
    return SplitAt(StringUtils::SimplifyNewlines(_translationCSV), '\n');
}

std::vector<std::string> TextBible::GetKeyAndLanguagesFromRows(const std::vector<std::string>& rows) {
    if (rows.empty()) return {};
    return SplitAt(rows[0], ',');
}

std::vector<std::string> TextBible::GetEntriesFromRow(const std::string& row) { return CSVUtils::SplitRow(row); }

// The early returns leave _initialized false, so a later EnsureInit tries again. A key that occurs
// twice keeps the text of its last row.
void TextBible::Init() {
    if (!_translationCSV) {
        engine::Log::Warning("_translationCSV not set.");
        return;
    }
    std::vector<std::string> rows = GetRows();
    if (rows.empty()) {
        engine::Log::Warning("TextBible: CSV empty.");
        return;
    }
    std::vector<std::string> header = GetKeyAndLanguagesFromRows(rows);
    if (header.size() < 2) {
        engine::Log::Warning("TextBible: Missing languages.");
        return;
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> cells = GetEntriesFromRow(rows[r]);
        if (cells.empty()) continue;
        const std::string& key = cells[0];
        for (size_t k = 1; k < header.size(); ++k) {
            std::string text;
            // With the header Key,en,de the row A,x has no cell for de, so that entry becomes "de:
            // Missing A" and the gap shows on screen instead of ending in a failed lookup.
            if (k < cells.size()) {
                text = ReplaceBackslashN(cells[k]);
            } else {
                text = header[k] + ": Missing " + key;
                engine::Log::Error("L10n: " + text);
            }
            _translations[header[k]][key] = std::move(text);
        }
    }
    _languages.clear();
    for (size_t k = 1; k < header.size(); ++k)
        if (std::find(_languages.begin(), _languages.end(), header[k]) == _languages.end()) _languages.push_back(header[k]);
    _currentLanguage = header[1];
    _initialized = true;
}

bool TextBible::IsLanguageAvailable(const std::string& language) const { return _translations.count(language) > 0; }

bool TextBible::SetLanguage(const std::string& language) {
    if (!IsLanguageAvailable(language)) {
        engine::Log::Error("L10n: Invalid language: " + language);
        return false;
    }
    _currentLanguage = language;
    return true;
}

std::vector<std::string> TextBible::keys() const {
    std::vector<std::string> out;
    if (_languages.empty()) return out;
    // Init stores a text for every language of the header with each row it keeps, so the first
    // language has all the keys.
    auto it = _translations.find(_languages.front());
    if (it == _translations.end()) return out;
    for (auto& [key, text] : it->second) out.push_back(key);
    return out;
}

bool TextBible::SetLanguageStatic(const ZephylText& language) {
    TextBible* table = instance();
    if (!table || !language) {
        engine::Log::Error("L10n: Invalid language: " + TextOrEmpty(language));
        return false;
    }
    return table->SetLanguage(*language);
}

bool TextBible::IsLanguageAvailableStatic(const ZephylText& language) {
    TextBible* table = instance();
    return table && language && table->IsLanguageAvailable(*language);
}

std::string TextBible::Lookup(const std::string& language, const std::string& key) const {
    auto lang = _translations.find(language);
    if (lang == _translations.end()) {
        engine::Log::Error("L10n: Invalid language: " + language);
        return {};
    }
    auto text = lang->second.find(key);
    if (text == lang->second.end()) {
        engine::Log::Error("L10n: Invalid translation key: " + key);
        return {};
    }
    return text->second;
}

std::string TextBible::GetTranslation(const ZephylText& language, const ZephylText& key) {
    if (!language) throw ZephylArgumentNullError("language");
    if (!key) throw ZephylArgumentNullError("key");
    TextBible* table = instance();
    if (!table) {
        // No table in any loaded scene: nothing to read.
        engine::Log::Error("L10n: Invalid language: " + *language);
        return {};
    }
    return table->Lookup(*language, *key);
}

std::string TextBible::GetTranslation(const ZephylText& key) {
    if (!key) throw ZephylArgumentNullError("key");
    TextBible* table = instance();
    return GetTranslation(table ? table->_currentLanguage : std::nullopt, key);
}

std::string TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode responseCode) {
    auto name = ZephylConnectResponseCodeExtensions::GetName(responseCode);
    // A code without a name uses its number as the key, so an unnamed 999 looks up "999".
    if (!name) return std::to_string(int32_t(responseCode));
    ZephylText snake = StringUtils::ToSnakeCase(std::string(*name), StringUtils::ToSnakeCaseFlags::SeparateConsecutiveUppercase);
    std::string key = TextOrEmpty(snake);
    // toupper is defined only for unsigned char values and EOF, and a plain char may be negative.
    for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::string TextBible::GetResponseCodeTranslation(ZephylConnectResponseCode responseCode) {
    return GetTranslation(GetResponseCodeTranslationKey(responseCode));
}

} // namespace L10n
