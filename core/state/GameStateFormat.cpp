// The byte form of GameState and its nested records: Protocol Buffers (proto2) wire
// format, written in a fixed field order and read strictly.
//
// Reading rules shared by every record: a one-byte key of fields 1 to 15 with the
// field's wire type reads the field; any other key is decoded as a varint; field number
// 0 fails; a field number of 16 or more with the field's wire type reads the field;
// every other key is skipped by its wire type (3, 4, 6 and 7 fail). A singular field met
// again keeps the last value; repeated fields append. Length-bounded reads stop at the
// bound and fail when a field ran past it.
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/state/GameState.h"

namespace Zorvo {
namespace {

using Text = std::optional<std::string>;
using Self = GameState;

// One persisted field of GameState: its number, its name and where it lives. The kind of
// the member decides the wire type and how it is written: texts when not null, lists per
// element, everything else always.
using Member =
    std::variant<uint32_t Self::*, bool Self::*, Text Self::*, double Self::*, float Self::*, Self::Gender Self::*,
                 Self::LoginStatus Self::*, Self::ShopEngagementType Self::*, std::vector<std::string> Self::*,
                 std::vector<Self::NotificationsRequestPlacement> Self::*, std::vector<Self::OwnedGame> Self::*,
                 std::vector<std::shared_ptr<Self::Timeout>> Self::*, std::vector<Self::RVItem> Self::*>;

struct FieldSpec {
  uint32_t number;
  const char* name;
  Member member;
};

// In writing order: by number, except that 72 follows 37 and 71 follows 65.
constexpr FieldSpec kFields[] = {
    {1, "StateVersion", &Self::StateVersion},
    {2, "Version", &Self::Version},
    {3, "NewVersion", &Self::NewVersion},
    {4, "OldVersion", &Self::OldVersion},
    {5, "_ZorvoGamesOwned", &Self::_ZorvoGamesOwned},
    {6, "TestId", &Self::TestId},
    {7, "UserId", &Self::UserId},
    {8, "Udid", &Self::Udid},
    {9, "Adid", &Self::Adid},
    {10, "UserGender", &Self::UserGender},
    {11, "MinAge", &Self::MinAge},
    {12, "MaxAge", &Self::MaxAge},
    {13, "CountryCode", &Self::CountryCode},
    {16, "_IapIds", &Self::_IapIds},
    {17, "Visits", &Self::Visits},
    {18, "IsSoundEnabled", &Self::IsSoundEnabled},
    {19, "IsMusicEnabled", &Self::IsMusicEnabled},
    {20, "SelectedLanguage", &Self::SelectedLanguage},
    {21, "FtueIndex", &Self::FtueIndex},
    {22, "IsNotificationsDisabled", &Self::IsNotificationsDisabled},
    {23, "IsVibrationDisabled", &Self::IsVibrationDisabled},
    {24, "InstallTime", &Self::InstallTime},
    {25, "RatedGame", &Self::RatedGame},
    {26, "SentFeedback", &Self::SentFeedback},
    {27, "OpenedFacebook", &Self::OpenedFacebook},
    {28, "LoggedInToFacebook", &Self::LoggedInToFacebook},
    {29, "LoggedInToGameCenter", &Self::LoggedInToGameCenter},
    {30, "LoggedInToGooglePlay", &Self::LoggedInToGooglePlay},
    {31, "ShouldLoginToGooglePlay", &Self::ShouldLoginToGooglePlay},
    {32, "ShopEngagement", &Self::ShopEngagement},
    {33, "GiveRewardToFacebookLogin", &Self::GiveRewardToFacebookLogin},
    {34, "SyncToCloud", &Self::SyncToCloud},
    {35, "NotificationsPermissionRequests", &Self::NotificationsPermissionRequests},
    {36, "LastShareGameTime", &Self::LastShareGameTime},
    {37, "LastShareScoreTime", &Self::LastShareScoreTime},
    {72, "LastGameHavingFunShown", &Self::LastGameHavingFunShown},
    {38, "Coins", &Self::Coins},
    {39, "Xp", &Self::Xp},
    {40, "XpLevel", &Self::XpLevel},
    {41, "XpProgress", &Self::XpProgress},
    {42, "TotalCoinsEarned", &Self::TotalCoinsEarned},
    {43, "TotalCoinsSpent", &Self::TotalCoinsSpent},
    {45, "SavedJsonConfig", &Self::SavedJsonConfig},
    {46, "MessageId", &Self::MessageId},
    {47, "ShownTutorials", &Self::ShownTutorials},
    {48, "ShownComics", &Self::ShownComics},
    {49, "LastVisitDate", &Self::LastVisitDate},
    {50, "FirstVisitToday", &Self::FirstVisitToday},
    {51, "ConsecutiveDailyVisits", &Self::ConsecutiveDailyVisits},
    {52, "_Timeouts", &Self::_Timeouts},
    {53, "BoughtPacks", &Self::BoughtPacks},
    {54, "DailyVisitsNumber", &Self::DailyVisitsNumber},
    {55, "RemoteGiftId", &Self::RemoteGiftId},
    {56, "GotUtcTime", &Self::GotUtcTime},
    {57, "LastUtcTime", &Self::LastUtcTime},
    {58, "MatchingDeviceTime", &Self::MatchingDeviceTime},
    {59, "StateSaveTime", &Self::StateSaveTime},
    {60, "GamePauseTime", &Self::GamePauseTime},
    {61, "TotalTaps", &Self::TotalTaps},
    {62, "TotalMonstersKilled", &Self::TotalMonstersKilled},
    {63, "TotalCoinsCollected", &Self::TotalCoinsCollected},
    {64, "MaxStage", &Self::MaxStage},
    {65, "_Games", &Self::_Games},
    {71, "MaxEntitiesHandled", &Self::MaxEntitiesHandled},
    {66, "EquippedGun", &Self::EquippedGun},
    {67, "UnlockedItems", &Self::UnlockedItems},
    {68, "_RvsWatchedPerItem", &Self::_RvsWatchedPerItem},
    {69, "IsFreeContinueOwned", &Self::IsFreeContinueOwned},
    {70, "IsNoAdsOwned", &Self::IsNoAdsOwned},
};
static_assert(std::size(kFields) == 69, "GameState has 69 persisted fields");

constexpr uint32_t kMaxField = 72;

// Field number -> index into kFields, -1 for numbers the message does not use.
constexpr std::array<int8_t, kMaxField + 1> kIndexByNumber = [] {
  std::array<int8_t, kMaxField + 1> index{};
  for (auto& i : index) i = -1;
  for (std::size_t i = 0; i < std::size(kFields); ++i) index[kFields[i].number] = static_cast<int8_t>(i);
  return index;
}();

template <class T>
constexpr WireType WireTypeOf() {
  if constexpr (std::is_same_v<T, double>)
    return WireType::Fixed64;
  else if constexpr (std::is_same_v<T, float>)
    return WireType::Fixed32;
  else if constexpr (std::is_same_v<T, uint32_t> || std::is_same_v<T, bool> || std::is_enum_v<T>)
    return WireType::Varint;
  else
    return WireType::LengthDelimited;
}

template <class T>
struct ListElement {
  using type = void;
};
template <class T>
struct ListElement<std::vector<T>> {
  using type = T;
};

template <class T>
constexpr WireType WireTypeOfMember() {
  using Element = typename ListElement<T>::type;
  if constexpr (std::is_void_v<Element>)
    return WireTypeOf<T>();
  else if constexpr (std::is_enum_v<Element>)
    return WireType::Varint;
  else
    return WireType::LengthDelimited;
}

// ---- writing ----
//
// A record is written in two passes over the same walk: a size pass (SizeSink) counts
// its bytes, nested records' lengths included, then the buffer grows once and the write
// pass (WriteSink) puts every byte in place. A nested record's length is its size pass,
// so nothing is encoded twice or copied.

constexpr uint64_t KeyOf(uint32_t number, WireType wire) {
  return (static_cast<uint64_t>(number) << 3) | static_cast<uint64_t>(wire);
}

// Counts the bytes the walk would write.
struct SizeSink {
  std::size_t size = 0;
  void Key(uint32_t number, WireType wire) { size += VarintSize(KeyOf(number, wire)); }
  void Varint(uint64_t value) { size += VarintSize(value); }
  void Bool(bool) { size += 1; }
  void Double(double) { size += 8; }
  void Float(float) { size += 4; }
  void Bytes(std::string_view bytes) { size += VarintSize(bytes.size()) + bytes.size(); }
  void Skip(std::size_t count) { size += count; }
};

// Writes the walk's bytes into room the size pass measured.
struct WriteSink {
  char* at;
  void Key(uint32_t number, WireType wire) { at = PutVarint(at, KeyOf(number, wire)); }
  void Varint(uint64_t value) { at = PutVarint(at, value); }
  void Bool(bool value) { *at++ = value ? '\x01' : '\x00'; }
  void Double(double value) { PutLittleEndian(std::bit_cast<uint64_t>(value)); }
  void Float(float value) { PutLittleEndian(std::bit_cast<uint32_t>(value)); }
  void Bytes(std::string_view bytes) {
    at = PutVarint(at, bytes.size());
    std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
  }

