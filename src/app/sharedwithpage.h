#pragma once

// What the web page shares with the program: the window's client area and the projector's
// rule for enlarging it, which the page's full screen follows. The build reads these lines
// into the page (cmake/shared-with-page.cmake), so each value stands alone on its line.
inline constexpr int ClientWidthTwips = 10095;
inline constexpr int ClientHeightTwips = 6360;
inline constexpr double LargestScale = 3.0;
inline constexpr double ScaleStep = 0.05;
