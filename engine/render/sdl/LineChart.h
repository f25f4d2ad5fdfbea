#pragma once
// Line charts for the balance tool, drawn on the CPU and written as PNG: a title, labelled axes with ticks and a
// grid, one coloured line per series and a legend. Either axis can be logarithmic, for figures that span many
// orders of magnitude (prices, late-game damage); points that a log axis cannot show (zero, negative, infinite)
// are left out of their line.
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine
{

struct ChartPoint
{
    double x = 0.0;
    double y = 0.0;
};

struct ChartSeries
{
    std::string name;
    Color color;
    std::vector<ChartPoint> points;
    bool faint = false; // drawn thin and light, left out of the legend (single runs under a median)
};

struct Chart
{
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool logX = false;
    bool logY = false;
    int width = 1200;
    int height = 800;
    std::vector<ChartSeries> series;

    // Draws and writes the chart; false with the reason when no font or the file could not be written.
    bool SavePng(const std::string& path, std::string& error) const;
};

// Tick positions of a linear axis between lo and hi: about `target` round steps (1, 2 or 5 times a power of ten).
std::vector<double> LinearTicks(double lo, double hi, int target);
// A short label for an axis value: 950, 1.2K, 3.4M, 5.6B, 7.8T, then 1.2e15.
std::string ShortNumber(double v);
// A fixed palette of distinct colours for series, by index.
Color SeriesColor(size_t index);

} // namespace engine
