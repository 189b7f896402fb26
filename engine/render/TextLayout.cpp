/*
 * Turns a string into wrapped, coloured lines in two passes. Atomizer first cuts the text into
 * atoms, the smallest pieces that wrapping treats as units, and resolves the colour tags on the
 * way. Build then measures each atom and hands it to LineBuilder, which collects runs for the open
 * line and moves finished lines into the layout. Text must be flushed to appear in the result, so
 * Build ends with a flush.
 */
#include "engine/render/TextLayout.h"

#include <cctype>
#include <cstdlib>

namespace dw {
namespace {

enum class AtomKind { Word, Space, Breakable, Newline };

// Color has a meaning only while hasColor is true; otherwise it is a default value and must not be
// compared or drawn.
struct Atom {
    std::string text;
    AtomKind kind;
    bool hasColor;
    Color32 color;
};

// Length in bytes of the UTF-8 sequence starting with `c`; broken bytes count as one.
size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Joins the payload bits of one sequence: E4 B8 AD gives 0x4, 0x38 and 0x2D, which make 0x4E2D. A
// sequence cut off by the end of the string yields its first byte alone, so nothing past the end
// is read.
uint32_t DecodeAt(const std::string& s, size_t i, size_t len) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (len == 1 || i + len > s.size()) return c;
    uint32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Scripts written without spaces: a line may break before any of their characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Leaves *out untouched on failure, so the caller can try a colour name next. "#FF8000" gives 255,
// 128, 0 with alpha 255.
bool ParseHexColor(std::string h, Color32* out) {
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    if (h.size() != 6 && h.size() != 8) return false;
    // Digits are checked first because strtol would quietly stop at a bad character and return a
    // partial value.
    for (char c : h)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byte = [&](size_t i) { return uint8_t(std::strtol(h.substr(i, 2).c_str(), nullptr, 16)); };
    *out = {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : uint8_t(255)};
    return true;
}

bool ParseNamedColor(const std::string& n, Color32* out) {
    static const struct {
        const char* name;
        Color32 c;
    } kNames[] = {{"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
                  {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
                  {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}}, {"grey", {128, 128, 128, 255}},
                  {"gray", {128, 128, 128, 255}},  {"orange", {255, 165, 0, 255}},  {"lime", {0, 255, 0, 255}}};
    for (const auto& e : kNames)
        if (n == e.name) {
            *out = e.c;
            return true;
        }
    return false;
}

class Atomizer {
public:
    explicit Atomizer(bool rich) : rich_(rich) {}

    std::vector<Atom> Run(const std::string& s) {
        for (size_t i = 0; i < s.size();) {
            if (rich_ && s[i] == '<') {
                const size_t close = s.find('>', i + 1);
                // Without a closing '>' or with an unknown tag, the '<' is handled below as an
                // ordinary character and scanning goes on right after it.
                if (close != std::string::npos && ReadTag(s.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            const size_t len = SequenceLength(static_cast<unsigned char>(s[i]));
            const uint32_t cp = DecodeAt(s, i, len);
            const std::string ch = s.substr(i, len);
            i += len;
            // Dropped so that "\r\n" makes one Newline atom, not a stray character and a break.
            if (cp == '\r') continue;
            if (cp == '\n') Push("", AtomKind::Newline);
            else if (cp == ' ' || cp == '\t') Push(cp == '\t' ? "    " : " ", AtomKind::Space);
            else if (BreaksAnywhere(cp)) Push(ch, AtomKind::Breakable);
            else Append(ch);
        }
        // Moves the atoms out, so an Atomizer serves for one Run.
        return std::move(atoms_);
    }

private:
    // Returns true when the tag was consumed and must not be shown. Colours nest as a stack:
    // </color> goes back to the enclosing colour, and an extra one is swallowed without effect. A
    // color tag whose value cannot be parsed returns false and stays visible.
    bool ReadTag(const std::string& tag) {
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size") return true;
        if (tag.rfind("size=", 0) == 0) return true;
        if (tag == "/color") {
            if (!colors_.empty()) colors_.pop_back();
            return true;
        }
        if (tag.rfind("color=", 0) == 0) {
            std::string v = tag.substr(6);
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
            Color32 c;
            if (ParseHexColor(v, &c) || ParseNamedColor(v, &c)) {
                colors_.push_back(c);
                return true;
            }
        }
        return false;  // not ours: shown as text
    }
    // Starts a new atom each time, which is what lets a line break on either side of a Breakable
    // character.
    void Push(std::string text, AtomKind kind) {
        atoms_.push_back({std::move(text), kind, !colors_.empty(), colors_.empty() ? Color32{} : colors_.back()});
    }
    // Grows the last word while the colour stays the same; a colour change inside a word starts
    // another atom, since an atom carries one colour.
    void Append(const std::string& ch) {
        const bool hasColor = !colors_.empty();
        const Color32 color = hasColor ? colors_.back() : Color32{};
        if (!atoms_.empty()) {
            Atom& last = atoms_.back();
            if (last.kind == AtomKind::Word && last.hasColor == hasColor && (!hasColor || last.color == color)) {
                last.text += ch;
                return;
            }
        }
        atoms_.push_back({ch, AtomKind::Word, hasColor, color});
    }

    bool rich_;
    std::vector<Color32> colors_;
    std::vector<Atom> atoms_;
};

// Words longer than the wrap width are cut between characters.
std::vector<std::string> SplitToFit(const std::string& word, float wrap, const TextLayout::Measure& measure) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        const size_t len = SequenceLength(static_cast<unsigned char>(word[i]));
        const std::string ch = word.substr(i, len);
        i += len;
        // The test for an empty piece gives each piece at least one character, even when a single
        // character is wider than the wrap width.
        if (!piece.empty() && measure(piece + ch) > wrap) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += ch;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

// Holds the one open line. The references must outlive the builder; both belong to the Build call
// that creates it.
class LineBuilder {
public:
    LineBuilder(TextLayout& out, const TextLayout::Measure& m) : out_(out), measure_(m) {}

    void Add(const Atom& a, int w) {
        // Spaces at the start of a wrapped line are dropped, but indentation after an explicit
        // newline or at the start of the text is kept.
        if (line_.runs.empty() && a.kind == AtomKind::Space && wrapped_) return;
        TextRun* run = line_.runs.empty() ? nullptr : &line_.runs.back();
        if (!run || run->hasColor != a.hasColor || (a.hasColor && !(run->color == a.color))) {
            line_.runs.push_back({"", a.hasColor, a.color});
            run = &line_.runs.back();
        }
        run->text += a.text;
        line_.plain += a.text;
        width_ += w;
        if (a.kind != AtomKind::Space) hasInk_ = true;
    }
    int width() const { return width_; }
    bool hasInk() const { return hasInk_; }

    void Flush(bool wrapped) {
        // Spaces where a line wraps take no room.
        if (wrapped) {
            while (!line_.runs.empty()) {
                std::string& t = line_.runs.back().text;
                while (!t.empty() && t.back() == ' ') t.pop_back();
                if (!t.empty()) break;
                // A run made only of spaces is removed whole, and trimming carries on into the run
                // before it.
                line_.runs.pop_back();
            }
            while (!line_.plain.empty() && line_.plain.back() == ' ') line_.plain.pop_back();
        }
        // Measured again as a whole: width_ still counts the trimmed spaces, and a sum of separate
        // atoms can differ from the width of the joined text.
        line_.width = line_.plain.empty() ? 0 : measure_(line_.plain);
        out_.width = std::max(out_.width, line_.width);
        out_.lines.push_back(std::move(line_));
        line_ = TextLine{};
        width_ = 0;
        hasInk_ = false;
        wrapped_ = wrapped;
    }

private:
    TextLayout& out_;
    const TextLayout::Measure& measure_;
    TextLine line_;
    int width_ = 0;
    bool hasInk_ = false;
    bool wrapped_ = false;
};

}  // namespace

// At 10 pixels per character and a wrap width of 50, "ab cde f" reaches 30 after the first space;
// "cde" would make it 60, so "ab" is flushed with width 20. "cde f" then measures exactly 50 and
// still fits, as only a larger width wraps.
TextLayout TextLayout::Build(const std::string& text, bool richText, float wrapWidth, const Measure& measure, int lineHeight) {
    TextLayout out;
    out.lineHeight = lineHeight;
    const std::vector<Atom> atoms = Atomizer(richText).Run(text);
    LineBuilder line(out, measure);
    const bool wraps = wrapWidth > 0;
    for (const Atom& a : atoms) {
        if (a.kind == AtomKind::Newline) {
            line.Flush(false);
            continue;
        }
        const int w = measure(a.text);
        // Without ink there is nothing worth ending the line for, so a wide first word does not
        // leave a blank line above it.
        if (wraps && line.hasInk() && line.width() + w > wrapWidth) {
            line.Flush(true);
            if (a.kind == AtomKind::Space) continue;
        }
        if (wraps && a.kind == AtomKind::Word && w > wrapWidth) {
            const auto pieces = SplitToFit(a.text, wrapWidth, measure);
            for (size_t k = 0; k < pieces.size(); ++k) {
                // Flushes between pieces only. The last piece stays on the open line, so the text
                // that follows can share it.
                if (k > 0) line.Flush(true);
                Atom p = a;
                p.text = pieces[k];
                line.Add(p, measure(p.text));
            }
            continue;
        }
        line.Add(a, w);
    }
    // Also gives text that ends in a newline its empty last line: "a\n" makes two lines.
    line.Flush(false);
    return out;
}

}  // namespace dw
