#pragma once

#include <string>
#include <string_view>

namespace Zorvo {

/// Hex digests: the HMAC-SHA256 signature of analytics uploads and an MD5 digest.
/// Stateless; any thread.
class CryptoUtils {
 public:
  /// HMAC-SHA256 of the input's ASCII bytes (a character outside ASCII counts as "?")
  /// under the key's bytes, as 64 lower-case hex digits.
  static std::string EncodeHmac(std::string_view input, std::string_view key);
  /// MD5 of the input's UTF-8 bytes, as 32 lower-case hex digits.
  static std::string EncodeMd5(std::string_view input);
  /// The bytes as lower-case hex digits, two per byte, most significant digit first.
  static std::string ToHex(std::string_view bytes);
};

}  // namespace Zorvo
