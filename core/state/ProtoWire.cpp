#include "core/state/ProtoWire.h"

#include <bit>
#include <cstring>

namespace Zorvo {

ProtoRequiredFieldError::ProtoRequiredFieldError(std::string paramName)
    : std::invalid_argument(std::string(kMessage) + " (Parameter '" + paramName + "')"),
      paramName_(std::move(paramName)) {}

void ProtoWriter::WriteDouble(double value) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  out_->append(bytes, 8);
}

void ProtoWriter::WriteFloat(float value) {
  uint32_t bits = std::bit_cast<uint32_t>(value);
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  out_->append(bytes, 4);
}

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
  if (data_.size() - position_ < count)
    Fail("Stream ended too early: " + std::to_string(count) + " bytes needed, " +
         std::to_string(data_.size() - position_) + " left");
}

uint32_t ProtoReader::ReadUInt32() {
  const std::size_t start = position_;
  uint32_t value = 0;
  for (int n = 0; n < 5; ++n) {
    uint8_t b = ReadByte();
    if (n == 4 && (b & 0xF0) != 0) Fail("Varint larger than 32 bits", start);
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
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(static_cast<uint8_t>(data_[position_ + i])) << (8 * i);
  position_ += 8;
  return std::bit_cast<double>(bits);
}

float ProtoReader::ReadFloat() {
  Need(4);
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(data_[position_ + i])) << (8 * i);
  position_ += 4;
  return std::bit_cast<float>(bits);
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
  singleByte = position_ - start == 1;
  return key;
}

void ProtoReader::SkipField(uint32_t wireType) {
  switch (wireType) {
    case 0:
      ReadUInt64();
      return;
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
    default:
      Fail("Unsupported wire type " + std::to_string(wireType));
  }
}

}  // namespace Zorvo
