// Reading recipes: every malformed recipe is refused with the file and the
// field that is wrong, and note names turn into the right frequencies.
#include <gtest/gtest.h>

#include <string>

#include "tools/synth/SoundRecipe.h"

namespace {

using dw::synth::SoundRecipe;

// Feeds recipe text to the parser and checks what comes back, without rendering any sound. A
// refused recipe is an empty optional plus a message that starts with the file name given to the
// call; an accepted one is read field by field. BadRecipe pairs a faulty text with the part of the
// message that must point at the fault, and one loop runs the whole table. File loading, the size
// limit and note names have tests of their own.
struct BadRecipe {
    const char* json;
    const char* field;  // must appear in the message after the file name
};

TEST(SoundRecipe, MalformedRecipesNameTheFileAndField) {
    // List positions in the expected paths count from zero. In [[0, 0], [0.5, 1], [0.2, 0]] the
    // third pair's time goes back from 0.5 to 0.2, hence points[2][0]; points[1][1] is the second
    // pair's value. The voice with "frq" also lacks "freq", and the row pins that the unknown
    // field is the one reported, which shows the author the typing slip.
    const BadRecipe cases[] = {
        {R"({"voices": [{"wave": "sine", "freq": 440}]})", "length: missing"},
        {R"({"length": "long", "voices": [{"wave": "sine", "freq": 440}]})", "length: expected a number"},
        {R"({"length": -1, "voices": [{"wave": "sine", "freq": 440}]})", "length: must be between"},
        {R"({"length": 1})", "voices: missing"},
        {R"({"length": 1, "voices": []})", "voices: expected a list"},
        {R"({"length": 1, "voices": [{"freq": 440}]})", "voices[0].wave: missing"},
        {R"({"length": 1, "voices": [{"wave": "kazoo", "freq": 440}]})", "voices[0].wave: expected one of"},
        {R"({"length": 1, "voices": [{"wave": "sine"}]})", "voices[0].freq: missing"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440}, {"wave": "sine", "frq": 440}]})",
         "voices[1].frq: unknown field"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": {"from": 440, "curve": "wobbly"}}]})",
         "voices[0].freq.curve: expected"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": "H4"}]})", "voices[0].freq: not a note name"},
        {R"({"length": 1, "voices": [{"wave": "noise", "freq": 440}]})", "voices[0].freq: noise has no pitch"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "start": 1.5}]})",
         "voices[0].start: must be before"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "envelope": {"attack": "slow"}}]})",
         "voices[0].envelope.attack: expected a number"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "envelope": {"sustain": 2}}]})",
         "voices[0].envelope.sustain: must be between"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "envelope": {"points": [[0, 0], [0.5, 1], [0.2, 0]]}}]})",
         "voices[0].envelope.points[2][0]: times must not go backwards"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "envelope": {"points": [[0, 1]]}}]})",
         "voices[0].envelope.points: expected 2 to 256"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "filter": {"type": "notch", "cutoff": 100}}]})",
         "voices[0].filter.type: expected"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "filter": {"type": "lowpass"}}]})",
         "voices[0].filter.cutoff: missing"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "echo": {"delay": 0.1, "feedback": 1.5}}]})",
         "voices[0].echo.feedback: must be between"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "pulseWidth": 0.3}]})",
         "voices[0].pulseWidth: only a square wave"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "notes": [{"at": 0, "len": 0.1, "note": "C4"}]}]})",
         "voices[0].freq: not used with \"notes\""},
        {R"({"length": 1, "voices": [{"wave": "sine", "notes": [{"at": 0, "note": "C4"}]}]})",
         "voices[0].notes[0].len: missing"},
        {R"({"length": 1, "voices": [{"wave": "sine", "notes": [{"at": 1.2, "len": 0.1, "note": "C4"}]}]})",
         "voices[0].notes[0].at: starts after the clip's end"},
        {R"({"length": 1, "seed": -3, "voices": [{"wave": "sine", "freq": 440}]})", "seed: expected a whole number"},
        {R"({"length": 1, "loop": "yes", "voices": [{"wave": "sine", "freq": 440}]})", "loop: expected true or false"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": {"points": [[0, 200], [0.5, 300], [0.4, 100]]}}]})",
         "voices[0].freq.points[2][0]: times must not go backwards"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": {"points": [[0, 200], [0.5, 5]]}}]})",
         "voices[0].freq.points[1][1]: must be between"},
        {R"({"length": 1, "voices": [{"wave": "sine", "freq": 440, "tremolo": {"rate": 5, "depth": 2}}]})",
         "voices[0].tremolo.depth: must be between"},
        {R"([1, 2, 3])", "(top): expected an object"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The recipe comes from the text itself; the file name here only labels the message.
        EXPECT_FALSE(SoundRecipe::Parse(c.json, "sounds/bad.json", &error).has_value()) << c.json;
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(error.rfind("sounds/bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << "expected \"" << c.field << "\" in: " << error;
    }
}

TEST(SoundRecipe, BrokenJsonIsAnErrorNotACrash) {
    // Empty text, an unclosed object, a doubled comma, bytes that are not UTF-8, and a number too
    // large for a double. Only the file prefix is checked, so the rest of the wording is free to
    // change.
    for (const char* text : {"", "{", "{\"length\": 1,,}", "\xff\xfe", "{\"length\": 1e999}"}) {
        std::string error;
        EXPECT_FALSE(SoundRecipe::Parse(text, "x.json", &error).has_value()) << text;
        EXPECT_EQ(error.rfind("x.json: ", 0), 0u) << error;
    }
}

TEST(SoundRecipe, RefusesRecipesTooBigToRender) {
    // Thirty notes of 25 s make 750 s of sound, over the 600 s limit. Each note alone is fine,
    // since it starts at 0 and ends before the 30 s clip does, so the refusal has to come from
    // adding them up.
    std::string notes;
    // A comma goes before every note but the first, as JSON allows none after the last.
    for (int i = 0; i < 30; ++i) notes += std::string(i ? "," : "") + R"({"at": 0, "len": 25, "note": "C4"})";
    const std::string json = R"({"length": 30, "voices": [{"wave": "sine", "freq": 440},
        {"wave": "sine", "notes": [)" + notes + "]}]}";
    std::string error;
    EXPECT_FALSE(SoundRecipe::Parse(json, "huge.json", &error).has_value());
    // The first voice asks for only 30 s, so the blame must fall on the second, where the total
    // passes the limit.
    EXPECT_NE(error.find("voices[1]: the recipe asks for more than 600 s"), std::string::npos) << error;
}