  template <class Bits>
  void PutLittleEndian(Bits bits) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &bits, sizeof(Bits));
    } else {
      for (std::size_t i = 0; i < sizeof(Bits); ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    at += sizeof(Bits);
  }
};

template <class Sink>
void RequiredText(Sink& out, uint32_t number, const Text& value, const char* name) {
  if (!value) throw ProtoRequiredFieldError(name);
  out.Key(number, WireType::LengthDelimited);
  out.Bytes(*value);
}

template <class Sink>
void Walk(Sink& out, const Self::OwnedGame& record) {
  RequiredText(out, 1, record.Game, "Game");
  RequiredText(out, 2, record.Version, "Version");
}

template <class Sink>
void Walk(Sink& out, const Self::Timeout& record) {
  RequiredText(out, 1, record.Id, "Id");
  out.Key(2, WireType::Fixed64);
  out.Double(record.Time);
}

template <class Sink>
void Walk(Sink& out, const Self::RVItem& record) {
  RequiredText(out, 1, record.Id, "Id");
  out.Key(2, WireType::Varint);
  out.Varint(record.RvsWatched);
}

template <class Record>
std::size_t SizeOf(const Record& record) {
  SizeSink sizer;
  Walk(sizer, record);
  return sizer.size;
}

template <class Sink, class Record>
void WriteNested(Sink& out, uint32_t number, const Record& record) {
  // The size pass of the record comes first, so a failure leaves no key behind for it.
  const std::size_t length = SizeOf(record);
  out.Key(number, WireType::LengthDelimited);
  out.Varint(length);
  if constexpr (std::is_same_v<Sink, SizeSink>)
    out.Skip(length);
  else
    Walk(out, record);
}

template <class Sink, class T>
void WriteValue(Sink& out, uint32_t number, const T& value) {
  if constexpr (std::is_same_v<T, uint32_t>) {
    out.Key(number, WireType::Varint);
    out.Varint(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out.Key(number, WireType::Varint);
    out.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    // An enum value is the varint of its 64-bit sign extension.
    out.Key(number, WireType::Varint);
    out.Varint(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value))));
  } else if constexpr (std::is_same_v<T, double>) {
    out.Key(number, WireType::Fixed64);
    out.Double(value);
  } else if constexpr (std::is_same_v<T, float>) {
    out.Key(number, WireType::Fixed32);
    out.Float(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.Key(number, WireType::LengthDelimited);
    out.Bytes(value);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Self::Timeout>>) {
    if (!value) throw ProtoRequiredFieldError("_Timeouts");
    WriteNested(out, number, *value);
  } else {
    WriteNested(out, number, value);
  }
}

