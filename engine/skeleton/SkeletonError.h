#pragma once

#include <stdexcept>

namespace engine {

/// A misuse of the skeletal-animation runtime at run time: an animation, skin, slot or
/// attachment name the skeleton does not have, a negative track, or a skin whose regions
/// do not fit one atlas texture. The text says which name and which skeleton.
class SkeletonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
