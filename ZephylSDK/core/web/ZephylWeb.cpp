/*
 * Sends requests through one process-wide back end and masks the secrets in what it logs about
 * them. A request goes from SendWebRequest through WaitForResponse to the current framework, and
 * the answer returns through the callbacks those two wrap around the caller's, logged on the way
 * if LogFlags asks. Masking scans plain text, since a logged request joins a URL, a method and a
 * body and is not JSON as a whole. The values to hide in an answer come from the request's own
 * body, so the request is kept until the answer arrives.
 */
#include "ZephylSDK/core/web/ZephylWeb.h"

#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/web/ZephylEngineWebFramework.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace QuillfenZephylSDK {
namespace {

// A function-local static exists by its first use, even when that comes from another file's static
// initialiser. Returning a reference lets SetFramework replace the pointer in place, null
// included.
std::shared_ptr<IZephylWebFramework>& CurrentFramework() {
    static std::shared_ptr<IZephylWebFramework> framework = std::make_shared<ZephylWebFramework>();
    return framework;
}

constexpr std::array<std::string_view, 5> kSecretKeys{"key", "email", "advertising_id", "redemption_code", "png_code"};

bool IsSecretKey(std::string_view k) {
    for (auto s : kSecretKeys)
        if (k == s) return true;
    return false;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end (one past the closing quote) of the JSON string that opens at `open`, or npos.
size_t StringEnd(std::string_view text, size_t open) {
    // An escaped character is stepped over together with its backslash, so an escaped quote does
    // not end the string. For "a\"b" opening at 0, the quote at 3 is skipped and the result is 6.
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return std::string_view::npos;
}

// Calls `onPair(keyBegin, valueBegin, valueEnd)` for every "secret key": "string" pair, in
// order, in one pass over the text (no parse: the text may be cut short or not JSON at all).
template <class OnPair> void ForEachSecretPair(std::string_view text, OnPair onPair) {
    size_t i = 0;
    while ((i = text.find('"', i)) != std::string_view::npos) {
        size_t keyEnd = StringEnd(text, i);
        if (keyEnd == std::string_view::npos) return;
        size_t next = keyEnd;
        // keyEnd is one past the closing quote, so the name is keyEnd - i - 2 long: 3 for "key"
        // opening at 0, where keyEnd is 5. A value that happens to read "key" gets here too, but
        // is passed over below when no colon follows it.
        if (IsSecretKey(text.substr(i + 1, keyEnd - i - 2))) {
            size_t k = keyEnd;
            while (k < text.size() && IsSpace(text[k])) ++k;
            if (k < text.size() && text[k] == ':') {
                ++k;
                while (k < text.size() && IsSpace(text[k])) ++k;
                if (k < text.size() && text[k] == '"') {
                    size_t valueEnd = StringEnd(text, k);
                    // A text cut off inside a secret has no closing quote. The rest of the text
                    // then counts as the value, so the part that is there is still masked.
                    if (valueEnd == std::string_view::npos) valueEnd = text.size();
                    onPair(i, k, valueEnd);
                    next = valueEnd;
                }
            }
        }
        // Moves past the whole string, or past the whole value after a match, so that a quote
        // inside it is not taken for the start of a key.
        i = next;
    }
}

bool IsLocalPartChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '%' ||
           c == '+' || c == '-';
}
bool IsLabelChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; }

// Masks e-mail addresses (name@label.label...). Every character is looked at a bounded
// number of times: the name is searched back only to the end of the last output, and a
// domain never runs past the next "@".
std::string MaskEmails(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t emitted = 0, at = 0;
    while ((at = text.find('@', at)) != std::string_view::npos) {
        // Stopping at `emitted` keeps the name from reaching back into text already written out,
        // which would make begin - emitted wrap round below.
        size_t begin = at;
        while (begin > emitted && IsLocalPartChar(text[begin - 1])) --begin;
        size_t end = at + 1, labels = 0, matchedEnd = 0;
        for (;;) {
            size_t labelBegin = end;
            while (end < text.size() && IsLabelChar(text[end])) ++end;
            if (end == labelBegin) break;
            ++labels;
            if (labels >= 2) matchedEnd = end;
            if (end < text.size() && text[end] == '.') ++end;
            else break;
        }
        if (begin == at || matchedEnd == 0) {
            ++at;
            continue;
        }
        out.append(text.substr(emitted, begin - emitted)).append(ZephylWeb::RedactedValue);
        emitted = at = matchedEnd;
    }
    out.append(text.substr(emitted));
    return out;
}

// Replaces every occurrence of `secret` (Knuth-Morris-Pratt: linear in the text).
std::string MaskLiteral(const std::string& text, std::string_view secret) {
    if (secret.empty() || text.size() < secret.size()) return text;
    // fail[i] is the length of the longest proper prefix of the secret that also ends at i. It
    // tells how much of a match survives a mismatch, so the text is never reread. For "abab" it is
    // 0, 0, 1, 2.
    std::vector<size_t> fail(secret.size(), 0);
    for (size_t i = 1, k = 0; i < secret.size(); ++i) {
        while (k > 0 && secret[i] != secret[k]) k = fail[k - 1];
        if (secret[i] == secret[k]) ++k;
        fail[i] = k;
    }
    std::string out;
    out.reserve(text.size());
    size_t emitted = 0;
    for (size_t i = 0, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != secret[k]) k = fail[k - 1];
        if (text[i] == secret[k]) ++k;
        if (k == secret.size()) {
            size_t begin = i + 1 - secret.size();
            out.append(text, emitted, begin - emitted).append(ZephylWeb::RedactedValue);
            emitted = i + 1;
            // Starts afresh, so matches do not overlap. Left at the secret's length, k would index
            // past its end on the next character.
            k = 0;
        }
    }
    out.append(text, emitted, std::string::npos);
    return out;
}

