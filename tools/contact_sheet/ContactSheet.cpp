/*
 * Lays pictures out in a grid on one or more PNG pages. Write works out the page geometry, draws
 * the heading and hands each entry to DrawCell, which paints the backdrop, the picture, its marks
 * and two captions. Words pass through Text, which renders them as small pictures with fonts that
 * Font opens once per size and keeps. Set a font before Write: if none opens, Text returns empty
 * pictures and the pages lack their words.
 */
#include "tools/contact_sheet/ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace dw::tools {
namespace {

constexpr int kMargin = 16;
constexpr int kGap = 16;
constexpr int kHeader = 56;
// Room for both captions under a cell: the detail line starts 26 px down, which leaves it 18 px.
// Larger caption fonts or offsets in DrawCell need a larger value here.
constexpr int kLabel = 44;
constexpr int kChecker = 10;
constexpr Rgba kPageColour{244, 244, 248, 255};
constexpr Rgba kCheckLight{255, 255, 255, 255};
constexpr Rgba kCheckDark{226, 229, 237, 255};
constexpr Rgba kInk{43, 43, 58, 255};
constexpr Rgba kDetailInk{91, 100, 114, 255};
constexpr Rgba kBoundsMark{62, 142, 247, 255};
constexpr Rgba kPivotMark{230, 40, 150, 255};
constexpr Rgba kBrokenColour{255, 214, 218, 255};

// Drops the UTF-8 continuation bytes (10xxxxxx) and then the lead byte, so a cut never leaves half
// a character: "é" loses A9 in the loop and C3 after it.
void PopLastCodePoint(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Page 1 keeps the given name; page 2 of sheet.png is sheet_2.png. Write both saves and cleans up
// by these names.
std::filesystem::path PagePath(const std::filesystem::path& firstPage, int page) {
    if (page == 1) return firstPage;
    auto path = firstPage;
    path.replace_filename(firstPage.stem().string() + "_" + std::to_string(page) + firstPage.extension().string());
    return path;
}

// Corner ticks show where a picture ends even when its edge is white or clear.
void DrawBounds(RgbaImage& page, int x, int y, int w, int h) {
    // The ticks lie outside the picture with one clear pixel between: the left one is at x - 2,
    // the right one at x + w + 1.
    constexpr int kTick = 6;
    page.Fill(x - 2, y - 2, kTick, 1, kBoundsMark);
    page.Fill(x - 2, y - 2, 1, kTick, kBoundsMark);
    page.Fill(x + w + 2 - kTick, y - 2, kTick, 1, kBoundsMark);
    page.Fill(x + w + 1, y - 2, 1, kTick, kBoundsMark);
    page.Fill(x - 2, y + h + 1, kTick, 1, kBoundsMark);
    page.Fill(x - 2, y + h + 2 - kTick, 1, kTick, kBoundsMark);
    page.Fill(x + w + 2 - kTick, y + h + 1, kTick, 1, kBoundsMark);
    page.Fill(x + w + 1, y + h + 2 - kTick, 1, kTick, kBoundsMark);
}

// The light cross goes first and is one pixel larger all round, which leaves an outline that keeps
// the mark visible on dark pictures.
void DrawPivot(RgbaImage& page, int cx, int cy) {
    page.Fill(cx - 7, cy - 2, 15, 5, kCheckLight);
    page.Fill(cx - 2, cy - 7, 5, 15, kCheckLight);
    page.Fill(cx - 6, cy - 1, 13, 3, kPivotMark);
    page.Fill(cx - 1, cy - 6, 3, 13, kPivotMark);
}

}  // namespace

ContactSheet::~ContactSheet() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

bool ContactSheet::SetFont(const std::filesystem::path& fontFile, std::string& error) {
    fontFile_ = fontFile;
    if (!Font(15)) {
        error = "cannot open font " + fontFile.string() + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// The sheet owns the font and closes it in its destructor, so callers must not. A failed open is
// not remembered; the next call tries again.
TTF_Font* ContactSheet::Font(int pointSize) {
    if (auto it = fonts_.find(pointSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pointSize);
    if (font) fonts_[pointSize] = font;
    return font;
}

RgbaImage ContactSheet::Text(const std::string& text, int pointSize, Rgba colour, int maxWidth) {
    if (text.empty()) return {};
    std::string shown = text;
    int size = pointSize;
    TTF_Font* font = Font(size);
    int width = 0;
    // Shrink a little before cutting: a whole name at 11 pt is better than a cut one.
    while (font && TTF_SizeUTF8(font, shown.c_str(), &width, nullptr) == 0 && width > maxWidth && size > pointSize - 4) {
        size -= 2;
        font = Font(size);
    }
    if (!font) return {};
    // Each pass takes off the old ellipsis and one more character, then puts the ellipsis back:
    // "Lantern", "Lanter…", "Lante…".
    while (TTF_SizeUTF8(font, shown.c_str(), &width, nullptr) == 0 && width > maxWidth && shown.size() > 1) {
        if (shown.ends_with("…")) shown.erase(shown.size() - std::string("…").size());
        PopLastCodePoint(shown);
        shown += "…";
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
    if (!surface) return {};
    std::string ignored;
    auto picture = RgbaImage::FromSurface(surface, ignored);
    SDL_FreeSurface(surface);
    return picture ? std::move(*picture) : RgbaImage{};
}

void ContactSheet::DrawCell(RgbaImage& page, const ContactEntry& entry, int x, int y) {
    const int cell = options_.cell;
    for (int cy = 0; cy < cell; cy += kChecker)
        for (int cx = 0; cx < cell; cx += kChecker) {
            const bool dark = ((cx / kChecker) + (cy / kChecker)) % 2 == 1;
            // Tiles are trimmed at the cell's edge: in a 128 px cell the last one starts at 120
            // and is 8 wide, instead of running into the gap.
            page.Fill(x + cx, y + cy, std::min(kChecker, cell - cx), std::min(kChecker, cell - cy), dark ? kCheckDark : kCheckLight);
        }

    if (entry.picture.Empty()) {
        page.Fill(x, y, cell, cell, kBrokenColour);
        const RgbaImage note = Text("unreadable", 15, kInk, cell - 8);
        page.Blend(note, x + (cell - note.Width()) / 2, y + (cell - note.Height()) / 2);
    } else {
        const int w = entry.picture.Width(), h = entry.picture.Height();
        // Capped at 1 so small pictures are not enlarged. In a 200 px cell, 400x100 gets scale 0.5
        // and becomes 200x50, placed 75 px down. The minimum of 1 below keeps a very thin picture
        // from rounding to nothing.
        const double scale = std::min({1.0, double(cell) / w, double(cell) / h});
        const int sw = std::max(1, int(std::lround(w * scale))), sh = std::max(1, int(std::lround(h * scale)));
        const int px = x + (cell - sw) / 2, py = y + (cell - sh) / 2;
        page.Blend(scale < 1.0 ? entry.picture.Resized(sw, sh) : entry.picture, px, py);
        DrawBounds(page, px, py, sw, sh);
        if (entry.pivot) {
            const auto [pivotX, pivotY] = *entry.pivot;
            // The pivot is a fraction measured from the bottom-left while rows count from the top,
            // hence the subtraction: a pivot y of 0 lands on the lower edge.
            DrawPivot(page, px + int(std::lround(pivotX * sw)), py + sh - int(std::lround(pivotY * sh)));
        }
    }

    const RgbaImage name = Text(entry.name, 15, kInk, cell);
    page.Blend(name, x + (cell - name.Width()) / 2, y + cell + 4);
    const RgbaImage detail = Text(entry.detail, 12, kDetailInk, cell);
    page.Blend(detail, x + (cell - detail.Width()) / 2, y + cell + 4 + 22);
}

std::optional<int> ContactSheet::Write(const std::filesystem::path& firstPage, const std::string& title, std::string& error) {
    const int columns = std::max(1, options_.columns);
    const int perPage = columns * std::max(1, options_.rowsPerPage);
    const int count = int(entries_.size());
    // Rounds up: 25 entries at 12 per page make 3 pages. With no entries, one page with just the
    // heading is still written.
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    const int pageWidth = 2 * kMargin + columns * options_.cell + (columns - 1) * kGap;

    for (int p = 0; p < pages; ++p) {
        const int first = p * perPage;
        const int onPage = std::min(perPage, count - first);
        const int rows = std::max(1, (onPage + columns - 1) / columns);
        const int pageHeight = kHeader + rows * (options_.cell + kLabel + kGap) + kMargin;
        RgbaImage page(pageWidth, pageHeight, kPageColour);

        std::string heading = title + "  ·  " + std::to_string(count) + " pictures";
        if (pages > 1) heading += "  ·  page " + std::to_string(p + 1) + " of " + std::to_string(pages);
        const RgbaImage header = Text(heading, 22, kInk, pageWidth - 2 * kMargin);
        page.Blend(header, kMargin, (kHeader - header.Height()) / 2);

        for (int i = 0; i < onPage; ++i) {
            const int col = i % columns, row = i / columns;
            DrawCell(page, entries_[std::size_t(first + i)], kMargin + col * (options_.cell + kGap),
                     kHeader + row * (options_.cell + kLabel + kGap));
        }
        // Stops at the first failure; pages already saved stay on disk, and the cleanup below is
        // not reached.
        if (!page.Save(PagePath(firstPage, p + 1), error)) return std::nullopt;
    }
    std::error_code ignored;
    // Removes pages left by an earlier, longer run, going by name alone and ending at the first
    // missing number. A file that cannot be removed does not make Write fail.
    for (int p = pages + 1; std::filesystem::exists(PagePath(firstPage, p), ignored); ++p)
        std::filesystem::remove(PagePath(firstPage, p), ignored);
    return pages;
}

}  // namespace dw::tools
