/*
 * Turns a name into placeholder art in two steps. First a look is chosen: ForName and ForPart
 * search the name for kind words, and LookOf supplies the colours of the shape found, which they
 * may then change. Draw next turns the look into figures laid out in a unit square with y growing
 * upward, handing creature bodies to DrawCreature. Within a drawing the order of the pen calls
 * matters, because later figures cover earlier ones.
 */
#include "gameplay/art/GameArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace Zorvo {
namespace {

using engine::ArtFrame;
using engine::ArtLook;
using engine::ArtPen;
using engine::Color;
using engine::PlaceholderArt;
using engine::Vector2;

constexpr float kTau = 6.28318530718f;

// Only the name is lowered, so the word must be given in lower case; an empty word is found in any
// name. "FriendBlob" holds "blob" from index 6.
bool Contains(std::string_view name, std::string_view word) {
  if (word.size() > name.size()) return false;
  for (std::size_t i = 0; i + word.size() <= name.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < word.size() && same; ++j)
      same = std::tolower(static_cast<unsigned char>(name[i + j])) == word[j];
    if (same) return true;
  }
  return false;
}

/// The kind words in the order they are tried, with the shape each gives.
struct Kind {
  std::string_view word;
  GameArtShape shape;
};
// The creature words must stay in front: a search limited to kCreatureKinds sees the leading
// entries alone, so a new creature goes among them and raises that count.
constexpr std::array<Kind, 8> kKinds{{{"boss", GameArtShape::Boss},
                                      {"monster", GameArtShape::Monster},
                                      {"friend", GameArtShape::Friend},
                                      {"blob", GameArtShape::Blob},
                                      {"coin", GameArtShape::Coin},
                                      {"gun", GameArtShape::Gun},
                                      {"button", GameArtShape::Button},
                                      {"aim", GameArtShape::Aim}}};
/// How many of kKinds are creatures (their bodies carry other parts).
constexpr std::size_t kCreatureKinds = 4;

/// The shape of the first kind word in `name`, searching the first `count` kinds.
bool FindKind(std::string_view name, std::size_t count, GameArtShape& shape) {
  // The order of the table decides, not the position in the name: "CoinMonster" gives Monster.
  // Without a match the shape is left untouched, and ForName and ForPart rely on that to keep
  // their Initial default.
  for (std::size_t i = 0; i < count; ++i) {
    if (Contains(name, kKinds[i].word)) {
      shape = kKinds[i].shape;
      return true;
    }
  }
  return false;
}

