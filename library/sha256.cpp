/*
 * Computes SHA-256 in pieces. add() gathers bytes into 64-byte blocks, hashes each whole block
 * with block() and keeps the rest in pending_. hex() pushes the padding and the bit length through
 * add(), then reads the eight state words out as hexadecimal. block() chooses once between the
 * processor's SHA instructions and the portable rounds; both update the same state in the same
 * word order. hex() must be the last call, since its padding goes into the state.
 */
#include "library/sha256.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace fotivo {

namespace {

// Added one per round, in order, by both the portable rounds and the four-at-a-time loads of
// shablock.
constexpr std::uint32_t rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Called only with n from 2 to 25; an n of 0 would shift by 32, which C++ leaves undefined.
constexpr std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

#if defined(__x86_64__) || defined(__i386__)
// The processor's SHA instructions, where it has them, hash a picture's bytes several times
// faster than the plain rounds below.
bool hasshainstructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  // Leaf 7, subleaf 0 of cpuid reports the SHA extensions in bit 29 of EBX; the result is false
  // also when the processor has no leaf 7.
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 29)) != 0;
}

__attribute__((target("sha,sse4.1"))) void shablock(std::array<std::uint32_t, 8>& state, const unsigned char* data) {
  const __m128i order = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  // sha256rnds2 works on the state packed as ABEF and CDGH, so the stored halves ABCD and EFGH are
  // shuffled and blended into that form here, and turned back at the end.
  __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0])), 0xB1);
  __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);
  __m128i state0 = _mm_alignr_epi8(cdab, state1, 8);  // ABEF
  state1 = _mm_blend_epi16(state1, cdab, 0xF0);       // CDGH
  const __m128i abef = state0, cdgh = state1;
  __m128i w[4];
#pragma GCC unroll 16
  // Each pass does four rounds, two per sha256rnds2; w is a ring of the next sixteen message
  // words, four to a vector, indexed modulo 4.
  for (int g = 0; g < 16; ++g) {
    // The first four passes load the block, reversing the bytes of each word because SHA-256 reads
    // words big-endian.
    if (g < 4) w[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g)), order);
    __m128i message = _mm_add_epi32(w[g % 4], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&rounds[4 * g])));
    state1 = _mm_sha256rnds2_epu32(state1, state0, message);
    // msg1 and msg2 build words 16 to 63 ahead of need; their ranges stop where no later pass
    // would use the words they make.
    if (g >= 3 && g <= 14)
      w[(g + 1) % 4] = _mm_sha256msg2_epu32(
          _mm_add_epi32(w[(g + 1) % 4], _mm_alignr_epi8(w[g % 4], w[(g + 3) % 4], 4)), w[g % 4]);
    // The second pair of rounds takes the upper two of the four words.
    message = _mm_shuffle_epi32(message, 0x0E);
    state0 = _mm_sha256rnds2_epu32(state0, state1, message);
    if (g >= 1 && g <= 12) w[(g + 3) % 4] = _mm_sha256msg1_epu32(w[(g + 3) % 4], w[g % 4]);
  }
  // As in the portable rounds, the block's result is added to the state it started from.
  state0 = _mm_add_epi32(state0, abef);
  state1 = _mm_add_epi32(state1, cdgh);
  const __m128i feba = _mm_shuffle_epi32(state0, 0x1B);
  state1 = _mm_shuffle_epi32(state1, 0xB1);  // DCHG
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, state1, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(state1, feba, 8));
}
#endif

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::block(const unsigned char* data) {
#if defined(__x86_64__) || defined(__i386__)
  // Tested once, on the first block; the initialisation of a local static is thread-safe.
  static const bool instructions = hasshainstructions();
  if (instructions) return shablock(state_, data);
#endif
  std::uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = std::uint32_t(data[4 * i]) << 24 | std::uint32_t(data[4 * i + 1]) << 16 |
           std::uint32_t(data[4 * i + 2]) << 8 | std::uint32_t(data[4 * i + 3]);
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4], f = state_[5],
                g = state_[6], h = state_[7];
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + rounds[i] + w[i];
    const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
  state_[5] += f;
  state_[6] += g;
  state_[7] += h;
}

void Sha256::add(std::string_view bytes) {
  length_ += bytes.size();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size();
  // With 60 bytes pending and 10 added, 4 complete the pending block, which is hashed, and the
  // other 6 become the new pending bytes.
  if (pendinglength_ > 0) {
    const std::size_t taken = std::min(size, pending_.size() - pendinglength_);
    std::memcpy(pending_.data() + pendinglength_, data, taken);
    pendinglength_ += taken;
    data += taken;
    size -= taken;
    // Still short of a block: all that was given is kept for later.
    if (pendinglength_ < pending_.size()) return;
    block(pending_.data());
    pendinglength_ = 0;
  }
  for (; size >= 64; data += 64, size -= 64) block(data);
  std::memcpy(pending_.data(), data, size);
  pendinglength_ = size;
}

std::string Sha256::hex() {
  // Taken before the padding goes in, because add() counts the padding into length_ too.
  const std::uint64_t bits = length_ * 8;
  unsigned char tail[72] = {0x80};
  // With 10 bytes pending this gives 46 bytes of 0x80 and zeros, and the 8 length bytes complete
  // one 64-byte block. With 60 pending it gives 60, so the length ends a second block. At most 64
  // + 8 = 72 bytes, the size of tail.
  const std::size_t padding = (pendinglength_ < 56 ? 56 : 120) - pendinglength_;
  for (int i = 0; i < 8; ++i) tail[padding + std::size_t(i)] = static_cast<unsigned char>(bits >> (56 - 8 * i));
  add(std::string_view(reinterpret_cast<const char*>(tail), padding + 8));
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  // Each word gives eight digits, highest nibble first, 64 digits in all.
  for (std::uint32_t word : state_)
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(word >> shift) & 15];
  return text;
}

}  // namespace fotivo
