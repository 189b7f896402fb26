/*
 * Reads a sound recipe from JSON into checked structures and evaluates the curves those structures
 * describe. Loading a file hands its text to the parser, which descends from the recipe through
 * voices and notes to slides and envelopes, passing along the path of the field being read. The
 * first bad value throws, and the outermost step turns that into one message naming source, field
 * and problem, so a caller gets either a fully checked recipe or none. The slide and envelope
 * functions then give the value at a moment within a note, relying on the ordered points the
 * parser enforces.
 */
#include "tools/synth/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

namespace dw::synth {
namespace {

using nlohmann::json;

// In seconds; bounds the clip itself as well as start times, note lengths, slide times and
// breakpoint times. Attack, decay and release have their own limit of 10 s.
constexpr double kMaxLength = 30.0;
// Seconds of notes (with their releases) a recipe may ask for, over all voices:
// far more than any clip needs, small enough that a slip cannot stall the build.
constexpr double kMaxRenderSeconds = 600.0;

// Thrown inside the parser only; Parse turns it into the error text.
struct FieldError {
    // Where the value sits in the recipe, such as "voices[2].filter.cutoff".
    std::string path;
    std::string problem;
};

// Quotes the offending value in a message, cut to 40 bytes in all so that a large object or list
// does not swamp it.
std::string Describe(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// An empty path stands for the top level, so its fields are named without a leading dot.
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void RequireObject(const json& v, const std::string& path) {
    if (!v.is_object()) throw FieldError{path, "expected an object, got " + Describe(v)};
}

// Unknown keys are almost always typos, and a typo would silently give a default.
void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (auto a : allowed) known = known || it.key() == a;
        if (!known) throw FieldError{Join(path, it.key()), "unknown field"};
    }
}

// Both limits are inclusive. The message is built with a stream because that prints 0.05 as it is,
// where std::to_string would give 0.050000.
double Number(const json& v, const std::string& path, double lo, double hi) {
    if (!v.is_number()) throw FieldError{path, "expected a number, got " + Describe(v)};
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
        std::ostringstream msg;
        msg << "must be between " << lo << " and " << hi << ", got " << Describe(v);
        throw FieldError{path, msg.str()};
    }
    return d;
}

double NumberField(const json& obj, const std::string& path, std::string_view key, double lo, double hi,
                   double fallback) {
    auto it = obj.find(key);
    // Only a missing key gives the fallback; a null or a wrong type is still an error. The
    // fallback itself is not checked against the range.
    if (it == obj.end()) return fallback;
    return Number(*it, Join(path, key), lo, hi);
}

bool BoolField(const json& obj, const std::string& path, std::string_view key, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) throw FieldError{Join(path, key), "expected true or false, got " + Describe(*it)};
    return it->get<bool>();
}

// Checks the type and drops the text: such a field is a note for the recipe's reader and has no
// effect on the sound.
void OptionalText(const json& obj, const std::string& path, std::string_view key) {
    auto it = obj.find(key);
    if (it != obj.end() && !it->is_string()) throw FieldError{Join(path, key), "expected a text"};
}

Curve ParseCurve(const json& v, const std::string& path) {
    if (v.is_string()) {
        const auto s = v.get<std::string>();
        if (s == "linear") return Curve::Linear;
        if (s == "exp") return Curve::Exp;
        if (s == "ease-in") return Curve::EaseIn;
        if (s == "ease-out") return Curve::EaseOut;
    }
    throw FieldError{path, "expected \"linear\", \"exp\", \"ease-in\" or \"ease-out\", got " + Describe(v)};
}

// A frequency: Hz as a number or a note name ("C5", "F#4", "Bb3").
double Frequency(const json& v, const std::string& path, double lo, double hi) {
    if (v.is_string()) {
        // Note names must meet the same limits as plain numbers: "C-1" is a valid name, but at
        // about 8.2 Hz it lies below the 10 Hz that pitches require.
        auto f = SoundRecipe::NoteFrequency(v.get<std::string>());
        if (!f) throw FieldError{path, "not a note name (like \"C5\", \"F#4\", \"Bb3\"): " + Describe(v)};
        if (*f < lo || *f > hi) throw FieldError{path, "note is out of range: " + Describe(v)};
        return *f;
    }
    return Number(v, path, lo, hi);
}

