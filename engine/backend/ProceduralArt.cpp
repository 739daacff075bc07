/*
 * Turns names into simple pictures. A look is first chosen from a name, by the kind words it
 * contains, or from a skeleton part's name together with its owner's; Tessellate then turns that
 * look into coloured triangles over the unit square. The two steps share nothing but the ArtLook
 * value, so a caller may change a look in between. Shapes are built by painting over: triangles
 * appended later are meant to cover earlier ones, so the order of the Pen calls matters and the
 * vertices have to be drawn in the order given.
 */
#include "engine/backend/ProceduralArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>


namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

// Only `name` is lowered before comparing, so `word` has to be lower case already or it is not
// found.
bool Contains(std::string_view name, std::string_view word) {
  if (word.size() > name.size()) return false;
  // The bound keeps i + j inside `name`; the size test above makes sure that at least one start
  // position exists.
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
  ArtShape shape;
};
// The creatures have to stay the first kCreatureKinds entries, because a search for creatures
// looks at just that many. Order also settles names with two kind words: "BossCoin" is a boss,
// since "boss" is tried before "coin".
constexpr std::array<Kind, 8> kKinds{{{"boss", ArtShape::Boss},
                                      {"monster", ArtShape::Monster},
                                      {"friend", ArtShape::Friend},
                                      {"blob", ArtShape::Blob},
                                      {"coin", ArtShape::Coin},
                                      {"gun", ArtShape::Gun},
                                      {"button", ArtShape::Button},
                                      {"aim", ArtShape::Aim}}};
/// How many of kKinds are creatures (their bodies carry other parts).
constexpr std::size_t kCreatureKinds = 4;

/// The shape of the first kind word in `name`, searching the first `count` kinds.
bool FindKind(std::string_view name, std::size_t count, ArtShape& shape) {
  for (std::size_t i = 0; i < count; ++i) {
    if (Contains(name, kKinds[i].word)) {
      shape = kKinds[i].shape;
      return true;
    }
  }
  // `shape` keeps its old value here. ForName and ForPart rely on that: they start from Initial
  // and still have it when no word matches.
  return false;
}