TEST(SoundRecipe, MissingFileIsAnError) {
    std::string error;
    // The path must appear in the message even though there was no text to parse.
    EXPECT_FALSE(SoundRecipe::Load("/nonexistent/dir/none.json", &error).has_value());
    EXPECT_NE(error.find("/nonexistent/dir/none.json"), std::string::npos);
}

TEST(SoundRecipe, NoteNames) {
    // Equal temperament around A4 = 440 Hz, each semitone a factor of 2^(1/12). C4 lies nine
    // semitones below A4: 440 * 2^(-9/12) = 261.6256. C#4 and Db4 are two spellings of one pitch,
    // and C-1 shows that the minus sign belongs to the octave number.
    const std::pair<const char*, double> cases[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826},
        {"Bb3", 233.0819}, {"G2", 97.9989}, {"C-1", 8.1758},
    };
    for (auto [name, hz] : cases) {
        auto f = SoundRecipe::NoteFrequency(name);
        ASSERT_TRUE(f.has_value()) << name;
        // The table is rounded to four decimals, which the tolerance of 0.001 covers.
        EXPECT_NEAR(*f, hz, 0.001) << name;
    }
    // In order: nothing at all, no octave, a letter past G, a lower-case letter, a sharp without
    // an octave, a two-digit octave, an unknown accidental, and no letter.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A44", "Ax4", "#4"})
        EXPECT_FALSE(SoundRecipe::NoteFrequency(bad).has_value()) << bad;
}

TEST(SoundRecipe, DefaultsForAPlainVoice) {
    std::string error;
    auto r = SoundRecipe::Parse(R"({"length": 2, "voices": [{"wave": "sine", "freq": 440, "start": 0.5}]})",
                                "x.json", &error);
    ASSERT_TRUE(r) << error;
    EXPECT_FALSE(r->loop);
    ASSERT_EQ(r->voices.size(), 1u);
    // A voice with a plain "freq" comes out as a single note, so code that reads the recipe finds
    // its pitch and timing in the same list as for a voice with "notes".
    ASSERT_EQ(r->voices[0].notes.size(), 1u);
    // A voice without a duration holds until the clip's end.
    EXPECT_DOUBLE_EQ(r->voices[0].notes[0].length, 1.5);
}

}  // namespace
