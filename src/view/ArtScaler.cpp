// SPDX-License-Identifier: MIT
#include "view/ArtScaler.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace brimlow {

namespace {

// For each output cell along one axis: the source cells it covers and their weights.
struct Span {
    // Index of the first source cell covered; weights[k] belongs to cell first + k.
    int first;
    std::vector<float> weights;
};

// Each output cell covers ratio source cells, and each weight is the covered length divided by
// ratio, so a span sums to about 1. From 5 to 2 cells the ratio is 2.5: the first span starts at 0
// with 0.4, 0.4, 0.2, the second at 2 with 0.2, 0.4, 0.4.
std::vector<Span> Spans(int sourceLength, int outputLength) {
    std::vector<Span> spans(static_cast<size_t>(outputLength));
    const double ratio = static_cast<double>(sourceLength) / outputLength;
    for (int i = 0; i < outputLength; ++i) {
        double from = i * ratio, to = (i + 1) * ratio;
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(from);
        // The bound on sourceLength keeps the last span inside the source if rounding puts its end
        // slightly past it.
        for (int j = s.first; j < sourceLength && j < to; ++j) {
            double covered = std::min<double>(to, j + 1) - std::max<double>(from, j);
            s.weights.push_back(static_cast<float>(covered / ratio));
        }
    }
    return spans;
}

}  // namespace

std::optional<engine::Pixels> ArtScaler::Resample(const engine::Pixels& source, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0) return std::nullopt;
    const int w = source.width, h = source.height;
    engine::Pixels output(width, height);

    // Horizontal pass into premultiplied floats, then the vertical pass into the output.
    const std::vector<Span> across = Spans(w, width), down = Spans(h, height);
    // Already at the output width but still at the source height, four floats a pixel.
    std::vector<float> rows(static_cast<size_t>(width) * h * 4);
    for (int sy = 0; sy < h; ++sy) {
        const std::uint8_t* in = source.At(0, sy);
        float* out = &rows[static_cast<size_t>(sy) * width * 4];
        for (int ox = 0; ox < width; ++ox) {
            const Span& s = across[static_cast<size_t>(ox)];
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint8_t* p = in + (s.first + static_cast<int>(k)) * 4;
                // Colours are scaled by alpha here and divided by the summed alpha at the end.
                // Opaque red and a fully transparent pixel at 0.5 each give r 32512.5 and a 127.5,
                // so red stays 255 and alpha becomes 128.
                const float wa = s.weights[k] * p[3];
                r += p[0] * wa, g += p[1] * wa, b += p[2] * wa, a += wa;
            }
            out[ox * 4 + 0] = r, out[ox * 4 + 1] = g, out[ox * 4 + 2] = b, out[ox * 4 + 3] = a;
        }
    }
    for (int oy = 0; oy < height; ++oy) {
        const Span& s = down[static_cast<size_t>(oy)];
        std::uint8_t* out = output.At(0, oy);
        for (int ox = 0; ox < width; ++ox) {
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* p =
                    &rows[(static_cast<size_t>(s.first) + k) * width * 4 + static_cast<size_t>(ox) * 4];
                r += p[0] * s.weights[k], g += p[1] * s.weights[k], b += p[2] * s.weights[k],
                    a += p[3] * s.weights[k];
            }
            std::uint8_t* q = out + ox * 4;
            // Also keeps a zero alpha out of the divisions below.
            if (a <= 0.5f) {
                q[0] = q[1] = q[2] = q[3] = 0;
                continue;
            }
            auto channel = [](float v) {
                // The cast truncates, so adding 0.5 rounds to nearest; the clamp holds the result
                // within a byte.
                return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f));
            };
            q[0] = channel(r / a), q[1] = channel(g / a), q[2] = channel(b / a), q[3] = channel(a);
        }
    }
    return output;
}

}  // namespace brimlow
