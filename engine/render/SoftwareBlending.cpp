// SDL's generic blend, per channel c of a pixel with alpha a:
//   picture: c' = c·tint/255, a' = a·opacity/255, c'' = c'·a'/255,
//            out = c'' + (255 − a')·under/255 (alpha: a' + (255 − a')·under/255);
//   colour:  out = (255 − a)·under/255 + c·a/255 (alpha: … + a).
// SDL's x86 blend of an untinted picture: out = c·a/256 + under·(255 − a)/256,
// both rounded down, the alpha channel taking 255 for c.
// Every product is at most 255·255, where x/255 == (x + 1 + (x >> 8)) >> 8
// exactly, so sixteen bits hold every step and eight channels go at once
// (sixteen where the processor has AVX2, asked once at run time).
#include "engine/render/SoftwareBlending.h"

#include <SDL.h>

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Marks that the AVX2 loops are compiled in. Each carries its own target attribute, so the rest of
// the file needs no AVX2, and hasWideBlending must be asked before one of them is called.
#define POMEREL_WIDE_BLENDING 1
#endif

namespace engine::software_blending {

namespace {

constexpr unsigned kFull = 255;

// Rounds down. For 255·255 = 65025 the sum is 65025 + 1 + 254 = 65280, which still fits sixteen
// bits, and 65280 >> 8 = 255; for 254 it is 255 >> 8 = 0.
unsigned divide255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// A pitch counts bytes, not pixels, so the step is taken on a byte pointer. Widening `y` first
// keeps the product from overflowing an int.
const std::uint32_t* rowOf(const std::uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * pitch);
}

std::uint32_t* rowOf(std::uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y) * pitch);
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & kFull; }

// One pixel the plain way, the model the vector code follows.
std::uint32_t blendOne(std::uint32_t source, std::uint32_t under, const unsigned factor[4]) {
    // Worked through: source alpha 128 at opacity 128 gives 16384/255 = 64, so 191 is kept. An
    // untinted channel of 200 over 100 becomes 200·64/255 = 50 plus 191·100/255 = 74, that is 124.
    const unsigned alpha = divide255(channel(source, 24) * factor[3]);
    // Only a shortcut: with alpha 0 the formula below gives `under` as well, because 255·under/255
    // is exact. The vector loops may therefore skip such pixels or compute them.
    if (alpha == 0) return under;
    const unsigned keep = kFull - alpha;
    std::uint32_t out = (alpha + divide255(keep * channel(under, 24))) << 24;
    for (int i = 0, shift = 0; i < 3; ++i, shift += 8) {
        // The two divisions must stay apart, as each rounds down. Channel 3 with tint 128 gives 1,
        // and at alpha 200 that gives 0; a single division by 255·255 would give 1.
        const unsigned c = divide255(divide255(channel(source, shift) * factor[i]) * alpha);
        out |= (c + divide255(keep * channel(under, shift))) << shift;
    }
    return out;
}

// SDL's x86 blend of an untinted pixel (its MMX blitter), the model of the vector code.
std::uint32_t blendPlainOne(std::uint32_t source, std::uint32_t under) {
    const unsigned alpha = channel(source, 24);
    // Unlike in blendOne, these two cases change the result. Dividing by 256 would turn 255 under
    // a see-through pixel into 255·255 >> 8 = 254, and an opaque 255 into 254 too.
    if (alpha == 0) return under;
    if (alpha == kFull) return source;
    const unsigned keep = kFull - alpha;
    // An opaque canvas does not stay quite opaque: alpha 128 over 255 gives 127 + 126 = 253. The
    // two shifts are done separately because each one drops its own fraction.
    std::uint32_t out = (((kFull * alpha) >> 8) + ((channel(under, 24) * keep) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= (((channel(source, shift) * alpha) >> 8) + ((channel(under, shift) * keep) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)

// The lanes hold unsigned values up to 65280, so the shifts must be logical ones; an arithmetic
// shift would take anything from 32768 up as negative.
__m128i divide255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its lanes (two pixels of 16-bit lanes).
__m128i spreadAlpha(__m128i pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels (16-bit lanes B, G, R, A each) of the picture over two under it.
__m128i blendTwo(__m128i source, __m128i under, __m128i factor, __m128i alphaLanes) {
    const __m128i full = _mm_set1_epi16(static_cast<short>(kFull));
    // One multiplication tints the colours and fades the alpha, since the fourth lane of `factor`
    // is the opacity. The low half of each product is enough, because 255·255 fits sixteen bits.
    const __m128i tinted = divide255(_mm_mullo_epi16(source, factor));
    const __m128i alpha = spreadAlpha(tinted);
    // The colour lanes are multiplied by the alpha, the alpha lane by 255 (kept).
    const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
    const __m128i premultiplied = divide255(_mm_mullo_epi16(tinted, weight));
    // The two parts are at most alpha and 255 − alpha, so no lane exceeds 255 and the later
    // packing to bytes never has to clamp.
    return _mm_add_epi16(premultiplied, divide255(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), under)));
}

// Two untinted pixels over two under them (16-bit lanes), before the
// see-through and opaque ones are put back.
__m128i blendPlainTwo(__m128i source, __m128i under, __m128i alphaLanes) {
    const __m128i full = _mm_set1_epi16(static_cast<short>(kFull));
    const __m128i alpha = spreadAlpha(source);
    // The alpha lane is weighted by 255 to give blendPlainOne's 255·a >> 8; weighting it by its
    // own alpha would square it.
    const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, weight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(full, alpha)), 8));
}

