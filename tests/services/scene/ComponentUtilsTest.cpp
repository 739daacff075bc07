/*
 * Exercises the scene helpers on a running test world: filling component references, searching the
 * hierarchy, copying templates, destroying children, showing the first few of a list, and setting
 * sorting layers and sprites. Tests on the shared fixture get an empty world of their own, while
 * those that need asset files write them to a temporary folder first and then build a world on
 * that folder. Creation steps are observed through a global list of strings, so a test that reads
 * it clears it after its own set-up and just before the call it examines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "base/system/ResourceUtils.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "services/scene/ComponentUtils.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using testing_support::TempFolder;
using testing_support::TestWorld;
using Zorvo::ComponentUtils;

namespace {

// Not an engine type, so the interface searches have to find a component through its C++ base
// class, and their results are held as references to engine::Object.
class ITarget {
 public:
  virtual ~ITarget() = default;
};

// Carries the interface as well, so one instance can be the expected answer of both the component
// searches and the interface searches.
struct Target : engine::Component, ITarget {};
struct Other : engine::Component {};

// Outlives the single test, so entries left by an earlier test would break the comparisons if a
// test did not clear it first.
std::vector<std::string> g_hooks;

/// Records where its object sits when its creation step runs.
struct PlacementProbe : engine::Component {
  // Reads the parent at the moment of the call, so the entry tells whether a copy was placed
  // before or after its creation step ran. The text for an object without a parent is "OnCreate
  // under the root".
  void OnCreate() override {
    auto parent = sceneObject().parent();
    g_hooks.push_back("OnCreate under " + (parent ? parent->name() : std::string("the root")));
  }
};

// The parent must be live because it is dereferenced for its transform. The order of calls becomes
// the sibling order, which the depth-first expectations depend on.
Ref<SceneObject> Child(const Ref<SceneObject>& parent, const std::string& name) {
  return SceneObject::Create(name, Ref<Transform>(&parent->transform()));
}

// An empty or destroyed entry becomes "-", so slots that a call left untouched can be compared
// together with the filled ones.
std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& objects) {
  std::vector<std::string> names;
  for (const auto& o : objects) names.push_back(o ? o->name() : "-");
  return names;
}

// GoogleTest constructs the fixture anew for each test, so objects made in one test are not found
// by the searches of another.
class ComponentUtilsTest : public ::testing::Test {
 protected:
  TestWorld t;
};

}  // namespace

TEST_F(ComponentUtilsTest, InitFillsOnlyAnEmptyOrDestroyedFieldWhileLazyLoadKeepsADestroyedOne) {
  auto owner = t.Make("Owner");
  auto& self = owner->AddComponent<Other>();
  Ref<Target> own(&owner->AddComponent<Target>());
  Ref<Target> elsewhere(&t.Make("Elsewhere")->AddComponent<Target>());
  Ref<Target> doomed(&t.Make("Doomed")->AddComponent<Target>());
  // The handle now differs from an empty one: it still refers to a slot, but the object behind it
  // is gone. The two fillers treat exactly this state differently.
  t.world().DestroyImmediate(*doomed);

  // Three starting states for the same call: never set, set to a live component on another object,
  // and set to a destroyed one. Only the live value may survive, even though the owner has a
  // Target of its own.
  Ref<Target> empty, editorSet = elsewhere, holdsDestroyed = doomed;
  ComponentUtils::InitReferenceToComponent<Target>(self, empty);
  ComponentUtils::InitReferenceToComponent<Target>(self, editorSet);
  ComponentUtils::InitReferenceToComponent<Target>(self, holdsDestroyed);
  EXPECT_EQ(empty, own);
  EXPECT_EQ(editorSet, elsewhere);
  EXPECT_EQ(holdsDestroyed, own);

  // The lazy form fills a field only when it was never set. A destroyed reference counts as
  // already loaded, so callers get the dead handle back and must check it.
  Ref<Target> lazyEmpty, lazyDestroyed = doomed;
  EXPECT_EQ(ComponentUtils::LazyLoadComponent<Target>(self, lazyEmpty), own);
  EXPECT_EQ(lazyEmpty, own);
  Ref<Target> kept = ComponentUtils::LazyLoadComponent<Target>(self, lazyDestroyed);
  EXPECT_TRUE(kept.IsDestroyed());
  EXPECT_TRUE(lazyDestroyed.IsDestroyed());
  // Equal slots prove that the same dead handle came back, not just some other destroyed one.
  EXPECT_EQ(kept.slot(), doomed.slot());
}

TEST_F(ComponentUtilsTest, FillersSearchChildrenParentsAndInterfaces) {
  auto root = t.Make("Root");
  auto middle = Child(root, "Middle");
  auto leaf = Child(middle, "Leaf");
  Ref<Target> atRoot(&root->AddComponent<Target>());
  Ref<Target> atLeaf(&leaf->AddComponent<Target>());
  // Middle itself has no Target, so the starting object cannot satisfy either search: downwards
  // must reach Leaf and upwards must reach Root.
  auto& fromMiddle = middle->AddComponent<Other>();

  Ref<Target> down, up;
  ComponentUtils::InitReferenceToComponentInChildren<Target>(fromMiddle, down);
  ComponentUtils::InitReferenceToComponentInParent<Target>(fromMiddle, up);
  EXPECT_EQ(down, atLeaf);
  EXPECT_EQ(up, atRoot);

  Ref<engine::Object> asObject, childObject, parentObject;
  ComponentUtils::InitReferenceToInterface<ITarget>(*atLeaf, asObject);
  ComponentUtils::InitReferenceToInterfaceInChildren<ITarget>(fromMiddle, childObject);
  ComponentUtils::InitReferenceToInterfaceInParent<ITarget>(fromMiddle, parentObject);
  EXPECT_EQ(asObject, Ref<engine::Object>(atLeaf));
  EXPECT_EQ(childObject, Ref<engine::Object>(atLeaf));
  EXPECT_EQ(parentObject, Ref<engine::Object>(atRoot));
  Ref<engine::Object> none;
  // Leaf and Root both implement the interface, but the plain form looks only at the object of the
  // given component, so the field stays unset.
  ComponentUtils::InitReferenceToInterface<ITarget>(fromMiddle, none);
  EXPECT_FALSE(none.IsSet());

  // The assert forms always overwrite, also with nothing.
  Ref<Target> overwritten = atRoot;
  ComponentUtils::AssertReferenceToComponentInChildren<Target>(fromMiddle, overwritten);
  EXPECT_EQ(overwritten, atLeaf);
  ComponentUtils::AssertReferenceToComponentInParent<Target>(fromMiddle, overwritten);
  EXPECT_EQ(overwritten, atRoot);
  // Leaf has neither an Other nor children, so the search comes back empty and the field loses the
  // live component it held. The Init forms would have kept it.
  Ref<Other> lost(&fromMiddle);
  ComponentUtils::AssertReferenceToComponentInChildren<Other>(*atLeaf, lost);
  EXPECT_FALSE(lost.IsSet());
}

TEST_F(ComponentUtilsTest, SearchesByNameOrderAndDepth) {
  // The tree is Root with children A and B, A1 under A, and an inactive Hidden under B. A1, B and
  // Hidden carry a Target, while A has none.
  auto root = t.Make("Root");
  auto a = Child(root, "A");
  auto a1 = Child(a, "A1");
  auto b = Child(root, "B");
  auto hidden = Child(b, "Hidden");
  hidden->SetActive(false);
  a1->AddComponent<Target>();
  b->AddComponent<Target>();
  Ref<Target> inHidden(&hidden->AddComponent<Target>());

  // The last argument decides whether inactive objects take part: Hidden is found only with true.
  // Names are compared with case, so "b" does not match B.
  EXPECT_EQ(ComponentUtils::FindChildComponent<Target>(*root, "B", false)->sceneObject().name(), "B");
  EXPECT_FALSE(ComponentUtils::FindChildComponent<Target>(*root, "Hidden", false));
  EXPECT_EQ(ComponentUtils::FindChildComponent<Target>(*root, "Hidden", true), inHidden);
  EXPECT_FALSE(ComponentUtils::FindChildComponent<Target>(*root, "b", true));
  // Depth first: A's grandchild comes before B.
  EXPECT_EQ(ComponentUtils::FindChildComponent<Target>(root->transform())->sceneObject().name(), "A1");
  EXPECT_FALSE(ComponentUtils::FindChildComponent<Other>(root->transform()));

  EXPECT_EQ(ComponentUtils::FindChild(root->transform(), "B"), b);
  EXPECT_FALSE(ComponentUtils::FindChild(root->transform(), "A1"));  // grandchildren are not searched

  auto& leafTarget = *a1->GetComponent<Target>();
  // The test walks up from the component's own object: A1 counts as a child of itself and of its
  // grandparent Root, but not of its uncle B. An empty ancestor gives false instead of failing.
  EXPECT_TRUE(ComponentUtils::IsChildOf(leafTarget, Ref<Transform>(&root->transform())));
  EXPECT_TRUE(ComponentUtils::IsChildOf(leafTarget, Ref<Transform>(&a1->transform())));
  EXPECT_FALSE(ComponentUtils::IsChildOf(leafTarget, Ref<Transform>(&b->transform())));
  EXPECT_FALSE(ComponentUtils::IsChildOf(leafTarget, Ref<Transform>()));

  EXPECT_EQ(ComponentUtils::GetComponentInChildren<Target>(root->transform(), false)->sceneObject().name(), "A1");
  // The search starts at Hidden, which has a Target itself. With inactive objects left out that
  // one is passed over, and the answer is the Target on its active parent B.
  EXPECT_EQ(ComponentUtils::GetComponentInParent<Target>(*inHidden, false), Ref<Target>(b->GetComponent<Target>()));
}

TEST_F(ComponentUtilsTest, ChildrenWithAComponentInPreOrderFillingAnArrayUntilFull) {
  auto root = t.Make("Root");
  root->AddComponent<Target>();  // the parent itself is not included
  auto a = Child(root, "A");
  auto a1 = Child(a, "A1");
  auto a2 = Child(a, "A2");
  auto b = Child(root, "B");
  // A1 is left without a Target, which shows that an object that does not match is skipped while
  // its siblings are still visited.
  for (auto* o : {&a, &a2, &b}) (*o)->AddComponent<Target>();
  a1->AddComponent<Other>();
  b->SetActive(false);  // inactive children count too
  // This overload takes the component type as a run-time value, so the type's registry entry is
  // needed here; the template overload further down is given the type directly.
  const engine::TypeInfo& type = engine::TypeRegistry::Ensure<Target>();

  std::vector<Ref<SceneObject>> one(1);
  // With a single slot the walk stops after A although A2 and B would match too. A full array is
  // not an error.
  EXPECT_EQ(ComponentUtils::GetChildrenWithComponent(root->transform(), type, one, 0), 1);
  EXPECT_EQ(Names(one), (std::vector<std::string>{"A"}));

  std::vector<Ref<SceneObject>> five(5);
  // The result is the index after the last slot written, not the number of matches: writing starts
  // at 1, three objects are stored, and 1 + 3 gives 4. Slots 0 and 4 are left as they were.
  EXPECT_EQ(ComponentUtils::GetChildrenWithComponent(root->transform(), type, five, 1), 4);
  EXPECT_EQ(Names(five), (std::vector<std::string>{"-", "A", "A2", "B", "-"}));
  // A start equal to the array's length is already out of range; five slots allow 0 to 4.
  EXPECT_THROW(ComponentUtils::GetChildrenWithComponent(root->transform(), type, five, 5), Zorvo::IndexOutOfRangeError);

  std::vector<std::string> listed;
  for (auto& c : ComponentUtils::GetChildrenWithComponent<Target>(root->transform()))
    listed.push_back(c->sceneObject().name());
  EXPECT_EQ(listed, (std::vector<std::string>{"A", "A2", "B"}));
}

TEST(ComponentUtilsData, FindAllObjectsOfTypeTakesInactiveObjectsAndTemplates) {
  TempFolder folder;
  folder.Write(
      "Menus/Card.json",
      R"({ "format": 1, "objects": [ { "name": "Card", "components": [ { "type": "Engine.SpriteRenderer" } ] } ] })");
  TestWorld w(60, folder.path());
  auto active = w.Make("Active");
  active->AddComponent<engine::SpriteRenderer>();
  w.Make("Inactive", false)->AddComponent<engine::SpriteRenderer>();
  // Loading is what brings the template's renderer into existence. It is then reported next to the
  // scene's own renderers, so callers that want only scene objects have to filter the result.
  w.world().resources().LoadTemplate("Menus/Card");
  std::vector<std::string> names;
  for (auto& r : ComponentUtils::FindAllObjectsOfType<engine::SpriteRenderer>())
    names.push_back(r->sceneObject().name());
  // Sorted because the order in which the objects are reported is not part of the expectation.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Active", "Card", "Inactive"}));
  EXPECT_EQ(ComponentUtils::FindAllObjectsOfType<engine::Camera>().size(), 0u);
}

TEST_F(ComponentUtilsTest, TheTwoTemplateCopiesRunTheirCreationStepsInDifferentPlaces) {
  g_hooks.clear();
  auto parent = t.Make("Parent");
  // The template ran its own creation step before it was put away inactive.
  auto templateObject = t.Make("Template");
  templateObject->transform().SetLocalPosition({1, 2, 0});
  // Kept as a reference because the component overload below copies from it, and the result must
  // be a different instance.
  auto& probe = templateObject->AddComponent<PlacementProbe>();
  templateObject->SetActive(false);
  // Adding the probe to an active object has already logged a creation step. Without this second
  // clear that entry would be mistaken for one of the copy's.
  g_hooks.clear();

  // Copying by object runs the creation step while the copy is still at the root and moves it
  // under the parent afterwards. Code in OnCreate that looks at its parent therefore sees none on
  // this path.
  auto byObject = ComponentUtils::InstantiateTemplate(*templateObject, &parent->transform(), true);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnCreate under the root"}));
  EXPECT_EQ(byObject->parent(), parent);
  EXPECT_TRUE(byObject->activeSelf());
  EXPECT_EQ(byObject->name(), "Template");

  g_hooks.clear();
  // Copying by component places the copy first, so its creation step already sees Parent. Swapping
  // one overload for the other changes what OnCreate can rely on.
  Ref<PlacementProbe> byComponent = ComponentUtils::InstantiateTemplate(probe, &parent->transform(), true);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnCreate under Parent"}));
  EXPECT_EQ(byComponent->sceneObject().parent(), parent);
  EXPECT_NE(byComponent.Get(), &probe);

  // Neither order of placing disturbs the local position (1, 2, 0) taken from the template.
  for (auto& copy : {byObject, Ref<SceneObject>(&byComponent->sceneObject())})
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{1, 2, 0}));
  EXPECT_FALSE(templateObject->activeSelf());  // the template's own flag is back
}

TEST_F(ComponentUtilsTest, AnInactiveCopyLeavesTheTemplatesFlagAndRunsNoHooks) {
  g_hooks.clear();
  auto parent = t.Make("Parent");
  auto templateObject = t.Make("Template");
  auto& probe = templateObject->AddComponent<PlacementProbe>();
  g_hooks.clear();

  // The template is active here, so a straight copy would start out active and run its creation
  // step. The copy has to end up inactive without that happening, and the template must still be
  // active afterwards.
  Ref<PlacementProbe> copy = ComponentUtils::Duplicate(probe, &parent->transform(), false);
  EXPECT_FALSE(copy->sceneObject().activeSelf());
  EXPECT_TRUE(templateObject->activeSelf());
  // A null parent is accepted for a copy that belongs under no other object.
  auto byObject = ComponentUtils::InstantiateTemplate(*templateObject, nullptr, false);
  EXPECT_FALSE(byObject->activeSelf());
  EXPECT_TRUE(templateObject->activeSelf());
  EXPECT_TRUE(g_hooks.empty());
  // The creation step was only postponed: it runs on the first activation, when the copy is
  // already under Parent.
  copy->sceneObject().SetActive(true);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnCreate under Parent"}));
}

TEST(ComponentUtilsData, InstantiatesALayoutByItsResourcePath) {
  TempFolder folder;
  folder.Write("Menus/Popup.json", R"({ "format": 1, "objects": [ { "name": "Popup",
      "transform": { "localPosition": { "x": 3, "y": 4, "z": 0 } },
      "children": [ { "name": "Title" } ] } ] })");
  TestWorld w(60, folder.path());
  auto canvas = w.Make("Canvas");
  // The path is relative to the data folder and leaves out the .json extension.
  auto copy = ComponentUtils::InstantiateTemplateFromPath("Menus/Popup", &canvas->transform(), true);
  EXPECT_EQ(copy->name(), "Popup");
  EXPECT_EQ(copy->parent(), canvas);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{3, 4, 0}));
  EXPECT_TRUE(ComponentUtils::FindChild(copy->transform(), "Title"));
  // Activating the copy must not activate the loaded template, which would otherwise take part in
  // the scene itself.
  EXPECT_FALSE(w.world().resources().LoadTemplate("Menus/Popup")->activeInHierarchy());
  EXPECT_THROW(ComponentUtils::InstantiateTemplateFromPath("Menus/Missing", &canvas->transform(), true),
               engine::DataError);
}

TEST_F(ComponentUtilsTest, DestroyingChildrenLaterOrNow) {
  auto parent = t.Make("Parent");
  std::vector<Ref<SceneObject>> children;
  for (const char* name : {"A", "B", "C"}) children.push_back(Child(parent, name));
  // The deferred form renames the children at once, so code that checks the name can tell they are
  // doomed, although childCount still includes them.
  ComponentUtils::DestroyChildren(parent->transform());
  EXPECT_EQ(parent->childCount(), 3u);  // still there until the frame ends
  for (auto& c : children) EXPECT_EQ(c->name(), "_destroyed_");
  t.Step();
  EXPECT_EQ(parent->childCount(), 0u);

  for (const char* name : {"D", "E"}) Child(parent, name);
  // No frame step follows: the immediate form has removed the children by the time it returns.
  ComponentUtils::DestroyChildrenImmediate(parent->transform());
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(ComponentUtilsTest, SetActiveCountShowsTheFirstN) {
  std::vector<Ref<SceneObject>> objects;
  std::vector<Ref<Target>> components;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(t.Make("O" + std::to_string(i)));
    components.emplace_back(&objects.back()->AddComponent<Target>());
  }
  auto flags = [&] {
    std::vector<bool> f;
    for (auto& o : objects) f.push_back(o->activeSelf());
    return f;
  };
  struct Case {
    int activeCount;
    bool firstAreActive;
    std::vector<bool> expected;
  };
  // A count above the size simply means the whole list, so 9 of 5 shows five. With false the roles
  // swap: a count of 3 hides the first three and shows the other two. The cases share the objects,
  // so this last one also proves that hidden objects are switched on again.
  for (const Case& c :
       {Case{2, true, {true, true, false, false, false}}, Case{9, true, {true, true, true, true, true}},
        Case{0, true, {false, false, false, false, false}}, Case{3, false, {false, false, false, true, true}}}) {
    ComponentUtils::SetActiveCount(objects, c.activeCount, c.firstAreActive);
    EXPECT_EQ(flags(), c.expected) << c.activeCount;
  }
  // Given components, the call switches the objects they sit on, not the components' own enabled
  // state.
  ComponentUtils::SetActiveCount(components, 1, true);
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_THROW(ComponentUtils::SetActiveCount(objects, -1, true), Zorvo::ArgumentError);
}

TEST_F(ComponentUtilsTest, SortingLayerAndOrderOfASiblingRenderer) {
  engine::SortingLayer::SetLayers({"Background", "Default", "Front"});
  auto object = t.Make("Sprite");
  auto& renderer = object->AddComponent<engine::SpriteRenderer>();
  auto& other = object->AddComponent<Other>();
  renderer.sortingOrder = 4;
  // The component passed in only leads to the object; the renderer beside it is what changes.
  // KEEP_ORDER leaves the order at 4 and changes the layer alone.
  ComponentUtils::SetSortingLayer(other, 2, ComponentUtils::KEEP_ORDER);
  EXPECT_EQ(renderer.sortingLayerID, 2);
  EXPECT_EQ(renderer.sortingOrder, 4);
  // Negative orders are ordinary values, so -3 must be stored and not be taken for KEEP_ORDER.
  ComponentUtils::SetSortingLayer(other, 0, -3);
  EXPECT_EQ(renderer.sortingLayerID, 0);
  EXPECT_EQ(renderer.sortingOrder, -3);
  auto& lone = t.Make("Lone")->AddComponent<Other>();
  ComponentUtils::SetSortingLayer(lone, 1, 1);  // no renderer: nothing happens
}

TEST(ResourceUtilsSprites, ImagesComeFromASpriteSheetByName) {
  TempFolder folder;
  folder.Write("Atlases/Items.json", R"({ "format": 1, "texture": "Atlases/ItemsTexture", "sprites": [
      { "name": "Coin" }, { "name": "Gem", "x": 100 } ] })");
  folder.Write("Atlases/Broken.json", R"({ "format": 1, "sprites": [ { "name": "Coin" }, { "name": "" } ] })");
  TestWorld w(60, folder.path());
  EXPECT_EQ(Zorvo::ResourceUtils::GetImageInAtlas("Atlases/Items", "Gem"), "Gem");
  const engine::Sprite* gem = engine::SpriteRegistry::Find("Gem");  // loaded for images to show
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->texture, "Atlases/ItemsTexture");
  // A name absent from a readable sheet gives an empty string, whereas a sheet that cannot be
  // found throws.
  EXPECT_EQ(Zorvo::ResourceUtils::GetImageInAtlas("Atlases/Items", "Star"), "");
  EXPECT_THROW(Zorvo::ResourceUtils::GetImageInAtlas("Atlases/Missing", "Gem"), engine::DataError);
  try {
    // Coin is present in this sheet, yet the sheet is rejected as a whole. The error has to name
    // the file so that the faulty data can be found.
    Zorvo::ResourceUtils::GetImageInAtlas("Atlases/Broken", "Coin");
    FAIL() << "a malformed sheet loads";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Atlases/Broken.json"), std::string::npos) << e.what();
  }

  auto item = w.Make("Item");
  auto& renderer = item->AddComponent<engine::SpriteRenderer>();
  ComponentUtils::SetImage(renderer, "Atlases/Items", "Coin");
  EXPECT_EQ(renderer.sprite, "Coin");
  ComponentUtils::SetImage(renderer, "Atlases/Missing", "Coin");  // already shown: the sheet is not read
  EXPECT_EQ(renderer.sprite, "Coin");
  // A name the sheet lacks clears the renderer's sprite; the previous Coin is not kept.
  ComponentUtils::SetImage(renderer, "Atlases/Items", "Star");
  EXPECT_EQ(renderer.sprite, "");

  auto icon = engine::SceneObject::CreateUI("Icon", Ref<Transform>());
  auto& image = icon->AddComponent<engine::Image>();
  ComponentUtils::SetImage(image, "Atlases/Items", "Gem");
  EXPECT_EQ(image.sprite, "Gem");
  // The image stores only a name, so this checks that the name also resolves to a loaded sprite.
  EXPECT_TRUE(image.FindSprite().has_value());
}
