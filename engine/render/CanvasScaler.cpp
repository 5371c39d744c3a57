// Each window pixel samples the canvas at its centre mapped back, between
// the two nearest canvas pixels on each axis, with 8-bit weights: every
// channel (a·(256 − w) + b·w) >> 8, which sixteen bits hold, so the vector
// code weighs eight channels at once; the plain code weighs the red and
// blue channels and the alpha and green channels two at a time in one
// 32-bit word each, to the same values.
#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t kEvenChannels = 0x00FF00FFu;
constexpr unsigned kWhole = 256;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, unsigned weight) {
    const unsigned keep = kWhole - weight;
    const std::uint32_t even = (((a & kEvenChannels) * keep + (b & kEvenChannels) * weight) >> 8) & kEvenChannels;
    const std::uint32_t odd = ((((a >> 8) & kEvenChannels) * keep + ((b >> 8) & kEvenChannels) * weight) >> 8) & kEvenChannels;
    return even | (odd << 8);
}

#if defined(__SSE2__)

// Two pixels (16-bit lanes) of `a` and `b` weighed by `weights` (the second's) and `keeps`.
__m128i mixTwo(__m128i a, __m128i b, __m128i keeps, __m128i weights) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keeps), _mm_mullo_epi16(b, weights)), 8);
}

// Four pixels of `a` and `b`, each pair weighed alike.
__m128i mixFour(__m128i a, __m128i b, __m128i keepsLow, __m128i weightsLow, __m128i keepsHigh, __m128i weightsHigh) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = mixTwo(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), keepsLow, weightsLow);
    const __m128i high = mixTwo(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), keepsHigh, weightsHigh);
    return _mm_packus_epi16(low, high);
}

#endif

}  // namespace

std::vector<CanvasScaler::Tap> CanvasScaler::taps(int sourceLength, int targetLength) {
    std::vector<Tap> result(static_cast<std::size_t>(std::max(targetLength, 0)));
    const double step = static_cast<double>(sourceLength) / static_cast<double>(targetLength);
    for (int i = 0; i < targetLength; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(sourceLength - 1));
        const int first = static_cast<int>(std::floor(at));
        const int second = std::min(first + 1, sourceLength - 1);
        auto weight = static_cast<unsigned>(std::lround((at - first) * kWhole));
        if (second == first) weight = 0;
        result[static_cast<std::size_t>(i)] = {first, second, std::min(weight, kWhole)};
    }
    return result;
}

CanvasScaler::CanvasScaler(int sourceWidth, int sourceHeight, const PixelRect& destination)
    : destination_(destination),
      columns_(taps(sourceWidth, destination.width())),
      rows_(taps(sourceHeight, destination.height())) {
    columnWeights_.reserve(columns_.size() * 4);
    for (const Tap& column : columns_) columnWeights_.insert(columnWeights_.end(), 4, static_cast<std::uint16_t>(column.weight));
}

std::pair<int, int> CanvasScaler::reading(const std::vector<Tap>& taps, int from, int to) {
    // Taps only move forwards, so the pixels reading [from, to) are one run.
    auto begin = std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) { return t.second < from; });
    auto end = std::partition_point(begin, taps.end(), [to](const Tap& t) { return t.first < to; });
    return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

PixelRect CanvasScaler::affected(const PixelRect& area) const {
    if (area.empty() || destination_.empty()) return {};
    const auto [left, right] = reading(columns_, area.x0, area.x1);
    const auto [top, bottom] = reading(rows_, area.y0, area.y1);
    const PixelRect result{destination_.x0 + left, destination_.y0 + top, destination_.x0 + right,
                           destination_.y0 + bottom};
    return result.empty() ? PixelRect{} : result;
}

