#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Geometry2D.h"
#include "engine/math/Vector.h"

namespace engine {

/// Where a figure of a look is placed within the quad it fills.
enum class ArtFrame {
  /// The whole quad: the figure stretches with it (panels, bars).
  Whole,
  /// The largest square centred in the quad: round figures keep their shape.
  Square,
};

/// One filled figure of a look, in its frame's coordinates ((0, 0) lower-left, (1, 1)
/// upper-right).
struct ArtFigure {
  enum class Kind {
    /// points[0..2]: its corners.
    Triangle,
    /// points[0] lower-left, points[1] upper-right.
    Rect,
    /// points[0] the centre; radii[0] across, radii[1] up; `count` segments round.
    Disc,
    /// points[0] the centre; radii[0] outer, radii[1] inner; `count` segments round.
    Ring,
    /// points[0] the centre; radii[0] at the spikes, radii[1] between them; `count`
    /// spikes, the first pointing up.
    Star,
    /// points[0] lower-left, points[1] upper-right; radii[0] the corners' radius as a
    /// fraction of the quad's shorter side, kept round on a quad of any aspect.
    RoundedRect,
  };
  Kind kind = Kind::Rect;
  ArtFrame frame = ArtFrame::Whole;
  Color color = Color::white();
  Vector2 points[3] = {};
  float radii[2] = {0, 0};
  int count = 0;
};

/// A picture drawn while there is no art file for it: filled figures in drawing order
/// over the unit square, which the drawing backend maps onto the quad it draws (a
/// sprite's rectangle, an attachment, a UI image) and tints, and an optional letter
/// written over its middle.
struct ArtLook {
  std::vector<ArtFigure> figures;
  /// The letter written over the middle (UTF-8), by the drawing backend's font; empty: none.
  std::string initial;
  Color initialColor = Color::white();
};

/// Appends figures to a look in one frame: ArtPen(look, ArtFrame::Square).Circle(...).
class ArtPen {
 public:
  /// Writes into `look`, which must outlive the pen.
  ArtPen(ArtLook& look, ArtFrame frame) : look_(look), frame_(frame) {}

  /// A triangle of the corners a, b, c.
  void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color);
  /// The rectangle from (x0, y0) to (x1, y1).
  void Rect(float x0, float y0, float x1, float y1, Color color);
  /// An ellipse of radii (rx, ry) round c, of `segments` triangles.
  void Disc(Vector2 c, float rx, float ry, Color color, int segments = 40);
  /// A circle of radius r round c.
  void Circle(Vector2 c, float r, Color color, int segments = 40) { Disc(c, r, r, color, segments); }
  /// The ring between two radii round c.
  void Ring(Vector2 c, float outer, float inner, Color color, int segments = 40);
  /// A star of `points` spikes between two radii, the first spike pointing up.
  void Star(Vector2 c, int points, float outer, float inner, Color color);
  /// A rectangle whose corners are rounded by `radius` of the quad's shorter side.
  void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color color);

 private:
  ArtFigure& Add(ArtFigure::Kind kind, Color color);

  ArtLook& look_;
  ArtFrame frame_;
};

/// What the drawing backend shows for names that have no art file. The app installs the
/// game's own (its characters, items and buttons, see SdlBackend::Options); this base
/// class is the neutral default: every name is a rounded tile of a colour of its own with
/// the name's initial, and no object names a figure.
class PlaceholderArt {
 public:
  virtual ~PlaceholderArt() = default;

  /// The look of a sprite or texture name.
  virtual ArtLook LookOfName(std::string_view name) const;
  /// The look of the skeleton attachment `partName` on the scene object `objectName`
  /// showing the skeleton data `skeletonName`; by default the part's name's look.
  virtual ArtLook LookOfPart(std::string_view objectName, std::string_view skeletonName,
                             std::string_view partName) const;
  /// True when an object of this name is a figure whose skeleton parts are drawn after
  /// it: SceneDrawList names a skeleton's parts after the nearest such object above it
  /// (an entity holding its skeleton on a child "Body", say). None by default.
  virtual bool NamesFigure(std::string_view objectName) const;

  /// The neutral art (this class itself), for as long as the program runs.
  static const PlaceholderArt& Neutral();
  /// Appends the look's triangles (three vertices each) over the unit square. `aspect` is
  /// the width over the height of the quad it will fill: Square figures sit in a centred
  /// square and rounded corners stay round; 1 stretches with the quad.
  static void Tessellate(const ArtLook& look, float aspect, std::vector<ArtVertex>& out);
  /// A rounded tile of a colour of the name's own (the same name, the same colour) with
  /// the name's initial in white.
  static ArtLook InitialTile(std::string_view name);
  /// A rounded tile of `body` with a darker rim and `letter` (UTF-8, may be empty) in
  /// `letterColor` over its middle.
  static ArtLook Tile(Color body, std::string letter, Color letterColor = Color::white());
  /// The first letter or digit of the name's last path segment, upper case; "?" when none.
  static std::string InitialOf(std::string_view name);
  /// A colour from hue (degrees), saturation and value (0 to 1 each), opaque.
  static Color FromHsv(float hue, float saturation, float value);
  /// A hue in degrees of the name's own: the same name always gives the same hue.
  static float HueOf(std::string_view name);
};

}  // namespace engine
