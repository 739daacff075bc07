/*
 * Checks collections that are stored as plain arrays, on their own and as fields of an asset. A
 * dictionary is live while in use; for storage it is laid out as two parallel arrays, one of keys
 * and one of values, and rebuilt from them after loading. The asset test follows that whole path:
 * JSON file, loaded asset, changed entry, written JSON and a second asset filled from it. A last
 * test looks up a marker component by its registered name.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/collections/Comment.h"
#include "base/collections/SerializableArray.h"
#include "base/collections/SerializableDictionaryBase.h"
#include "engine/core/Asset.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using engine::Json;

namespace {

// Opens the protected storage to the tests, which need to see whether the dictionary or the arrays
// exist at a given moment and to plant arrays as a load would.
class Counts : public Zorvo::SerializableDictionaryBase<std::string, int> {
 public:
  bool HasLiveDictionary() const { return _dict != nullptr; }
  bool HasArrays() const { return _keys.has_value() || _values.has_value(); }
  void SetArrays(std::optional<std::vector<std::string>> keys, std::optional<std::vector<int>> values) {
    _keys = std::move(keys);
    _values = std::move(values);
  }
};

class Names : public Zorvo::SerializableArray<std::string> {};

class Inventory : public engine::Asset {
 public:
  Counts counts;
  Names names;
  // The names given to the visitor are the ones used in the JSON, so they must match the file text
  // in the test below.
  void Fields(engine::FieldVisitor& v) override {
    v("counts", counts);
    v("names", names);
  }
};
// The JSON below names its type with this string, so the two must stay the same.
ENGINE_REGISTER_TYPE(Inventory, "Test.Inventory");

class NoReferences final : public engine::DataWriter {
 public:
  // The assets written here hold only numbers and strings, so there is no reference to write out.
  Json WriteReference(uint32_t, uint32_t) override { return Json(); }
};

}  // namespace

TEST(SerializableDictionary, ReadsAsAnEmptyDictionaryUntilFirstWritten) {
  Counts counts;
  EXPECT_EQ(counts.Count(), 0);
  EXPECT_FALSE(counts.ContainsKey("x"));
  EXPECT_FALSE(counts.Remove("x"));
  int value = 5;
  EXPECT_FALSE(counts.TryGetValue("x", value));
  // A failed lookup overwrites the output with the default, here 5 by 0; the caller's old value
  // does not survive.
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(counts.GetPairs().empty());
  EXPECT_THROW(counts.GetValue("x"), Zorvo::KeyNotFoundError);
  counts.Clear();
  // Neither the reads nor Remove and Clear have created the dictionary; the first Add below does.
  EXPECT_FALSE(counts.HasLiveDictionary());

  counts.Add("x", 1);
  EXPECT_THROW(counts.Add("x", 2), Zorvo::ArgumentError);
  counts["x"] = 3;
  counts.Add({"y", 4});
  EXPECT_EQ(static_cast<int>(counts["x"]), 3);
  EXPECT_TRUE(counts.Contains({"y", 4}));
  // Removing a pair needs both key and value to match, so y with 5 leaves the entry y with 4 in
  // place.
  EXPECT_FALSE(counts.Remove(Counts::Pair{"y", 5}));
  EXPECT_TRUE(counts.Remove(Counts::Pair{"y", 4}));
  EXPECT_EQ(counts.Keys(), (std::vector<std::string>{"x"}));
  EXPECT_EQ(counts.Values(), (std::vector<int>{3}));
  std::vector<Counts::Pair> out(1);
  // The copy starts at index 1 of a vector of one element, which grows to two.
  counts.CopyTo(out, 1);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], (Counts::Pair{"x", 3}));
}

TEST(SerializableDictionary, CallbacksLayOutAndRebuildTheParallelArrays) {
  Counts counts;
  counts.OnBeforeSerialize();
  // A dictionary that was never written leaves no arrays behind, not even empty ones.
  EXPECT_FALSE(counts.HasArrays());
  counts.SetArrays(std::vector<std::string>{"x", "y", "x"}, std::vector<int>{1, 2, 3});
  counts.OnAfterDeserialize();
  EXPECT_EQ(counts.GetPairs(), (std::vector<Counts::Pair>{{"x", 3}, {"y", 2}}));  // a repeated key keeps its last value
  counts.SetArrays(std::vector<std::string>{"q"}, std::nullopt);
  counts.OnAfterDeserialize();  // without both arrays the dictionary stays as it is
  // The lone key array is dropped all the same, so it cannot be picked up by a later rebuild.
  EXPECT_FALSE(counts.HasArrays());
  EXPECT_EQ(counts.Count(), 2);

  NoReferences writer;
  // The folder is declared before the world that reads from it, so it is destroyed after it.
  testing_support::TempFolder resources;
  resources.Write("Assets/Inventory.json",
                  R"({"format": 1, "type": "Test.Inventory",
                      "counts": {"_keys": ["x", "y"], "_values": [1]},
                      "names": {"array": ["a", "b"]}})");
  testing_support::TestWorld t(60, resources.path());
  engine::Ref<Inventory> inventory = engine::Resources::Current().LoadAsset<Inventory>("Assets/Inventory");
  EXPECT_EQ(inventory->counts.GetValue("x"), 1);
  // The file has two keys but one value; y has no partner in the array and gets the default 0.
  // Once the dictionary is rebuilt the arrays are gone.
  EXPECT_EQ(inventory->counts.GetValue("y"), 0);
  EXPECT_FALSE(inventory->counts.HasArrays());
  EXPECT_EQ(inventory->names.Length(), 2);
  EXPECT_EQ(inventory->names[1], "b");
  EXPECT_THROW(inventory->names[2], Zorvo::IndexOutOfRangeError);

  inventory->counts["z"] = 7;
  // Writing lays the live dictionary out as arrays again, so the new z appears and the 0 filled in
  // for y is now stored explicitly.
  Json written = writer.WriteFields(*inventory);
  EXPECT_EQ(written.AsObject().At("counts").Dump(), R"({"_keys":["x","y","z"],"_values":[1,0,7]})");
  EXPECT_EQ(written.AsObject().At("names").Dump(), R"({"array":["a","b"]})");

  Inventory copy;
  // Data without any fields must also be accepted. The written object holds the fields alone, so
  // format and type are added before it is used for the second fill.
  engine::DataLoader::FillAsset(copy, Json::Parse(R"({"format": 1, "type": "Test.Inventory"})"), "copy");
  written.AsObject().Set("format", Json(int64_t{1}));
  written.AsObject().Set("type", Json("Test.Inventory"));
  engine::DataLoader::FillAsset(copy, written, "copy");
  EXPECT_EQ(copy.counts.GetPairs(), inventory->counts.GetPairs());
}

TEST(Comment, IsARegisteredMarkerComponent) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find("Zorvo.Comment");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->kind, engine::TypeInfo::Kind::Component);
  testing_support::TestWorld t;
  auto object = t.Make("Note");
  object->AddComponent<Zorvo::Comment>();
  EXPECT_TRUE(object->GetComponent<Zorvo::Comment>());
}