// A constant (number or note name), {"from", "to", "time", "curve"} or
// {"points": [[seconds, value], ...], "curve"}.
Slide ParseSlide(const json& v, const std::string& path, double lo, double hi) {
    Slide s;
    if (v.is_object()) {
        // The two object forms exclude each other: with "points" present, "from", "to" or "time"
        // is rejected as an unknown field.
        if (v.contains("points")) {
            OnlyKeys(v, path, {"points", "curve"});
            const std::string pp = Join(path, "points");
            const json& pts = v["points"];
            if (!pts.is_array() || pts.size() < 2 || pts.size() > 256)
                throw FieldError{pp, "expected 2 to 256 points [seconds, value]"};
            double last = 0.0;
            for (size_t i = 0; i < pts.size(); ++i) {
                const std::string ip = pp + "[" + std::to_string(i) + "]";
                if (!pts[i].is_array() || pts[i].size() != 2) throw FieldError{ip, "expected [seconds, value]"};
                const double t = Number(pts[i][0], ip + "[0]", 0.0, kMaxLength);
                // Equal times are allowed and make a jump: [1, 200] followed by [1, 400] switches
                // right after 1 s.
                if (t < last) throw FieldError{ip + "[0]", "times must not go backwards"};
                last = t;
                s.points.emplace_back(t, Frequency(pts[i][1], ip + "[1]", lo, hi));
            }
            // Keeps the end values in step with the points, although evaluation reads the points
            // whenever there are any.
            s.from = s.points.front().second;
            s.to = s.points.back().second;
        } else {
            OnlyKeys(v, path, {"from", "to", "time", "curve"});
            if (!v.contains("from")) throw FieldError{Join(path, "from"), "missing"};
            s.from = Frequency(v["from"], Join(path, "from"), lo, hi);
            // Without "to" the slide is constant. A "time" left at 0 means the slide lasts as long
            // as the note, which is settled when it is evaluated.
            s.to = v.contains("to") ? Frequency(v["to"], Join(path, "to"), lo, hi) : s.from;
            s.time = NumberField(v, path, "time", 0.0, kMaxLength, 0.0);
        }
        if (v.contains("curve")) s.curve = ParseCurve(v["curve"], Join(path, "curve"));
        return s;
    }
    s.from = s.to = Frequency(v, path, lo, hi);
    return s;
}

Envelope ParseEnvelope(const json& v, const std::string& path) {
    RequireObject(v, path);
    Envelope e;
    // Breakpoints replace the attack, decay, sustain and release form entirely; mixing the two is
    // an unknown field error.
    if (v.contains("points")) {
        OnlyKeys(v, path, {"points"});
        const std::string pp = Join(path, "points");
        const json& pts = v["points"];
        if (!pts.is_array() || pts.size() < 2 || pts.size() > 256)
            throw FieldError{pp, "expected 2 to 256 points [seconds, level]"};
        double last = 0.0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const std::string ip = pp + "[" + std::to_string(i) + "]";
            if (!pts[i].is_array() || pts[i].size() != 2) throw FieldError{ip, "expected [seconds, level]"};
            const double t = Number(pts[i][0], ip + "[0]", 0.0, kMaxLength);
            const double level = Number(pts[i][1], ip + "[1]", 0.0, 1.0);
            if (t < last) throw FieldError{ip + "[0]", "times must not go backwards"};
            last = t;
            e.points.emplace_back(t, level);
        }
        // The last point's time becomes the note's length, so at 0 s the note would have none.
        // Times are in order, so checking the last one is enough.
        if (e.points.back().first <= 0.0) throw FieldError{pp, "the last point must be after 0 s"};
        return e;
    }
    OnlyKeys(v, path, {"attack", "decay", "sustain", "release"});
    // The structure's own initial values serve as the fallbacks, so the defaults live in one
    // place.
    e.attack = NumberField(v, path, "attack", 0.0, 10.0, e.attack);
    e.decay = NumberField(v, path, "decay", 0.0, 10.0, e.decay);
    e.sustain = NumberField(v, path, "sustain", 0.0, 1.0, e.sustain);
    e.release = NumberField(v, path, "release", 0.0, 10.0, e.release);
    return e;
}

