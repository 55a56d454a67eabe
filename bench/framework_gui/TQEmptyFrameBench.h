// The floor of the GUI drawing benchmarks: an empty frame of the window's size, cleared and swapped.
#pragma once

#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

namespace tq_bench
{

inline void RunEmptyFrames(benchmark::State& state, int width, int height)
{
    if (!tq_gl::Ready())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    tq_gl::Offscreen target(width, height);
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        tq_gl::SwapBuffers();
        glFinish();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("floor");
}

} // namespace tq_bench
