/*
 * Decodes a sound file into a Decoded, picking the Ogg path through libvorbisfile or the WAV path,
 * a walk over RIFF chunks, by the file's extension. Both keep the first channel alone, though
 * channels still gives the file's own count. A failed decode is reported through ok and not by an
 * exception, so callers must check that before they use the samples.
 */
#pragma once
// The game's sound files read back as the mixer gets them: mono samples at
// full scale 1, from 16-bit WAV or Ogg Vorbis, with what the files say
// about themselves.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vz::test {

struct Decoded {
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;            // the first channel
    long declaredFrames = -1;              // VZ_FRAMES: the length the generator synthesised
    long loopStart = -1, loopLength = -1;  // a loop's LOOPSTART and LOOPLENGTH
};

inline Decoded decodeOgg(const std::filesystem::path& file) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return d;
    if (vorbis_comment* vc = ov_comment(&vf, -1)) {
        // A missing tag gives -1, the same as the field's default, so it can be told from a tag of
        // 0.
        auto number = [vc](const char* tag) {
            const char* v = vorbis_comment_query(vc, tag, 0);
            return v ? std::atol(v) : -1L;
        };
        d.declaredFrames = number("VZ_FRAMES");
        d.loopStart = number("LOOPSTART"), d.loopLength = number("LOOPLENGTH");
    }
    if (vorbis_info* vi = ov_info(&vf, -1)) d.channels = vi->channels, d.rate = static_cast<int>(vi->rate);
    d.ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        // A negative count is a hole or a corrupt stream; samples read so far stay, with ok false.
        if (n < 0) {
            d.ok = false;
            break;
        }
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return d;
}

// A PCM WAV of 16-bit samples; ok is false for anything else.
inline Decoded readWav(const std::filesystem::path& file) {
    Decoded d;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return d;
    auto u16 = [&bytes](size_t at) {
        uint16_t v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    auto u32 = [&bytes](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        size_t len = u32(at + 4), body = at + 8;
        // A chunk that claims more bytes than the file has left ends the walk.
        if (body + len > bytes.size()) break;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && len >= 16) {
            if (u16(body) != 1) return d;  // not PCM
            d.channels = u16(body + 2), d.rate = static_cast<int>(u32(body + 4)), bits = u16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16 && d.channels > 0) {
            // For stereo a frame is 4 bytes, of which the first 2 are taken. An incomplete last
            // frame is dropped.
            size_t frame = 2 * static_cast<size_t>(d.channels);
            for (size_t i = 0; i + frame <= len; i += frame) {
                int16_t v;
                std::memcpy(&v, bytes.data() + body + i, 2);
                d.samples.push_back(v / 32768.0f);
            }
            d.ok = true;
        }
        // RIFF pads a chunk of odd length with one byte: a length of 5 moves on by 6.
        at = body + len + (len & 1);
    }
    return d;
}

// The match is exact, so ".OGG" would go to readWav() and come back with ok false.
inline Decoded decodeSound(const std::filesystem::path& file) {
    return file.extension() == ".ogg" ? decodeOgg(file) : readWav(file);
}

}  // namespace vz::test
