// Skeleton data and atlases from our JSON files: the sample skeleton, and the errors
// that name the file and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/TestWorld.h"

using engine::SkeletonData;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// The one atlas the hand-written skeletons refer to, with a single region "r". The cases depend on
// that name: an attachment "r" finds its picture, while "gone" fails as a missing region.
constexpr const char* kAtlas = R"({ "format": 1, "type": "Engine.SkeletonAtlas", "texture": "t", "width": 64,
  "height": 64, "regions": [ { "name": "r", "x": 0, "y": 0, "width": 10, "height": 10 } ] })";

struct Parts {
  // The default is one bone, not an empty array, because a skeleton without bones is an error of
  // its own and would hide the one a case is after.
  std::string bones = R"([ { "name": "root" } ])";
  std::string slots = "[]";
  std::string skins = "[]";
  std::string events = "[]";
  std::string animations = "[]";
  std::string ik = "[]";
};

// Pastes the arrays in unchecked, so each must be complete JSON or the load fails on syntax before
// it reaches the field under test. The atlas name is fixed and has to match the file LoadError
// writes.
std::string Document(const Parts& p) {
  return R"({ "format": 1, "type": "Engine.SkeletonData", "atlases": [ { "asset": "Skeletons/A" } ], "bones": )" +
         p.bones + R"(, "slots": )" + p.slots + R"(, "skins": )" + p.skins + R"(, "events": )" + p.events +
         R"(, "animations": )" + p.animations + R"(, "ik": )" + p.ik + " }";
}

// Loads one asset from a folder of its own and returns the text of the DataError, or "no error"
// when the load succeeds. Any other exception type passes through and fails the calling test. The
// file is named without ".json", though the messages show it with the extension.
std::string LoadError(const std::string& file, const std::string& text) {
  TempFolder folder;
  folder.Write("Skeletons/A.json", kAtlas);
  folder.Write(file + ".json", text);
  // The world comes after the folder and both files, so the files exist when it loads them. Locals
  // are destroyed in reverse order, so the folder also outlives the world that was given its path.
  TestWorld t{60, folder.path()};
  try {
    // Loads without naming a C++ type, which lets one helper serve both skeleton and atlas files.
    t.world().resources().LoadAssetObject(file);
  } catch (const engine::DataError& e) {
    // The return value is a std::string, so the text is copied before the exception that owns it
    // is gone.
    return e.what();
  }
  // Contains none of the expected messages, so a bad file that loads after all fails its case and
  // prints this text.
  return "no error";
}

}  // namespace

// The numbers and indices below describe the sample file itself. Reordering its bones or slots
// breaks them even when the loader is right.
TEST(SkeletonData, TheSampleSkeletonLoads) {
  TestWorld t;
  auto data = t.world().resources().LoadAsset<SkeletonData>("Skeletons/Blob");
  // Stops the test here on a wrong count, since the lines below index into the list.
  ASSERT_EQ(data->bones.size(), 7u);
  // A parent is stored as a position in the same bone list, so it can be compared with a lookup by
  // name.
  EXPECT_EQ(data->bones[4].parentIndex, data->FindBoneIndex("arm"));
  EXPECT_FLOAT_EQ(data->bones[3].length, 36);
  // The arm aims at the target bone, a child of the root.
  ASSERT_EQ(data->ik.size(), 1u);
  EXPECT_EQ(data->ik[0].name, "aim");
  // Comparing the whole vector also checks that the constraint holds exactly one bone.
  EXPECT_EQ(data->ik[0].boneIndices, std::vector<int>{data->FindBoneIndex("arm")});
  EXPECT_EQ(data->ik[0].targetIndex, data->FindBoneIndex("aimTarget"));
  EXPECT_EQ(data->bones[static_cast<std::size_t>(data->ik[0].targetIndex)].parentIndex, 0);
  // The root has no parent, which is stored as -1; index 0 is the root itself, as the line above
  // relies on.
  EXPECT_EQ(data->bones[0].parentIndex, -1);
  EXPECT_EQ(data->FindSlotIndex("gunOver"), 4);
  // Alpha 0: the slot is in the list but starts fully transparent.
  EXPECT_EQ(data->slots[5].color, engine::Color(1, 1, 1, 0));
  // The default skin counts as one of the two.
  ASSERT_EQ(data->allSkins().size(), 2u);
  EXPECT_EQ(data->defaultSkin()->name(), "default");
  auto red = data->FindSkin("red");
  ASSERT_TRUE(red);
  // An attachment is looked up by slot index and name together. The red skin uses the same name
  // "body" as its key, and only the region behind it, "body_red", tells which picture is shown.
  auto redBody = red->GetAttachment(data->FindSlotIndex("body"), "body");
  ASSERT_TRUE(redBody);
  EXPECT_EQ(redBody->region->name, "body_red");
  EXPECT_FLOAT_EQ(redBody->width, 96);
  // GetAttachment returns the base type. The dynamic cast gives null for any attachment that is
  // not a mesh, and the assert catches that before parentMesh is called.
  auto sleeve =
      std::dynamic_pointer_cast<engine::MeshAttachment>(red->GetAttachment(data->FindSlotIndex("sleeve"), "sleeve"));
  ASSERT_TRUE(sleeve);
  // Compares pointers, not contents: the red sleeve must link to the very mesh the default skin
  // holds, across the two skins.
  EXPECT_EQ(sleeve->parentMesh(), data->defaultSkin()->GetAttachment(data->FindSlotIndex("sleeve"), "sleeve"));

  auto walk = data->FindAnimation("walk");
  ASSERT_TRUE(walk);
  EXPECT_FLOAT_EQ(walk->duration(), 0.8f);
  ASSERT_EQ(walk->events().size(), 2u);
  EXPECT_EQ(walk->events()[1].data.name, "step");
  EXPECT_EQ(walk->events()[1].intValue, 2);
  auto spawn = data->FindAnimation("spawn");
  EXPECT_FLOAT_EQ(spawn->duration(), 0.5f);  // no duration given: the last key or event
  EXPECT_EQ(spawn->events()[0].stringValue, "soft");
  // An unknown animation name gives an empty handle, not an exception.
  EXPECT_FALSE(data->FindAnimation("run"));
  ASSERT_TRUE(data->firstMaterial());
  EXPECT_EQ(data->firstMaterial()->name, "Skeleton");
  EXPECT_EQ(data->atlases[0]->page()->name, "blob");
}

