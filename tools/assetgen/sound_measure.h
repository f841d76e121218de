#pragma once
// Measures of a mono sound that decide how the set is levelled and what its
// tests check: integrated loudness after ITU-R BS.1770 / EBU R128 (K-weighting
// and the two gates), the sample peak, and the share of the energy below a
// frequency. Header-only, so the asset tests measure the decoded files with
// the same yardstick the generator levels the synthesised ones by.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace assetgen::measure {

// A direct-form biquad, run in double precision.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K-weighting (a high shelf of about +4 dB above 1.5 kHz
// that stands for the head, and a high-pass near 38 Hz), designed from their
// analogue prototypes so that any sample rate gets the curve the standard
// tabulates at 48 kHz.
inline Biquad kShelf(double rate) {
    constexpr double kPi = 3.14159265358979323846;
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(kPi * f0 / rate);
    double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

inline Biquad kHighPass(double rate) {
    constexpr double kPi = 3.14159265358979323846;
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / rate);
    double a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = 1, f.b1 = -2, f.b2 = 1;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// A two-pole Butterworth high-pass (the audio cookbook's, as ffmpeg's
// `highpass` filter has it): at 400 Hz, what a phone's speaker plays.
inline Biquad butterworthHighPass(double rate, double hz) {
    constexpr double kPi = 3.14159265358979323846;
    double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * 0.7071067811865476), c = std::cos(w);
    double a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 + c) / 2 / a0, f.b1 = -(1 + c) / a0, f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
    return f;
}

inline std::vector<float> highPassed(const std::vector<float>& s, double rate, double hz) {
    Biquad f = butterworthHighPass(rate, hz);
    std::vector<float> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<float>(f.run(s[i]));
    return out;
}

constexpr double kSilence = -200;  // LUFS reported for a sound with no gated block

// Integrated loudness in LUFS of a mono signal (full scale 1.0). Blocks of
// 400 ms overlap by 75 %; blocks under -70 LUFS are dropped, then those more
// than 10 LU below the mean of the rest. A sound shorter than one block is
// measured as one block, silence after it: a 60 ms tap counts as the burst
// the ear integrates it into, not as a 60 ms tone held on.
inline double integratedLoudness(const float* samples, size_t count, double rate) {
    size_t block = static_cast<size_t>(std::lround(0.4 * rate)), step = static_cast<size_t>(std::lround(0.1 * rate));
    size_t n = std::max(count, block);
    std::vector<double> weighted(n, 0.0);
    Biquad shelf = kShelf(rate), highPass = kHighPass(rate);
    for (size_t i = 0; i < n; ++i) weighted[i] = highPass.run(shelf.run(i < count ? samples[i] : 0.0));
    // Mean square per block, from a running sum of squares.
    std::vector<double> sums(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + weighted[i] * weighted[i];
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= n; at += step) blocks.push_back((sums[at + block] - sums[at]) / double(block));
    auto lufs = [](double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kSilence; };
    auto gatedMean = [&blocks, &lufs](double gate) {
        double sum = 0;
        size_t kept = 0;
        for (double z : blocks)
            if (lufs(z) > gate) sum += z, ++kept;
        return kept ? sum / double(kept) : 0.0;
    };
    double absolute = gatedMean(-70);
    if (absolute <= 0) return kSilence;
    return lufs(gatedMean(std::max(-70.0, lufs(absolute) - 10)));
}

inline double integratedLoudness(const std::vector<float>& s, double rate) {
    return integratedLoudness(s.data(), s.size(), rate);
}

inline float peak(const std::vector<float>& s) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    return top;
}

// In-place radix-2 FFT; the size must be a power of two.
inline void fft(std::vector<std::complex<double>>& a) {
    constexpr double kPi = 3.14159265358979323846;
    size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * kPi / double(len)), std::sin(-2 * kPi / double(len)));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v, a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The fraction (0..1) of the signal's energy at frequencies below `hz`, from
// the spectrum of the whole sound (Parseval: the bins' energies sum to it).
inline double energyBelow(const std::vector<float>& s, double rate, double hz) {
    if (s.empty()) return 0;
    size_t n = 1;
    while (n < s.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
    fft(a);
    double low = 0, total = 0;
    for (size_t k = 0; k <= n / 2; ++k) {
        double e = std::norm(a[k]) * (k == 0 || k == n / 2 ? 1 : 2);  // the mirrored half counts twice
        total += e;
        if (double(k) * rate / double(n) < hz) low += e;
    }
    return total > 0 ? low / total : 0;
}

}  // namespace assetgen::measure
