/*
 * Turns UTF-8 text into measured layouts and finished textures, using a TrueType font looked up on
 * first use. Measuring and rendering both go through Layout, so for the same arguments they agree
 * on line breaks and size. The font handles, the layout cache and the texture cache share one
 * state without locks, so calls must not overlap on different threads. Without a usable font,
 * layouts come from an estimate and Render returns nullptr. ResetFonts empties it all, and the
 * next call that needs a font searches again.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/RenderModule.h"

namespace dw {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Other Debian CJK fonts, in case the preferred one is not installed.
constexpr const char* kFallbacks[] = {
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};
// The caches are trimmed to this many entries; the debug console measures hundreds of entries per pass.
constexpr size_t kMaxLayouts = 4096;
constexpr size_t kMaxTextures = 512;
// Text beyond this many pixels either way is cut off: renderers refuse bigger textures.
constexpr int kMaxTextSide = 8192;

struct TextureEntry {
    std::shared_ptr<Texture> texture;
    uint64_t lastUse = 0;
};

struct State {
    // Set on the first lookup even if it fails, so the search and its error line are not repeated
    // until ResetFonts.
    bool resolved = false;
    bool ttfStarted = false;
    // Empty means there is no usable font.
    std::string path;
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<std::string, TextLayout> layouts;
    std::unordered_map<std::string, TextureEntry> textures;
    // Goes up by one on each texture hit or creation, so a larger lastUse means used more
    // recently.
    uint64_t clock = 0;
};
State& S() {
    static State s;
    return s;
}

// Fonts are closed before TTF_Quit because a handle must not outlive the library. Clearing
// resolved lets a changed DIGWORKS_FONT take effect on the next lookup.
void ResetFonts() {
    State& s = S();
    s.layouts.clear();
    s.textures.clear();
    for (auto& [size, f] : s.fonts) TTF_CloseFont(f);
    s.fonts.clear();
    if (s.ttfStarted) TTF_Quit();
    s.ttfStarted = false;
    s.resolved = false;
    s.path.clear();
}

// Takes the first candidate that is a regular file: a non-empty DIGWORKS_FONT, then kFontFile,
// then the fallbacks in order. The file is not opened here, so one that exists but is no font
// fails later, in FontOfSize.
void Resolve() {
    State& s = S();
    if (s.resolved) return;
    s.resolved = true;
    std::error_code ec;
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("DIGWORKS_FONT"); env && *env) candidates.push_back(env);
    candidates.push_back(kFontFile);
    for (const char* f : kFallbacks) candidates.push_back(f);
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) {
            s.path = c;
            break;
        }
    if (s.path.empty()) {
        Log::Error(std::string("text: no font at ") + kFontFile +
                   " (install fonts-wqy-microhei or set DIGWORKS_FONT); text is measured roughly and not drawn");
        return;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start the font library: ") + TTF_GetError());
        s.path.clear();
        return;
    }
    s.ttfStarted = true;
}

// Zero or less becomes the default, 14; anything else is held within 1 to 512, so 900 gives 512.
int ClampSize(int size) { return std::clamp(size <= 0 ? Font::kDefaultSize : size, Font::kMinSize, Font::kMaxSize); }

TTF_Font* FontOfSize(int size) {
    Resolve();
    State& s = S();
    if (s.path.empty()) return nullptr;
    if (auto it = s.fonts.find(size); it != s.fonts.end()) return it->second;
    // Index 0 selects the first face, which matters for .ttc files holding several.
    TTF_Font* f = TTF_OpenFontIndex(s.path.c_str(), size, 0);
    if (!f) {
        Log::Error("text: cannot open " + s.path + ": " + TTF_GetError());
        // Turns the font off for each size, including those already open, so a bad file is logged
        // once and not on each call.
        s.path.clear();
        return nullptr;
    }
    s.fonts[size] = f;
    return f;
}

// The wrap width is rounded to quarter pixels, so 100.1 and 100.0 both give 400 and share an
// entry. The text comes last, so a "|" inside it cannot be mistaken for a separator.
std::string Key(const std::string& text, int size, float wrap, bool rich) {
    return std::to_string(size) + "|" + std::to_string(int(std::lround(wrap * 4))) + "|" + (rich ? "r" : "p") + "|" + text;
}

void TrimTextures() {
    auto& t = S().textures;
    if (t.size() <= kMaxTextures) return;
    std::vector<std::pair<uint64_t, std::string>> byAge;
    byAge.reserve(t.size());
    for (const auto& [k, e] : t) byAge.emplace_back(e.lastUse, k);
    // Least recently used first. At 513 entries the oldest 128 go in one sweep, so the sort is not
    // repeated for each new texture. Callers still holding an evicted texture keep it alive
    // through their shared_ptr.
    std::sort(byAge.begin(), byAge.end());
    for (size_t i = 0; i < byAge.size() / 4; ++i) t.erase(byAge[i].second);
}

}  // namespace

// The returned reference points into the cache. It holds until a later call finds the cache full
// or ResetFonts runs, so use or copy it before asking for another layout.
const TextLayout& Font::Layout(const std::string& text, int size, float wrapWidth, bool richText) {
    size = ClampSize(size);
    State& s = S();
    const std::string key = Key(text, size, wrapWidth, richText);
    if (auto it = s.layouts.find(key); it != s.layouts.end()) return it->second;
    // Done before the insert, so the new entry survives and its reference stays valid.
    if (s.layouts.size() >= kMaxLayouts) s.layouts.clear();
    TTF_Font* font = FontOfSize(size);
    TextLayout::Measure measure;
    int lineHeight;
    if (font) {
        measure = [font](const std::string& t) {
            int w = 0, h = 0;
            if (t.empty() || TTF_SizeUTF8(font, t.c_str(), &w, &h) != 0) return 0;
            return w;
        };
        lineHeight = TTF_FontLineSkip(font);
    } else {
        // Without a font: a rough half-em per character keeps layouts and clicks usable.
        measure = [size](const std::string& t) {
            int n = 0;
            // Counts characters by skipping UTF-8 continuation bytes: "aé" is three bytes but n =
            // 2, which at size 14 gives 15.4, rounded to 15.
            for (unsigned char c : t) n += (c & 0xC0) != 0x80;
            return int(std::lround(n * size * 0.55f));
        };
        lineHeight = int(std::ceil(size * 1.2f));
    }
    return s.layouts.emplace(key, TextLayout::Build(text, richText, wrapWidth, measure, lineHeight)).first->second;
}

Vector2 Font::Measure(const std::string& text, int size, float wrapWidth, bool richText) {
    const TextLayout& l = Layout(text, size, wrapWidth, richText);
    return {float(l.width), float(l.height())};
}

float Font::LineHeight(int size) { return float(Layout("", size, 0, false).lineHeight); }

bool Font::Available() { return FontOfSize(kDefaultSize) != nullptr; }

std::string Font::FilePath() {
    Resolve();
    return S().path;
}

std::shared_ptr<Texture> Font::Render(const std::string& text, int size, float wrapWidth, TextAlign align, bool richText,
                                      Color baseColor) {
    if (text.empty()) return nullptr;
    size = ClampSize(size);
    TTF_Font* font = FontOfSize(size);
    if (!font) return nullptr;
    State& s = S();
    const Color32 base{uint8_t(std::lround(Clamp01(baseColor.r) * 255)), uint8_t(std::lround(Clamp01(baseColor.g) * 255)),
                       uint8_t(std::lround(Clamp01(baseColor.b) * 255)), 255};
    // Alignment is part of this key but not of the layout's, since it moves lines without changing
    // their breaks. The base colour is added for rich text only: plain text is drawn white, so one
    // texture serves each tint.
    std::string key = Key(text, size, wrapWidth, richText) + "|" + std::to_string(int(align));
    if (richText) key += "|" + std::to_string(base.r) + "," + std::to_string(base.g) + "," + std::to_string(base.b);
    if (auto it = s.textures.find(key); it != s.textures.end()) {
        it->second.lastUse = ++s.clock;
        return it->second.texture;
    }

    const TextLayout& layout = Layout(text, size, wrapWidth, richText);
    if (layout.width <= 0) return nullptr;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, std::min(layout.width, kMaxTextSide),
                                                        std::clamp(layout.height(), 1, kMaxTextSide), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
    for (size_t li = 0; li < layout.lines.size() && int(li) * layout.lineHeight < block->h; ++li) {
        const TextLine& line = layout.lines[li];
        // With a widest line of 100 and this one at 40, centring starts at 30 and right alignment
        // at 60.
        const int x0 = int(std::lround((layout.width - line.width) * shift));
        std::string prefix;
        for (const TextRun& run : line.runs) {
            int before = 0, h = 0;
            // Measures the whole line so far instead of adding up run widths, so kerning and
            // rounding between runs do not shift later ones. Runs of spaces are skipped below only
            // after joining the prefix, so their width still counts.
            if (!prefix.empty()) TTF_SizeUTF8(font, prefix.c_str(), &before, &h);
            prefix += run.text;
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            const Color32 c = run.hasColor ? run.color : (richText ? base : Color32{255, 255, 255, 255});
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
            if (!glyphs) continue;
            // Copies colour and alpha unchanged. Blending onto the transparent block would darken
            // the soft glyph edges.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x0 + before, int(li) * layout.lineHeight, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, block, &dst);
            SDL_FreeSurface(glyphs);
        }
    }
    auto texture = Texture::FromSurface(block);
    if (!texture) return nullptr;
    texture->name = "text";
    // The entry gets the newest clock value before trimming, so it is not among those dropped.
    s.textures[key] = {texture, ++s.clock};
    TrimTextures();
    return texture;
}

void RenderModule::ResetFonts() { dw::ResetFonts(); }

}  // namespace dw
