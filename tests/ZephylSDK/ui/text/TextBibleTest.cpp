// The SDK's text table: reading the CSV, lookups by key and language, response-code keys, and
// the table the SDK ships in assets/.
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "engine/testing/FakePlatform.h"
#include "ZephylSDK/ui/text/AutoTranslator.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/text/ZephylTextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;
using L10n::TextBible;

namespace {

// Loads small CSV tables, and the shipped one, into a text table component and checks its static
// lookups, language switching and warnings. Load creates the component in a scene and remembers it
// for teardown, while the lookups go through the current instance and not through the returned
// reference. A test therefore has to load a table before it looks anything up. Several failures
// return a text and write a log line instead of throwing, so the captured log is checked next to
// the results. The last table test walks the shipped asset through every listed key and language.
class TextTable : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto* t : tables) GameObject::DestroyImmediate(&t->gameObject());
    }
    // The CSV is set inside the build callback, before the object is complete, so the table finds
    // it when it starts up. Tests look up texts and check for warnings straight after this
    // returns.
    TextBible& Load(ZephylText csv) {
        TextBible* table = nullptr;
        GameObject::Instantiate([&](GameObject& root) {
            table = &root.AddComponent<TextBible>();
            table->_translationCSV = std::move(csv);
        }, nullptr, "TextBible");
        tables.push_back(table);
        return *table;
    }

    engine::testing::World world;
    engine::testing::LogCapture log;
    // Holds what teardown has to destroy. A test that destroys a table itself must also take it
    // out of this list.
    std::vector<TextBible*> tables;
};

TEST_F(TextTable, ReadsQuotedCellsMissingCellsAndLineBreaks) {
    // Packs several cases into one table: CRLF line ends, a BYE row with no French cell, a HELLO
    // key that occurs twice, and a backslash followed by n, which must come out as a real line
    // break.
    Load("key,en,fr\r\nHELLO,Hi,\"Salut, toi\"\r\nBYE,Bye\r\nTWO,One\\nTwo,Un\\nDeux\r\nHELLO,Hello,Bonjour\r\n");
    EXPECT_EQ(TextBible::GetTranslation(std::string("fr"), std::string("HELLO")), "Bonjour");   // the later row wins
    EXPECT_EQ(TextBible::GetTranslation(std::string("BYE")), "Bye");
    // A known key with an empty place yields a visible "Missing" text, whereas an unknown key
    // yields an empty string. The shipped-table test relies on this difference.
    EXPECT_EQ(TextBible::GetTranslation(std::string("fr"), std::string("BYE")), "fr: Missing BYE");
    EXPECT_TRUE(log.Contains("L10n: fr: Missing BYE"));
    EXPECT_EQ(TextBible::GetTranslation(std::string("TWO")), "One\nTwo");
    // No language was chosen, so the table is in en, the first language column here.
    EXPECT_EQ(TextBible::instance()->currentLanguage(), "en");
}

TEST_F(TextTable, QuotedCommaSurvivesOnItsOwn) {
    // In the table above the later HELLO row hides the quoted cell, so the comma needs a table in
    // which the key occurs once.
    Load("key,en,fr\nHELLO,Hi,\"Salut, toi\"\n");
    EXPECT_EQ(TextBible::GetTranslation(std::string("fr"), std::string("HELLO")), "Salut, toi");
}

TEST_F(TextTable, SwitchingLanguageAndUnknownKeysAndLanguages) {
    auto& table = Load("key,en,fr\nHELLO,Hi,Salut\n");
    // A refused language is reported by the result and the log, and the current one stays in
    // force.
    EXPECT_FALSE(TextBible::SetLanguageStatic(std::string("xx")));
    EXPECT_TRUE(log.Contains("L10n: Invalid language: xx"));
    EXPECT_EQ(table.currentLanguage(), "en");
    EXPECT_TRUE(TextBible::SetLanguageStatic(std::string("fr")));
    EXPECT_EQ(TextBible::GetTranslation(std::string("HELLO")), "Salut");
    EXPECT_EQ(TextBible::GetTranslation(std::string("NOPE")), "");
    EXPECT_TRUE(log.Contains("L10n: Invalid translation key: NOPE"));
    // A language without a column gives an empty string, not the "Missing" text.
    EXPECT_EQ(TextBible::GetTranslation(std::string("de"), std::string("HELLO")), "");
    EXPECT_TRUE(TextBible::IsLanguageAvailableStatic(std::string("en")));
    // Asking about no language at all is answered with false and is not an error.
    EXPECT_FALSE(TextBible::IsLanguageAvailableStatic(std::nullopt));
    // The facade switches the table through the installed text-table seam.
    ASSERT_EQ(IZephylTextTable::current(), &table);
    EXPECT_TRUE(IZephylTextTable::current()->SetLanguage("en"));
}