Wave ParseWave(const json& v, const std::string& path) {
    if (v.is_string()) {
        const auto s = v.get<std::string>();
        if (s == "sine") return Wave::Sine;
        if (s == "square") return Wave::Square;
        if (s == "triangle") return Wave::Triangle;
        if (s == "saw") return Wave::Saw;
        if (s == "noise") return Wave::Noise;
        if (s == "pink") return Wave::Pink;
        if (s == "brown") return Wave::Brown;
    }
    throw FieldError{path, "expected one of \"sine\", \"square\", \"triangle\", \"saw\", \"noise\", \"pink\", "
                           "\"brown\", got " + Describe(v)};
}

bool IsNoise(Wave w) { return w == Wave::Noise || w == Wave::Pink || w == Wave::Brown; }

Filter ParseFilter(const json& v, const std::string& path) {
    RequireObject(v, path);
    OnlyKeys(v, path, {"type", "cutoff", "q"});
    Filter f;
    // A missing type becomes null, which matches none of the names and so ends in the same error
    // as a wrong one.
    const auto type = v.value("type", json());
    if (type == "lowpass") f.type = FilterType::LowPass;
    else if (type == "highpass") f.type = FilterType::HighPass;
    else if (type == "bandpass") f.type = FilterType::BandPass;
    else throw FieldError{Join(path, "type"), "expected \"lowpass\", \"highpass\" or \"bandpass\", got " + Describe(type)};
    if (!v.contains("cutoff")) throw FieldError{Join(path, "cutoff"), "missing"};
    // The cutoff can slide like a pitch, and takes note names too, within 20 to 20000 Hz.
    f.cutoff = ParseSlide(v["cutoff"], Join(path, "cutoff"), 20.0, 20000.0);
    f.q = NumberField(v, path, "q", 0.1, 30.0, f.q);
    return f;
}

