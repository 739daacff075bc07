#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// The shapes the procedural looks are drawn as.
enum class ArtShape {
  /// The quad itself, white (its tint gives the colour): rectangles, particles.
  Plain,
  /// The player's blob: a round body with an outline, a shine and eyes.
  Blob,
  /// A friendly blob: a round body, eyes and a smile.
  Friend,
  /// A monster: a spiky body with angry eyes.
  Monster,
  /// A boss: a larger spiky body with a crown.
  Boss,
  /// A coin: a gold disc with a rim.
  Coin,
  /// The aim: a crosshair ring.
  Aim,
  /// A gun: barrel, grip and muzzle, pointing right.
  Gun,
  /// The back of a gun held in two parts (drawn under the hand): stock and grip.
  GunStock,
  /// A monster's or a boss's claw: a hooked point of its colour, pointing right.
  Claw,
  /// A button: a rounded panel with a highlight.
  Button,
  /// An eye (a skeleton's eye slot): white with a pupil, or closed.
  Eye,
  /// A limb or other body part of a creature: a rounded bar of its colour.
  Limb,
  /// Anything else: a rounded tile of a colour of its own with the name's initial.
  Initial,
  /// Nothing: a part the creature does not show (a friendly blob carries no gun).
  Hidden,
};

/// How one sprite, attachment or texture name is drawn while the game has no art files.
struct ArtLook {
  ArtShape shape = ArtShape::Plain;
  Color body = Color::white();
  Color detail = Color::white();
  /// Creature bodies show a face (eyes, mouth); skeleton bodies leave it to their eye slots.
  bool face = true;
  /// An eye drawn shut.
  bool closed = false;
  /// An eye under a frowning brow (monsters and bosses).
  bool angry = false;
  /// The letter shown on an Initial tile (UTF-8); the drawing backend writes it.
  std::string initial;
};

/// One corner of a look's triangles: a point of the unit square ((0, 0) lower-left,
/// (1, 1) upper-right) and its colour before any tint.
struct ArtVertex {
  Vector2 position;
  Color color;
};

/// The one place that turns names into pictures while there is no art: a name maps to
/// a shape and colours, and a shape to triangles over the unit square, which the drawing
/// backend maps onto the quad it draws (a sprite's rectangle, an attachment, a UI image)
/// and tints. Real art replaces this by answering the same names with textures.
///
/// Names are matched by the kind word they contain, whatever its case, in this order:
/// "boss", "monster", "friend", "blob", "coin", "gun", "button", "aim" (so "FriendBlob"
/// is a friend and "ClaimButton" a button); any other name is an Initial tile.
class ProceduralArt {
 public:
  /// The look of a sprite or texture name; guns ("Guns/LaserIcon") each in a finish of
  /// their own.
  static ArtLook ForName(std::string_view name);
  /// The look of a skeleton attachment `partName` on the scene object `objectName`
  /// showing the skeleton data `skeletonName`. The creature is the one the object (else
  /// the skeleton) is named after. Eyes are eyes in the creature's colours (a monster's
  /// and a boss's frown); a gun's parts are a gun on the player's blob (the part
  /// "under" or "back" its stock), a claw on monsters and bosses (at the part over the
  /// hand; the one under is hidden), and hidden on friendly blobs; another part named after a kind
  /// word takes that look; a body, head or torso takes the creature's look without a
  /// face; other parts of a creature are limbs of its colour; anything else is looked up
  /// as a name.
  static ArtLook ForPart(std::string_view objectName, std::string_view skeletonName, std::string_view partName);
  /// True when `name` holds a creature's kind word ("boss", "monster", "friend",
  /// "blob"): the drawing backend names a skeleton by its nearest such object (the
  /// entity holding a "Body" child, say).
  static bool NamesCreature(std::string_view name);
  /// Appends the look's triangles (three vertices each) over the unit square. `aspect` is
  /// the width over the height of the quad it will fill: round shapes keep their shape
  /// in a centred square and rounded corners stay round; 1 stretches with the quad.
  static void Tessellate(const ArtLook& look, float aspect, std::vector<ArtVertex>& out);
  /// The first letter or digit of the name's last path segment, upper case; "?" when none.
  static std::string InitialOf(std::string_view name);
};

}  // namespace engine
