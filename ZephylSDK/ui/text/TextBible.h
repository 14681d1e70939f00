#pragma once
// The SDK's text table: every player-facing text of the popups, by key, in each language of a
// CSV text asset (one row per key, one column per language; the first language column is the
// default). Lookups are static, so any code can ask for a text:
//
//   label.text = L10n::TextBible::GetTranslation("CLAIM_QR_INFO");
//   label.text = L10n::TextBible::GetResponseCodeTranslation(code);
#include "ZephylSDK/core/IZephylTextTable.h"
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <string>
#include <vector>

namespace L10n {

using QuillfenZephylSDK::ZephylText;

class TextBible : public engine::Behaviour, public QuillfenZephylSDK::IZephylTextTable {
public:
    // The SDK's own table under assets/.
    static constexpr const char* DefaultTableAsset = "Zephyl/TextBible.csv";

    static inline engine::Ref<TextBible> InternalInstance;

    // The CSV text; set it before the component is awoken (LoadTableAsset reads the asset).
    ZephylText _translationCSV;
    static ZephylText LoadTableAsset(const std::string& assetPath = DefaultTableAsset);

    // The registered table; when none is registered, the first active one in the loaded
    // scenes, registered and loaded on the spot; null when there is none.
    static TextBible* instance();

    static bool SetLanguageStatic(const ZephylText& language);
    static bool IsLanguageAvailableStatic(const ZephylText& language);
    static std::string GetTranslation(const ZephylText& key);
    static std::string GetTranslation(const ZephylText& language, const ZephylText& key);
    static std::string GetResponseCodeTranslationKey(QuillfenZephylSDK::ZephylConnectResponseCode responseCode);
    static std::string GetResponseCodeTranslation(QuillfenZephylSDK::ZephylConnectResponseCode responseCode);
    static std::vector<std::string> GetKeyAndLanguagesFromRows(const std::vector<std::string>& rows);
    static std::vector<std::string> GetEntriesFromRow(const std::string& row);

    // IZephylTextTable: what the facade switches.
    bool IsLanguageAvailable(const std::string& language) const override;
    bool SetLanguage(const std::string& language) override;

    const ZephylText& currentLanguage() const { return _currentLanguage; }
    bool initialized() const { return _initialized; }
    // The language codes of the loaded table, in column order.
    const std::vector<std::string>& languages() const { return _languages; }
    // Every key of the default language.
    std::vector<std::string> keys() const;

    virtual void EnsureInit();

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void Init();
    virtual std::vector<std::string> GetRows() const;

private:
    std::string Lookup(const std::string& language, const std::string& key) const;

    std::map<std::string, std::map<std::string, std::string>> _translations;
    std::vector<std::string> _languages;
    bool _initialized = false;
    ZephylText _currentLanguage;
};

} // namespace L10n
