#pragma once
// A sound recipe as read from content/sounds/NAME.json: layered voices with an
// oscillator, envelope, pitch slide, vibrato, tremolo, filter and echo each,
// plus the clip's length, master gain and loop flag. The format is described in
// content/sounds/README.md; Parse reports the first bad field by its path.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Pink, Brown };

enum class Curve { Linear, Exp, EaseIn, EaseOut };

enum class FilterType { None, LowPass, HighPass, BandPass };

// A value that moves from `from` to `to` over `time` seconds, then holds
// `to`; or, with `points`, follows (seconds, value) breakpoints.
struct Slide {
    double from = 0.0;
    double to = 0.0;
    double time = 0.0;     // seconds; 0 = over the whole note
    Curve curve = Curve::Exp;  // exp: even steps in pitch, the natural slide for frequencies
    std::vector<std::pair<double, double>> points;  // seconds from the note start, value; times rising

    // The value `seconds` after the note start, for a note held `noteSeconds`.
    double At(double seconds, double noteSeconds) const;
};

struct Envelope {
    // ADSR unless `points` is set. Seconds, except sustain (level 0..1).
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
    // Breakpoints (seconds from the note start, level 0..1), times rising.
    std::vector<std::pair<double, double>> points;

    bool IsBreakpoint() const { return !points.empty(); }
    // Level 0..1 at `seconds` after the note start for a note held `gateSeconds`.
    double Level(double seconds, double gateSeconds) const;
    // Seconds from the note start until the level has come back to 0 for good.
    double Length(double gateSeconds) const;
};

struct Vibrato {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones, peak
    double delay = 0.0;  // seconds from the note start before it fades in
};

struct Tremolo {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // 0..1: how far the level dips
};

struct Filter {
    FilterType type = FilterType::None;
    Slide cutoff;        // Hz
    double q = 0.707;    // resonance; 0.707 is flat
};

struct Echo {
    double delay = 0.0;     // seconds; 0 = no echo
    double feedback = 0.0;  // 0..0.9 of each repeat fed back
    double mix = 0.0;       // 0..1 level of the repeats
};

// One sounding of a voice. A voice without "notes" has exactly one.
struct Note {
    double at = 0.0;        // seconds after the voice's start
    double length = 0.0;    // seconds held (the envelope's gate)
    Slide freq;             // Hz
    double gain = 1.0;
};

struct Voice {
    Wave wave = Wave::Sine;
    double start = 0.0;       // seconds from the clip start
    double gain = 1.0;
    double pulseWidth = 0.5;  // square only, 0.05..0.95
    Envelope envelope;
    Vibrato vibrato;
    Tremolo tremolo;
    Filter filter;
    Echo echo;
    std::vector<Note> notes;
};

struct SoundRecipe {
    double length = 1.0;   // seconds of the clip
    double gain = 1.0;     // master gain before the peak limit
    double fadeOut = 0.01; // seconds faded at the end of a one-shot clip
    bool loop = false;
    uint64_t seed = 1;
    std::vector<Voice> voices;

    // Reads a recipe. On failure returns nothing and sets *error to
    // "<sourceName>: <field path>: <problem>".
    static std::optional<SoundRecipe> Parse(std::string_view jsonText, std::string_view sourceName,
                                            std::string* error);
    // Reads a recipe file; errors as Parse, also for a file that cannot be read.
    static std::optional<SoundRecipe> Load(const std::string& path, std::string* error);

    // Frequency in Hz of a note name such as "A4", "C#5" or "Bb3"; nothing if malformed.
    static std::optional<double> NoteFrequency(std::string_view name);
};

}  // namespace dw::synth
