// The benchmarks' usual layout: 32 windows tiled 8 across and 4 down, the top-left one first.
#pragma once

#include "core/custom_layout.hpp"

#include <string>
#include <vector>

// `inset` moves each window's left and top edges in and `shorten` lifts its bottom edge, so that
// layouts of a collection differ; `tuple` stores the rectangles as tuples, as some files do.
inline std::vector<kiv::core::WindowRatio> tiledWindows(double inset = 0, double shorten = 0, bool tuple = false)
{
    std::vector<kiv::core::WindowRatio> windows;
    for (int w = 0; w < 32; ++w) {
        const double x = (w % 8) / 8.0;
        const double y = (w / 8) / 4.0;
        const double x0 = x + inset, y0 = y + inset, x1 = x + 0.125, y1 = y + 0.25 - shorten;
        windows.push_back(tuple ? kiv::core::WindowRatio::tuple(x0, y0, x1, y1)
                                : kiv::core::WindowRatio::list(x0, y0, x1, y1));
    }
    return windows;
}

// Every window given a label, long enough not to fit a short string's inline buffer, as a
// labelled collection's benchmarks need ("Camera 01 stage left").
inline std::vector<kiv::core::WindowRatio> labelled(std::vector<kiv::core::WindowRatio> windows)
{
    for (std::size_t k = 0; k < windows.size(); ++k)
        windows[k].label = "Camera " + std::to_string(k / 10) + std::to_string(k % 10) + " stage left";
    return windows;
}