// Each case spoils one thing in an otherwise plain document and expects the file, the path to the
// field and the reason. Array positions in the path count from 0, so bones[1] is the second bone.
TEST(SkeletonData, BadFilesNameTheFileAndField) {
  struct Case {
    Parts parts;
    const char* message;
  };
  // A valid slot on the root bone, so the skin cases get past the slot lookup and fail at the
  // attachment instead.
  const std::string slot = R"([ { "name": "s", "bone": "root" } ])";
  // Gives slot "s" the valid attachment "r", so that in the attachment timeline case "q" is the
  // only name missing.
  const std::string skin = R"([ { "name": "default", "attachments": [ { "slot": "s", "name": "r" } ] } ])";
  // Left open on purpose: each case appends the key array and then closes the bone, the animation
  // and their arrays. The duration of 1 is what makes the key at 2 s an error.
  const std::string bodyTimeline = R"([ { "name": "a", "duration": 1, "bones": [ { "bone": "root", "translate": )";
  // A parent must be listed before its children: "a" at index 1 names "b" at index 2, so the error
  // falls on bones[1]. Keys are checked against the one before: 0.5 then 0.25 is reported at the
  // second key, translate[1].
  const Case cases[] = {
      {{.bones = "[]"}, "Skeletons/Bad.json: a skeleton needs at least one bone"},
      {{.bones = R"([ { "name": "root" }, { "name": "b", "parent": "nope" } ])"},
       "Skeletons/Bad.json: bones[1].parent: no bone named \"nope\""},
      {{.bones = R"([ { "name": "root" }, { "name": "a", "parent": "b" }, { "name": "b", "parent": "root" } ])"},
       "Skeletons/Bad.json: bones[1].parent: bone \"b\" is listed after this one"},
      {{.bones = R"([ { "name": "root" }, { "name": "root", "parent": "root" } ])"},
       "Skeletons/Bad.json: bones[1].name: a second bone named \"root\""},
      {{.bones = R"([ { "name": "root", "x": "far" } ])"}, "Skeletons/Bad.json: bones[0].x: expected number"},
      {{.bones = R"([ { "name": "root", "length": -3 } ])"},
       "Skeletons/Bad.json: bones[0].length: the length must be 0 or more"},
      {{.bones = R"([ { "name": "root", "shear": 3 } ])"}, "Skeletons/Bad.json: bones[0].shear: unknown field"},
      {{.slots = R"([ { "name": "s", "bone": "arm" } ])"}, "Skeletons/Bad.json: slots[0].bone: no bone named \"arm\""},
      {{.slots = R"([ { "name": "s", "bone": "root", "attachment": "r" } ])"},
       "Skeletons/Bad.json: slots[0].attachment: no attachment named \"r\" for slot \"s\" in any skin"},
      {{.skins = R"([ { "name": "default", "attachments": [ { "slot": "x", "name": "r" } ] } ])"},
       "Skeletons/Bad.json: skins[0].attachments[0].slot: no slot named \"x\""},
      {{.slots = slot, .skins = R"([ { "name": "default", "attachments": [ { "slot": "s", "name": "gone" } ] } ])"},
       "Skeletons/Bad.json: skins[0].attachments[0].name: no region named \"gone\" in the skeleton's atlases"},
      {{.slots = slot,
        .skins = R"([ { "name": "default", "attachments": [ { "slot": "s", "name": "r", "type": "sprite" } ] } ])"},
       "Skeletons/Bad.json: skins[0].attachments[0].type: \"sprite\" is not a member"},
      {{.animations = R"([ { "name": "a", "bones": [ { "bone": "arm" } ] } ])"},
       "Skeletons/Bad.json: animations[0].bones[0].bone: no bone named \"arm\""},
      {{.animations = bodyTimeline + R"([ { "time": 0.5 }, { "time": 0.25 } ] } ] } ])"},
       "Skeletons/Bad.json: animations[0].bones[0].translate[1].time: keys must be in time order"},
      {{.animations = bodyTimeline + R"([ { "time": 2 } ] } ] } ])"},
       "Skeletons/Bad.json: animations[0].duration: a key or event at 2 s lies past the duration of 1 s"},
      {{.animations = R"([ { "name": "a", "events": [ { "time": 0, "name": "boom" } ] } ])"},
       "Skeletons/Bad.json: animations[0].events[0].name: no event named \"boom\""},
      {{.slots = slot,
        .skins = skin,
        .animations =
            R"([ { "name": "a", "slots": [ { "slot": "s", "attachment": [ { "time": 0, "name": "q" } ] } ] } ])"},
       "Skeletons/Bad.json: animations[0].slots[0].attachment[0].name: no attachment named \"q\" for slot \"s\""},
      {{.animations = R"([ { "name": "a" }, { "name": "a" } ])"},
       "Skeletons/Bad.json: animations[1].name: a second animation named \"a\""},
      {{.events = R"([ { "name": "e", "int": 1.5 } ])"}, "Skeletons/Bad.json: events[0].int: expected integer"},
  };
  for (const Case& c : cases) {
    // All cases fail on the same line, so the trace tells which one it was.
    SCOPED_TRACE(c.message);
    // The same file name serves each case, because LoadError makes a new folder and a new world
    // per call and nothing carries over.
    std::string error = LoadError("Skeletons/Bad", Document(c.parts));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A constraint holds one bone or a parent and its direct child, a mix from 0 to 1, and a target
// that the constrained bones do not carry along. Errors about these rules give the constraint's
// name as well as the field path.
TEST(SkeletonData, BadInverseKinematicsConstraintsNameTheConstraintAndField) {
  struct Case {
    std::string ik;
    const char* message;
  };
  // a and b are a parent and its child; c and t hang from the root.
  const std::string bones = R"([ { "name": "root" }, { "name": "a", "parent": "root" }, { "name": "b", "parent": "a" },
    { "name": "c", "parent": "root" }, { "name": "t", "parent": "root" } ])";
  // The pair [a, b] is valid, but [b, a] fails at bones[1] because the parent of "a" is the root,
  // and [a, a] because a bone is not its own child. Target "b" is refused for bone "a" since it
  // would move with the bone aiming at it. A missing "bones" field counts as 0 bones, like an
  // empty array.
  const Case cases[] = {
      {R"([ { "name": "aim", "bones": [ "nope" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones[0]: constraint \"aim\": no bone named \"nope\""},
      {R"([ { "name": "aim", "bones": [ "a", "nope" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones[1]: constraint \"aim\": no bone named \"nope\""},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "nope" } ])",
       "Skeletons/Bad.json: ik[0].target: constraint \"aim\": no bone named \"nope\""},
      {R"([ { "name": "aim", "bones": [ "a" ] } ])",
       "Skeletons/Bad.json: ik[0].target: constraint \"aim\": names no target bone"},
      {R"([ { "name": "aim", "bones": [], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones: constraint \"aim\": names 1 or 2 bones (a parent, then its child), not 0"},
      {R"([ { "name": "aim", "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones: constraint \"aim\": names 1 or 2 bones (a parent, then its child), not 0"},
      {R"([ { "name": "aim", "bones": [ "a", "b", "c" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones: constraint \"aim\": names 1 or 2 bones (a parent, then its child), not 3"},
      {R"([ { "name": "aim", "bones": [ "a", "c" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones[1]: constraint \"aim\": bone \"c\" is not a child of \"a\""},
      {R"([ { "name": "aim", "bones": [ "b", "a" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones[1]: constraint \"aim\": bone \"a\" is not a child of \"b\""},
      {R"([ { "name": "aim", "bones": [ "a", "a" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].bones[1]: constraint \"aim\": bone \"a\" is not a child of \"a\""},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "t", "mix": 1.5 } ])",
       "Skeletons/Bad.json: ik[0].mix: constraint \"aim\": the mix must be between 0 and 1, not 1.5"},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "t", "mix": -0.25 } ])",
       "Skeletons/Bad.json: ik[0].mix: constraint \"aim\": the mix must be between 0 and 1, not -0.25"},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "a" } ])",
       "Skeletons/Bad.json: ik[0].target: constraint \"aim\": the target \"a\" is one of the constrained bones or "
       "lies below one"},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "b" } ])",
       "Skeletons/Bad.json: ik[0].target: constraint \"aim\": the target \"b\" is one of the constrained bones or "
       "lies below one"},
      {R"([ { "name": "aim", "bones": [ "a", "b" ], "target": "b" } ])",
       "Skeletons/Bad.json: ik[0].target: constraint \"aim\": the target \"b\" is one of the constrained bones or "
       "lies below one"},
      {R"([ { "name": "aim", "bones": [ "c" ], "target": "t" }, { "name": "aim", "bones": [ "a" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[1].name: a second constraint named \"aim\""},
      {R"([ { "bones": [ "a" ], "target": "t" } ])",
       "Skeletons/Bad.json: ik[0].name: a constraint needs a name that is not empty"},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "t", "bendPositive": 1 } ])",
       "Skeletons/Bad.json: ik[0].bendPositive: expected"},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "t", "order": 0.5 } ])",
       "Skeletons/Bad.json: ik[0].order: expected integer"},
      {R"([ { "name": "aim", "bones": [ "a" ], "target": "t", "weight": 1 } ])",
       "Skeletons/Bad.json: ik[0].weight: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The bones are valid and the same in each case, so an error can only come from the constraint
    // text.
    std::string error = LoadError("Skeletons/Bad", Document({.bones = bones, .ik = c.ik}));
    // Looks for the message as a part of the error, which lets a case give only its beginning, as
    // the bendPositive one does.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // A good constraint loads with its defaults.
  EXPECT_EQ(
      LoadError("Skeletons/Good",
                Document({.bones = bones, .ik = R"([ { "name": "aim", "bones": [ "a", "b" ], "target": "t" } ])"})),
      "no error");
}