#endif

#if defined(POMEREL_WIDE_BLENDING)

// The same steps sixteen channels (four pixels) at a time: each 128-bit half
// is unpacked, worked and packed on its own, so the pixels keep their order.
#define WIDE __attribute__((target("avx2")))

WIDE __m256i divide255Wide(__m256i x) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
}

WIDE __m256i spreadAlphaWide(__m256i pixels) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// The lane choice of blendTwo and blendPlainTwo, shared by the two wide versions: the pixel's
// alpha for colours, 255 for the alpha lane.
WIDE __m256i weightWide(__m256i alpha, __m256i alphaLanes) {
    return _mm256_or_si256(_mm256_andnot_si256(alphaLanes, alpha),
                           _mm256_and_si256(alphaLanes, _mm256_set1_epi16(static_cast<short>(kFull))));
}

WIDE __m256i blendTwoWide(__m256i source, __m256i under, __m256i factors, __m256i alphaLanes) {
    const __m256i full = _mm256_set1_epi16(static_cast<short>(kFull));
    const __m256i tinted = divide255Wide(_mm256_mullo_epi16(source, factors));
    const __m256i alpha = spreadAlphaWide(tinted);
    const __m256i premultiplied = divide255Wide(_mm256_mullo_epi16(tinted, weightWide(alpha, alphaLanes)));
    return _mm256_add_epi16(premultiplied, divide255Wide(_mm256_mullo_epi16(_mm256_sub_epi16(full, alpha), under)));
}

WIDE __m256i blendPlainTwoWide(__m256i source, __m256i under, __m256i alphaLanes) {
    const __m256i full = _mm256_set1_epi16(static_cast<short>(kFull));
    const __m256i alpha = spreadAlphaWide(source);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(source, weightWide(alpha, alphaLanes)), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, alpha)), 8));
}

// Pixels [0, the returned count) of a row, eight at a time.
WIDE int blendRowWide(const std::uint32_t* from, std::uint32_t* to, int width, Color3 tint, std::uint8_t opacity) {
    const __m256i zero = _mm256_setzero_si256();
    // setr lists the lanes from the lowest up, and an ARGB pixel lies in memory as B, G, R, A
    // here. This order has to agree with `alphaLanes` and with `factor` in blendPicture.
    const __m256i factors = _mm256_setr_epi16(tint.b, tint.g, tint.r, opacity, tint.b, tint.g, tint.r, opacity, tint.b,
                                              tint.g, tint.r, opacity, tint.b, tint.g, tint.r, opacity);
    const __m256i alphaLanes = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    // Only whole groups of eight are done, and the caller goes on from the returned count: for a
    // width of 20 this returns 16.
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        // True when none of the eight alphas has a bit set. The canvas is then neither read nor
        // written.
        if (_mm256_testz_si256(s, alphaBytes)) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
        // Unpacking works within each 128-bit half, so `low` holds pixels 0, 1, 4, 5 and `high`
        // holds 2, 3, 6, 7. Packing works by the same halves and so restores the order 0 to 7.
        const __m256i low = blendTwoWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), factors, alphaLanes);
        const __m256i high = blendTwoWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), factors, alphaLanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_packus_epi16(low, high));
    }
    return x;
}

