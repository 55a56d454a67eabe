// The OpenGL test fixture of the GUI toolkit's drawing tests: a wxWidgets window with a wxGLCanvas
// (RGBA, double buffer, depth 24, stencil 8, compatibility profile) on an Xvfb display of the
// program's own, its context current, a pixel projection with y down, pixels read back and PNG files
// written and read with libpng for golden comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tq_gl
{

// RGBA pixels, rows top first.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    bool IsBlack(int x, int y) const { const uint8_t* p = at(x, y); return p[0] == 0 && p[1] == 0 && p[2] == 0; }
};

// True when the window and its context exist (the first call makes them).
bool Ready();
// The window's context current, viewport and projection over width x height pixels (y down, the
// origin at the top left), cleared to the colour with stencil and depth.
void BeginFrame(int width, int height, float r = 0, float g = 0, float b = 0);
// The back buffer as drawn so far.
Pixels ReadPixels();
// No context current on this thread.
void ReleaseCurrent();
// Makes the window's context current again.
void MakeCurrent();

bool WritePNG(const std::string& path, const Pixels& pixels);
bool ReadPNG(const std::string& path, Pixels& out);
// Pixels whose channels differ from the golden's by more than tolerance; -1 when the sizes differ.
long CountDifferentPixels(const Pixels& a, const Pixels& b, int tolerance);

} // namespace tq_gl
