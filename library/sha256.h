// SHA-256 of a byte stream (FIPS 180-4): the fingerprint of a picture's bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fotivo {

class Sha256 {
 public:
  Sha256();
  void add(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards.
  std::string hex();

 private:
  void block(const unsigned char* data);

  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> pending_{};
  std::size_t pendinglength_ = 0;
  std::uint64_t length_ = 0;  // bytes added
};

}  // namespace fotivo
