#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

namespace detail {
constexpr std::array<uint32_t, 256> MakeCrc32Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
inline constexpr std::array<uint32_t, 256> kCrc32Table = MakeCrc32Table();
}  // namespace detail

/// The identity of a state, layer or parameter name: the CRC-32 (IEEE 802.3, as zlib
/// computes it) of the name's UTF-8 bytes, read as a signed 32-bit int. Stable across
/// runs, machines and versions; "" hashes to 0. Usable at compile time.
constexpr int32_t NameHash(std::string_view name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : name) crc = detail::kCrc32Table[(crc ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
  return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

}  // namespace engine
