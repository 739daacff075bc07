/*
 * Checks the signing and hashing helpers against published results, all as lower-case hex text.
 * The HMAC works on ASCII, so other characters are replaced before signing, and two texts that
 * differ only there share a signature.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/crypto/CryptoUtils.h"

using Zorvo::CryptoUtils;

TEST(CryptoUtils, HmacSha256MatchesTheStandardsTestVectors) {
  // RFC 4231, test cases 2 and 1.
  EXPECT_EQ(CryptoUtils::EncodeHmac("what do ya want for nothing?", "Jefe"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(CryptoUtils::EncodeHmac("Hi There", std::string(20, '\x0b')),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
}

TEST(CryptoUtils, ACharacterOutsideAsciiIsSignedAsAQuestionMark) {
  EXPECT_EQ(CryptoUtils::EncodeHmac("caf\xC3\xA9", "key"), CryptoUtils::EncodeHmac("caf?", "key"));
  // One mark per character, also for one outside the basic plane.
  EXPECT_EQ(CryptoUtils::EncodeHmac("a\xF0\x9F\x98\x80"
                                    "b",
                                    "key"),
            CryptoUtils::EncodeHmac("a?b", "key"));
}

TEST(CryptoUtils, Md5GivesThirtyTwoLowerCaseHexDigits) {
  EXPECT_EQ(CryptoUtils::EncodeMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CryptoUtils::EncodeMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The length is given because the text starts with a zero byte, at which a plain literal would
  // end.
  EXPECT_EQ(CryptoUtils::ToHex(std::string("\x00\xff\x10", 3)), "00ff10");
}