WIDE int blendPlainRowWide(const std::uint32_t* from, std::uint32_t* to, int width) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kFull));
    const __m256i alphaLanes = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        // Moved down, the alpha is alone in its 32-bit lane, so one comparison gives a mask
        // covering the whole pixel.
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const __m256i solid = _mm256_cmpeq_epi32(alpha, opaque);
        const unsigned clearBits = static_cast<unsigned>(_mm256_movemask_epi8(clear));
        if (clearBits == 0xFFFFFFFFu) continue;
        // Eight opaque pixels are stored as they are, without reading the canvas.
        if (static_cast<unsigned>(_mm256_movemask_epi8(solid)) == 0xFFFFFFFFu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
        const __m256i blended =
            _mm256_packus_epi16(blendPlainTwoWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), alphaLanes),
                                blendPlainTwoWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), alphaLanes));
        // In a mixed group the masks put back what blendPlainOne returns early: the canvas under
        // see-through pixels and the source for opaque ones. A pixel is never in both masks, so
        // the parts can simply be joined.
        const __m256i kept = _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_and_si256(solid, s));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_or_si256(kept, _mm256_andnot_si256(_mm256_or_si256(clear, solid), blended)));
    }
    return x;
}

// `added` comes in the order B, G, R, A and is already multiplied by the colour's alpha, so only
// the canvas's share is left to compute for each pixel.
WIDE int blendColourRowWide(std::uint32_t* to, int width, unsigned keep, const unsigned added[4]) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keeps = _mm256_set1_epi16(static_cast<short>(keep));
    const auto b = static_cast<short>(added[0]);
    const auto g = static_cast<short>(added[1]);
    const auto r = static_cast<short>(added[2]);
    const auto a = static_cast<short>(added[3]);
    const __m256i adds = _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
        const __m256i low = _mm256_add_epi16(divide255Wide(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keeps)), adds);
        const __m256i high = _mm256_add_epi16(divide255Wide(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keeps)), adds);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_packus_epi16(low, high));
    }
    return x;
}

#undef WIDE

bool hasWideBlending() {
    // Being a static local, it is set on the first call only, and that safely even when several
    // threads draw.
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

#else

bool hasWideBlending() { return false; }
// These let the callers compile unchanged. A count of 0 means that no pixel was done, so the loops
// after them start at the row's beginning.
int blendRowWide(const std::uint32_t*, std::uint32_t*, int, Color3, std::uint8_t) { return 0; }
int blendPlainRowWide(const std::uint32_t*, std::uint32_t*, int) { return 0; }
int blendColourRowWide(std::uint32_t*, int, unsigned, const unsigned*) { return 0; }

#endif

}  // namespace

void blendPlainPicture(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch, int width,
                       int height) {
    const bool wide = hasWideBlending();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = rowOf(source, sourcePitch, y);
        std::uint32_t* to = rowOf(target, targetPitch, y);
        // `x` runs on through up to three loops, each taking what the one before left: with AVX2 a
        // width of 15 is split into 8, 4 and 3 pixels. All must give blendPlainOne's result, or
        // seams would show where they meet.
        int x = wide ? blendPlainRowWide(from, to, width) : 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(kFull));
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        for (; x + 4 <= width; x += 4) {
            // The unaligned load and store matter: rows may start at any pixel of a picture or
            // canvas.
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            const __m128i alpha = _mm_srli_epi32(s, 24);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
            const __m128i solid = _mm_cmpeq_epi32(alpha, opaque);
            const int clearBits = _mm_movemask_epi8(clear);
            // The mask has one bit for each of the sixteen bytes, so 0xFFFF means that all four
            // pixels matched.
            if (clearBits == 0xFFFF) continue;
            if (_mm_movemask_epi8(solid) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), s);
                continue;
            }
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
            const __m128i low = blendPlainTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alphaLanes);
            const __m128i high = blendPlainTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alphaLanes);
            const __m128i blended = _mm_packus_epi16(low, high);
            const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s));
            const __m128i out = _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(clear, solid), blended));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), out);
        }
#endif
        // Takes the last pixels of a row, or the whole row where there is no SSE2.
        for (; x < width; ++x) to[x] = blendPlainOne(from[x], to[x]);
    }
}

