/*
 * Formats dates, numbers and upper-case text by the rules of a culture, using ICU. An empty
 * culture argument means the current one, which is the override if set and otherwise comes from
 * the environment. LocaleOf turns that name into an ICU locale for the other functions. FormatDate
 * also looks up the culture's own separators, taken from ICU's short date and time patterns, and
 * places them in the caller's pattern.
 */
#include "engine/platform/Culture.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace engine {
namespace {

std::optional<std::string>& Override() { static std::optional<std::string> o; return o; }

std::string FromEnvironment() {
    // LC_ALL is tried before LANG. Unset or empty variables and the plain C and POSIX locales are
    // passed over.
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // Cuts off the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", then "de-DE" below.
        s = s.substr(0, s.find_first_of(".@"));
        if (s == "C" || s == "POSIX" || s.empty()) continue;
        for (auto& c : s) if (c == '_') c = '-';
        return s;
    }
    return "en-US";
}

icu::Locale LocaleOf(std::string_view culture) {
    std::string name(culture.empty() ? Culture::current() : std::string(culture));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name.c_str(), status);
    // A name that ICU rejects falls back to US English instead of failing.
    return U_FAILURE(status) ? icu::Locale("en", "US") : locale;
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The first separator between fields of a short pattern such as "M/d/yy" or "HH:mm".
std::string SeparatorOf(const icu::UnicodeString& pattern, const char* fallback) {
    // Collects what follows a field until the next letter, space, comma or quote. "M/d/yy" gives
    // "/" on reaching d, and "d. M. yyyy" gives "." on reaching the space. The fallback is used
    // when no separator is closed off this way.
    std::string p = ToUtf8(pattern);
    bool inField = false;
    std::string sep;
    for (char c : p) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) { if (!sep.empty() && inField) return sep; inField = true; sep.clear(); continue; }
        if (c == '\'' || c == ' ' || c == ',') { if (!sep.empty()) return sep; continue; }
        if (inField) sep += c;
    }
    return fallback;
}

std::string TimeSeparator(const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    // The cast gives null both when ICU made no format and when the format has no pattern to read.
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get());
    if (!simple) return ":";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return SeparatorOf(pattern, ":");
}

// Quotes keep ICU from reading letters in the separator as fields; an apostrophe inside is
// doubled.
void QuoteInto(std::string& out, const std::string& literal) {
    out += '\'';
    for (char c : literal) { if (c == '\'') out += "''"; else out += c; }
    out += '\'';
}

} // namespace

std::string Culture::current() { return Override() ? *Override() : FromEnvironment(); }
void Culture::SetCurrent(std::string name) { Override() = std::move(name); }
std::string Culture::language() { return LocaleOf({}).getLanguage(); }

std::string Culture::DateSeparator(std::string_view culture) {
    std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, LocaleOf(culture)));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get());
    if (!simple) return "/";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return SeparatorOf(pattern, "/");
}

std::string Culture::FormatDate(const DateTime& date, std::string_view pattern, std::string_view culture) {
    icu::Locale locale = LocaleOf(culture);
    // Rewrite the .NET separators as quoted ICU literals; quoted text passes through.
    std::string icuPattern;
    bool quoted = false;
    for (char c : pattern) {
        // A doubled apostrophe flips the flag twice and so leaves it as it was.
        if (c == '\'') { quoted = !quoted; icuPattern += c; continue; }
        // With "/" as the separator, "d/MMM/yy" becomes "d'/'MMM'/'yy".
        if (!quoted && c == '/') QuoteInto(icuPattern, DateSeparator(culture));
        else if (!quoted && c == ':') QuoteInto(icuPattern, TimeSeparator(locale));
        else icuPattern += c;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(icuPattern), locale, status);
    // A pattern that ICU cannot use gives an empty string.
    if (U_FAILURE(status)) return {};
    // The date has no zone: format it as UTC so that no time-zone shift applies.
    format.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    // ICU takes dates as a double counting milliseconds since 1970.
    double millis = double(std::chrono::duration_cast<std::chrono::milliseconds>(
                               Clock::FromUtc(date).time_since_epoch()).count());
    icu::UnicodeString out;
    format.format(millis, out);
    return ToUtf8(out);
}

std::string Culture::ToUpper(std::string_view text, std::string_view culture) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    // The locale matters: Turkish turns i into a dotted capital. The text can also grow, as when ß
    // becomes SS.
    s.toUpper(LocaleOf(culture));
    return ToUtf8(s);
}

std::string Culture::FormatN0(double value, std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createInstance(LocaleOf(culture), status));
    // The fallback rounds to a whole number too, but has no thousands separators.
    if (U_FAILURE(status)) return std::to_string(std::llround(value));
    f->setMaximumFractionDigits(0);
    f->setRoundingMode(icu::NumberFormat::kRoundHalfUp);   // away from zero, as "n0" rounds
    icu::UnicodeString out;
    f->format(value, out);
    return ToUtf8(out);
}

} // namespace engine
