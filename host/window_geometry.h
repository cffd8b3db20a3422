#pragma once

// The program window's first geometry on a primary screen of W × H logical
// pixels: at most 1200 × 1200, 40 px narrower and 80 px lower than the screen,
// centred. Plain C++ so that the Windows host uses the same rule.
struct WindowGeometry
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

constexpr int kMaxWindowSide = 1200;

constexpr WindowGeometry windowGeometryFor(int screenWidth, int screenHeight)
{
    WindowGeometry g;
    g.width = screenWidth - 40 < kMaxWindowSide ? screenWidth - 40 : kMaxWindowSide;
    g.height = screenHeight - 80 < kMaxWindowSide ? screenHeight - 80 : kMaxWindowSide;
    // A screen too small for the margins still gets a window it can show.
    if (g.width < 1)
        g.width = screenWidth > 0 ? screenWidth : 1;
    if (g.height < 1)
        g.height = screenHeight > 0 ? screenHeight : 1;
    g.x = (screenWidth - g.width) / 2;
    g.y = (screenHeight - g.height) / 2;
    return g;
}