template <class Sink, class T>
void WriteMember(Sink& out, uint32_t number, const char* name, const T& value) {
  if constexpr (std::is_same_v<T, Text>) {
    if (value) {
      WriteValue(out, number, *value);
    } else if (number == 2) {
      throw ProtoRequiredFieldError(name);
    }
  } else if constexpr (!std::is_void_v<typename ListElement<T>::type>) {
    for (const auto& element : value) WriteValue(out, number, element);
  } else {
    WriteValue(out, number, value);
  }
}

// Field I of kFields, its member chosen at compile time (no visit per field).
template <std::size_t I, class Sink>
void WriteField(Sink& out, const GameState& state) {
  constexpr const FieldSpec& field = kFields[I];
  constexpr auto member = std::get<field.member.index()>(field.member);
  WriteMember(out, field.number, field.name, state.*member);
}

template <class Sink, std::size_t... I>
void WalkFields(Sink& out, const GameState& state, std::index_sequence<I...>) {
  (WriteField<I>(out, state), ...);
}

template <class Sink>
void Walk(Sink& out, const GameState& state) {
  WalkFields(out, state, std::make_index_sequence<std::size(kFields)>());
}

template <class Record>
void WriteMeasured(char* at, std::size_t size, const Record& record) {
  WriteSink writer{at};
  Walk(writer, record);
  if (writer.at != at + size) throw std::logic_error("GameState encoder: the write pass differs from its size pass");
}

