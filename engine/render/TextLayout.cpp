/*
 * Turns a tagged string into runs of one colour and size, breaks them into lines of measured
 * segments and paints those into a texture. Parse makes the runs, Lay fits them into lines, and
 * LineHeight gives each line its height. Measure and Render share these steps, so for the same
 * input the measured size equals the size of the image. Glyphs are rendered in white and just
 * their alpha is used; the colour of the segment is applied while blending.
 */
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Leaves `out` untouched when it returns false. Names must match in lower case, while hex digits
// may be in either case.
bool ParseColorValue(std::string_view v, Color& out) {
    static const std::pair<const char*, Color> named[] = {
        {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}}};
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        float ch[4] = {0, 0, 0, 1};
        // "#FF8000" gives 1, 0.502, 0; with six digits the loop stops after three channels and
        // alpha stays 1.
        for (size_t i = 0; i < v.size() / 2; ++i) {
            unsigned value = 0;
            auto [p, ec] = std::from_chars(v.data() + 2 * i, v.data() + 2 * i + 2, value, 16);
            // Checking the end pointer turns down pairs such as "1g", where parsing succeeds but
            // stops after one digit.
            if (ec != std::errc() || p != v.data() + 2 * i + 2) return false;
            ch[i] = float(value) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    for (auto& [name, c] : named) if (v == name) { out = c; return true; }
    return false;
}

struct Segment {
    std::string text;
    Color color;
    int size;
    int width = 0;
};
struct Line {
    std::vector<Segment> segments;
    int width = 0;
};

Font& FontOf(const TextSettings& s) { return s.font ? *s.font : *Font::Default(); }

// Splits each run at newlines, then into words, and adds the words to the last line. The result
// has at least one line, and a line may have no segments.
std::vector<Line> Lay(const std::string& text, const TextSettings& settings) {
    Font& font = FontOf(settings);
    std::vector<Line> lines(1);
    auto lineWidth = [](const Line& l) { int w = 0; for (auto& s : l.segments) w += s.width; return w; };
    for (auto& run : TextLayout::Parse(text, settings.fontSize, settings.richText)) {
        size_t start = 0;
        while (start <= run.text.size()) {
            size_t nl = run.text.find('\n', start);
            std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Words with the spaces that follow them.
            size_t i = 0;
            while (i < part.size()) {
                size_t j = part.find(' ', i);
                // A token takes its trailing spaces along: "ab  cd" becomes "ab  " and "cd". Those
                // spaces count towards the width when wrapping.
                j = j == std::string::npos ? part.size() : part.find_first_not_of(' ', j);
                if (j == std::string::npos) j = part.size();
                std::string token = part.substr(i, j - i);
                i = j;
                Line& line = lines.back();
                bool same = !line.segments.empty() && line.segments.back().color == run.color && line.segments.back().size == run.size;
                // A word in the same style is measured together with the segment it joins, because
                // the width of joined text need not be the sum of its parts.
                std::string candidate = same ? line.segments.back().text + token : token;
                int w = font.Measure(candidate, run.size).x;
                // The candidate already contains the last segment, so that width is taken out here
                // and not counted twice. With segments of 30 and 50, a candidate of 75 and a wrap
                // width of 100, 30 + 75 exceeds the limit and the word wraps.
                int others = lineWidth(line) - (same ? line.segments.back().width : 0);
                // The last condition lets a word wider than the limit stay on an empty line and
                // overflow it, instead of leaving a blank line above.
                if (settings.wrapWidth > 0 && others + w > settings.wrapWidth && lineWidth(line) > 0) {
                    // Growing the vector may move its lines, so `line` must not be used after
                    // this; the code goes through lines.back().
                    lines.emplace_back();
                    size_t lead = token.find_first_not_of(' ');
                    token = lead == std::string::npos ? "" : token.substr(lead);
                    if (token.empty()) continue;
                    lines.back().segments.push_back({token, run.color, run.size, font.Measure(token, run.size).x});
                } else if (same) {
                    line.segments.back().text = candidate;
                    line.segments.back().width = w;
                } else {
                    line.segments.push_back({token, run.color, run.size, w});
                }
            }
            // Without a newline the line stays open, and the next run, in another colour for
            // example, continues on it.
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    for (auto& l : lines) l.width = lineWidth(l);
    return lines;
}

int LineHeight(Font& font, const Line& line, const TextSettings& s) {
    // Starting from the base font size gives lines without segments a height, and keeps small text
    // from pulling a line below it.
    int h = font.LineHeight(s.fontSize);
    for (auto& seg : line.segments) h = std::max(h, font.LineHeight(seg.size));
    return int(std::ceil(float(h) * s.lineSpacing));
}

} // namespace

std::vector<TextRun> TextLayout::Parse(const std::string& text, int fontSize, bool richText) {
    std::vector<TextRun> runs;
    // The stacks hold the styles in force, innermost last. Closing tags pop only above the bottom
    // entry, so back() is valid throughout.
    std::vector<Color> colors{Color::White()};
    std::vector<int> sizes{fontSize};
    std::string current;
    // Must run before a stack changes, so that the text gathered so far keeps its old style. Empty
    // stretches produce no run.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, colors.back(), sizes.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag.starts_with("color=") && ParseColorValue(tag.substr(6), c)) { flush(); colors.push_back(c); }
                else if (tag == "/color" && colors.size() > 1) { flush(); colors.pop_back(); }
                else if (tag.starts_with("size=")) {
                    int size = 0;
                    auto v = tag.substr(5);
                    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
                    // The whole value must be a positive number: "size=12px" or "size=0" leaves
                    // the tag in the text.
                    if (ec == std::errc() && p == v.data() + v.size() && size > 0) { flush(); sizes.push_back(size); }
                    else known = false;
                } else if (tag == "/size" && sizes.size() > 1) { flush(); sizes.pop_back(); }
                else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {}
                else known = false;
                // The loop's increment steps past the '>'. For an unknown tag just the '<' is
                // copied and scanning goes on, so in "<x <b>" the inner tag is still recognised.
                if (known) { i = close; continue; }
            }
        }
        current += text[i];
    }
    flush();
    return runs;
}

