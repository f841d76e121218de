// How the synthesised sounds are stored, at the mixer's 44.1 kHz so nothing
// is resampled when it loads. Music and effects longer than half a second
// are Ogg Vorbis, a fifth to a tenth of the WAV's size: SDL_mixer decodes a
// sound whole when the game loads it, so playing one costs the same either
// way. The short blips stay WAV: there Vorbis's headers (3.7 KB before the
// first sample) eat most of the saving, and WAV keeps their attacks
// sample-exact.
//
// Vorbis needs no priming trim: the decoder drops the encoder's lead-in
// itself and the last page's granule position cuts the padding of the final
// block, so the decoded stream has exactly the synthesised number of frames
// and a loop stays a loop. Each Ogg says that number in its comments
// (VZ_FRAMES) for the asset tests, and a loop carries the LOOPSTART and
// LOOPLENGTH tags SDL_mixer's music player loops by, should the game ever
// stream its music instead of loading it whole.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "registry.h"
#include "writer.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

constexpr double kLongSeconds = 0.5;
// Vorbis quality (-0.1..1): about 75 kbit/s for the music, 44.1 kHz mono.
constexpr float kQuality = 0.4f;
// Both formats put full scale at 32000 of 16 bits' 32767, a little headroom.
constexpr float kFullScale = 32000.0f;

bool writeWav(const fs::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(kSampleRate), u32(kSampleRate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (float s : samples) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale));
        u16(static_cast<uint16_t>(v));
    }
    return static_cast<bool>(out);
}

// A stream serial number from the file's name, so a rebuild writes the same bytes.
int serialFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}

bool writeOgg(const fs::path& file, const std::vector<float>& samples, float quality, bool loop) {
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    bool ok = true;
    auto put = [&](const ogg_page& page) {
        ok = std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) ==
                 static_cast<size_t>(page.header_len) &&
             std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) == static_cast<size_t>(page.body_len) &&
             ok;
    };

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "VZ_FRAMES", std::to_string(samples.size()).c_str());
    if (loop) {
        vorbis_comment_add_tag(&comment, "LOOPSTART", "0");
        vorbis_comment_add_tag(&comment, "LOOPLENGTH", std::to_string(samples.size()).c_str());
    }
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serialFor(file.filename().string()));

    ogg_packet id, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The headers get pages of their own, as the format asks.
    while (ogg_stream_flush(&stream, &page) != 0) put(page);

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) put(page);
            }
        }
    };
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f) * (kFullScale / 32768.0f);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end: the last page carries the exact length
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) put(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0 && ok;
}

bool writeSound(const std::string& outDir, const SoundSpec& spec, const std::vector<float>& samples) {
    if (samples.empty()) return false;  // the synth said why
    bool ogg = spec.music || static_cast<double>(samples.size()) > kLongSeconds * kSampleRate;
    fs::path file = fs::path(outDir) / spec.path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // A sound that changed format must not leave its old file for the game to find.
    fs::remove(fs::path(file).replace_extension(ogg ? ".wav" : ".ogg"), ec);
    file.replace_extension(ogg ? ".ogg" : ".wav");
    if (!ogg) {
        bool ok = writeWav(file, samples);
        wrote(file, ok);
        return ok;
    }
    writeLater(file,
               [file, samples, loop = spec.loop || spec.music] { return writeOgg(file, samples, kQuality, loop); });
    return true;
}

const bool kWriterSet = (soundWriter() = writeSound, true);

}  // namespace

}  // namespace assetgen