TEST(SkeletonAtlas, RegionsLieOnThePage) {
  // The region starts at 16 and is 20 wide, so it ends at 36 on a page of 32. Its height fits, so
  // one axis is enough to fail.
  EXPECT_NE(LoadError("Skeletons/Atlas", R"({ "format": 1, "type": "Engine.SkeletonAtlas", "texture": "t",
    "width": 32, "height": 32, "regions": [ { "name": "big", "x": 16, "y": 0, "width": 20, "height": 8 } ] })")
                .find("Skeletons/Atlas.json: regions[0]: region \"big\" reaches past the 32 × 32 page"),
            std::string::npos);
  // The duplicate is reported at the second region, the one that repeats the name.
  EXPECT_NE(LoadError("Skeletons/Atlas", R"({ "format": 1, "type": "Engine.SkeletonAtlas", "texture": "t",
    "width": 32, "height": 32, "regions": [ { "name": "a", "width": 4, "height": 4 }, { "name": "a", "width": 4, "height": 4 } ] })")
                .find("Skeletons/Atlas.json: regions[1].name: a second region named \"a\""),
            std::string::npos);

  TestWorld t;
  auto atlas = t.world().resources().LoadAsset<engine::SkeletonAtlas>("Skeletons/BlobAtlas");
  auto body = atlas->FindRegion("body_red");
  ASSERT_TRUE(body);
  // Texture coordinates are pixels divided by the page size, 256 here. The region runs from pixel
  // 96 to 192 across, which gives the width of 96 checked below.
  EXPECT_FLOAT_EQ(body->u, 96.0f / 256);
  EXPECT_FLOAT_EQ(body->u2, 192.0f / 256);
  EXPECT_FLOAT_EQ(body->v2, 96.0f / 256);
  // The region points at the atlas's own page object, not at an equal one.
  EXPECT_EQ(body->page, atlas->page());
  EXPECT_EQ(body->originalWidth, 96);
}
