#pragma once

#include <span>
#include <vector>

namespace engine {

/// Places rectangles on one texture page: a shelf packer over the rectangles sorted by
/// height, trying pages whose sides are powers of two from 16 up to a largest side and
/// keeping the smallest page (the squarer of two of one area) that holds them all with `padding` pixels between
/// neighbours. Deterministic: the same sizes give the same places.
class AtlasPacker {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };
  struct Place {
    int x = 0;
    int y = 0;
  };
  struct Result {
    int width = 0;
    int height = 0;
    /// The top-left corner of each rectangle, in the order the sizes were given.
    std::vector<Place> places;
  };

  /// Packs `sizes`; SkeletonError when one rectangle or all of them together do not fit a
  /// page of `maxSize` × `maxSize` pixels (the text gives the sizes).
  static Result Pack(std::span<const Size> sizes, int maxSize, int padding);
};

}  // namespace engine