// The answer is kept for the rest of the run, so the first call pays for 65536 pixels blended
// twice.
bool sdlBlendsPlainPicturesAlike() {
    static const bool alike = [] {
        // Every alpha (rows) over every value under it (columns), in every channel.
        constexpr int kSide = 256;
        std::vector<std::uint32_t> picture(kSide * kSide);
        std::vector<std::uint32_t> under(kSide * kSide);
        for (std::uint32_t y = 0; y < kSide; ++y) {
            for (std::uint32_t x = 0; x < kSide; ++x) {
                // The row is the source alpha and each channel under it takes all 256 values along
                // a row: steps of 1 and 5 are odd, so they repeat only after 256 columns. Every
                // alpha thus meets every value in every channel.
                picture[y * kSide + x] = y << 24 | ((x * 7) & kFull) << 16 | ((x * 13 + y) & kFull) << 8 | (kFull - x);
                under[y * kSide + x] = x << 24 | x << 16 | ((x * 5 + y) & kFull) << 8 | ((x + y * 3) & kFull);
            }
        }
        // SDL gets its own copy, made before blendPlainPicture overwrites `under` with its result.
        std::vector<std::uint32_t> bySdl = under;
        // The surfaces only borrow the vectors' memory: SDL blends straight into `bySdl`, and
        // freeing the surfaces leaves the pixels there to be compared.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kSide, kSide, 32, kSide * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(bySdl.data(), kSide, kSide, 32, kSide * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
        bool blitted = false;
        if (from && to) {
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
            blitted = SDL_BlitSurface(from, nullptr, to, nullptr) == 0;
        }
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        blendPlainPicture(picture.data(), kSide * 4, under.data(), kSide * 4, kSide, kSide);
        // Every pixel must match to the bit, alpha included. If a surface could not be made or the
        // blit failed, the answer is no.
        return blitted && under == bySdl;
    }();
    return alike;
}

// White at full opacity does not make this the same as blendPlainPicture: alpha 128 over an opaque
// canvas leaves 128 + 127 = 255 here but 253 there. The two cannot stand in for each other.
void blendPicture(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch, int width,
                  int height, Color3 tint, std::uint8_t opacity) {
    // The order follows the shifts 0, 8, 16 and 24 that blendOne uses.
    const unsigned factor[4] = {tint.b, tint.g, tint.r, opacity};
    const bool wide = hasWideBlending();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = rowOf(source, sourcePitch, y);
        std::uint32_t* to = rowOf(target, targetPitch, y);
        int x = wide ? blendRowWide(from, to, width, tint, opacity) : 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i factors = _mm_setr_epi16(tint.b, tint.g, tint.r, opacity, tint.b, tint.g, tint.r, opacity);
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= width; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            // Four see-through pixels leave the canvas as it is.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), zero)) == 0xFFFF) continue;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
            const __m128i low = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), factors, alphaLanes);
            const __m128i high = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), factors, alphaLanes);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(low, high));
        }
#endif
        for (; x < width; ++x) to[x] = blendOne(from[x], to[x], factor);
    }
}

void blendColour(std::uint32_t* target, int targetPitch, int width, int height, Color4 color) {
    // The colour's share is the same for the whole fill, so it is worked out once. Red 200 at
    // alpha 128 adds 25600/255 = 100; over 50 the canvas keeps 127·50/255 = 24, giving 124.
    const unsigned keep = kFull - color.a;
    // The alpha is added as it is, not multiplied, so an opaque canvas stays opaque: 127 + 128 =
    // 255. Alpha 0 leaves the canvas unchanged and alpha 255 replaces it, without special cases.
    const unsigned added[4] = {divide255(color.b * unsigned{color.a}), divide255(color.g * unsigned{color.a}),
                               divide255(color.r * unsigned{color.a}), color.a};
    const bool wide = hasWideBlending();
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = rowOf(target, targetPitch, y);
        int x = wide ? blendColourRowWide(to, width, keep, added) : 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i adds = _mm_setr_epi16(static_cast<short>(added[0]), static_cast<short>(added[1]),
                                            static_cast<short>(added[2]), static_cast<short>(added[3]),
                                            static_cast<short>(added[0]), static_cast<short>(added[1]),
                                            static_cast<short>(added[2]), static_cast<short>(added[3]));
        for (; x + 4 <= width; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
            const __m128i low = _mm_add_epi16(divide255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keeps)), adds);
            const __m128i high = _mm_add_epi16(divide255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keeps)), adds);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(low, high));
        }
#endif
        for (; x < width; ++x) {
            std::uint32_t out = 0;
            for (int i = 0, shift = 0; i < 4; ++i, shift += 8) {
                // The kept part is at most 255 − a and the added part at most a, so the sum cannot
                // spill into the next channel's bits.
                out |= (divide255(keep * channel(to[x], shift)) + added[i]) << shift;
            }
            to[x] = out;
        }
    }
}

}  // namespace engine::software_blending
