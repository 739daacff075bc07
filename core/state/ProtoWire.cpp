/*
 * Encodes fixed-width numbers and decodes the primitives of the Protocol Buffers format. The
 * reader keeps one cursor, position_, which the read methods move forward over bytes they do not
 * own. Reads of known length call Need before moving the cursor, so a short buffer ends in an
 * exception instead of a read past its end. Failures go through Fail, which adds the field last
 * given to SetField, so a caller sets the field before reading its value.
 */
#include "core/state/ProtoWire.h"

#include <bit>
#include <cstring>

namespace Zorvo {

ProtoRequiredFieldError::ProtoRequiredFieldError(std::string paramName)
    : std::invalid_argument(std::string(kMessage) + " (Parameter '" + paramName + "')"),
      paramName_(std::move(paramName)) {}

namespace {

template <class Bits, class T>
void AppendLittleEndian(std::string& out, T value) {
  // Shifting the bit pattern fixes the byte order whatever the host's: 1.0f is 0x3F800000 and is
  // written as 00 00 80 3F.
  Bits bits = std::bit_cast<Bits>(value);
  char bytes[sizeof(Bits)];
  for (std::size_t i = 0; i < sizeof(Bits); ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  out.append(bytes, sizeof(Bits));
}

template <class Bits>
Bits LittleEndianAt(std::string_view data, std::size_t at) {
  Bits bits = 0;
  for (std::size_t i = 0; i < sizeof(Bits); ++i)
    bits |= static_cast<Bits>(static_cast<uint8_t>(data[at + i])) << (8 * i);
  return bits;
}

}  // namespace

void ProtoWriter::WriteDouble(double value) { AppendLittleEndian<uint64_t>(*out_, value); }

void ProtoWriter::WriteFloat(float value) { AppendLittleEndian<uint32_t>(*out_, value); }

void ProtoReader::Fail(const std::string& problem, std::size_t offset) const {
  std::string message = problem;
  if (field_ != 0) {
    message += " in field " + std::to_string(field_);
    if (fieldName_) message += std::string(" (") + fieldName_ + ")";
  }
  message += " at byte " + std::to_string(offset);
  throw ProtoError(message, offset, field_);
}

void ProtoReader::Need(std::size_t count) const {
  // Subtracting cannot wrap, because position_ never passes the size, whereas position_ + count
  // could overflow for a huge count.
  if (data_.size() - position_ < count)
    Fail("Stream ended too early: " + std::to_string(count) + " bytes needed, " +
         std::to_string(data_.size() - position_) + " left");
}

uint32_t ProtoReader::ReadUInt32() {
  const std::size_t start = position_;
  uint32_t value = 0;
  for (int n = 0; n < 5; ++n) {
    uint8_t b = ReadByte();
    // The fifth byte supplies bits 28 to 31, so only its low four bits may be set; this also
    // rejects a continuation bit there.
    if (n == 4 && (b & 0xF0) != 0) Fail("Varint larger than 32 bits", start);
    // Bytes AC 02 give 0x2C + (2 << 7) = 300.
    value |= static_cast<uint32_t>(b & 0x7F) << (7 * n);
    if ((b & 0x80) == 0) return value;
  }
  Fail("Varint larger than 32 bits", start);
}

uint64_t ProtoReader::ReadUInt64() {
  const std::size_t start = position_;
  uint64_t value = 0;
  for (int n = 0; n < 10; ++n) {
    uint8_t b = ReadByte();
    // The tenth byte is shifted by 63, so only its lowest bit survives.
    value |= static_cast<uint64_t>(b & 0x7F) << (7 * n);
    if ((b & 0x80) == 0) return value;
  }
  Fail("Varint longer than 10 bytes", start);
}

bool ProtoReader::ReadBool() {
  const std::size_t start = position_;
  uint8_t b = ReadByte();
  if (b > 1) Fail("Invalid boolean value " + std::to_string(b), start);
  return b == 1;
}

double ProtoReader::ReadDouble() {
  Need(8);
  position_ += 8;
  return std::bit_cast<double>(LittleEndianAt<uint64_t>(data_, position_ - 8));
}

float ProtoReader::ReadFloat() {
  Need(4);
  position_ += 4;
  return std::bit_cast<float>(LittleEndianAt<uint32_t>(data_, position_ - 4));
}

std::string ProtoReader::ReadBytes() {
  uint32_t length = ReadUInt32();
  Need(length);
  std::string bytes(data_.substr(position_, length));
  position_ += length;
  return bytes;
}

uint32_t ProtoReader::ReadKey(bool& singleByte) {
  const std::size_t start = position_;
  uint32_t key = ReadUInt32();
  // A padded key such as 88 00 has the value 8 but took two bytes, so the value alone cannot tell.
  singleByte = position_ - start == 1;
  return key;
}

void ProtoReader::SkipField(uint32_t wireType) {
  switch (wireType) {
    case 0: ReadUInt64(); return;
    case 1:
      Need(8);
      position_ += 8;
      return;
    case 2: {
      uint32_t length = ReadUInt32();
      Need(length);
      position_ += length;
      return;
    }
    case 5:
      Need(4);
      position_ += 4;
      return;
    default: Fail("Unsupported wire type " + std::to_string(wireType));
  }
}

}  // namespace Zorvo