// Undoes the JSON escapes a secret value may carry ("\/" and the like), so that the value is
// found where the same text stands unescaped.
std::string Unescape(std::string_view quoted) {
    std::string out;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 2 < quoted.size()) ++i;
        out += quoted[i];
    }
    return out;
}

} // namespace

IZephylWebFramework* ZephylWeb::Framework() { return CurrentFramework().get(); }

void ZephylWeb::SetFramework(std::shared_ptr<IZephylWebFramework> framework) { CurrentFramework() = std::move(framework); }

// An unknown type gives null, which SetFrameworkType installs as it is; requests then get the
// missing-framework answer.
std::shared_ptr<IZephylWebFramework> ZephylWeb::CreateFrameworkOfType(ZephylWebFrameworkType type) {
    switch (type) {
    case ZephylWebFrameworkType::Zephyl: return std::make_shared<ZephylWebFramework>();
    case ZephylWebFrameworkType::Engine: return std::make_shared<ZephylEngineWebFramework>();
    default: return nullptr;
    }
}

void ZephylWeb::SetFrameworkType(ZephylWebFrameworkType type) { SetFramework(CreateFrameworkOfType(type)); }

ZephylWebResponse ZephylWeb::CreateMissingFrameworkResponse() {
    return ZephylWebResponse(0, "ZephylWeb is missing framework. Set it via SetFrameworkType.", "");
}

void ZephylWeb::SendWebRequest(const ZephylWebRequest& request, ZephylWebCallback onDone) {
    if (HasFlag(LogFlags, ZephylWebLogFlags::Requests)) LogRequest(request);
    // The wrapper is never empty, so WaitForResponse can call it without a check even when the
    // caller passed no callback.
    WaitForResponse(request, [request, onDone = std::move(onDone)](ZephylWebResponse response) {
        if (HasFlag(LogFlags, ZephylWebLogFlags::Responses)) LogResponse(response, SecretsOf(TextOrEmpty(request.Data)));
        if (onDone) onDone(std::move(response));
    });
}

void ZephylWeb::WaitForResponse(const ZephylWebRequest& request, ZephylWebCallback onDone) {
    std::shared_ptr<IZephylWebFramework> framework = CurrentFramework();   // kept for the request's life
    if (!framework) {
        // With no back end the callback runs before this function returns, so a caller must have
        // its own state ready before it sends.
        onDone(CreateMissingFrameworkResponse());
        return;
    }
    framework->SendWebRequest(request, [framework, onDone = std::move(onDone)](ZephylWebResponse r) { onDone(std::move(r)); });
}

void ZephylWeb::LogRequest(const ZephylWebRequest& request) {
    LogUtils::Log("#00FFFF", "ZephylWebRequest", RedactForLog(request.ToString(), SecretsOf(TextOrEmpty(request.Data))));
}

void ZephylWeb::LogResponse(const ZephylWebResponse& response, const std::vector<std::string>& secrets) {
    LogUtils::Log("#FFFF00", "ZephylWebResponse", RedactForLog(response.ToString(), secrets));
}

std::vector<std::string> ZephylWeb::SecretsOf(std::string_view body) {
    std::vector<std::string> secrets;
    ForEachSecretPair(body, [&](size_t, size_t valueBegin, size_t valueEnd) {
        std::string value = Unescape(body.substr(valueBegin, valueEnd - valueBegin));
        // Values are compared after unescaping, so a secret written once as a\/b and once as a/b
        // is stored a single time.
        if (!value.empty() && std::find(secrets.begin(), secrets.end(), value) == secrets.end()) secrets.push_back(std::move(value));
    });
    return secrets;
}

// Pairs are masked first because their key names must still be intact: a secret whose value is the
// word email would otherwise turn the key "email" into *** and leave that key's value unmasked.
std::string ZephylWeb::RedactForLog(const std::string& text, const std::vector<std::string>& secrets) {
    std::string out;
    out.reserve(text.size());
    size_t emitted = 0;
    std::string_view view(text);
    ForEachSecretPair(view, [&](size_t keyBegin, size_t, size_t valueEnd) {
        size_t keyEnd = StringEnd(view, keyBegin);
        // Copies up to the key's closing quote and writes a fresh value after it, so {"key" :
        // "abcd"} becomes {"key":"***"} and the spaces around the colon are lost.
        out.append(view.substr(emitted, keyEnd - emitted)).append(":\"").append(RedactedValue).append("\"");
        emitted = valueEnd;
    });
    out.append(view.substr(emitted));
    out = MaskEmails(out);
    for (const auto& secret : secrets)
        if (secret.size() >= MinSecretLength) out = MaskLiteral(out, secret);
    return out;
}

std::string ZephylWeb::RedactForLog(const std::string& text) { return RedactForLog(text, {}); }

} // namespace QuillfenZephylSDK
