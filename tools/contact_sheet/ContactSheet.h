#pragma once
// A proof sheet of pictures for artists: every picture scaled into a cell on
// a light checkerboard (so transparency shows), its name and size under it,
// its pivot marked when it is not the centre; split into pages when long.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/atlas/RgbaImage.h"

typedef struct _TTF_Font TTF_Font;

namespace dw::tools {

struct ContactEntry {
    std::string name;    // first label line, UTF-8
    std::string detail;  // second label line, e.g. "workshop/wheels · 120x120"
    RgbaImage picture;   // empty: drawn as an unreadable cell
    // 0..1 from the picture's bottom-left; set only when a pivot was given.
    std::optional<std::pair<double, double>> pivot;
};

class ContactSheet {
public:
    struct Options {
        int cell = 220;  // largest side of a picture in its cell, pixels; smaller pictures keep their size
        int columns = 8;
        int rowsPerPage = 8;
    };

    explicit ContactSheet(Options options) : options_(options) {}
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // The font for labels; must be able to show every name (Chinese included).
    bool SetFont(const std::filesystem::path& fontFile, std::string& error);
    void Add(ContactEntry entry) { entries_.push_back(std::move(entry)); }

    // Writes the first page to `firstPage` and any further page beside it as
    // <stem>_2.png, <stem>_3.png, ...; pages left over from a longer sheet are removed.
    // Returns the number of pages, or nothing with `error` set.
    std::optional<int> Write(const std::filesystem::path& firstPage, const std::string& title, std::string& error);

private:
    TTF_Font* Font(int pointSize);
    // The text as a picture no wider than `maxWidth` pixels: smaller sizes first, then cut with an ellipsis.
    RgbaImage Text(const std::string& text, int pointSize, Rgba colour, int maxWidth);
    void DrawCell(RgbaImage& page, const ContactEntry& entry, int x, int y);

    Options options_;
    std::filesystem::path fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::vector<ContactEntry> entries_;
};

}  // namespace dw::tools