// Appends `record` to `out`. When a required field is missing, the fields before it are
// written (as a field-by-field writer would leave them) and the failure is thrown.
template <class Record>
void Encode(ProtoWriter& out, const Record& record) {
  SizeSink sizer;
  try {
    Walk(sizer, record);
  } catch (const ProtoRequiredFieldError&) {
    WriteSink writer{out.Extend(sizer.size)};
    Walk(writer, record);  // fails at the same field, after the bytes before it
    throw;
  }
  WriteMeasured(out.Extend(sizer.size), sizer.size, record);
}

// Appends the byte count of `record`, then its bytes; a failure writes nothing.
template <class Record>
void EncodeDelimited(ProtoWriter& out, const Record& record) {
  const std::size_t size = SizeOf(record);
  char* at = out.Extend(VarintSize(size) + size);
  WriteMeasured(PutVarint(at, size), size, record);
}

// ---- reading ----

// Reads fields into `record` with `readField(reader, number, wireType, singleByteKey)`,
// which returns false for a key it does not take (then the field is skipped). Without a
// bound the read ends at the end of the data.
template <class ReadField>
void ReadFields(ProtoReader& in, std::optional<std::size_t> limit, ReadField&& readField) {
  while (true) {
    if (limit) {
      if (in.position() >= *limit) break;
    } else if (in.AtEnd()) {
      break;
    }
    in.SetField(0, nullptr);
    const std::size_t keyStart = in.position();
    bool singleByte = false;
    const uint32_t key = in.ReadKey(singleByte);
    const uint32_t number = key >> 3;
    const uint32_t wire = key & 7;
    if (number == 0) throw ProtoError("Invalid field id: 0, something went wrong in the stream", keyStart, 0);
    in.SetField(number, nullptr);
    if (!readField(in, number, wire, singleByte)) in.SkipField(wire);
  }
  if (limit && in.position() > *limit) throw ProtoError("Read past max limit", in.position(), in.field());
}

std::size_t BoundOf(ProtoReader& in, std::size_t length) {
  if (length > in.size() - in.position()) {
    // The bounded read would meet the end of the data before its bound.
    in.Fail("Stream ended too early: nested record of " + std::to_string(length) + " bytes, " +
            std::to_string(in.size() - in.position()) + " left");
  }
  return in.position() + length;
}

// A key names field `number` of the record with the wire type `expected`.
bool Takes(uint32_t number, uint32_t wire, bool singleByte, WireType expected) {
  return wire == static_cast<uint32_t>(expected) && (number >= 16 || singleByte);
}

template <class T>
void ReadInto(ProtoReader& in, T& target) {
  if constexpr (std::is_same_v<T, uint32_t>) {
    target = in.ReadUInt32();
  } else if constexpr (std::is_same_v<T, bool>) {
    target = in.ReadBool();
  } else if constexpr (std::is_enum_v<T>) {
    target = static_cast<T>(in.ReadEnum());
  } else if constexpr (std::is_same_v<T, double>) {
    target = in.ReadDouble();
  } else if constexpr (std::is_same_v<T, float>) {
    target = in.ReadFloat();
  } else if constexpr (std::is_same_v<T, Text>) {
    target = in.ReadBytes();
  } else {
    using Element = typename ListElement<T>::type;
    if constexpr (std::is_same_v<Element, std::string>) {
      target.push_back(in.ReadBytes());
    } else if constexpr (std::is_enum_v<Element>) {
      target.push_back(static_cast<Element>(in.ReadEnum()));
    } else if constexpr (std::is_same_v<Element, std::shared_ptr<Self::Timeout>>) {
      auto timeout = std::make_shared<Self::Timeout>();
      Self::Timeout::DeserializeLengthDelimited(in, *timeout);
      target.push_back(std::move(timeout));
    } else {
      target.push_back(Element::DeserializeLengthDelimited(in));
    }
  }
}

