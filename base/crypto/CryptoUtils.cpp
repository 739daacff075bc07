/*
 * Computes digests through OpenSSL and returns them as hex text. Both encoders fill a local buffer
 * of EVP_MAX_MD_SIZE bytes, and the length OpenSSL reports limits what ToHex reads. Only the HMAC
 * input is reduced to one byte per character first; the key and the MD5 input are used byte for
 * byte. A failing OpenSSL call ends in an exception.
 */
#include "base/crypto/CryptoUtils.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include "engine/json/Json.h"

namespace Zorvo {
namespace {

// One byte per character: ASCII stays, anything else becomes '?'.
std::string AsciiBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      bytes += text[i++];
      continue;
    }
    // Moves i past the whole character, so a two-byte "é" gives one '?'.
    engine::DecodeUtf8(text, i);
    bytes += '?';
  }
  return bytes;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string CryptoUtils::ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Without the unsigned cast, a byte from 0x80 up could be negative and index before kDigits.
    // Byte 0xAF gives 10 and 15, hence "af".
    const auto b = static_cast<unsigned char>(c);
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

std::string CryptoUtils::EncodeHmac(std::string_view input, std::string_view key) {
  // Upload texts are plain ASCII already; only others need the one-byte-per-character form.
  std::string converted;
  if (!IsAscii(input)) {
    converted = AsciiBytes(input);
    // input now views converted, which is declared outside this block so that it outlives the HMAC
    // call.
    input = converted;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest, &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string CryptoUtils::EncodeMd5(std::string_view input) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr))
    throw std::runtime_error("MD5 failed");
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace Zorvo
