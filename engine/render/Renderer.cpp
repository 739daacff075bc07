/*
 * Defines the data fields of textures, materials and renderers, and keeps the table of sorting
 * layers. The layer lookups go through Loaded, which fills the table from the resources on first
 * use, while SetLayers fills it directly; both end in Assign, which gives out the ids. Reading a
 * texture can also open its picture file to find a missing size.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/ImageCodec.h"

namespace engine {
namespace {

struct Layers {
  bool loaded = false;
  // Runs parallel to ids: an index is the layer's drawing place, and the same index in ids holds
  // its id.
  std::vector<std::string> names;  // in drawing order
  std::vector<int> ids;            // the id of each name; "Default" is 0
};

Layers& State() {
  static PerWorld<Layers> layers;
  return *layers;
}

void Assign(Layers& layers, const std::vector<std::string>& names) {
  layers.names = names;
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    layers.names.insert(layers.names.begin(), "Default");
  layers.ids.clear();
  int next = 1;
  // ["Background", "Default", "UI"] gets the ids 1, 0, 2. Ids follow list order, so inserting or
  // moving a name can change which layer a stored sortingLayerID means.
  for (const auto& name : layers.names) layers.ids.push_back(name == "Default" ? 0 : next++);
  layers.loaded = true;
}

Layers& Loaded() {
  Layers& layers = State();
  if (layers.loaded) return layers;
  std::vector<std::string> names;
  // Without a world or the data file, the empty list still gives a table holding just "Default". A
  // DataError leaves loaded false, so the next lookup reads the file again.
  if (World* world = World::TryCurrent()) {
    if (auto text = world->resources().ReadText("SortingLayers")) {
      Json document = DataLoader::ParseDocument(*text, "SortingLayers.json");
      const Json* list = document.is_object() ? document.AsObject().Find("layers") : nullptr;
      if (!list || !list->is_array()) throw DataError("SortingLayers.json: layers: expected an array of names");
      for (const Json& name : list->AsArray()) {
        if (!name.is_string()) throw DataError("SortingLayers.json: layers: every layer is a name");
        names.push_back(name.AsString());
      }
    }
  }
  Assign(layers, names);
  return layers;
}

}  // namespace

void Texture::Fields(FieldVisitor& v) {
  v("name", name);
  v("width", width);
  v("height", height);
}

void FieldCodec<Texture>::Read(const Json& in, Texture& out, DataReader& r) {
  if (!in.is_object()) r.FailKind(kKind, in);
  r.ReadFields(in, out);
  if (out.width < 0 || out.height < 0)
    r.Fail("a texture's size is " + std::to_string(out.width) + " x " + std::to_string(out.height) +
           " pixels; neither may be negative");
  // Measuring needs both sizes to be zero: 64 x 0 is kept as given.
  if (out.width != 0 || out.height != 0 || out.name.empty() || !r.authoredData()) return;
  // No size given: the picture file's, when the resources have one.
  World* world = World::TryCurrent();
  if (!world) return;
  // The first file found decides, so a .png wins over a .jpg of the same name.
  for (const char* extension : {".png", ".jpg"}) {
    const std::filesystem::path file = world->resources().folder() / (out.name + extension);
    if (!Files::Exists(file)) continue;
    try {
      RgbaImage picture = ImageCodec::Decode(Files::ReadAll(file));
      out.width = picture.width;
      out.height = picture.height;
    } catch (const std::exception& e) {
      r.Fail("the texture's picture " + file.filename().string() + " cannot be read for its size: " + e.what());
    }
    return;
  }
}

// Fields takes members by non-const reference for both reading and writing, hence the cast; a
// Fields that changed a member would alter the caller's texture here.
Json FieldCodec<Texture>::Write(const Texture& v, DataWriter& w) { return w.WriteFields(const_cast<Texture&>(v)); }

void Material::Fields(FieldVisitor& v) {
  v("name", name);
  v("color", color);
  v("texture", texture);
  v("textureScale", textureScale);
}

int SortingLayer::NameToID(const std::string& name) {
  Layers& layers = Loaded();
  for (std::size_t i = 0; i < layers.names.size(); ++i)
    if (layers.names[i] == name) return layers.ids[i];
  return -1;
}

std::string SortingLayer::IDToName(int id) {
  Layers& layers = Loaded();
  for (std::size_t i = 0; i < layers.ids.size(); ++i)
    if (layers.ids[i] == id) return layers.names[i];
  return "";
}

int SortingLayer::GetLayerValueFromID(int id) {
  Layers& layers = Loaded();
  for (std::size_t i = 0; i < layers.ids.size(); ++i)
    if (layers.ids[i] == id) return static_cast<int>(i);
  // An unknown id sorts with the first layer, which need not be "Default".
  return 0;
}

// Goes around Loaded, so when called before any lookup the data file is not read.
void SortingLayer::SetLayers(const std::vector<std::string>& names) { Assign(State(), names); }

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Renderer::SetSortingLayerName(const std::string& name) {
  int id = SortingLayer::NameToID(name);
  // Thrown before the assignment, so the renderer keeps its previous layer.
  if (id < 0) throw std::invalid_argument("there is no sorting layer named \"" + name + "\"");
  sortingLayerID = id;
}

void Renderer::Fields(FieldVisitor& v) {
  v("sortingLayerID", sortingLayerID);
  v("sortingOrder", sortingOrder);
  v("material", material);
}

// picture is not among the fields, so an image in memory does not travel with the data.
void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("sprite", sprite);
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
}

ENGINE_REGISTER_TYPE(Renderer, "Engine.Renderer");
ENGINE_REGISTER_TYPE(SpriteRenderer, "Engine.SpriteRenderer");

}  // namespace engine