// Reads field I of kFields when the key's wire type is the field's, its member chosen at
// compile time; false for a key it does not take.
template <std::size_t I>
bool ReadFieldAt(ProtoReader& in, GameState& state, uint32_t wire, bool singleByte) {
  constexpr const FieldSpec& field = kFields[I];
  constexpr auto member = std::get<field.member.index()>(field.member);
  using T = std::remove_cvref_t<decltype(state.*member)>;
  if (!Takes(field.number, wire, singleByte, WireTypeOfMember<T>())) return false;
  in.SetField(field.number, field.name);
  ReadInto(in, state.*member);
  return true;
}

using FieldReader = bool (*)(ProtoReader&, GameState&, uint32_t, bool);

template <std::size_t... I>
constexpr std::array<FieldReader, sizeof...(I)> MakeFieldReaders(std::index_sequence<I...>) {
  return {&ReadFieldAt<I>...};
}

// The reader of each field, by index into kFields.
constexpr auto kFieldReaders = MakeFieldReaders(std::make_index_sequence<std::size(kFields)>());

void ReadGameState(ProtoReader& in, std::optional<std::size_t> limit, GameState& state) {
  ReadFields(in, limit, [&state](ProtoReader& r, uint32_t number, uint32_t wire, bool singleByte) {
    if (number > kMaxField || kIndexByNumber[number] < 0) return false;
    return kFieldReaders[static_cast<std::size_t>(kIndexByNumber[number])](r, state, wire, singleByte);
  });
}

// The readers of a nested record with two fields, 1 a text and 2 of type Second.
template <class Record, class Second>
void ReadPair(ProtoReader& in, std::optional<std::size_t> limit, Record& record, Text Record::*first,
              const char* firstName, Second Record::*second, const char* secondName) {
  ReadFields(in, limit, [&](ProtoReader& r, uint32_t number, uint32_t wire, bool singleByte) {
    if (number == 1 && Takes(number, wire, singleByte, WireType::LengthDelimited)) {
      r.SetField(1, firstName);
      record.*first = r.ReadBytes();
      return true;
    }
    if (number == 2 && Takes(number, wire, singleByte, WireTypeOf<Second>())) {
      r.SetField(2, secondName);
      ReadInto(r, record.*second);
      return true;
    }
    return false;
  });
}

void ReadRecord(ProtoReader& in, std::optional<std::size_t> limit, Self::OwnedGame& record) {
  ReadPair(in, limit, record, &Self::OwnedGame::Game, "Game", &Self::OwnedGame::Version, "Version");
}
void ReadRecord(ProtoReader& in, std::optional<std::size_t> limit, Self::Timeout& record) {
  ReadPair(in, limit, record, &Self::Timeout::Id, "Id", &Self::Timeout::Time, "Time");
}
void ReadRecord(ProtoReader& in, std::optional<std::size_t> limit, Self::RVItem& record) {
  ReadPair(in, limit, record, &Self::RVItem::Id, "Id", &Self::RVItem::RvsWatched, "RvsWatched");
}
void ReadRecord(ProtoReader& in, std::optional<std::size_t> limit, GameState& record) {
  ReadGameState(in, limit, record);
}

std::size_t LengthOf(int length) {
  if (length < 0) throw std::invalid_argument("DeserializeLength: negative length " + std::to_string(length));
  return static_cast<std::size_t>(length);
}

// The whole-stream, byte, length-delimited and length-given readers of one record type,
// shared by the four record types; New() makes the record a reader returns.
template <class Record>
struct Readers {
  static void Whole(ProtoReader& in, Record& record) { ReadRecord(in, std::nullopt, record); }
  static void Delimited(ProtoReader& in, Record& record) {
    std::size_t length = in.ReadUInt32();
    ReadRecord(in, BoundOf(in, length), record);
  }
  static void Length(ProtoReader& in, int length, Record& record) {
    ReadRecord(in, BoundOf(in, LengthOf(length)), record);
  }
};

template <class Record>
std::string ToBytes(const Record& record) {
  std::string bytes;
  ProtoWriter out(bytes);
  Encode(out, record);
  return bytes;
}

