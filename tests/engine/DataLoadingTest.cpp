/*
 * Loads scenes, assets and menu layouts from JSON written into a temporary folder and checks the
 * objects that result. The types below list their fields through a visitor, and registered names
 * in the data select which type is built. A test writes its files, boots a world on that folder
 * and then loads, in that order. Creation steps write object names to a shared list, which shows
 * what ran, when and in which order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// The values have a gap, so taking a member's position for its value would give 1 for Angry and
// not 3.
enum class Mood { Calm = 0, Angry = 3 };
constexpr engine::EnumMember<Mood> kMoodMembers[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
// The unnamed argument just selects the overload for this enumeration; its value is not used.
constexpr std::span<const engine::EnumMember<Mood>> EnumMembers(Mood) { return kMoodMembers; }

struct Settings {
  int level = 1;
  std::string label = "none";
  // The strings are the keys in the data. A key left out of the data keeps the member's initial
  // value.
  void Fields(engine::FieldVisitor& v) {
    v("level", level);
    v("label", label);
  }
};

class TuningAsset : public engine::Asset {
 public:
  float speed = 2.5f;
  // May point back to an asset that is still being loaded, which the fixture's two files do on
  // purpose.
  Ref<TuningAsset> next;
  void Fields(engine::FieldVisitor& v) override {
    v("speed", speed);
    v("next", next);
  }
};

// Names in the order their creation steps ran. It is global and outlives a world, so SetUp empties
// it before each test.
std::vector<std::string> g_created;

// Component with one field of each kind the loader is tested on: number, enumeration, list,
// optional list, nested structure, vector, and references to objects, components and assets.
class Holder : public engine::Component {
 public:
  int count = 7;
  Mood mood = Mood::Calm;
  std::vector<std::string> tags;
  // Tells a missing list from an empty one: without the key it stays without a value.
  std::optional<std::vector<int>> maybe;
  Settings settings;
  Ref<SceneObject> target;
  Ref<Holder> peer;
  Ref<TuningAsset> tuning;
  // The start value is not zero, so a partly given vector shows what happens to the rest: {"x": 2}
  // gives (2, 0) and not (2, 1).
  engine::Vector2 offset{1, 1};

  // Also defines which keys are legal: a key in the data that is not visited here, such as the
  // misspelt "cuont", is reported as an unknown field.
  void Fields(engine::FieldVisitor& v) override {
    v("count", count);
    v("mood", mood);
    v("tags", tags);
    v("maybe", maybe);
    v("settings", settings);
    v("target", target);
    v("peer", peer);
    v("tuning", tuning);
    v("offset", offset);
  }
  void OnCreate() override {
    g_created.push_back(sceneObject().name());
    // References are bound before any creation step runs.
    if (peer.IsSet() && !peer) g_created.push_back("unbound peer");
  }
};

// The text is the name used for "type" in the data and need not match the C++ name.
ENGINE_REGISTER_TYPE(Holder, "Test.Holder");
ENGINE_REGISTER_TYPE(TuningAsset, "Test.TuningAsset");

// Holds the folder and a world that is started on demand. The folder is declared first, so it is
// destroyed last and outlives the world that reads from it.
class DataLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_created.clear();
    // Fast and Slow refer to each other, so loading either one has to cope with a cycle. Slow
    // gives no speed and keeps 2.5.
    files.Write("Assets/Fast.json",
                R"({"format": 1, "type": "Test.TuningAsset", "speed": 9, "next": {"asset": "Assets/Slow"}})");
    files.Write("Assets/Slow.json", R"({"format": 1, "type": "Test.TuningAsset", "next": {"asset": "Assets/Fast"}})");
  }
  TempFolder files;
  // Empty until Boot, so a test can write its files before the world exists and can replace the
  // world between cases.
  std::optional<TestWorld> t;
  void Boot() { t.emplace(60, files.path()); }

  // Loads the text as a scene in a new world and returns the message of the data error. A load
  // that succeeds gives "no error", which matches none of the expected messages; other exception
  // types pass through and fail the test.
  std::string LoadError(const std::string& scene) {
    files.Write("Scenes/Bad.json", scene);
    Boot();
    try {
      t->world().scenes().LoadScene("Bad");
    } catch (const engine::DataError& e) {
      return e.what();
    }
    return "no error";
  }
};

// A refers to B/C, which comes later in the text and is inactive, so references can be bound only
// after the whole tree has been built.
const char* kScene = R"({ "format": 1, "objects": [
  { "name": "A", "components": [
      { "type": "Test.Holder", "count": 3, "mood": "Angry", "tags": ["x", "y"], "maybe": [1, 2],
        "settings": {"level": 4}, "target": {"object": "B/C"}, "peer": {"object": "B/C"},
        "tuning": {"asset": "Assets/Fast"}, "offset": {"x": 2} } ] },
  { "name": "B", "transform": {"localPosition": {"x": 5, "y": 6}}, "children": [
      { "name": "C", "active": false, "components": [ { "type": "Test.Holder" } ] } ] } ] })";

}  // namespace

TEST_F(DataLoadingTest, BuildsObjectsFieldsAndReferencesFromData) {
  files.Write("Scenes/Main.json", kScene);
  Boot();
  t->world().scenes().LoadScene("Main");
  EXPECT_EQ(g_created, (std::vector<std::string>{"A"}));  // C is inactive

  auto a = t->world().FindRoot("A");
  auto& holder = *a->GetComponent<Holder>();
  EXPECT_EQ(holder.count, 3);
  EXPECT_EQ(holder.mood, Mood::Angry);
  EXPECT_EQ(holder.tags, (std::vector<std::string>{"x", "y"}));
  ASSERT_TRUE(holder.maybe.has_value());
  EXPECT_EQ(*holder.maybe, (std::vector<int>{1, 2}));
  EXPECT_EQ(holder.settings.level, 4);
  EXPECT_EQ(holder.settings.label, "none");  // left out: the constructor default
  EXPECT_EQ(holder.offset, (engine::Vector2{2, 0}));
  ASSERT_TRUE(holder.target);
  EXPECT_EQ(holder.target->Path(), "B/C");
  ASSERT_TRUE(holder.peer);
  // Target and peer are written the same way in the data. The type of the field decides whether
  // the object itself or its Holder is bound.
  EXPECT_EQ(&holder.peer->sceneObject(), holder.target.Get());
  EXPECT_FALSE(holder.peer->maybe.has_value());  // no list is not an empty list
  // The z that was left out is 0.
  EXPECT_EQ(t->world().FindRoot("B")->transform().position(), (engine::Vector3{5, 6, 0}));

  // Assets are loaded once and shared, cycles included.
  ASSERT_TRUE(holder.tuning);
  EXPECT_FLOAT_EQ(holder.tuning->speed, 9);
  EXPECT_FLOAT_EQ(holder.tuning->next->speed, 2.5f);
  // Following the cycle from Fast through Slow must lead back to the very same object, not to a
  // second copy of Fast.
  EXPECT_EQ(holder.tuning->next->next.Get(), holder.tuning.Get());
  EXPECT_EQ(t->world().resources().LoadAsset<TuningAsset>("Assets/Fast").Get(), holder.tuning.Get());
}

TEST_F(DataLoadingTest, BadDataFailsNamingTheFileAndTheField) {
  // The message is searched for as a part of the error, so an entry can leave out text that
  // varies, such as the folder path.
  struct Case {
    const char* scene;
    const char* message;
  };
  // Positions in the messages count from zero and follow the nesting, as in
  // objects[0].children[0].components[0].peer. A missing asset is reported under the asset's own
  // file, not the scene's. In the broken JSON the stray brace has 26 characters before it, hence
  // "byte 26".
  const Case cases[] = {
      {R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Test.Nope"}]}]})",
       "Scenes/Bad.json: objects[0].components[0]: unknown type \"Test.Nope\""},
      {R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Test.Holder", "cuont": 1}]}]})",
       "Scenes/Bad.json: objects[0].components[0].cuont: unknown field"},
      {R"({"format": 1, "objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Test.Holder", "peer": {"object": "A/Z"}}]}]}]})",
       "Scenes/Bad.json: objects[0].children[0].components[0].peer: no scene object at path \"A/Z\""},
      {R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Test.Holder", "count": "three"}]}]})",
       "Scenes/Bad.json: objects[0].components[0].count: expected integer, found text"},
      {R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Test.Holder", "mood": "Sleepy"}]}]})",
       "Scenes/Bad.json: objects[0].components[0].mood: \"Sleepy\" is not a member of the enumeration"},
      {R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Test.Holder", "tuning": {"asset": "Assets/Missing"}}]}]})",
       "Assets/Missing.json: no such asset in"},
      {R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Test.Holder", "peer": {"object": "A", "component": "Engine.Transform"}}]}]})",
       "Scenes/Bad.json: objects[0].components[0].peer: \"A\" has no Engine.Transform"},
      {R"({"format": 2, "objects": []})", "Scenes/Bad.json: format: unsupported format (expected 1)"},
      {R"({"format": 1, "objects": [}})", "Scenes/Bad.json: invalid JSON"},
      {R"({"format": 1, "objects": [}})", " at byte 26"},
      {R"({"format": 1e5, "objects": []})",
       "Scenes/Bad.json: JSON number 1e5 has no decimal point and is not an integer"},
      {R"({"format": 1, "objects": [{"name": "A"}, {"name": "Wall", "layer": 32}]})",
       "Scenes/Bad.json: objects[1].layer: the layer of \"Wall\" must be a whole number from 0 to 31, not 32"},
      {R"({"format": 1, "objects": [{"name": "Wall", "layer": -1}]})",
       "objects[0].layer: the layer of \"Wall\" must be a whole number from 0 to 31, not -1"},
      {R"({"format": 1, "objects": [{"name": "Wall", "layer": 2.5}]})",
       "objects[0].layer: the layer of \"Wall\" must be a whole number from 0 to 31, not 2.5"},
      {R"({"format": 1, "objects": [{"name": "Wall", "tag": 3}]})",
       "objects[0].tag: the tag of \"Wall\" must be a non-empty text"},
  };
  for (const Case& c : cases) {
    // Ends the previous case's world before its scene file is overwritten and a new world is
    // started.
    t.reset();
    std::string error = LoadError(c.scene);
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

// Follows tag and layer from the data through searching and copying, including 31, the highest
// layer, and the inactive object that a search by tag leaves out.
TEST_F(DataLoadingTest, TagsAndLayersLoadAreCopiedAndFoundByTag) {
  files.Write("Scenes/Main.json", R"({"format": 1, "objects": [
    {"name": "Ground", "layer": 8},
    {"name": "Enemies", "children": [{"name": "Bat", "tag": "Enemy", "layer": 31},
                                     {"name": "Hidden", "tag": "Enemy", "active": false},
                                     {"name": "Rat", "tag": "Enemy"}]}]})");
  Boot();
  t->world().scenes().LoadScene("Main");
  auto ground = t->world().FindRoot("Ground");
  EXPECT_EQ(ground->tag(), "Untagged");
  EXPECT_EQ(ground->layer(), 8);
  // Both Bat and Rat carry the tag; the single search gives Bat, which comes first in the scene.
  auto bat = t->world().FindWithTag("Enemy");
  ASSERT_TRUE(bat);
  EXPECT_EQ(bat->name(), "Bat");
  EXPECT_EQ(bat->layer(), 31);
  auto enemies = t->world().FindObjectsWithTag("Enemy");  // the inactive one is not found
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[1]->name(), "Rat");
  EXPECT_FALSE(t->world().FindWithTag("Boss"));
  auto copy = t->world().Instantiate(*bat);
  EXPECT_TRUE(copy->CompareTag("Enemy"));
  EXPECT_EQ(copy->layer(), 31);
  // The rejected value must leave the layer as it was, which the next check confirms.
  EXPECT_THROW(ground->SetLayer(32), std::out_of_range);
  EXPECT_EQ(ground->layer(), 8);
}

// A path that climbs out or is absolute is an error and throws, while a path inside the folder
// with no file behind it just gives an empty result.
TEST_F(DataLoadingTest, ResourcePathsMayNotLeaveTheResourcesFolder) {
  Boot();
  EXPECT_THROW(t->world().resources().ReadText("../secret"), engine::DataError);
  EXPECT_THROW(t->world().resources().ReadText("/etc/passwd"), engine::DataError);
  EXPECT_FALSE(t->world().resources().ReadText("Menus/None").has_value());
}

TEST_F(DataLoadingTest, BackgroundLoadHoldsActivationAtNinetyPercent) {
  files.Write("Scenes/First.json",
              R"({"format": 1, "objects": [{"name": "Old"}, {"name": "Keeper", "survivesSceneLoads": true}]})");
  files.Write("Scenes/Second.json", kScene);
  Boot();
  t->world().scenes().LoadScene("First");
  auto old = t->world().FindRoot("Old");
  auto keeper = t->world().FindRoot("Keeper");

  auto load = t->world().scenes().LoadSceneAsync("Second");
  // Set before the first step, so the load can prepare the scene but not switch to it.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  // Six frames are enough for the preparation to reach its limit: the first reading is below 0.9
  // and the last one stays at it.
  for (int i = 0; i < 6; ++i) {
    t->Step();
    progress.push_back(load->progress());
  }
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(load->isDone());
  // While the switch is held, the old scene lives on and no creation step of the new one has run.
  EXPECT_TRUE(old);
  EXPECT_TRUE(g_created.empty());

  load->allowSceneActivation = true;
  // One frame after the release the switch is complete. Old goes with its scene, while Keeper
  // stays because its data says it survives scene loads.
  t->Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_FALSE(old);
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(t->world().FindRoot("A"));
  EXPECT_EQ(g_created, (std::vector<std::string>{"A"}));
  EXPECT_EQ(t->world().scenes().activeSceneName(), "Second");
}

TEST_F(DataLoadingTest, ACopyRemapsReferencesIntoItselfAndKeepsOthers) {
  files.Write("Scenes/Main.json", R"({ "format": 1, "objects": [
    { "name": "Outside" },
    { "name": "Root", "components": [ { "type": "Test.Holder", "count": 11, "target": {"object": "Outside"},
                                         "peer": {"object": "Root/Child"} } ],
      "children": [ { "name": "Child", "components": [ { "type": "Test.Holder", "peer": {"object": "Root"} } ] } ] } ] })");
  Boot();
  t->world().scenes().LoadScene("Main");
  // Removes the entries made by loading the scene, so the final check sees just those of the copy.
  g_created.clear();
  auto original = t->world().FindRoot("Root");
  auto copy = t->world().Instantiate(*original);

  auto& copied = *copy->GetComponent<Holder>();
  EXPECT_EQ(copied.count, 11);
  EXPECT_EQ(copied.target.Get(), t->world().FindRoot("Outside").Get());  // outside the copy: kept
  ASSERT_TRUE(copied.peer);
  EXPECT_EQ(&copied.peer->sceneObject(), &copy->childAt(0));  // inside: remapped
  // Root and Child refer to each other, and in the copy the way back must end at the copied Root,
  // not the original.
  EXPECT_EQ(copied.peer->peer.Get(), &copied);
  EXPECT_EQ(g_created, (std::vector<std::string>{"Root", "Child"}));  // the copy's creation steps ran
}

// A layout loads as an inactive template whose creation steps do not run. An instance made from it
// is an ordinary object whose steps do.
TEST_F(DataLoadingTest, LayoutsAreTemplatesThatAreCopiedNeverRun) {
  files.Write("Menus/Popup.json",
              R"({"format": 1, "objects": [{"name": "Popup", "components": [{"type": "Test.Holder"}]}]})");
  Boot();
  auto layout = t->world().resources().LoadTemplate("Menus/Popup");
  EXPECT_TRUE(layout->isTemplate());
  EXPECT_FALSE(layout->activeInHierarchy());
  EXPECT_TRUE(g_created.empty());
  // Even a search that includes inactive objects must not return a component inside a template.
  EXPECT_FALSE(t->world().FindObjectOfType<Holder>(true));
  auto shown = t->world().Instantiate(*layout);
  EXPECT_EQ(g_created, (std::vector<std::string>{"Popup"}));
  EXPECT_FALSE(shown->isTemplate());
  // Loading the layout again gives the same template, so making an instance has not used it up or
  // replaced it.
  EXPECT_EQ(t->world().resources().LoadTemplate("Menus/Popup").Get(), layout.Get());
}