TEST_F(TextTable, NullArgumentsAreErrors) {
    Load("key,en\nHELLO,Hi\n");
    try {
        // With both arguments null the error names the language, so that is the argument checked
        // first.
        TextBible::GetTranslation(std::nullopt, std::nullopt);
        FAIL();
    } catch (const ZephylArgumentError& e) { EXPECT_EQ(e.paramName, "language"); }
    try {
        TextBible::GetTranslation(std::string("en"), std::nullopt);
        FAIL();
    } catch (const ZephylArgumentError& e) { EXPECT_EQ(e.paramName, "key"); }
}

TEST_F(TextTable, BrokenTablesLoadNothing) {
    struct Case { ZephylText csv; const char* warning; };
    // The first table has no text at all. The second has a header with only the key column, so
    // there is no language to put "Hi" under.
    for (const Case& c : {Case{std::nullopt, "_translationCSV not set."}, Case{std::string("key\nHELLO,Hi\n"), "TextBible: Missing languages."}}) {
        auto& table = Load(c.csv);
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        EXPECT_FALSE(table.initialized());
        EXPECT_FALSE(table.currentLanguage());
        // Destroys the table now, so that the next case does not start beside it, and empties the
        // list so that teardown does not destroy it a second time.
        GameObject::DestroyImmediate(&table.gameObject());
        tables.clear();
    }
    // With no table loaded, a lookup by key alone has no language.
    auto& empty = Load(std::string("key\n"));
    (void)empty;
    // The lookup by key alone uses the current language, and a table without languages never got
    // one.
    EXPECT_THROW(TextBible::GetTranslation(std::string("HELLO")), ZephylArgumentError);
}

TEST_F(TextTable, ResponseCodeKeys) {
    EXPECT_EQ(TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode::IOk), "I_OK");
    EXPECT_EQ(TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode::ENetworkError), "E_NETWORK_ERROR");
    EXPECT_EQ(TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode::EInvalidApiKey), "E_INVALID_API_KEY");
    EXPECT_EQ(TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode::EBusyTryAgain), "E_BUSY_TRY_AGAIN");
    // A value without a name becomes its number as text, so 4242 gives "4242".
    EXPECT_EQ(TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode(4242)), "4242");
}

TEST_F(TextTable, AutoTranslatorShowsItsKeyWhenEnabled) {
    Load("key,en,de\nHELLO,Hi,Hallo\n");
    engine::Label* label = nullptr;
    GameObject::Instantiate([&](GameObject& root) {
        label = &root.AddComponent<engine::Label>();
        // The key is set while the object is being built, so it is in place when the translator is
        // first enabled.
        root.AddComponent<L10n::AutoTranslator>().textKey = "HELLO";
    });
    EXPECT_EQ(label->text, "Hi");
    TextBible::SetLanguageStatic(std::string("de"));
    EXPECT_EQ(label->text, "Hi");   // an enabled label keeps its text
    // Switching the object off and on enables the translator again, and this is what fetches the
    // German text.
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "Hallo");
}