Color Scaled(Color c, float factor) {
  // Only the upper end is clamped, and alpha is kept: the boss's body at 0.75 goes from (0.58,
  // 0.20, 0.82) to (0.435, 0.15, 0.615).
  return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

GameArtLook LookOf(GameArtShape shape, std::string_view name) {
  GameArtLook look;
  look.shape = shape;
  switch (shape) {
    case GameArtShape::Blob:
      look.body = {0.30f, 0.72f, 1.00f};
      look.detail = Color::white();
      break;
    case GameArtShape::Friend:
      look.body = {0.42f, 0.88f, 0.42f};
      look.detail = {0.10f, 0.35f, 0.10f};
      break;
    case GameArtShape::Monster:
      look.body = {0.92f, 0.24f, 0.26f};
      look.detail = {0.30f, 0.02f, 0.05f};
      break;
    case GameArtShape::Boss:
      look.body = {0.58f, 0.20f, 0.82f};
      look.detail = {1.00f, 0.82f, 0.16f};
      break;
    case GameArtShape::Coin:
      look.body = {1.00f, 0.80f, 0.16f};
      look.detail = {0.80f, 0.55f, 0.05f};
      break;
    case GameArtShape::Aim:
      look.body = {1.00f, 0.36f, 0.30f};
      look.detail = Color::white();
      break;
    case GameArtShape::Gun:
    case GameArtShape::GunStock:
      look.body = {0.55f, 0.58f, 0.63f};
      look.detail = {0.22f, 0.23f, 0.26f};
      break;
    case GameArtShape::Button:
      look.body = {0.24f, 0.52f, 0.95f};
      look.detail = {0.60f, 0.80f, 1.00f};
      break;
    case GameArtShape::Eye:
      look.body = Color::white();
      look.detail = {0.08f, 0.08f, 0.10f};
      break;
    case GameArtShape::Initial: {
      look.body = PlaceholderArt::FromHsv(PlaceholderArt::HueOf(name), 0.45f, 0.78f);
      look.detail = Color::white();
      look.initial = PlaceholderArt::InitialOf(name);
      break;
    }
    // These keep the white defaults. For a Limb or a Claw, ForPart takes the owner's look and then
    // replaces the shape, so the creature's colours carry over.
    case GameArtShape::Plain:
    case GameArtShape::Limb:
    case GameArtShape::Claw:
    case GameArtShape::Hidden: break;
  }
  return look;
}

constexpr Color kWhite = Color::white();
constexpr Color kPupil{0.06f, 0.06f, 0.08f, 1};

// The eyes sit at 0.5 - spread and 0.5 + spread. Both pupils shift right and slightly down, so the
// pair looks one way: for a radius of 0.09 the shift is 0.018 and 0.009, and the pupil of radius
// 0.045 stays inside the white.
void Eyes(ArtPen& pen, float y, float spread, float radius, Color white, Color pupil) {
  for (float side : {-1.0f, 1.0f}) {
    Vector2 c{0.5f + side * spread, y};
    pen.Circle(c, radius, white, 20);
    pen.Circle({c.x + radius * 0.2f, c.y - radius * 0.1f}, radius * 0.5f, pupil, 16);
  }
}

void DrawCreature(ArtPen& pen, const GameArtLook& look) {
  switch (look.shape) {
    case GameArtShape::Blob:
      pen.Circle({0.5f, 0.5f}, 0.47f, look.detail, 48);
      pen.Circle({0.5f, 0.5f}, 0.42f, look.body, 48);
      pen.Circle({0.36f, 0.68f}, 0.08f, Color{1, 1, 1, 0.45f}, 16);
      if (look.face) Eyes(pen, 0.56f, 0.14f, 0.09f, kWhite, kPupil);
      break;
    case GameArtShape::Friend:
      pen.Circle({0.5f, 0.5f}, 0.45f, look.body, 48);
      if (look.face) {
        Eyes(pen, 0.58f, 0.14f, 0.085f, kWhite, kPupil);
        for (int i = 0; i < 7; ++i) {  // the smile: short bars along an arc
          // The angle runs from 0.60 to 0.90 of a turn, 216 to 324 degrees, through the bottom of
          // the ellipse. The end bars sit near y 0.33 and the middle one (i = 3, 270 degrees) at
          // 0.28, so the corners turn up.
          float a = kTau * (0.60f + 0.30f * static_cast<float>(i) / 6.0f);
          float x = 0.5f + 0.17f * std::cos(a), y = 0.40f + 0.12f * std::sin(a);
          pen.Rect(x - 0.025f, y - 0.02f, x + 0.025f, y + 0.02f, look.detail);
        }
      }
      break;
    case GameArtShape::Monster:
      pen.Star({0.5f, 0.5f}, 10, 0.49f, 0.36f, look.body);
      if (look.face) {
        Eyes(pen, 0.52f, 0.13f, 0.08f, Color{1, 0.95f, 0.6f, 1}, kPupil);
        // Each brow is high at the outside and low toward the middle. The right one mirrors the
        // left about x = 0.5 with its last two corners swapped, which keeps both clockwise like
        // the other triangles here.
        pen.Triangle({0.28f, 0.68f}, {0.46f, 0.62f}, {0.30f, 0.62f}, look.detail);  // brows
        pen.Triangle({0.72f, 0.68f}, {0.70f, 0.62f}, {0.54f, 0.62f}, look.detail);
        pen.Rect(0.38f, 0.30f, 0.62f, 0.36f, look.detail);  // mouth
      }
      break;
    case GameArtShape::Boss:
      // The centre is lowered to 0.44 so that the body ends by 0.87 and leaves room for the crown,
      // which reaches 0.99. The crown does not depend on look.face, so a faceless skeleton body
      // still wears it.
      pen.Star({0.5f, 0.44f}, 14, 0.43f, 0.33f, look.body);
      // The crown: a band and three points.
      pen.Rect(0.32f, 0.78f, 0.68f, 0.86f, look.detail);
      pen.Triangle({0.32f, 0.86f}, {0.36f, 0.99f}, {0.42f, 0.86f}, look.detail);
      pen.Triangle({0.44f, 0.86f}, {0.50f, 0.99f}, {0.56f, 0.86f}, look.detail);
      pen.Triangle({0.58f, 0.86f}, {0.64f, 0.99f}, {0.68f, 0.86f}, look.detail);
      if (look.face) {
        Eyes(pen, 0.48f, 0.13f, 0.085f, Color{1, 0.35f, 0.25f, 1}, kPupil);
        pen.Rect(0.36f, 0.24f, 0.64f, 0.31f, Color{0.15f, 0.02f, 0.2f, 1});
      }
      break;
    default: break;
  }
}

}  // namespace