// The recipe passed in is only partly filled: its length must already be set, since start times
// are checked against it and it supplies the default duration. Every voice ends up with at least
// one note, so a voice written without "notes" needs no special form later.
Voice ParseVoice(const json& v, const std::string& path, const SoundRecipe& recipe) {
    RequireObject(v, path);
    OnlyKeys(v, path, {"about", "wave", "start", "duration", "gain", "freq", "pulseWidth", "envelope", "vibrato",
                       "tremolo", "filter", "echo", "notes"});
    OptionalText(v, path, "about");
    Voice voice;
    if (!v.contains("wave")) throw FieldError{Join(path, "wave"), "missing"};
    voice.wave = ParseWave(v["wave"], Join(path, "wave"));
    voice.start = NumberField(v, path, "start", 0.0, kMaxLength, 0.0);
    if (voice.start >= recipe.length) throw FieldError{Join(path, "start"), "must be before the clip's length"};
    voice.gain = NumberField(v, path, "gain", 0.0, 8.0, 1.0);
    if (v.contains("pulseWidth")) {
        // Refused for other waves so that a setting without effect does not go unnoticed.
        if (voice.wave != Wave::Square) throw FieldError{Join(path, "pulseWidth"), "only a square wave has a pulse width"};
        voice.pulseWidth = Number(v["pulseWidth"], Join(path, "pulseWidth"), 0.05, 0.95);
    }
    if (v.contains("envelope")) voice.envelope = ParseEnvelope(v["envelope"], Join(path, "envelope"));
    // The envelope has to be read before the notes: with breakpoints it fixes their length, and
    // "len" or "duration" is then an error.
    const bool breakpoint = voice.envelope.IsBreakpoint();
    const double breakpointLength = breakpoint ? voice.envelope.points.back().first : 0.0;

    if (v.contains("vibrato")) {
        const json& vib = v["vibrato"];
        const std::string vp = Join(path, "vibrato");
        RequireObject(vib, vp);
        OnlyKeys(vib, vp, {"rate", "depth", "delay"});
        // These defaults apply only once a "vibrato" object is present, so an empty one already
        // asks for rate 5 and depth 0.5. Tremolo below works the same way.
        voice.vibrato.rate = NumberField(vib, vp, "rate", 0.0, 40.0, 5.0);
        voice.vibrato.depth = NumberField(vib, vp, "depth", 0.0, 12.0, 0.5);
        voice.vibrato.delay = NumberField(vib, vp, "delay", 0.0, kMaxLength, 0.0);
    }
    if (v.contains("tremolo")) {
        const json& trem = v["tremolo"];
        const std::string tp = Join(path, "tremolo");
        RequireObject(trem, tp);
        OnlyKeys(trem, tp, {"rate", "depth"});
        voice.tremolo.rate = NumberField(trem, tp, "rate", 0.0, 100.0, 8.0);
        voice.tremolo.depth = NumberField(trem, tp, "depth", 0.0, 1.0, 0.5);
    }
    if (v.contains("filter")) voice.filter = ParseFilter(v["filter"], Join(path, "filter"));
    if (v.contains("echo")) {
        const json& echo = v["echo"];
        const std::string ep = Join(path, "echo");
        RequireObject(echo, ep);
        OnlyKeys(echo, ep, {"delay", "feedback", "mix"});
        // The delay is the one echo setting without a default; feedback and mix may be left out.
        if (!echo.contains("delay")) throw FieldError{Join(ep, "delay"), "missing"};
        voice.echo.delay = Number(echo["delay"], Join(ep, "delay"), 0.005, 2.0);
        voice.echo.feedback = NumberField(echo, ep, "feedback", 0.0, 0.9, 0.3);
        voice.echo.mix = NumberField(echo, ep, "mix", 0.0, 1.0, 0.4);
    }

    const bool noise = IsNoise(voice.wave);
    if (v.contains("notes")) {
        // With a note list, pitch and length belong to each note, so voice-wide ones are refused,
        // not ignored.
        for (auto key : {"freq", "duration"})
            if (v.contains(key)) throw FieldError{Join(path, key), "not used with \"notes\": give it per note"};
        const std::string np = Join(path, "notes");
        const json& notes = v["notes"];
        if (!notes.is_array() || notes.empty() || notes.size() > 4096)
            throw FieldError{np, "expected a list of 1 to 4096 notes"};
        for (size_t i = 0; i < notes.size(); ++i) {
            const json& n = notes[i];
            const std::string ip = np + "[" + std::to_string(i) + "]";
            RequireObject(n, ip);
            OnlyKeys(n, ip, {"at", "len", "note", "to", "time", "curve", "gain"});
            Note note;
            note.at = NumberField(n, ip, "at", 0.0, kMaxLength, 0.0);
            // Note times count from the voice's start: in a 2 s clip, a voice at 1.5 s cannot have
            // a note at 0.5 s. Only the start is checked; a note may run past the end.
            if (voice.start + note.at >= recipe.length)
                throw FieldError{Join(ip, "at"), "starts after the clip's end"};
            if (breakpoint) {
                if (n.contains("len")) throw FieldError{Join(ip, "len"), "not used with a breakpoint envelope"};
                note.length = breakpointLength;
            } else {
                if (!n.contains("len")) throw FieldError{Join(ip, "len"), "missing"};
                note.length = Number(n["len"], Join(ip, "len"), 0.001, kMaxLength);
            }
            note.gain = NumberField(n, ip, "gain", 0.0, 8.0, 1.0);
            // Noise has no frequency, so pitch fields are errors for it, while a tonal wave must
            // name one.
            if (noise) {
                for (auto key : {"note", "to", "time", "curve"})
                    if (n.contains(key)) throw FieldError{Join(ip, key), "noise has no pitch"};
            } else {
                if (!n.contains("note")) throw FieldError{Join(ip, "note"), "missing"};
                note.freq.from = Frequency(n["note"], Join(ip, "note"), 10.0, 20000.0);
                // Same rules as a slide's object form: no "to" holds the pitch, and no "time"
                // spreads the glide over the note.
                note.freq.to = n.contains("to") ? Frequency(n["to"], Join(ip, "to"), 10.0, 20000.0) : note.freq.from;
                note.freq.time = NumberField(n, ip, "time", 0.0, kMaxLength, 0.0);
                if (n.contains("curve")) note.freq.curve = ParseCurve(n["curve"], Join(ip, "curve"));
            }
            voice.notes.push_back(note);
        }
        return voice;
    }

    // No note list: the voice itself becomes a single note at its start.
    Note note;
    if (breakpoint) {
        if (v.contains("duration"))
            throw FieldError{Join(path, "duration"), "not used with a breakpoint envelope: its last point ends the voice"};
        note.length = breakpointLength;
    } else {
        // By default the note is held to the end of the clip, so its release falls after that end.
        // The start was checked to lie before the clip's length, so the default is above zero.
        note.length = NumberField(v, path, "duration", 0.001, kMaxLength, recipe.length - voice.start);
    }
    if (noise) {
        if (v.contains("freq")) throw FieldError{Join(path, "freq"), "noise has no pitch: shape it with a filter"};
    } else {
        if (!v.contains("freq")) throw FieldError{Join(path, "freq"), "missing"};
        note.freq = ParseSlide(v["freq"], Join(path, "freq"), 10.0, 20000.0);
    }
    voice.notes.push_back(note);
    return voice;
}

