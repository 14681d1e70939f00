#pragma once
// A TrueType font, opened at each pixel size asked for. The default is DejaVu Sans Bold from
// Debian's fonts-dejavu-core (assets/fonts/DejaVuSans-Bold.ttf is used instead when present).
#include "engine/core/Math.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    explicit Font(std::filesystem::path file) : file_(std::move(file)) {}
    ~Font();
    Font(const Font&) = delete;

    static const std::shared_ptr<Font>& Default();
    static std::filesystem::path DefaultFile();

    const std::filesystem::path& file() const { return file_; }
    // Null (logged once) when the file cannot be opened.
    TTF_Font* At(int pixelSize);
    // Width and height of one line of plain text.
    glm::ivec2 Measure(const std::string& utf8, int pixelSize);
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);

private:
    std::filesystem::path file_;
    std::map<int, TTF_Font*> sizes_;
    bool failed_ = false;
};

} // namespace engine