std::string TextLayout::StripTags(const std::string& text) {
    std::string out;
    // The size passed here has no effect on the text that comes back.
    for (auto& r : Parse(text, 14, true)) out += r.text;
    return out;
}

glm::vec2 TextLayout::Measure(const std::string& text, const TextSettings& settings) {
    if (text.empty()) return {0, 0};
    Font& font = FontOf(settings);
    auto lines = Lay(text, settings);
    glm::vec2 size{0, 0};
    for (auto& l : lines) {
        size.x = std::max(size.x, float(l.width));
        size.y += float(LineHeight(font, l, settings));
    }
    return size;
}

TextImage TextLayout::Render(const std::string& text, const TextSettings& settings) {
    if (text.empty()) return {};
    Font& font = FontOf(settings);
    auto lines = Lay(text, settings);
    int width = 0, height = 0;
    for (auto& l : lines) { width = std::max(width, l.width); height += LineHeight(font, l, settings); }
    // Text made of newlines alone has height but no width: it reports that size with no texture.
    if (width <= 0 || height <= 0) return {nullptr, {float(width), float(height)}};
    auto texture = std::make_shared<Texture>(width, height);
    texture->name = "Text";
    // The anchors are declared in rows of three, left to right, so the remainder is the column:
    // MiddleRight is 5, giving 2.
    int column = int(settings.alignment) % 3;
    int top = 0;
    for (auto& line : lines) {
        int lh = LineHeight(font, line, settings);
        int ascent = 0;
        // The largest ascent sets a common baseline: beside an ascent of 30, a segment with 12
        // starts 18 pixels lower.
        for (auto& seg : line.segments) ascent = std::max(ascent, font.Ascent(seg.size));
        int x = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
        for (auto& seg : line.segments) {
            TTF_Font* f = font.At(seg.size);
            SDL_Surface* glyphs = f ? TTF_RenderUTF8_Blended(f, seg.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
            SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (glyphs) SDL_FreeSurface(glyphs);
            if (rgba) {
                int y0 = top + ascent - font.Ascent(seg.size);
                Color32 c = Color32::From(seg.color);
                for (int y = 0; y < rgba->h; ++y) {
                    // Surface rows run downwards and texture rows upwards: in an image 40 high,
                    // the top row goes to row 39.
                    int ty = height - 1 - (y0 + y);
                    // Glyphs can reach past the image, for instance when lineSpacing is below 1,
                    // so they are clipped here and by column below.
                    if (ty < 0 || ty >= height) continue;
                    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
                    for (int px = 0; px < rgba->w; ++px) {
                        int tx = x + px;
                        if (tx < 0 || tx >= width) continue;
                        float a = row[px * 4 + 3] / 255.0f * (c.a / 255.0f);
                        if (a <= 0) continue;
                        Color32& d = texture->data()[size_t(ty) * size_t(width) + size_t(tx)];
                        // Blends over what is already there, as segments may overlap: 0.5 over 0.5
                        // gives 0.75. The skip above keeps `oa` above zero for the division.
                        float da = d.a / 255.0f, oa = a + da * (1 - a);
                        auto mix = [&](uint8_t s, uint8_t t) { return uint8_t(std::lround((s * a + t * da * (1 - a)) / oa)); };
                        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::lround(oa * 255))};
                    }
                }
                SDL_FreeSurface(rgba);
            }
            // Advances by the width Lay measured, even if the glyphs could not be rendered, so
            // later segments keep their place.
            x += seg.width;
        }
        top += lh;
    }
    return {texture, {float(width), float(height)}};
}

} // namespace engine