// The facade and the table together: the facade switches the table to its language when it
// first runs, and takes only languages the table has.
TEST_F(TextTable, TheFacadeSwitchesTheShippedTable) {
    engine::testing::FakePlatform platform;
    Load(TextBible::LoadTableAsset());
    GameObject::Instantiate([](GameObject& root) {
        auto& sdk = root.AddComponent<ZephylConnectInternal>();
        sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
        sdk._language = "it";
    }, nullptr, "ZephylConnect");
    auto* sdk = ZephylConnectInternal::baseInstance.get();
    world.Frame();
    EXPECT_EQ(TextBible::instance()->currentLanguage(), "it");
    EXPECT_EQ(TextBible::GetTranslation(std::string("OK_BUTTON")), "OK");
    // The shipped table has no xx column, so the facade must log the refusal and keep Italian.
    sdk->SetLanguage("xx");
    EXPECT_TRUE(log.Contains("Invalid language."));
    EXPECT_EQ(sdk->language(), "it");
    sdk->SetLanguage("pt");
    EXPECT_EQ(sdk->language(), "pt");
    // Teardown destroys only the tables, so the facade is removed here, while the fake platform it
    // ran on still exists.
    GameObject::DestroyImmediate(&sdk->gameObject());
}

TEST(TextFormat, FillsNumberedPlacesOnce) {
    // Places are filled in a single pass. The second argument is itself "{0}" and must stay as it
    // is; a repeated pass would give "Ann won Ann".
    EXPECT_EQ(L10n::FormatText("{0} won {1}", {"Ann", "{0}"}), "Ann won {0}");
    // With one argument only place 0 can be filled, so {2} stays, as do a place without a number
    // and a brace that is never closed.
    EXPECT_EQ(L10n::FormatText("{2} {x} {", {"a"}), "{2} {x} {");
}

// The table the SDK ships: every text the popups look up, in all six languages.
TEST_F(TextTable, ShippedTableHasEveryKeyInEveryLanguage) {
    auto& table = Load(TextBible::LoadTableAsset());
    ASSERT_TRUE(table.initialized());
    const std::vector<std::string> languages{"en", "fr", "de", "it", "pt", "es"};
    // Compares whole lists, so the order of the columns counts as well as their names.
    EXPECT_EQ(table.languages(), languages);
    std::vector<std::string> keys{"CLAIM_CODE_COPIED_TO_CLIP", "CLAIM_QR_INFO", "CLAIM_URL_INFO", "CLAIM_EMAIL_INFO",
                                  "REQUEST_REDEMPTION_EMAIL_BUTTON", "CLAIM_OFFER_REDEEMED_INFO", "CLAIM_IN_GAME_REWARD_NOT_CLAIMED_INFO",
                                  "CLAIM_IN_GAME_REWARD_CLAIMED_INFO", "HISTORY_ITEM_REDEEM_BUTTON", "HISTORY_ITEM_REDEEM_BUTTON_REDEEMED",
                                  "HISTORY_ITEM_PORTRAIT_FORMAT_URL", "HISTORY_ITEM_PORTRAIT_FORMAT_CODE",
                                  "HISTORY_ITEM_PORTRAIT_FORMAT_CODE_NO_LOGO", "PROMO_SELECTION_TITLE", "CLAIM_SELECTION_TITLE",
                                  "IN_GAME_REWARD_INFO"};
    // Adds 15 codes here and 5 on the next line to the 16 keys above, which makes 36 keys in 6
    // languages, or 216 lookups. A code without a name would turn into a key such as "1007" and
    // fail below unless the table had such a row.
    for (int code = 1000; code <= 1014; ++code) keys.push_back(TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode(code)));
    for (int code = 2000; code <= 2004; ++code) keys.push_back(TextBible::GetResponseCodeTranslationKey(ZephylConnectResponseCode(code)));
    for (auto& language : languages) {
        for (auto& key : keys) {
            std::string text = TextBible::GetTranslation(language, key);
            // An empty text reveals a key the table does not know, and "Missing" in the next check
            // reveals a row with no cell for this language.
            EXPECT_FALSE(text.empty()) << language << " " << key;
            EXPECT_EQ(text.find("Missing"), std::string::npos) << language << " " << key;
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.lines.empty() ? "" : log.lines.front().text);
    // Texts that take an argument keep their place in every language.
    for (auto& language : languages)
        for (const char* key : {"CLAIM_EMAIL_INFO", "CLAIM_OFFER_REDEEMED_INFO", "CLAIM_IN_GAME_REWARD_CLAIMED_INFO", "IN_GAME_REWARD_INFO"})
            EXPECT_NE(TextBible::GetTranslation(language, std::string(key)).find("{0}"), std::string::npos) << language << " " << key;
}

} // namespace