// Reads the clip-wide fields before the voices, because each voice is checked against the length.
SoundRecipe ParseRecipe(const json& root) {
    RequireObject(root, "(top)");
    OnlyKeys(root, "", {"about", "length", "gain", "fadeOut", "loop", "seed", "voices"});
    OptionalText(root, "", "about");
    SoundRecipe r;
    if (!root.contains("length")) throw FieldError{"length", "missing"};
    r.length = Number(root["length"], "length", 0.01, kMaxLength);
    r.gain = NumberField(root, "", "gain", 0.0, 8.0, 1.0);
    // The upper limit is the clip's own length. The default of 0.01 fits even the shortest clip
    // allowed, which is 0.01 s.
    r.fadeOut = NumberField(root, "", "fadeOut", 0.0, r.length, 0.01);
    r.loop = BoolField(root, "", "loop", false);
    if (root.contains("seed")) {
        const json& s = root["seed"];
        // Fractions are refused, even 3.0, because the JSON library stores them as floating point.
        // The sign is tested only for values it holds as signed.
        if (!s.is_number_integer() || (!s.is_number_unsigned() && s.get<int64_t>() < 0))
            throw FieldError{"seed", "expected a whole number >= 0, got " + Describe(s)};
        r.seed = s.get<uint64_t>();
    }
    if (!root.contains("voices")) throw FieldError{"voices", "missing"};
    const json& voices = root["voices"];
    if (!voices.is_array() || voices.empty() || voices.size() > 256)
        throw FieldError{"voices", "expected a list of 1 to 256 voices"};
    double rendered = 0.0;
    for (size_t i = 0; i < voices.size(); ++i) {
        const std::string path = "voices[" + std::to_string(i) + "]";
        r.voices.push_back(ParseVoice(voices[i], path, r));
        // Adds up what each note takes to render, release included, so overlapping notes all
        // count. Twenty notes of 30 s without release come to exactly 600 and pass; one more is
        // refused.
        for (const Note& note : r.voices.back().notes) rendered += r.voices.back().envelope.Length(note.length);
        if (rendered > kMaxRenderSeconds)
            throw FieldError{path, "the recipe asks for more than 600 s of notes in all"};
    }
    return r;
}

double Shape(double x, Curve curve) {
    switch (curve) {
        case Curve::EaseIn: return x * x;
        case Curve::EaseOut: return 1.0 - (1.0 - x) * (1.0 - x);
        default: return x;
    }
}

}  // namespace

// Seconds count from the note's start. From 100 to 400 Hz, halfway gives 250 linear, 200 exp, 175
// ease-in and 325 ease-out; before the start and after the end the end values hold.
double Slide::At(double seconds, double noteSeconds) const {
    if (!points.empty()) {
        if (seconds <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i) {
            const auto& [t1, v1] = points[i];
            // Finds the first point not yet passed; the segment that ends there holds the moment
            // asked for.
            if (seconds > t1) continue;
            const auto& [t0, v0] = points[i - 1];
            // Keeps two points at the same time from dividing by zero below.
            if (t1 <= t0) return v1;
            const double x = (seconds - t0) / (t1 - t0);
            // A ratio needs both ends above zero; otherwise the line below takes over with a
            // straight line.
            if (curve == Curve::Exp && v0 > 0.0 && v1 > 0.0) return v0 * std::pow(v1 / v0, x);
            return v0 + (v1 - v0) * Shape(x, curve);
        }
        return points.back().second;
    }
    // A time of 0 means the whole note. If that is 0 as well, the slide counts as finished, which
    // also avoids dividing by zero.
    const double span = time > 0.0 ? time : noteSeconds;
    if (from == to || span <= 0.0) return to;
    const double x = std::clamp(seconds / span, 0.0, 1.0);
    if (curve == Curve::Exp && from > 0.0 && to > 0.0) return from * std::pow(to / from, x);
    return from + (to - from) * Shape(x, curve);
}

