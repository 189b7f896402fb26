/*
 * Turns script text into a list of checked steps, and writes numbers, waits and words in a form
 * that reads back the same way. Parse cuts the text into lines, SplitWords cuts a line into words,
 * kCommands gives the kind, and ReadArguments checks the values and fills the step. The first bad
 * line ends the parse, so a caller gets a whole script or none. Object and scene names are checked
 * only for their form here, since what they refer to exists only while the script plays.
 */
#include "engine/app/Script.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Files.h"
#include "engine/input/Input.h"

namespace dw {
namespace {

using Kind = ScriptStep::Kind;

// One row ties a command's word to its kind. Parse looks rows up by word, ToString by kind, and
// ReadArguments puts the usage at the head of its messages.
struct Command {
    const char* word;
    Kind kind;
    const char* usage;  // what follows the word, for messages
};
constexpr Command kCommands[] = {
    {"wait", Kind::Wait, "SECONDS"},
    {"wait-scene", Kind::WaitScene, "NAME [TIMEOUT]"},
    {"tap", Kind::Tap, "X Y"},
    {"down", Kind::Down, "FINGER X Y"},
    {"move", Kind::Move, "FINGER X Y"},
    {"up", Kind::Up, "FINGER"},
    {"tap-object", Kind::TapObject, "TARGET"},
    {"down-object", Kind::DownObject, "FINGER TARGET"},
    {"drag-object", Kind::DragObject, "TARGET TO [SECONDS]"},
    {"key", Kind::Key, "NAME"},
    {"wait-object", Kind::WaitObject, "TARGET [TIMEOUT]"},
    {"probe", Kind::Probe, "TARGET"},
    {"quit", Kind::Quit, ""},
};

// No '\n' here, because Parse has already split on it; '\r' counts as space so that files with
// CRLF line ends read the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits a line into words; a '#' that starts a word ends the line. False for an open quote.
bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* text) {
    size_t i = 0;
    // For "  wait 1  # note" this ends at 8, just after the "1", and the text becomes "wait 1". A
    // line with only a comment leaves it at 0, which gives an empty text.
    size_t end = 0;  // end of the last word, for the text without its comment
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // Tested only where a word begins, so "a#b" stays one word.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            // There is no escape for a quote inside quotes: the next one closes the word. An empty
            // pair gives an empty word, which is why names are tested for emptiness later.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            word.assign(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && !IsSpace(line[i])) word += line[i++];
        }
        end = i;
        words->push_back(std::move(word));
    }
    const size_t start = line.find_first_not_of(" \t\r\v\f");
    *text = start == std::string_view::npos || start >= end ? std::string() : std::string(line.substr(start, end - start));
    return true;
}

bool ParseNumber(const std::string& s, double* out) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end-pointer test rejects trailing characters, as in "1.5s"; isfinite rejects "inf" and
    // "nan", which from_chars accepts.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Writes the result only on success, and its range keeps a finger usable as an index into arrays
// of kMaxFingers.
bool ParseFinger(const std::string& s, int* out) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v >= Input::kMaxFingers) return false;
    *out = v;
    return true;
}

