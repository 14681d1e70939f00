/*
 * Works on UTF-8 text byte by byte and finds characters by ignoring continuation bytes. Both
 * truncations cut at offsets from one table of character starts; the case change touches ASCII
 * letters alone and passes other bytes through. Null text gives null from the transforms, except
 * that newline clean-up raises.
 */
#include "ZephylSDK/core/util/StringUtils.h"

namespace QuillfenZephylSDK {
namespace {

// Continuation bytes have the form 10xxxxxx. In the two-byte character C3 A9, C3 masks to C0 and
// starts it, while A9 masks to 80 and continues it.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offsets where each character starts, plus the end.
std::vector<size_t> CharacterStarts(const std::string& s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation((unsigned char)s[i])) starts.push_back(i);
    // The end offset makes the character count size() - 1, and lets TruncateReverse with length 0
    // cut at the very end.
    starts.push_back(s.size());
    return starts;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToLower(char c) { return IsUpper(c) ? char(c - 'A' + 'a') : c; }

} // namespace

bool IsNullOrWhiteSpace(std::string_view t) {
    for (char c : t)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return false;
    return true;
}
bool IsNullOrWhiteSpace(const ZephylText& t) { return !t || IsNullOrWhiteSpace(std::string_view(*t)); }

size_t StringUtils::CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

ZephylText StringUtils::Truncate(const ZephylText& str, int length, const std::string& sequence) {
    if (!str) return std::nullopt;
    auto starts = CharacterStarts(*str);
    size_t count = starts.size() - 1;
    if (length < 0 || size_t(length) >= count) return str;
    // The sequence comes on top of the length: "hello" cut to 2 gives "he...". A negative length
    // means no limit.
    return str->substr(0, starts[size_t(length)]) + sequence;
}

ZephylText StringUtils::TruncateReverse(const ZephylText& str, int length, const std::string& sequence) {
    if (!str) return std::nullopt;
    auto starts = CharacterStarts(*str);
    size_t count = starts.size() - 1;
    if (length < 0 || size_t(length) >= count) return str;
    // "hello" with length 2 starts at character 5 - 2 = 3 and gives "...lo".
    return sequence + str->substr(starts[count - size_t(length)]);
}

ZephylText StringUtils::ToASCII(const ZephylText& str) {
    if (!str) return std::nullopt;
    std::string out;
    out.reserve(str->size());
    for (unsigned char c : *str) {
        if (c < 0x80) out += char(c);
        else if (!IsContinuation(c)) out += '?';
    }
    return out;
}

ZephylText StringUtils::ToSnakeCase(const ZephylText& str, ToSnakeCaseFlags flags) {
    if (!str) return std::nullopt;
    const std::string& s = *str;
    bool separateConsecutive = (uint32_t(flags) & uint32_t(ToSnakeCaseFlags::SeparateConsecutiveUppercase)) != 0;
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (i > 0 && IsUpper(c)) {
            // A capital between two capitals belongs to a run and gets no underscore unless the
            // flag asks for it. "HTTPServer" gives "http_server", because S is followed by a small
            // letter; with the flag it gives "h_t_t_p_server".
            bool betweenCapitals = IsUpper(s[i - 1]) && i + 1 < s.size() && IsUpper(s[i + 1]);
            if (!(!separateConsecutive && betweenCapitals)) out += '_';
        }
        out += ToLower(c);
    }
    return out;
}

std::string StringUtils::SimplifyNewlines(const ZephylText& value) {
    if (!value) throw ZephylArgumentNullError("value");
    std::string s = *value;
    // Going backwards means an erase shifts only characters already handled. Pairs are therefore
    // matched from the end: CR LF CR first drops the last CR, then turns the first into LF, giving
    // two newlines.
    for (size_t i = s.size(); i-- > 0;) {
        char c = s[i];
        if (c == '\n' && i > 0 && s[i - 1] == '\r') {
            s.erase(i - 1, 1);
            --i;   // the pair's first character is done with
        } else if (c == '\r' && i > 0 && s[i - 1] == '\n') {
            s.erase(i, 1);
            --i;
        } else if (c == '\r') {
            s[i] = '\n';
        }
    }
    return s;
}

} // namespace QuillfenZephylSDK
