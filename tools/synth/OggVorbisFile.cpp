/*
 * Turns interleaved 16-bit samples into a complete Ogg Vorbis stream in memory, and for mono clips
 * writes it to disk. Encoding first puts out the three header packets, then feeds the samples in
 * small chunks; after each chunk the finished blocks pass through analysis and bitrate management
 * into packets, and the packets into pages appended to the result. An empty result means failure,
 * and that is how the writing step recognises it.
 */
#include "tools/synth/OggVorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/OutputFile.h"

namespace dw::synth {
namespace {

// Any fixed number does: it only tells streams apart inside one physical file.
constexpr int kSerialNumber = 0x64776b73;
// Frames handed to the encoder at a time; 2500 frames go in as 1024, 1024 and 452.
constexpr int kChunkFrames = 1024;

// The page points into the stream's own buffers, so its bytes are copied out before the next page
// is asked for.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state, torn down in the reverse order however encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once the analysis, block and stream states all exist; until then the destructor must
    // clear only the info and comment.
    bool dspReady = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

std::vector<uint8_t> OggVorbisFile::Encode(const std::vector<int16_t>& samples, int sampleRateHz, int channels,
                                           float quality, std::string* error) {
    // Every refusal returns through here, so the empty result and the message go together; the
    // error pointer may be null.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::vector<uint8_t>{};
    };
    if (channels < 1 || channels > 8) return fail("1 to 8 channels can be encoded");
    // A count that does not divide by the channels would leave a partial last frame: 5 samples in
    // stereo are refused.
    if (samples.empty() || samples.size() % size_t(channels) != 0) return fail("no whole frames to encode");

    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, channels, sampleRateHz, quality) != 0)
        return fail("the Vorbis encoder refuses " + std::to_string(channels) + " channel(s) at " +
                    std::to_string(sampleRateHz) + " Hz, quality " + std::to_string(quality));
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kSerialNumber);
    e.dspReady = true;

    std::vector<uint8_t> out;
    ogg_page page;
    ogg_packet id, comments, codebooks;
    // The decoder needs these three packets before any audio, in this order: identification,
    // comments, codebooks.
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // The audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);

    auto drain = [&] {
        ogg_packet packet;
        // One chunk may complete no block or several, so both loops run until the encoder has
        // nothing ready.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) AppendPage(out, page);
            }
        }
    };
    const size_t frames = samples.size() / size_t(channels);
    for (size_t at = 0; at < frames; at += kChunkFrames) {
        const int n = int(std::min<size_t>(kChunkFrames, frames - at));
        float** buffer = vorbis_analysis_buffer(&e.dsp, n);
        // The encoder wants one float array per channel: in stereo, frame 1027 of channel 1 is
        // sample 2055. Dividing by 32768 maps -32768 to exactly -1.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = float(samples[(at + size_t(i)) * size_t(channels) + size_t(c)]) * (1.0f / 32768.0f);
        vorbis_analysis_wrote(&e.dsp, n);
        drain();
    }
    // Writing zero frames marks the end, which lets the encoder release the blocks it still holds
    // back; the drain and flush after it collect them.
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);
    return out;
}

bool OggVorbisFile::Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRateHz,
                          std::string* error) {
    std::string why;
    const auto bytes = Encode(samples, sampleRateHz, 1, kQuality, &why);
    // Encoding knows nothing of the file, so the path is put in front of its message here.
    if (bytes.empty()) {
        if (error) *error = path + ": " + why;
        return false;
    }
    if (tools::WriteOutputFile(path, bytes, why)) return true;
    if (error) *error = why;
    return false;
}

}  // namespace dw::synth