// "back" is accepted before SDL is asked; other names may be either a key name or a scancode name.
bool KnownKey(const std::string& name) {
    if (name == "back") return true;
    return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN || SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

// Fills `step` from the words after the command; an empty result means it worked.
std::string ReadArguments(const Command& c, const std::vector<std::string>& a, ScriptStep& step) {
    const std::string usage = std::string(c.word) + (*c.usage ? " " : "") + c.usage;
    // These helpers return an empty string for success. With too many values, a[most] is the first
    // extra one: "tap 1 2 3" allows two, so the message names '3'. Count must pass before the
    // others index into the words.
    auto count = [&](size_t least, size_t most) -> std::string {
        if (a.size() >= least && a.size() <= most) return {};
        if (a.size() < least) return usage + ": too few values";
        return usage + ": unexpected '" + a[most] + "'";
    };
    auto number = [&](size_t i, const char* what, bool nonNegative, double* out) -> std::string {
        if (!ParseNumber(a[i], out)) return usage + ": " + what + " must be a number, got '" + a[i] + "'";
        if (nonNegative && *out < 0) return usage + ": " + what + " must not be negative, got '" + a[i] + "'";
        return {};
    };
    auto seconds = [&](size_t i, const char* what) -> std::string {
        double v = 0;
        std::string e = number(i, what, true, &v);
        if (e.empty() && v > 1e9) e = usage + ": " + what + " is too long, got '" + a[i] + "'";
        // Stored even when e holds an error; Parse then drops the step.
        step.seconds = float(v);
        return e;
    };
    auto finger = [&](size_t i) -> std::string {
        if (ParseFinger(a[i], &step.finger)) return {};
        return usage + ": FINGER must be a whole number from 0 to " + std::to_string(Input::kMaxFingers - 1) + ", got '" +
               a[i] + "'";
    };
    auto name = [&](size_t i, const char* what, std::string* out) -> std::string {
        if (a[i].empty()) return usage + ": " + what + " is empty";
        if (a[i] == "@") return usage + ": " + what + " '@' needs a component type after the '@'";
        *out = a[i];
        return {};
    };
    std::string e;
    switch (c.kind) {
        case Kind::Wait:
            if (!(e = count(1, 1)).empty()) return e;
            return seconds(0, "SECONDS");
        case Kind::WaitScene:
            if (!(e = count(1, 2)).empty()) return e;
            if (a[0].empty()) return usage + ": NAME is empty";
            step.name = a[0];
            // The default goes in first, and an optional second value overwrites it.
            step.seconds = Script::kDefaultSceneTimeout;
            if (a.size() == 2) return seconds(1, "TIMEOUT");
            return {};
        case Kind::Tap:
            if (!(e = count(2, 2)).empty()) return e;
            if (!(e = number(0, "X", false, &step.x)).empty()) return e;
            return number(1, "Y", false, &step.y);
        case Kind::Down:
        case Kind::Move:
            if (!(e = count(3, 3)).empty()) return e;
            if (!(e = finger(0)).empty()) return e;
            if (!(e = number(1, "X", false, &step.x)).empty()) return e;
            return number(2, "Y", false, &step.y);
        case Kind::Up:
            if (!(e = count(1, 1)).empty()) return e;
            return finger(0);
        case Kind::TapObject:
        case Kind::Probe:
            if (!(e = count(1, 1)).empty()) return e;
            return name(0, "TARGET", &step.name);
        case Kind::WaitObject:
            if (!(e = count(1, 2)).empty()) return e;
            if (!(e = name(0, "TARGET", &step.name)).empty()) return e;
            step.seconds = Script::kDefaultObjectTimeout;
            if (a.size() == 2) return seconds(1, "TIMEOUT");
            return {};
        case Kind::DownObject:
            if (!(e = count(2, 2)).empty()) return e;
            if (!(e = finger(0)).empty()) return e;
            return name(1, "TARGET", &step.name);
        case Kind::DragObject:
            if (!(e = count(2, 3)).empty()) return e;
            if (!(e = name(0, "TARGET", &step.name)).empty()) return e;
            if (!(e = name(1, "TO", &step.to)).empty()) return e;
            step.seconds = Script::kDefaultDragSeconds;
            if (a.size() == 3) return seconds(2, "SECONDS");
            return {};
        case Kind::Key: {
            if (a.empty()) return usage + ": too few values";
            // Key names may have spaces ("Left Shift"); the rest of the line is the name.
            std::string key;
            // Words are joined with single spaces, so Left Shift works with or without quotes.
            for (const auto& w : a) key += (key.empty() ? "" : " ") + w;
            if (!KnownKey(key)) return usage + ": unknown key '" + key + "' (use \"back\" or an SDL key name such as Space)";
            step.name = key;
            return {};
        }
        case Kind::Quit:
            return count(0, 0);
    }
    // Reached only by a kind with no case above. A new kind needs a case here as well as a row in
    // kCommands.
    return usage + ": not understood";
}

}  // namespace

const char* ToString(ScriptStep::Kind kind) {
    for (const auto& c : kCommands)
        if (c.kind == kind) return c.word;
    return "?";
}

std::optional<Script> Script::Parse(std::string_view text, std::string* error) {
    Script script;
    // A byte-order mark from editors that write one.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    size_t pos = 0;
    // The test is <= so that empty text still counts as one empty line. A last line without a
    // newline sets pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        const size_t nl = text.find('\n', pos);
        const std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // in an editor.
        ++lineNumber;

        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        std::vector<std::string> words;
        ScriptStep step;
        if (!SplitWords(line, &words, &step.text)) return fail("a quoted word has no closing '\"'");
        if (words.empty()) continue;
        const Command* command = nullptr;
        for (const auto& c : kCommands)
            if (words[0] == c.word) command = &c;
        if (!command) return fail("unknown command '" + words[0] + "'");
        step.kind = command->kind;
        step.line = lineNumber;
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (std::string why = ReadArguments(*command, args, step); !why.empty()) return fail(why);
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& file, std::string* error) {
    const auto text = Files::ReadAllText(file);
    if (!text) {
        if (error) *error = file + ": cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto script = Parse(*text, &why);
    if (!script && error) *error = file + " " + why;
    return script;
}

long Script::FramesFor(float seconds) {
    // Written as a negated test so that NaN gives 0 as well. Otherwise 0.1 s is 6 frames, and 0.01
    // s is 0.6, rounded to 1.
    if (!(seconds > 0)) return 0;
    return std::lround(double(seconds) * 60.0);
}

std::string Script::FormatNumber(double value) {
    char buf[64];
    // Whole numbers below 1e15 print without an exponent, such as 1280; larger ones go through the
    // loop below.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        // "-0" reads back fine but looks like a mistake.
        return std::string(buf) == "-0" ? "0" : buf;
    }
    // 17 significant digits are enough for any double, so the loop ends with an exact text. 0.1
    // stops at the first try, while the float 0.1 widened to double needs 0.10000000149011612.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        double back = 0;
        std::from_chars(buf, buf + std::strlen(buf), back);
        if (back == value) break;
    }
    return buf;
}

std::string Script::WaitLine(long frames) {
    // Six decimals keep N/60 within a hundred-thousandth of a frame of N frames.
    char buf[64];
    // 7 frames give "wait 0.116667"; FramesFor gets about 7.00002 from that and rounds to 7.
    std::snprintf(buf, sizeof buf, "wait %.6f", double(frames) / 60.0);
    return buf;
}

std::string Script::QuoteWord(const std::string& word) {
    // An empty word must become a quoted pair or it would vanish, and a leading '#' would start a
    // comment.
    const bool plain = !word.empty() && word[0] != '#' && word[0] != '"' &&
                       word.find_first_of(" \t\r\v\f") == std::string::npos;
    return plain ? word : "\"" + word + "\"";
}

}  // namespace dw
