/*
 * Computes short tones as 16-bit samples for clips, shaped by the tone kind and the clip's name.
 * PlaceholderSound picks the tone and hands over to ToneSynth, which hashes the name into a seed,
 * asks a Voice for one value per frame and copies it to each channel. A Voice carries phase and
 * noise state between calls, so one serves a single clip and is read in time order.
 */
#include "engine/backend/PlaceholderSound.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

/// The frequency of a note `semitones` above A4.
double Note(double semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

/// An attack-release envelope over `length` seconds.
double Envelope(double t, double length, double attack = 0.005) {
  if (t < 0 || t >= length) return 0;
  // The fade-out lasts 50 ms, or a third of the length for short sounds: 0.18 s uses 0.05, while
  // 0.04 s uses about 0.013. Ramping at both ends avoids clicks.
  double release = std::min(0.05, length / 3);
  if (t < attack) return t / attack;
  if (t > length - release) return (length - t) / release;
  return 1;
}

/// The signal of one tone at time t, -1 to 1.
class Voice {
 public:
  // Setting the lowest bit keeps the noise state from being zero, a value the xorshift below could
  // never leave.
  Voice(Tone tone, uint32_t seed, double rate) : tone_(tone), noise_(seed | 1u), rate_(rate) {
    // One of twelve semitones from A4 upwards, fixed by the clip's name.
    blipNote_ = static_cast<double>(seed % 12);
  }

  // Call with t rising by one sample each time: Zap and NoiseBurst advance their state on every
  // call, while the other tones depend on t alone.
  double At(double t) {
    switch (tone_) {
      case Tone::Arpeggio: {
        // A four-chord arpeggio, eight notes a second, softly.
        static constexpr std::array<double, 16> kNotes{-9, -5, -2, 3, -12, -9, -5, 0, -7, -3, 0, 5, -10, -7, -3, 2};
        double step = t * 8;
        // Seconds since the current note began. At t = 0.3, step is 2.4, so the third note is 0.05
        // s old; the sixteen notes repeat every 2 seconds.
        double within = (step - std::floor(step)) / 8;
        double f = Note(kNotes[static_cast<std::size_t>(step) % kNotes.size()]);
        // The sine runs on the clip's time, so it may start a note mid-wave; the envelope is zero
        // at that moment and hides the jump.
        return 0.25 * std::sin(kTau * f * t) * Envelope(within, 0.125, 0.01);
      }
      case Tone::Zap: {
        double f = 1200 * std::exp(-t * 12) + 150;
        // Phase is summed sample by sample because the pitch glides from 1350 Hz down towards 150;
        // multiplying the current frequency by t would give the wrong pitch.
        phase_ += kTau * f / rate_;
        return 0.35 * (std::sin(phase_) > 0 ? 1 : -1) * Envelope(t, 0.18);
      }
      case Tone::RisingPair: {
        double f = t < 0.07 ? Note(14) : Note(19);
        return 0.4 * std::sin(kTau * f * t) * Envelope(t, 0.3) * std::exp(-t * 6);
      }
      case Tone::Tick: return 0.4 * std::sin(kTau * 1800 * t) * Envelope(t, 0.04, 0.001) * std::exp(-t * 60);
      case Tone::NoiseBurst: {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        // Maps the 32-bit state from its full range to -1 up to just below 1.
        double white = static_cast<double>(noise_) / 2147483648.0 - 1.0;
        return 0.45 * white * Envelope(t, 0.5) * std::exp(-t * 7);
      }
      case Tone::Fanfare: {
        static constexpr std::array<double, 4> kRise{3, 7, 10, 15};
        // A new note every 0.12 s; the index stops at the last one, which is held until the
        // envelope ends at 0.6 s.
        std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(t / 0.12), kRise.size() - 1);
        return 0.35 * std::sin(kTau * Note(kRise[i]) * t) * Envelope(t, 0.6);
      }
      case Tone::Blip: return 0.2 * std::sin(kTau * Note(blipNote_) * t) * Envelope(t, 0.12) * std::exp(-t * 20);
    }
    // Reached only for a value that matches no case, which sounds as silence.
    return 0;
  }

 private:
  Tone tone_;
  uint32_t noise_;
  double rate_;
  double blipNote_ = 0;
  double phase_ = 0;
};

}  // namespace

std::vector<int16_t> ToneSynth::Synthesize(Tone tone, std::string_view clipName, double seconds, int sampleRate,
                                           int channels) {
  seconds = std::clamp(seconds, 0.0, kMaxSeconds);
  channels = std::max(1, channels);
  const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
  // Channels are interleaved: half a second at 44100 Hz in stereo is 22050 frames and 44100
  // samples, provided kMaxSeconds allows the length.
  std::vector<int16_t> samples(frames * static_cast<std::size_t>(channels), 0);
  uint32_t seed = 2166136261u;
  for (char c : clipName) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  Voice voice(tone, seed, sampleRate);
  for (std::size_t f = 0; f < frames; ++f) {
    // The clamp guarantees that the scaled value fits 16 bits; full scale is symmetric, -32767 to
    // 32767.
    double value = std::clamp(voice.At(static_cast<double>(f) / sampleRate), -1.0, 1.0);
    auto sample = static_cast<int16_t>(std::lround(value * 32767));
    for (int c = 0; c < channels; ++c)
      samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = sample;
  }
  return samples;
}

// The name is ignored here but still sets the pitch through the seed, so clips differ by note
// rather than by kind.
Tone PlaceholderSound::ToneOf(std::string_view) const { return Tone::Blip; }

std::vector<int16_t> PlaceholderSound::Synthesize(std::string_view clipName, double seconds, int sampleRate,
                                                  int channels) const {
  return ToneSynth::Synthesize(ToneOf(clipName), clipName, seconds, sampleRate, channels);
}

const PlaceholderSound& PlaceholderSound::Neutral() {
  static const PlaceholderSound neutral;
  return neutral;
}

}  // namespace engine