template <class Record>
void WriteDelimited(ProtoWriter& stream, const Record& record) {
  EncodeDelimited(stream, record);
}

}  // namespace

// ---- GameState ----

void GameState::Serialize(ProtoWriter& stream, const GameState& instance) { Encode(stream, instance); }

std::string GameState::SerializeToBytes(const GameState& instance) { return ToBytes(instance); }

void GameState::SerializeLengthDelimited(ProtoWriter& stream, const GameState& instance) {
  WriteDelimited(stream, instance);
}

std::unique_ptr<GameState> GameState::Deserialize(ProtoReader& stream) {
  auto state = std::make_unique<GameState>();
  Readers<GameState>::Whole(stream, *state);
  return state;
}

void GameState::Deserialize(ProtoReader& stream, GameState& instance) { Readers<GameState>::Whole(stream, instance); }

std::unique_ptr<GameState> GameState::Deserialize(std::string_view bytes) {
  ProtoReader in(bytes);
  return Deserialize(in);
}

void GameState::Deserialize(std::string_view bytes, GameState& instance) {
  ProtoReader in(bytes);
  Deserialize(in, instance);
}

std::unique_ptr<GameState> GameState::DeserializeLengthDelimited(ProtoReader& stream) {
  auto state = std::make_unique<GameState>();
  Readers<GameState>::Delimited(stream, *state);
  return state;
}

void GameState::DeserializeLengthDelimited(ProtoReader& stream, GameState& instance) {
  Readers<GameState>::Delimited(stream, instance);
}

std::unique_ptr<GameState> GameState::DeserializeLength(ProtoReader& stream, int length) {
  auto state = std::make_unique<GameState>();
  Readers<GameState>::Length(stream, length, *state);
  return state;
}

void GameState::DeserializeLength(ProtoReader& stream, int length, GameState& instance) {
  Readers<GameState>::Length(stream, length, instance);
}

// ---- nested records ----

void GameState::OwnedGame::Serialize(ProtoWriter& stream, const OwnedGame& instance) { Encode(stream, instance); }

void GameState::Timeout::Serialize(ProtoWriter& stream, const Timeout& instance) { Encode(stream, instance); }

void GameState::RVItem::Serialize(ProtoWriter& stream, const RVItem& instance) { Encode(stream, instance); }

// ---- the forms the nested records share ----

template <class R>
std::string ProtoRecord<R>::SerializeToBytes(const R& instance) {
  return ToBytes(instance);
}
template <class R>
void ProtoRecord<R>::SerializeLengthDelimited(ProtoWriter& stream, const R& instance) {
  WriteDelimited(stream, instance);
}
template <class R>
R ProtoRecord<R>::Deserialize(ProtoReader& stream) {
  R record;
  Readers<R>::Whole(stream, record);
  return record;
}
template <class R>
void ProtoRecord<R>::Deserialize(ProtoReader& stream, R& instance) {
  Readers<R>::Whole(stream, instance);
}
template <class R>
R ProtoRecord<R>::Deserialize(std::string_view bytes) {
  ProtoReader in(bytes);
  return Deserialize(in);
}
template <class R>
void ProtoRecord<R>::Deserialize(std::string_view bytes, R& instance) {
  ProtoReader in(bytes);
  Deserialize(in, instance);
}
template <class R>
R ProtoRecord<R>::DeserializeLengthDelimited(ProtoReader& stream) {
  R record;
  Readers<R>::Delimited(stream, record);
  return record;
}
template <class R>
void ProtoRecord<R>::DeserializeLengthDelimited(ProtoReader& stream, R& instance) {
  Readers<R>::Delimited(stream, instance);
}
template <class R>
R ProtoRecord<R>::DeserializeLength(ProtoReader& stream, int length) {
  R record;
  Readers<R>::Length(stream, length, record);
  return record;
}
template <class R>
void ProtoRecord<R>::DeserializeLength(ProtoReader& stream, int length, R& instance) {
  Readers<R>::Length(stream, length, instance);
}

template struct ProtoRecord<GameState::OwnedGame>;
template struct ProtoRecord<GameState::Timeout>;
template struct ProtoRecord<GameState::RVItem>;

}  // namespace Zorvo