void CanvasScaler::scale(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch,
                         const PixelRect& windowArea) const {
    const PixelRect area = windowArea.intersection(destination_);
    if (area.empty()) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source);
    const std::size_t width = static_cast<std::size_t>(area.width());
    // Each canvas row is smoothed across once, into one of two rows kept for
    // the window rows that blend it with the next.
    std::vector<std::uint32_t> rows[2] = {std::vector<std::uint32_t>(width), std::vector<std::uint32_t>(width)};
    int held[2] = {-1, -1};
    const Tap* firstColumn = columns_.data() + (area.x0 - destination_.x0);
    const std::uint16_t* firstWeights = columnWeights_.data() + static_cast<std::ptrdiff_t>(area.x0 - destination_.x0) * 4;
    // Away from the canvas's last column a tap's two pixels sit side by side,
    // so one 64-bit load fetches both; taps only move forwards, so only the
    // last few can be otherwise.
    std::size_t sideBySide = width;
    while (sideBySide > 0 && firstColumn[sideBySide - 1].second != firstColumn[sideBySide - 1].first + 1) --sideBySide;
    const std::size_t vectorEnd = sideBySide - sideBySide % 4;
    auto across = [bytes, sourcePitch, width, vectorEnd, firstColumn, firstWeights](int sourceRow,
                                                                                   std::vector<std::uint32_t>& into) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(sourceRow) * sourcePitch);
        std::uint32_t* out = into.data();
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i whole = _mm_set1_epi16(static_cast<short>(kWhole));
        for (; i < vectorEnd; i += 4) {
            const Tap* c = firstColumn + i;
            const auto pair = [row](const Tap& tap) {
                return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + tap.first));
            };
            const __m128 pairs01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(c[0]), pair(c[1])));  // a0 b0 a1 b1
            const __m128 pairs23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(c[2]), pair(c[3])));  // a2 b2 a3 b3
            const __m128i a = _mm_castps_si128(_mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i b = _mm_castps_si128(_mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(3, 1, 3, 1)));
            const __m128i weightsLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(firstWeights + i * 4));
            const __m128i weightsHigh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(firstWeights + i * 4 + 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             mixFour(a, b, _mm_sub_epi16(whole, weightsLow), weightsLow, _mm_sub_epi16(whole, weightsHigh),
                                     weightsHigh));
        }
#else
        (void)vectorEnd;
#endif
        for (; i < width; ++i) {
            const Tap& column = firstColumn[i];
            out[i] = column.weight == 0 ? row[column.first] : mix(row[column.first], row[column.second], column.weight);
        }
    };
    auto rowOf = [&](int sourceRow) -> const std::vector<std::uint32_t>& {
        for (int k = 0; k < 2; ++k) {
            if (held[k] == sourceRow) return rows[k];
        }
        // Replace the row that the window rows from here on no longer need.
        const int k = held[0] < held[1] ? 0 : 1;
        across(sourceRow, rows[k]);
        held[k] = sourceRow;
        return rows[k];
    };
    for (int y = area.y0; y < area.y1; ++y) {
        const Tap& tap = rows_[static_cast<std::size_t>(y - destination_.y0)];
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target) +
                                                     static_cast<std::ptrdiff_t>(y) * targetPitch) + area.x0;
        const std::vector<std::uint32_t>& upper = rowOf(tap.first);
        if (tap.weight == 0) {
            for (std::size_t i = 0; i < width; ++i) out[i] = upper[i] | 0xFF000000u;
            continue;
        }
        const std::vector<std::uint32_t>& lower = rowOf(tap.second);
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i weights = _mm_set1_epi16(static_cast<short>(tap.weight));
        const __m128i keeps = _mm_set1_epi16(static_cast<short>(kWhole - tap.weight));
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= width; i += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper.data() + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower.data() + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_or_si128(mixFour(a, b, keeps, weights, keeps, weights), opaque));
        }
#endif
        for (; i < width; ++i) out[i] = mix(upper[i], lower[i], tap.weight) | 0xFF000000u;
    }
}

}  // namespace engine
