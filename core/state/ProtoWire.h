#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Zorvo {

/// The wire types of the Protocol Buffers encoding. 3 and 4 (groups), 6 and 7 are not
/// supported by the save file's readers.
enum class WireType : uint8_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

/// Malformed bytes met while reading a record. `offset()` is the byte offset (from the
/// start of the data handed to the reader) where the fault was found and `field()` the
/// field number being read (0 when none was).
class ProtoError : public std::runtime_error {
 public:
  /// The message, the byte offset and the field number (0 for none).
  ProtoError(const std::string& message, std::size_t offset, uint32_t field)
      : std::runtime_error(message), offset_(offset), field_(field) {}
  /// Byte offset of the fault from the start of the data.
  std::size_t offset() const { return offset_; }
  /// The field being read, 0 when none was.
  uint32_t field() const { return field_; }

 private:
  std::size_t offset_;
  uint32_t field_;
};

/// A required text field was null when writing a record. `message()` is the fixed text
/// kMessage; `paramName()` names the field ("Version").
class ProtoRequiredFieldError : public std::invalid_argument {
 public:
  // The standard text of this failure, as reports of the save file show it.
  static constexpr const char* kMessage = "Required by proto specification.";
  /// The failure for the null field named `paramName`.
  explicit ProtoRequiredFieldError(std::string paramName);
  /// The field's name.
  const std::string& paramName() const { return paramName_; }
  /// The fixed text, without the field's name.
  std::string message() const { return kMessage; }

 private:
  std::string paramName_;
};

/// The most bytes a varint takes.
inline constexpr std::size_t kMaxVarintBytes = 10;

/// The byte count of `value` as a varint.
constexpr std::size_t VarintSize(uint64_t value) {
  std::size_t bytes = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++bytes;
  }
  return bytes;
}

/// Writes `value` as a varint at `at` (room for kMaxVarintBytes) and returns the end.
inline char* PutVarint(char* at, uint64_t value) {
  while (value >= 0x80) {
    *at++ = static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  *at++ = static_cast<char>(value);
  return at;
}

/// Appends Protocol Buffers primitives to a byte buffer (bytes held in a std::string).
/// The buffer is the caller's; the writer only appends to it.
class ProtoWriter {
 public:
  /// Appends to `out`, which must outlive the writer.
  explicit ProtoWriter(std::string& out) : out_(&out) {}

  /// The buffer written to (owned by the caller).
  std::string& buffer() const { return *out_; }

  /// The key of a field: varint of (number * 8 + wire type).
  void WriteKey(uint32_t fieldNumber, WireType wire) {
    WriteVarint((static_cast<uint64_t>(fieldNumber) << 3) | static_cast<uint64_t>(wire));
  }
  /// Seven bits a byte, lowest first.
  void WriteVarint(uint64_t value) {
    char bytes[kMaxVarintBytes];
    out_->append(bytes, static_cast<std::size_t>(PutVarint(bytes, value) - bytes));
  }
  /// Grows the buffer by `count` bytes and returns where they start, for a caller that
  /// writes them directly (valid until the buffer is next changed).
  char* Extend(std::size_t count) {
    const std::size_t start = out_->size();
    out_->resize(start + count);
    return out_->data() + start;
  }
  /// A varint of at most 5 bytes.
  void WriteUInt32(uint32_t value) { WriteVarint(value); }
  /// One byte, 0 or 1.
  void WriteBool(bool value) { out_->push_back(value ? '\x01' : '\x00'); }
  /// An enum value as the varint of its 64-bit sign extension (a negative value takes 10 bytes).
  void WriteEnum(int32_t value) { WriteVarint(static_cast<uint64_t>(static_cast<int64_t>(value))); }
  /// 8 bytes, IEEE 754, little-endian.
  void WriteDouble(double value);
  /// 4 bytes, IEEE 754, little-endian.
  void WriteFloat(float value);
  /// The varint byte count, then the bytes (texts are written as their UTF-8 bytes).
  void WriteBytes(std::string_view bytes) {
    WriteVarint(bytes.size());
    out_->append(bytes);
  }

 private:
  std::string* out_;
};

/// Reads Protocol Buffers primitives from bytes it does not own, strictly: every fault
/// throws ProtoError naming the field being read and the byte offset. The bytes must
/// outlive the reader.
class ProtoReader {
 public:
  /// Reads `data`, which must outlive the reader.
  explicit ProtoReader(std::string_view data) : data_(data) {}

  /// Bytes read so far.
  std::size_t position() const { return position_; }
  /// Bytes in all.
  std::size_t size() const { return data_.size(); }
  /// Every byte has been read.
  bool AtEnd() const { return position_ >= data_.size(); }

  /// The field being read, for error messages (number and name; the name may be null).
  void SetField(uint32_t number, const char* name) {
    field_ = number;
    fieldName_ = name;
  }
  /// The number of the field being read.
  uint32_t field() const { return field_; }

  /// One byte; at the end of the data an end-of-stream error.
  uint8_t ReadByte() {
    if (position_ >= data_.size()) Fail("Stream ended too early");
    return static_cast<uint8_t>(data_[position_++]);
  }
  /// A varint of at most 5 bytes whose value fits 32 bits.
  uint32_t ReadUInt32();
  /// A varint of at most 10 bytes (bits beyond the 64th are dropped).
  uint64_t ReadUInt64();
  /// One byte, 0 or 1; any other byte fails.
  bool ReadBool();
  /// A 64-bit varint of which only the low 32 bits are used.
  int32_t ReadEnum() { return static_cast<int32_t>(static_cast<uint32_t>(ReadUInt64() & 0xFFFFFFFFu)); }
  /// 8 bytes, IEEE 754, little-endian.
  double ReadDouble();
  /// 4 bytes, IEEE 754, little-endian.
  float ReadFloat();
  /// A varint byte count and that many bytes.
  std::string ReadBytes();
  /// A key: its varint (at most 5 bytes); `singleByte` tells whether it took one byte.
  uint32_t ReadKey(bool& singleByte);
  /// Skips the value of a field of this wire type; wire types 3, 4, 6 and 7 fail.
  void SkipField(uint32_t wireType);

  /// Throws ProtoError with `problem` and the current field and offset.
  [[noreturn]] void Fail(const std::string& problem) const { Fail(problem, position_); }
  [[noreturn]] void Fail(const std::string& problem, std::size_t offset) const;

 private:
  void Need(std::size_t count) const;

  std::string_view data_;
  std::size_t position_ = 0;
  uint32_t field_ = 0;
  const char* fieldName_ = nullptr;
};

}  // namespace Zorvo