// Takes a hue in degrees, not negative, with saturation and value in 0..1. The hue picks one of
// six sectors of 60 degrees, c is the strongest channel's share, x the middle one's and m the grey
// added to all three. Hue 210 with 0.45 and 0.78 gives h = 3.5, c = 0.351, x = 0.1755 and m =
// 0.429, so sector 3 returns about (0.43, 0.60, 0.78).
Color FromHsv(float hue, float saturation, float value) {
  float h = std::fmod(hue, 360.0f) / 60.0f;
  float c = value * saturation;
  float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

/// A hue in degrees of its own for each name: the same name always has the same colour.
float HueOf(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  // The unsigned cast keeps bytes above 127 from being sign-extended, which would change the hash
  // between platforms with signed and unsigned char. The hash is case-sensitive, unlike the kind
  // words.
  for (char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  return static_cast<float>(hash % 360);
}

// Each channel is capped at 1, so a factor above 1 cannot overflow the colour range; alpha is kept
// as it is.
Color Scaled(Color c, float factor) {
  return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

// Gives the standard colours of a shape. `name` matters only for Initial, where it chooses the hue
// and the letter; the flags face, closed and angry stay at their defaults for the caller to set.
ArtLook LookOf(ArtShape shape, std::string_view name) {
  ArtLook look;
  look.shape = shape;
  switch (shape) {
    case ArtShape::Blob: look.body = {0.30f, 0.72f, 1.00f}; look.detail = Color::white(); break;
    case ArtShape::Friend: look.body = {0.42f, 0.88f, 0.42f}; look.detail = {0.10f, 0.35f, 0.10f}; break;
    case ArtShape::Monster: look.body = {0.92f, 0.24f, 0.26f}; look.detail = {0.30f, 0.02f, 0.05f}; break;
    case ArtShape::Boss: look.body = {0.58f, 0.20f, 0.82f}; look.detail = {1.00f, 0.82f, 0.16f}; break;
    case ArtShape::Coin: look.body = {1.00f, 0.80f, 0.16f}; look.detail = {0.80f, 0.55f, 0.05f}; break;
    case ArtShape::Aim: look.body = {1.00f, 0.36f, 0.30f}; look.detail = Color::white(); break;
    case ArtShape::Gun:
    case ArtShape::GunStock: look.body = {0.55f, 0.58f, 0.63f}; look.detail = {0.22f, 0.23f, 0.26f}; break;
    case ArtShape::Button: look.body = {0.24f, 0.52f, 0.95f}; look.detail = {0.60f, 0.80f, 1.00f}; break;
    case ArtShape::Eye: look.body = Color::white(); look.detail = {0.08f, 0.08f, 0.10f}; break;
    case ArtShape::Initial: {
      // The hue comes from the whole name, folders included, while the letter comes from the last
      // path segment only. Two tiles can therefore share a letter and differ in colour.
      look.body = FromHsv(HueOf(name), 0.45f, 0.78f);
      look.detail = Color::white();
      look.initial = ProceduralArt::InitialOf(name);
      break;
    }
    case ArtShape::Plain:
    case ArtShape::Limb:
    case ArtShape::Claw:
    // These keep the white defaults. ForPart makes limbs and claws by taking the owner's look and
    // replacing its shape, so their colours do not come from here.
    case ArtShape::Hidden: break;
  }
  return look;
}

/// Draws shapes into a frame of the unit square: frame coordinates (0..1 each way) map
/// onto the frame's part of the quad.
class Pen {
 public:
  // Keeps a reference to `out`, so the vector has to outlive the pen. Several pens may append to
  // the same vector, as the two in Tessellate do.
  Pen(std::vector<ArtVertex>& out, Vector2 origin, Vector2 size, float aspect)
      : out_(out), origin_(origin), size_(size), aspect_(aspect) {}

  void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    out_.push_back({Map(a), color});
    out_.push_back({Map(b), color});
    out_.push_back({Map(c), color});
  }
  void Rect(float x0, float y0, float x1, float y1, Color color) {
    Triangle({x0, y0}, {x0, y1}, {x1, y1}, color);
    Triangle({x0, y0}, {x1, y1}, {x1, y0}, color);
  }
  /// An ellipse of radii (rx, ry) in frame units.
  void Disc(Vector2 c, float rx, float ry, Color color, int segments = 40) {
    // A fan of triangles around the centre, starting at angle 0. The last step reaches a full turn
    // and closes the outline; 40 segments append 120 vertices.
    Vector2 previous{c.x + rx, c.y};
    for (int i = 1; i <= segments; ++i) {
      float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
      Vector2 p{c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
      Triangle(c, previous, p, color);
      previous = p;
    }
  }
  void Circle(Vector2 c, float r, Color color, int segments = 40) { Disc(c, r, r, color, segments); }
  /// A ring between two radii.
  void Ring(Vector2 c, float outer, float inner, Color color, int segments = 40) {
    for (int i = 0; i < segments; ++i) {
      float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
      float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
      Vector2 o0{c.x + outer * std::cos(a0), c.y + outer * std::sin(a0)};
      Vector2 o1{c.x + outer * std::cos(a1), c.y + outer * std::sin(a1)};
      Vector2 i0{c.x + inner * std::cos(a0), c.y + inner * std::sin(a0)};
      Vector2 i1{c.x + inner * std::cos(a1), c.y + inner * std::sin(a1)};
      // Each segment is a four-cornered piece between the inner and outer edge, split into two
      // triangles, so the hole is really empty and shows what was drawn before.
      Triangle(i0, o0, o1, color);
      Triangle(i0, o1, i1, color);
    }
  }
  /// A star of `points` spikes between two radii, the first spike pointing up.
  void Star(Vector2 c, int points, float outer, float inner, Color color) {
    const int corners = points * 2;
    auto corner = [&](int i) {
      // The quarter turn puts corner 0 at the top. Even corners lie on the outer radius and odd
      // ones on the inner; as their number is even, the last corner meets corner 0 on the same
      // radius. Ten points give 20 corners, 18 degrees apart.
      float a = kTau * 0.25f + kTau * static_cast<float>(i) / static_cast<float>(corners);
      float r = i % 2 == 0 ? outer : inner;
      return Vector2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    for (int i = 0; i < corners; ++i) Triangle(c, corner(i), corner(i + 1), color);
  }
  /// A rectangle with corners rounded by `radius` of the quad's shorter side, kept round
  /// on a quad of any aspect.
  void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color color) {
    // The radius in frame units along each axis of a quad `aspect` times wider than high.
    float rx = radius * std::min(1.0f, 1.0f / aspect_) / size_.x;
    // With aspect 2 and a full-size frame, a radius of 0.3 gives rx = 0.15 and ry = 0.3. The quad
    // is twice as wide as high, so both come out equally long once drawn.
    float ry = radius * std::min(1.0f, aspect_) / size_.y;
    // A radius over half a side would make opposite corners overlap. On a square quad the button's
    // highlight is 0.37 high, so its ry of 0.20 becomes 0.185.
    rx = std::min(rx, (x1 - x0) / 2);
    ry = std::min(ry, (y1 - y0) / 2);
    // A full-height middle, two side strips and four quarter discs cover the panel without
    // overlapping, so a translucent colour is laid on each spot just once.
    Rect(x0 + rx, y0, x1 - rx, y1, color);
    Rect(x0, y0 + ry, x0 + rx, y1 - ry, color);
    Rect(x1 - rx, y0 + ry, x1, y1 - ry, color);
    // Counter-clockwise from the upper right, so that quarter q of the turn, starting at q times
    // 90 degrees, is the outward side of centre q.
    const Vector2 centres[4] = {{x1 - rx, y1 - ry}, {x0 + rx, y1 - ry}, {x0 + rx, y0 + ry}, {x1 - rx, y0 + ry}};
    constexpr int kSteps = 8;
    for (int q = 0; q < 4; ++q) {
      for (int i = 0; i < kSteps; ++i) {
        float a0 = kTau / 4 * (static_cast<float>(q) + static_cast<float>(i) / kSteps);
        float a1 = kTau / 4 * (static_cast<float>(q) + static_cast<float>(i + 1) / kSteps);
        Vector2 c = centres[q];
        Triangle(c, {c.x + rx * std::cos(a0), c.y + ry * std::sin(a0)}, {c.x + rx * std::cos(a1), c.y + ry * std::sin(a1)},
                 color);
      }
    }
  }

 private:
  // For a quad of aspect 2 the fitted pen has origin (0.25, 0) and size (0.5, 1), so its frame
  // point (1, 0.5) lands on (0.75, 0.5) of the quad.
  Vector2 Map(Vector2 p) const { return {origin_.x + p.x * size_.x, origin_.y + p.y * size_.y}; }

  std::vector<ArtVertex>& out_;
  Vector2 origin_;
  Vector2 size_;
  float aspect_;
};

constexpr Color kWhite = Color::white();
constexpr Color kPupil{0.06f, 0.06f, 0.08f, 1};

void Eyes(Pen& pen, float y, float spread, float radius, Color white, Color pupil) {
  for (float side : {-1.0f, 1.0f}) {
    Vector2 c{0.5f + side * spread, y};
    pen.Circle(c, radius, white, 20);
    // Both pupils are shifted the same way, right and slightly down, so the two eyes look in one
    // direction.
    pen.Circle({c.x + radius * 0.2f, c.y - radius * 0.1f}, radius * 0.5f, pupil, 16);
  }
}

// Draws the four creature shapes in the pen's frame and nothing for any other shape. The face is
// left out when look.face is false; outline, shine and crown are drawn either way.
void DrawCreature(Pen& pen, const ArtLook& look) {
  switch (look.shape) {
    case ArtShape::Blob:
      // The larger disc in the detail colour goes first; the body covers all but a rim 0.05 wide,
      // which is the outline.
      pen.Circle({0.5f, 0.5f}, 0.47f, look.detail, 48);
      pen.Circle({0.5f, 0.5f}, 0.42f, look.body, 48);
      pen.Circle({0.36f, 0.68f}, 0.08f, Color{1, 1, 1, 0.45f}, 16);
      if (look.face) Eyes(pen, 0.56f, 0.14f, 0.09f, kWhite, kPupil);
      break;
    case ArtShape::Friend:
      pen.Circle({0.5f, 0.5f}, 0.45f, look.body, 48);
      if (look.face) {
        Eyes(pen, 0.58f, 0.14f, 0.085f, kWhite, kPupil);
        for (int i = 0; i < 7; ++i) {  // the smile: short bars along an arc
          // The angle runs from 0.60 to 0.90 of a turn, 216 to 324 degrees, which is the lower
          // part of the ellipse. The middle bar, i = 3, sits at 270 degrees and is the lowest, at
          // y = 0.28.
          float a = kTau * (0.60f + 0.30f * static_cast<float>(i) / 6.0f);
          float x = 0.5f + 0.17f * std::cos(a), y = 0.40f + 0.12f * std::sin(a);
          pen.Rect(x - 0.025f, y - 0.02f, x + 0.025f, y + 0.02f, look.detail);
        }
      }
      break;
    case ArtShape::Monster:
      pen.Star({0.5f, 0.5f}, 10, 0.49f, 0.36f, look.body);
      if (look.face) {
        Eyes(pen, 0.52f, 0.13f, 0.08f, Color{1, 0.95f, 0.6f, 1}, kPupil);
        pen.Triangle({0.28f, 0.68f}, {0.46f, 0.62f}, {0.30f, 0.62f}, look.detail);  // brows
        pen.Triangle({0.72f, 0.68f}, {0.70f, 0.62f}, {0.54f, 0.62f}, look.detail);
        pen.Rect(0.38f, 0.30f, 0.62f, 0.36f, look.detail);  // mouth
      }
      break;
    case ArtShape::Boss:
      // The body is centred below the middle and its spikes reach y = 0.87, which leaves room for
      // the crown up to 0.99. The crown's band then covers the topmost spike.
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

std::string ProceduralArt::InitialOf(std::string_view name) {
  // Without a slash the whole name is used. A name ending in a slash leaves an empty segment and
  // so gives "?", while "Icons/_star" skips the underscore and gives "S".
  std::size_t slash = name.find_last_of('/');
  std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  for (char ch : last)
    if (std::isalnum(static_cast<unsigned char>(ch))) return std::string(1, static_cast<char>(std::toupper(ch)));
  return "?";
}

ArtLook ProceduralArt::ForName(std::string_view name) {
  ArtShape shape = ArtShape::Initial;
  // The result can be ignored, since `shape` stays Initial when no word matches. The whole path is
  // searched, so "Guns/LaserIcon" is a gun because of its folder.
  FindKind(name, kKinds.size(), shape);
  ArtLook look = LookOf(shape, name);
  if (shape == ArtShape::Gun) {
    // Each gun of a catalogue in a finish of its own, a golden one in gold.
    std::size_t slash = name.find_last_of('/');
    std::string_view model = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // Only the last path segment counts for the finish, so a gun keeps its colour when its folder
    // is renamed. "gold" wins over the hashed hue.
    look.body = Contains(model, "gold") ? Color{1.00f, 0.78f, 0.20f, 1} : FromHsv(HueOf(model), 0.30f, 0.72f);
  }
  return look;
}

bool ProceduralArt::NamesCreature(std::string_view name) {
  ArtShape shape;
  // Only the yes or no is used; the shape found is dropped.
  return FindKind(name, kCreatureKinds, shape);
}

ArtLook ProceduralArt::ForPart(std::string_view objectName, std::string_view skeletonName, std::string_view partName) {
  ArtShape owner = ArtShape::Initial;
  // The skeleton's name is looked at only when the object's name holds no creature word. If
  // neither does, `owner` stays Initial and `creature` is false.
  const bool creature = FindKind(objectName, kCreatureKinds, owner) || FindKind(skeletonName, kCreatureKinds, owner);
  const bool hostile = owner == ArtShape::Monster || owner == ArtShape::Boss;
  // Eyes are tested before all other words, so a part such as "GunEye" is an eye, and an eye of
  // something that is no creature is a plain white one.
  if (Contains(partName, "eye")) {
    ArtLook eye = LookOf(ArtShape::Eye, partName);
    eye.closed = Contains(partName, "closed") || Contains(partName, "shut");
    if (hostile) {
      eye.angry = true;
      eye.body = owner == ArtShape::Boss ? Color{1.0f, 0.42f, 0.30f, 1} : Color{1.0f, 0.92f, 0.45f, 1};
      // The detail colour paints the brow, and the bar of a closed eye; the open angry eye has a
      // dark slit of a fixed colour instead.
      eye.detail = LookOf(owner, partName).detail;
    }
    return eye;
  }
  // The player's blob is let through to the kind words below, where its gun parts become a gun and
  // its stock.
  if (Contains(partName, "gun") && creature && owner != ArtShape::Blob) {
    // One claw at the end of the arm; the part under the hand is left out.
    if (!hostile || Contains(partName, "under") || Contains(partName, "back")) return LookOf(ArtShape::Hidden, partName);
    ArtLook claw = LookOf(owner, partName);
    claw.shape = ArtShape::Claw;
    // The claw is a darker shade of its owner: a monster's red 0.92 becomes 0.69. The edge keeps
    // the owner's detail colour.
    claw.body = Scaled(claw.body, 0.75f);
    return claw;
  }
  ArtShape shape;
  // `shape` is read only when a word was found, as FindKind leaves it unset otherwise. Guns on
  // this path have LookOf's standard grey, not the finish by name that ForName gives.
  if (FindKind(partName, kKinds.size(), shape)) {
    if (shape == ArtShape::Gun && (Contains(partName, "under") || Contains(partName, "back"))) shape = ArtShape::GunStock;
    return LookOf(shape, partName);
  }
  // No kind word is left in the part's name at this point, so ForName answers with an Initial
  // tile.
  if (!creature) return ForName(partName);
  ArtLook look = LookOf(owner, partName);
  if (Contains(partName, "body") || Contains(partName, "head") || Contains(partName, "torso")) {
    look.face = false;
    return look;
  }
  // A limb is drawn in the body colour alone, here a fifth darker than the owner's body.
  look.shape = ArtShape::Limb;
  look.body = Scaled(look.body, 0.8f);
  return look;
}

void ProceduralArt::Tessellate(const ArtLook& look, float aspect, std::vector<ArtVertex>& out) {
  // The negated test also catches NaN, which fails every comparison. Zero, negative and infinite
  // ratios are drawn as for a square quad, which keeps the divisions by `aspect` meaningful.
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
  // Round things sit in the largest centred square of the quad; panels fill it.
  const Vector2 square{std::min(1.0f, 1.0f / aspect), std::min(1.0f, aspect)};
  Pen whole(out, {0, 0}, {1, 1}, aspect);
  // Its frame is already square on the finished quad, hence the aspect of 1. On a quad of aspect 2
  // the square is half the width, with a quarter left free on each side.
  Pen fitted(out, {(1 - square.x) / 2, (1 - square.y) / 2}, square, 1);
  switch (look.shape) {
    case ArtShape::Plain: whole.Rect(0, 0, 1, 1, kWhite); break;
    case ArtShape::Blob:
    case ArtShape::Friend:
    case ArtShape::Monster:
    case ArtShape::Boss: DrawCreature(fitted, look); break;
    case ArtShape::Coin:
      fitted.Circle({0.5f, 0.5f}, 0.47f, look.detail, 40);
      fitted.Circle({0.5f, 0.5f}, 0.40f, look.body, 40);
      fitted.Ring({0.5f, 0.5f}, 0.30f, 0.24f, look.detail, 32);
      fitted.Rect(0.46f, 0.34f, 0.54f, 0.66f, look.detail);
      break;
    case ArtShape::Aim:
      fitted.Ring({0.5f, 0.5f}, 0.46f, 0.39f, look.body, 40);
      fitted.Rect(0.47f, 0.02f, 0.53f, 0.30f, look.body);
      fitted.Rect(0.47f, 0.70f, 0.53f, 0.98f, look.body);
      fitted.Rect(0.02f, 0.47f, 0.30f, 0.53f, look.body);
      fitted.Rect(0.70f, 0.47f, 0.98f, 0.53f, look.body);
      fitted.Circle({0.5f, 0.5f}, 0.05f, look.detail, 12);
      break;
    case ArtShape::Gun:
      // Guns use the whole quad and stretch with it; only the radius of their corners follows the
      // aspect.
      whole.RoundedRect(0.02f, 0.30f, 0.90f, 0.90f, 0.08f, look.detail);  // outline
      whole.RoundedRect(0.05f, 0.36f, 0.87f, 0.84f, 0.06f, look.body);    // barrel and slide
      whole.Rect(0.87f, 0.42f, 0.99f, 0.78f, look.detail);                // muzzle
      whole.RoundedRect(0.10f, 0.02f, 0.34f, 0.40f, 0.05f, look.detail);  // grip
      whole.Rect(0.08f, 0.70f, 0.84f, 0.78f, Color{1, 1, 1, 0.35f});      // shine
      break;
    case ArtShape::GunStock:
      whole.RoundedRect(0.0f, 0.30f, 0.70f, 0.85f, 0.10f, look.detail);  // stock
      whole.RoundedRect(0.06f, 0.38f, 0.66f, 0.77f, 0.08f, look.body);
      whole.RoundedRect(0.60f, 0.00f, 0.85f, 0.50f, 0.05f, look.detail);  // grip
      break;
    case ArtShape::Claw:
      // A hooked point: a broad base narrowing to a tip bent down, with a dark edge.
      whole.Triangle({0.00f, 0.15f}, {0.00f, 0.85f}, {0.70f, 0.70f}, look.detail);
      whole.Triangle({0.00f, 0.15f}, {0.70f, 0.70f}, {1.00f, 0.20f}, look.detail);
      whole.Triangle({0.04f, 0.25f}, {0.04f, 0.75f}, {0.64f, 0.62f}, look.body);
      whole.Triangle({0.04f, 0.25f}, {0.64f, 0.62f}, {0.90f, 0.28f}, look.body);
      break;
    // Appends no vertices at all, so a caller has to cope with a look that adds nothing to `out`.
    case ArtShape::Hidden: break;
    case ArtShape::Button:
      // The darker panel fills the quad and the lighter one starts 0.08 higher, so a dark edge
      // shows along the bottom.
      whole.RoundedRect(0, 0, 1, 1, 0.30f, Scaled(look.body, 0.7f));
      whole.RoundedRect(0, 0.08f, 1, 1, 0.30f, look.body);
      whole.RoundedRect(0.06f, 0.55f, 0.94f, 0.92f, 0.20f, Color{look.detail.r, look.detail.g, look.detail.b, 0.35f});
      break;
    case ArtShape::Eye:
      if (look.closed) {
        fitted.Rect(0.1f, 0.42f, 0.9f, 0.58f, look.detail);
      } else {
        fitted.Circle({0.5f, 0.5f}, 0.47f, look.body, 24);
        if (look.angry) fitted.Disc({0.56f, 0.46f}, 0.09f, 0.26f, kPupil, 20);  // a slit
        else fitted.Circle({0.56f, 0.48f}, 0.24f, look.detail, 20);
      }
      // Drawn after the eye so that it covers the upper part, and for closed eyes as well as open
      // ones.
      if (look.angry) fitted.Triangle({0.0f, 1.0f}, {1.0f, 0.62f}, {0.0f, 0.74f}, look.detail);  // the frown
      break;
    case ArtShape::Limb: whole.RoundedRect(0, 0, 1, 1, 0.45f, look.body); break;
    case ArtShape::Initial:
      // The darker tile shows as a border 0.05 wide around the lighter one. The letter in
      // look.initial is not part of the triangles.
      whole.RoundedRect(0, 0, 1, 1, 0.22f, Scaled(look.body, 0.75f));
      whole.RoundedRect(0.05f, 0.05f, 0.95f, 0.95f, 0.18f, look.body);
      break;
  }
}

}  // namespace engine