GameArtLook GameArt::ForName(std::string_view name) {
  GameArtShape shape = GameArtShape::Initial;
  FindKind(name, kKinds.size(), shape);
  GameArtLook look = LookOf(shape, name);
  if (shape == GameArtShape::Gun) {
    // Each gun of a catalogue in a finish of its own, a golden one in gold.
    std::size_t slash = name.find_last_of('/');
    std::string_view model = slash == std::string_view::npos ? name : name.substr(slash + 1);
    look.body = Contains(model, "gold") ? Color{1.00f, 0.78f, 0.20f, 1}
                                        : PlaceholderArt::FromHsv(PlaceholderArt::HueOf(model), 0.30f, 0.72f);
  }
  return look;
}

bool GameArt::NamesCreature(std::string_view name) {
  GameArtShape shape;
  return FindKind(name, kCreatureKinds, shape);
}

GameArtLook GameArt::ForPart(std::string_view objectName, std::string_view skeletonName, std::string_view partName) {
  GameArtShape owner = GameArtShape::Initial;
  // The skeleton's name is searched only if the object names no creature. When neither does, owner
  // stays Initial and hostile is false.
  const bool creature = FindKind(objectName, kCreatureKinds, owner) || FindKind(skeletonName, kCreatureKinds, owner);
  const bool hostile = owner == GameArtShape::Monster || owner == GameArtShape::Boss;
  // Eyes are tested first, so this also catches part names that hold another kind word, and parts
  // of objects that are no creature.
  if (Contains(partName, "eye")) {
    GameArtLook eye = LookOf(GameArtShape::Eye, partName);
    eye.closed = Contains(partName, "closed") || Contains(partName, "shut");
    if (hostile) {
      eye.angry = true;
      eye.body = owner == GameArtShape::Boss ? Color{1.0f, 0.42f, 0.30f, 1} : Color{1.0f, 0.92f, 0.45f, 1};
      // A hostile eye's detail colours its frown and its shut lid; the open slit is drawn in
      // kPupil instead.
      eye.detail = LookOf(owner, partName).detail;
    }
    return eye;
  }
  // This must come before the general kind search below, which would draw the part as a gun. With
  // the blob excluded, a creature that is not hostile can only be a friend. On a boss, "gun_under"
  // is hidden and "gun_top" becomes a claw.
  if (Contains(partName, "gun") && creature && owner != GameArtShape::Blob) {
    // One claw at the end of the arm; the part under the hand is left out.
    if (!hostile || Contains(partName, "under") || Contains(partName, "back"))
      return LookOf(GameArtShape::Hidden, partName);
    GameArtLook claw = LookOf(owner, partName);
    claw.shape = GameArtShape::Claw;
    claw.body = Scaled(claw.body, 0.75f);
    return claw;
  }
  GameArtShape shape;
  if (FindKind(partName, kKinds.size(), shape)) {
    if (shape == GameArtShape::Gun && (Contains(partName, "under") || Contains(partName, "back")))
      shape = GameArtShape::GunStock;
    return LookOf(shape, partName);
  }
  // No kind word was found above, so this ends in an Initial tile.
  if (!creature) return ForName(partName);
  GameArtLook look = LookOf(owner, partName);
  if (Contains(partName, "body") || Contains(partName, "head") || Contains(partName, "torso")) {
    look.face = false;
    return look;
  }
  look.shape = GameArtShape::Limb;
  look.body = Scaled(look.body, 0.8f);
  return look;
}

