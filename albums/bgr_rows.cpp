#include "albums/bgr_rows.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace fotivo {
namespace {

// Weights are fixed point with this many fraction bits; those of one output dot add up to one.
constexpr int weightbits = 14;

// How the dots of one axis of the output take from the source axis. Output dot i covers the
// source span [i * source / target, (i + 1) * source / target), every source dot weighed by its
// overlap; the weights are rounded cumulatively, so that each dot's add up to one exactly. They
// go two neighbouring source dots at a time (an odd last one with weight 0 for its neighbour),
// as one multiply-add of 16-bit lanes weighs two dots.
struct Axis {
  struct Pair {
    int first;              // source dot; the other one is the next
    std::uint32_t weights;  // of first in the low half, of the next in the high half
  };
  std::vector<Pair> pairs;
  std::vector<int> end;  // of each output dot: index into pairs after its last one
};

Axis contributions(int source, int target) {
  Axis axis;
  axis.pairs.reserve(source / 2 + target * 2);
  axis.end.reserve(target);
  for (std::int64_t i = 0; i < target; ++i) {
    // Counted in 1/target of a source dot, every overlap is a whole number.
    const std::int64_t begin = i * source, end = begin + source;
    std::int64_t covered = 0, given = 0;
    bool pending = false;
    for (std::int64_t j = begin / target; j * target < end; ++j) {
      covered += std::min(end, (j + 1) * target) - std::max(begin, j * target);
      const std::int64_t upto = ((covered << weightbits) + source / 2) / source;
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

QImage unscaled(const BgrRows& rows) {
  QImage image(rows.width, rows.height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* source = rows.top + rows.stride * y;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < rows.width; ++x, source += 3) line[x] = qRgb(source[2], source[1], source[0]);
  }
  return image;
}

}  // namespace

// Separable: each output row first sums its source rows down into one row of 16-bit channels
// (downbits fraction bits), and that row is then summed across into the output dots. The row
// summed across is the one before the row just summed down, so that its channels are read back
// long after they were written.
QImage rgb32image(const BgrRows& rows, QSize size) {
  if (size == QSize(rows.width, rows.height)) return unscaled(rows);
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const Axis across = contributions(rows.width, size.width()), down = contributions(rows.height, size.height());
  constexpr int downbits = 7;  // 255 << downbits stays within 16 bits, times a weight within 32
  const std::ptrdiff_t bytes = std::ptrdiff_t(rows.width) * 3, whole = bytes / 8 * 8;
  // Two summed rows in whole groups of eight channels, with zeros after the last dot.
  const std::ptrdiff_t room = whole + 16;
  std::vector<std::int16_t> summed(std::size_t(2 * room));
  std::uint8_t tails[2][8] = {};

  const __m128i zero = _mm_setzero_si128();
  const Axis::Pair* downPair = down.pairs.data();
  const auto sumDown = [&](int y) {
    const Axis::Pair* const pairsBegin = downPair;
    const Axis::Pair* const pairsEnd = downPair = down.pairs.data() + down.end[y];
    std::int16_t* const row = summed.data() + (y & 1) * room;
    const __m128i round = _mm_set1_epi32(1 << (weightbits - downbits - 1));
    // Eight channels of the source rows at offset i, as load(source row, i, which of the two) gives them.
    const auto eight = [&](std::ptrdiff_t i, auto load) {
      __m128i low = zero, high = zero;
      for (const Axis::Pair* p = pairsBegin; p < pairsEnd; ++p) {
        const __m128i a = _mm_unpacklo_epi8(load(p->first, i, 0), zero);
        const __m128i b = _mm_unpacklo_epi8(load(std::min(p->first + 1, rows.height - 1), i, 1), zero);
        const __m128i weights = _mm_set1_epi32(int(p->weights));
        low = _mm_add_epi32(low, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights));
        high = _mm_add_epi32(high, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), weights));
      }
      low = _mm_srai_epi32(_mm_add_epi32(low, round), weightbits - downbits);
      high = _mm_srai_epi32(_mm_add_epi32(high, round), weightbits - downbits);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packs_epi32(low, high));
    };
    const auto direct = [&](int j, std::ptrdiff_t i, int) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows.top + rows.stride * j + i));
    };
    // The last channels of a row, fewer than eight, come from a copy padded with zeros.
    const auto padded = [&](int j, std::ptrdiff_t i, int which) {
      std::memcpy(tails[which], rows.top + rows.stride * j + i, std::size_t(bytes - i));
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tails[which]));
    };
    for (std::ptrdiff_t i = 0; i < whole; i += 8) eight(i, direct);
    if (whole < bytes) eight(whole, padded);
  };

  const auto sumAcross = [&](int y) {
    const std::int16_t* const row = summed.data() + (y & 1) * room;
    const __m128i round = _mm_set1_epi32(1 << (weightbits + downbits - 1));
    const Axis::Pair* p = across.pairs.data();
    // Output dot x in 32-bit lanes blue, green, red and one more, which the alpha covers.
    const auto dot = [&](int x) {
      __m128i sum = zero;
      if (x >= size.width()) return sum;
      for (const Axis::Pair* const last = across.pairs.data() + across.end[x]; p < last; ++p) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 3 * p->first));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 3 * p->first + 3));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(int(p->weights))));
      }
      return _mm_srai_epi32(_mm_add_epi32(sum, round), weightbits + downbits);
    };
    auto* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); x += 4) {
      // In turn: each dot takes the pairs after those of the dot before.
      const __m128i a = dot(x), b = dot(x + 1), c = dot(x + 2), d = dot(x + 3);
      const __m128i four = _mm_or_si128(_mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)),
                                        _mm_set1_epi32(int(0xff000000u)));
      if (x + 4 <= size.width())
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), four);
      else
        std::memcpy(line + x, &four, std::size_t(size.width() - x) * sizeof(QRgb));
    }
  };

  for (int y = 0; y < size.height(); ++y) {
    sumDown(y);
    if (y > 0) sumAcross(y - 1);
  }
  sumAcross(size.height() - 1);
  return image;
}

}  // namespace fotivo
