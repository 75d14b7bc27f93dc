#include "pictures/bgr_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pictures {
namespace {

void unscaled(const BgrRows& rows, std::uint32_t* out, std::ptrdiff_t out_stride) {
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* source = rows.top + rows.stride * y;
    std::uint32_t* const line = out + out_stride * y;
    for (int x = 0; x < rows.width; ++x, source += 3)
      line[x] = 0xff000000u | std::uint32_t(source[2]) << 16 | std::uint32_t(source[1]) << 8 | source[0];
  }
}

// Weights across are fixed point with this many fraction bits, which keeps one within a signed
// 16-bit lane; those of one output dot add up to one.
constexpr int weightbits = 14;

// How the dots of one axis of the output take from the source axis. Output dot i covers the
// source span [i * source / target, (i + 1) * source / target), every source dot weighed by its
// overlap; the weights are rounded cumulatively, so that each dot's add up to one exactly. They
// go two neighbouring source dots at a time (an odd last one with weight 0 for its neighbour),
// as one multiply-add of 16-bit lanes weighs two dots across (down, the pairs are taken apart).
struct Axis {
  struct Pair {
    int first;              // source dot; the other one is the next
    std::uint32_t weights;  // of first in the low half, of the next in the high half
  };
  std::vector<Pair> pairs;
  std::vector<int> end;  // of each output dot: index into pairs after its last one
};

Axis contributions(int source, int target, int bits) {
  Axis axis;
  axis.pairs.reserve(source / 2 + target * 2);
  axis.end.reserve(target);
  const double scale = double(1 << bits) / source;
  for (std::int64_t i = 0; i < target; ++i) {
    // Counted in 1/target of a source dot, every overlap is a whole number.
    const std::int64_t begin = i * source, end = begin + source;
    std::int64_t covered = 0, given = 0;
    bool pending = false;
    for (std::int64_t j = begin / target; j * target < end; ++j) {
      covered += std::min(end, (j + 1) * target) - std::max(begin, j * target);
      const auto upto = std::int64_t(double(covered) * scale + 0.5);  // all of source gives exactly one
      const auto weight = std::uint32_t(upto - given);
      given = upto;
      if (pending)
        axis.pairs.back().weights |= weight << 16;
      else
        axis.pairs.push_back({int(j), weight});
      pending = !pending;
    }
    axis.end.push_back(int(axis.pairs.size()));
  }
  return axis;
}

#if defined(__SSE2__)

