#pragma once

#include <string_view>

#include "engine/backend/PlaceholderSound.h"

namespace Zorvo {

/// The game's placeholder sounds, installed by the app: a clip's name chooses its tone by
/// the word it contains, whatever its case, in this order: "music", "theme", "loop",
/// "ambient" an arpeggio over the whole length; "shoot", "shot", "fire", "gun" a falling
/// zap; "coin", "buy", "reward", "gift" two rising notes; "click", "button", "tap",
/// "back" a tick; "explo", "death", "die", "kill", "hit", "lose", "lost" a noise burst;
/// "win", "clear", "boss", "unlock", "level" a fanfare; any other name a blip.
class GameTones final : public engine::PlaceholderSound {
 public:
  /// The tone of the clip named `clipName`, by the words above.
  engine::Tone ToneOf(std::string_view clipName) const override;
};

}  // namespace Zorvo