// How long a note sounds: the held time plus the release, or just the last breakpoint's time,
// whatever the gate.
double Envelope::Length(double gateSeconds) const {
    if (IsBreakpoint()) return points.back().first;
    return gateSeconds + release;
}

double Envelope::Level(double seconds, double gateSeconds) const {
    if (seconds < 0.0) return 0.0;
    if (IsBreakpoint()) {
        // Outside its points the envelope holds the nearest level, so a last level above 0 does
        // not drop to silence here.
        if (seconds >= points.back().first) return points.back().second;
        if (seconds <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i) {
            const auto& [t1, l1] = points[i];
            if (seconds > t1) continue;
            const auto& [t0, l0] = points[i - 1];
            return t1 > t0 ? l0 + (l1 - l0) * (seconds - t0) / (t1 - t0) : l1;
        }
        return points.back().second;
    }
    // Decay and release bend towards their target so notes fade like struck things.
    auto held = [this](double t) {
        // With an attack of 0 this test fails from the first moment, so there is no division by
        // zero; the decay test below works likewise.
        if (t < attack) return t / attack;
        const double d = t - attack;
        if (d < decay) {
            // x runs from 1 to 0 and is squared, so the level falls fast at first: with sustain
            // 0.4, halfway through the decay gives 0.4 + 0.6 * 0.25 = 0.55.
            const double x = 1.0 - d / decay;
            return sustain + (1.0 - sustain) * x * x;
        }
        return sustain;
    };
    if (seconds < gateSeconds) return held(seconds);
    if (release <= 0.0) return 0.0;
    const double r = seconds - gateSeconds;
    if (r >= release) return 0.0;
    const double x = 1.0 - r / release;
    // The release starts from the level reached at the gate's end, not from sustain, so a note let
    // go early does not jump. With attack 0.1 and gate 0.05 it starts at 0.5, and halfway through
    // it is at 0.125.
    return held(gateSeconds) * x * x;
}

// Accepts a capital letter A to G, an optional # or b, and one octave digit with an optional
// minus, so "Bb-1" is the longest form. Anything else gives nothing.
std::optional<double> SoundRecipe::NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 4) return std::nullopt;
    // Semitones above C, indexed from A, because octave numbers change at C and not at A.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // The result may leave 0..11, which the sum below absorbs: "Cb4" has semitone -1 and comes out
    // as 59, the same as "B3".
    if (name[i] == '#') { ++semitone; ++i; }
    else if (name[i] == 'b') { --semitone; ++i; }
    if (i >= name.size()) return std::nullopt;
    bool negative = false;
    if (name[i] == '-') { negative = true; ++i; }
    // Exactly one character must remain; testing that first keeps "C-" from reading past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    const int octave = (negative ? -1 : 1) * (name[i] - '0');
    // "A4" gives 5 * 12 + 9 = 69, the 440 Hz reference; "C5" gives 72, three semitones higher,
    // about 523.25 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<SoundRecipe> SoundRecipe::Parse(std::string_view jsonText, std::string_view sourceName,
                                              std::string* error) {
    const std::string source(sourceName);
    json root;
    try {
        // Syntax errors are caught apart from field errors, since there is no field to name yet.
        root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        if (error) *error = source + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    try {
        return ParseRecipe(root);
    } catch (const FieldError& e) {
        if (error) *error = source + ": " + (e.path.empty() ? std::string("(top)") : e.path) + ": " + e.problem;
    } catch (const json::exception& e) {
        if (error) *error = source + ": " + e.what();
    }
    return std::nullopt;
}

// The path doubles as the source name, so messages about the contents begin with the file as well.
std::optional<SoundRecipe> SoundRecipe::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

}  // namespace dw::synth