// Separable: each output row first sums its source rows down into one row of 16-bit channels
// (downbits fraction bits), and that row is then summed across into the output dots.
void scaled(const BgrRows& rows, std::uint32_t* out, std::ptrdiff_t out_stride, int width, int height) {
  // Down, a channel shifted into the high byte of a 16-bit lane times a weight with one more
  // fraction bit keeps the high half: the channel times its weight with downbits fraction bits,
  // which the multiply-add across takes as signed 16-bit lanes.
  constexpr int downbits = 7;
  const Axis across = contributions(rows.width, width, weightbits);
  const Axis down = contributions(rows.height, height, 8 + downbits);
  const std::ptrdiff_t bytes = std::ptrdiff_t(rows.width) * 3, whole = bytes / 16 * 16;
  // The summed row in whole groups of sixteen channels, with zeros after the last dot.
  std::vector<std::int16_t> summed(std::size_t(whole + 32));
  std::int16_t* const row = summed.data();

  const __m128i zero = _mm_setzero_si128();
  struct RowWeight {
    const std::uint8_t* row;
    __m128i weight;
  };
  std::vector<RowWeight> rowWeights;
  const Axis::Pair* downPair = down.pairs.data();
  // Down, each source row is weighed on its own.
  const auto sumDown = [&](int y) {
    rowWeights.clear();
    for (const Axis::Pair* const end = down.pairs.data() + down.end[y]; downPair < end; ++downPair) {
      const std::uint8_t* const first = rows.top + rows.stride * downPair->first;
      rowWeights.push_back({first, _mm_set1_epi16(std::int16_t(downPair->weights & 0xffff))});
      if (const auto next = std::int16_t(downPair->weights >> 16))
        rowWeights.push_back({first + rows.stride, _mm_set1_epi16(next)});
    }
    // Each product loses less than one unit of its fraction; half a unit a row puts that back on
    // average, as far as the sum of 255s stays below 32768.
    const __m128i round = _mm_set1_epi16(std::int16_t(std::min<std::size_t>(rowWeights.size() / 2, 127)));
    // Sixteen channels of the source rows from offset i, as load(row, i) gives them.
    const auto sixteen = [&](std::ptrdiff_t i, auto load) {
      __m128i low = round, high = round;
      for (const RowWeight& source : rowWeights) {
        const __m128i channels = load(source.row, i);
        low = _mm_add_epi16(low, _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, channels), source.weight));
        high = _mm_add_epi16(high, _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, channels), source.weight));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), low);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i + 8), high);
    };
    const auto direct = [](const std::uint8_t* source, std::ptrdiff_t i) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    };
    // The last channels of a row, fewer than sixteen, come from a copy padded with zeros.
    const auto padded = [&](const std::uint8_t* source, std::ptrdiff_t i) {
      __m128i tail = zero;
      std::memcpy(&tail, source + i, std::size_t(bytes - i));
      return tail;
    };
    for (std::ptrdiff_t i = 0; i < whole; i += 16) sixteen(i, direct);
    if (whole < bytes) sixteen(whole, padded);
  };

  // The pairs across, ready for the multiply-add: where the first channel is, and the weights.
  struct DotPair {
    __m128i weights;
    std::ptrdiff_t channel;
  };
  std::vector<DotPair> dotPairs;
  dotPairs.reserve(across.pairs.size());
  for (const Axis::Pair& pair : across.pairs) dotPairs.push_back({_mm_set1_epi32(int(pair.weights)), 3 * pair.first});
  const auto sumAcross = [&](int y) {
    const __m128i round = _mm_set1_epi32(1 << (weightbits + downbits - 1));
    const DotPair* p = dotPairs.data();
    const int* end = across.end.data();
    // The next output dot in 32-bit lanes blue, green, red and one more, which the alpha covers.
    const auto dot = [&] {
      __m128i sum = zero;
      for (const DotPair* const last = dotPairs.data() + *end++; p < last; ++p) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + p->channel));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + p->channel + 3));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), p->weights));
      }
      return _mm_srai_epi32(_mm_add_epi32(sum, round), weightbits + downbits);
    };
    const auto four = [&](int count) {
      // In turn: each dot takes the pairs after those of the dot before.
      const __m128i a = dot(), b = count > 1 ? dot() : zero, c = count > 2 ? dot() : zero, d = count > 3 ? dot() : zero;
      return _mm_or_si128(_mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)),
                          _mm_set1_epi32(int(0xff000000u)));
    };
    std::uint32_t* const line = out + out_stride * y;
    int x = 0;
    for (; x + 4 <= width; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), four(4));
    if (x < width) {
      const __m128i last = four(width - x);
      std::memcpy(line + x, &last, std::size_t(width - x) * sizeof(std::uint32_t));
    }
  };

  for (int y = 0; y < height; ++y) {
    sumDown(y);
    sumAcross(y);
  }
}

#else

// The same weights without vector lanes: each output row summed down from its source rows, each
// channel with weightbits fraction bits, then across.
void scaled(const BgrRows& rows, std::uint32_t* out, std::ptrdiff_t out_stride, int width, int height) {
  const Axis across = contributions(rows.width, width, weightbits);
  const Axis down = contributions(rows.height, height, weightbits);
  const std::size_t bytes = std::size_t(rows.width) * 3;
  std::vector<std::uint32_t> row(bytes + 3);  // one point of zeros after the last, for an odd pair
  // Each pair's two weights in turn, the second one point further on.
  const auto weighed = [](const Axis& axis, int i, auto add) {
    for (int k = i == 0 ? 0 : axis.end[std::size_t(i) - 1]; k < axis.end[std::size_t(i)]; ++k) {
      const Axis::Pair& pair = axis.pairs[std::size_t(k)];
      add(pair.first, pair.weights & 0xffff);
      add(pair.first + 1, pair.weights >> 16);
    }
  };
  for (int y = 0; y < height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    weighed(down, y, [&](int source, std::uint32_t weight) {
      if (weight == 0) return;
      const std::uint8_t* const line = rows.top + rows.stride * source;
      for (std::size_t i = 0; i < bytes; ++i) row[i] += line[i] * weight;
    });
    std::uint32_t* const dots = out + out_stride * y;
    for (int x = 0; x < width; ++x) {
      std::uint64_t sum[3] = {};
      weighed(across, x, [&](int source, std::uint32_t weight) {
        for (int c = 0; c < 3; ++c) sum[c] += std::uint64_t(row[std::size_t(source) * 3 + std::size_t(c)]) * weight;
      });
      const auto channel = [&](int c) {
        return std::min<std::uint64_t>((sum[c] + (std::uint64_t(1) << (2 * weightbits - 1))) >> 2 * weightbits, 255);
      };
      dots[x] = std::uint32_t(0xff000000u | channel(2) << 16 | channel(1) << 8 | channel(0));
    }
  }
}

#endif

}  // namespace

void bgr_to_rgb32(const BgrRows& rows, std::uint32_t* out, std::ptrdiff_t out_stride, int width, int height) {
  if (width == rows.width && height == rows.height)
    unscaled(rows, out, out_stride);
  else
    scaled(rows, out, out_stride, width, height);
}

}  // namespace pictures
