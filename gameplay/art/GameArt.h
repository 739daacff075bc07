#pragma once

#include <string>
#include <string_view>

#include "engine/backend/PlaceholderArt.h"
#include "engine/math/Vector.h"

namespace Zorvo {

/// The shapes the game's placeholder looks are drawn as.
enum class GameArtShape {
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

/// How one sprite, attachment or texture name of the game is drawn while it has no art
/// file: a shape and its colours.
struct GameArtLook {
  GameArtShape shape = GameArtShape::Plain;
  engine::Color body = engine::Color::white();
  engine::Color detail = engine::Color::white();
  /// Creature bodies show a face (eyes, mouth); skeleton bodies leave it to their eye slots.
  bool face = true;
  /// An eye drawn shut.
  bool closed = false;
  /// An eye under a frowning brow (monsters and bosses).
  bool angry = false;
  /// The letter shown on an Initial tile (UTF-8).
  std::string initial;
};

/// The game's placeholder art, installed by the app: names are turned into the game's
/// creatures, items and buttons, and those into the engine's figures.
///
/// Names are matched by the kind word they contain, whatever its case, in this order:
/// "boss", "monster", "friend", "blob", "coin", "gun", "button", "aim" (so "FriendBlob"
/// is a friend and "ClaimButton" a button); any other name is an Initial tile.
class GameArt final : public engine::PlaceholderArt {
 public:
  /// The look of a sprite or texture name; guns ("Guns/LaserIcon") each in a finish of
  /// their own.
  static GameArtLook ForName(std::string_view name);
  /// The look of a skeleton attachment `partName` on the scene object `objectName`
  /// showing the skeleton data `skeletonName`. The creature is the one the object (else
  /// the skeleton) is named after. Eyes are eyes in the creature's colours (a monster's
  /// and a boss's frown); a gun's parts are a gun on the player's blob (the part
  /// "under" or "back" its stock), a claw on monsters and bosses (at the part over the
  /// hand; the one under is hidden), and hidden on friendly blobs; another part named
  /// after a kind word takes that look; a body, head or torso takes the creature's look
  /// without a face; other parts of a creature are limbs of its colour; anything else is
  /// looked up as a name.
  static GameArtLook ForPart(std::string_view objectName, std::string_view skeletonName, std::string_view partName);
  /// True when `name` holds a creature's kind word ("boss", "monster", "friend", "blob").
  static bool NamesCreature(std::string_view name);
  /// The look's figures for the engine to draw.
  static engine::ArtLook Draw(const GameArtLook& look);

  /// ForName's look, drawn.
  engine::ArtLook LookOfName(std::string_view name) const override { return Draw(ForName(name)); }
  /// ForPart's look, drawn.
  engine::ArtLook LookOfPart(std::string_view objectName, std::string_view skeletonName,
                             std::string_view partName) const override {
    return Draw(ForPart(objectName, skeletonName, partName));
  }
  /// Creatures are figures: a skeleton on an entity's child is drawn as the entity's creature.
  bool NamesFigure(std::string_view objectName) const override { return NamesCreature(objectName); }
};

}  // namespace Zorvo
