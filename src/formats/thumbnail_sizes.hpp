// Sizes and margins of the two thumbnails of each packaged layout.
#pragma once

namespace kiv::formats {

inline constexpr int LARGE_THUMBNAIL_WIDTH = 200;
inline constexpr int LARGE_THUMBNAIL_HEIGHT = 120;
inline constexpr int LARGE_THUMBNAIL_OFFSET = 5;
inline constexpr int SMALL_THUMBNAIL_WIDTH = 60;
inline constexpr int SMALL_THUMBNAIL_HEIGHT = 36;
inline constexpr int SMALL_THUMBNAIL_OFFSET = 2;

} // namespace kiv::formats
