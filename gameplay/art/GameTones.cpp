/*
 * Picks a tone by searching a clip's name for word fragments, group by group, and the first group
 * with a match decides. Fragments match inside longer words too: "soldier" contains "die" and
 * gives a noise burst.
 */
#include "gameplay/art/GameTones.h"

#include <cctype>
#include <initializer_list>
#include <string>

namespace Zorvo {
namespace {

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> words) {
  std::string lower(name);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

engine::Tone GameTones::ToneOf(std::string_view clipName) const {
  using engine::Tone;
  if (ContainsAny(clipName, {"music", "theme", "loop", "ambient"})) return Tone::Arpeggio;
  if (ContainsAny(clipName, {"shoot", "shot", "fire", "gun"})) return Tone::Zap;
  if (ContainsAny(clipName, {"coin", "buy", "reward", "gift"})) return Tone::RisingPair;
  if (ContainsAny(clipName, {"click", "button", "tap", "back"})) return Tone::Tick;
  // Tested before the fanfare words, so "level_lost" is a burst.
  if (ContainsAny(clipName, {"explo", "death", "die", "kill", "hit", "lose", "lost"})) return Tone::NoiseBurst;
  if (ContainsAny(clipName, {"win", "clear", "boss", "unlock", "level"})) return Tone::Fanfare;
  return Tone::Blip;
}

}  // namespace Zorvo