ArtLook GameArt::Draw(const GameArtLook& look) {
  if (look.shape == GameArtShape::Initial) return PlaceholderArt::Tile(look.body, look.initial, look.detail);
  ArtLook art;
  // Round things sit in the largest centred square of the quad; panels fill it.
  ArtPen whole(art, ArtFrame::Whole);
  ArtPen fitted(art, ArtFrame::Square);
  // Naming each shape without a default lets the compiler warn when a new one has no case.
  switch (look.shape) {
    case GameArtShape::Plain: whole.Rect(0, 0, 1, 1, kWhite); break;
    case GameArtShape::Blob:
    case GameArtShape::Friend:
    case GameArtShape::Monster:
    case GameArtShape::Boss: DrawCreature(fitted, look); break;
    case GameArtShape::Coin:
      fitted.Circle({0.5f, 0.5f}, 0.47f, look.detail, 40);
      fitted.Circle({0.5f, 0.5f}, 0.40f, look.body, 40);
      fitted.Ring({0.5f, 0.5f}, 0.30f, 0.24f, look.detail, 32);
      fitted.Rect(0.46f, 0.34f, 0.54f, 0.66f, look.detail);
      break;
    case GameArtShape::Aim:
      // The four arms cross the ring and stop 0.20 from the centre, which leaves a gap of 0.15
      // around the dot.
      fitted.Ring({0.5f, 0.5f}, 0.46f, 0.39f, look.body, 40);
      fitted.Rect(0.47f, 0.02f, 0.53f, 0.30f, look.body);
      fitted.Rect(0.47f, 0.70f, 0.53f, 0.98f, look.body);
      fitted.Rect(0.02f, 0.47f, 0.30f, 0.53f, look.body);
      fitted.Rect(0.70f, 0.47f, 0.98f, 0.53f, look.body);
      fitted.Circle({0.5f, 0.5f}, 0.05f, look.detail, 12);
      break;
    case GameArtShape::Gun:
      whole.RoundedRect(0.02f, 0.30f, 0.90f, 0.90f, 0.08f, look.detail);  // outline
      whole.RoundedRect(0.05f, 0.36f, 0.87f, 0.84f, 0.06f, look.body);    // barrel and slide
      whole.Rect(0.87f, 0.42f, 0.99f, 0.78f, look.detail);                // muzzle
      whole.RoundedRect(0.10f, 0.02f, 0.34f, 0.40f, 0.05f, look.detail);  // grip
      whole.Rect(0.08f, 0.70f, 0.84f, 0.78f, Color{1, 1, 1, 0.35f});      // shine
      break;
    case GameArtShape::GunStock:
      whole.RoundedRect(0.0f, 0.30f, 0.70f, 0.85f, 0.10f, look.detail);  // stock
      whole.RoundedRect(0.06f, 0.38f, 0.66f, 0.77f, 0.08f, look.body);
      whole.RoundedRect(0.60f, 0.00f, 0.85f, 0.50f, 0.05f, look.detail);  // grip
      break;
    case GameArtShape::Claw:
      // A hooked point: a broad base narrowing to a tip bent down, with a dark edge.
      whole.Triangle({0.00f, 0.15f}, {0.00f, 0.85f}, {0.70f, 0.70f}, look.detail);
      whole.Triangle({0.00f, 0.15f}, {0.70f, 0.70f}, {1.00f, 0.20f}, look.detail);
      whole.Triangle({0.04f, 0.25f}, {0.04f, 0.75f}, {0.64f, 0.62f}, look.body);
      whole.Triangle({0.04f, 0.25f}, {0.64f, 0.62f}, {0.90f, 0.28f}, look.body);
      break;
    case GameArtShape::Hidden: break;
    case GameArtShape::Button:
      whole.RoundedRect(0, 0, 1, 1, 0.30f, Scaled(look.body, 0.7f));
      // Starts at y 0.08, so a strip of the darker panel stays visible as the lower edge.
      whole.RoundedRect(0, 0.08f, 1, 1, 0.30f, look.body);
      whole.RoundedRect(0.06f, 0.55f, 0.94f, 0.92f, 0.20f, Color{look.detail.r, look.detail.g, look.detail.b, 0.35f});
      break;
    case GameArtShape::Eye:
      if (look.closed) {
        fitted.Rect(0.1f, 0.42f, 0.9f, 0.58f, look.detail);
      } else {
        fitted.Circle({0.5f, 0.5f}, 0.47f, look.body, 24);
        if (look.angry)
          fitted.Disc({0.56f, 0.46f}, 0.09f, 0.26f, kPupil, 20);  // a slit
        else
          fitted.Circle({0.56f, 0.48f}, 0.24f, look.detail, 20);
      }
      // Outside the branch above, so a shut hostile eye frowns too. The brow is thick at the left
      // and slopes down to a point at the right.
      if (look.angry) fitted.Triangle({0.0f, 1.0f}, {1.0f, 0.62f}, {0.0f, 0.74f}, look.detail);  // the frown
      break;
    case GameArtShape::Limb: whole.RoundedRect(0, 0, 1, 1, 0.45f, look.body); break;
    case GameArtShape::Initial: break;  // drawn as the engine's tile above
  }
  return art;
}

}  // namespace Zorvo
