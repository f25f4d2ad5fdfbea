/*
 * Draws a line chart into a PixelCanvas on the CPU and writes it as a PNG. SavePng finds the data
 * range, picks ticks, measures their labels to fix the margins, and only then paints grid, axes,
 * lines and legend. On a logarithmic axis, range and ticks are held as powers of ten, so values go
 * through Shown and Axis before they are placed. The helpers for ticks, number labels and series
 * colours keep no state between calls.
 */
#include "engine/render/sdl/LineChart.h"

#include "engine/render/PixelCanvas.h"
#include "engine/render/sdl/FontLocator.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine
{
namespace
{
const engine::Color kBackground = engine::Color::FromRGBA(250, 250, 252);
const engine::Color kInk = engine::Color::FromRGBA(34, 36, 48);
const engine::Color kGrid = engine::Color::FromRGBA(222, 224, 232);
const engine::Color kAxis = engine::Color::FromRGBA(90, 94, 110);

// Closes its font at the end of the scope. It must not be copied, since both copies would close
// the same font.
struct Font
{
    TTF_Font* font = nullptr;
    ~Font()
    {
        if (font)
            TTF_CloseFont(font);
    }
};

// Text is blended into the canvas from SDL_ttf's coverage; `vertical` turns it a quarter to the left (y labels).
enum class Align
{
    Left,
    Centre,
    Right
};

struct TextPainter
{
    engine::PixelCanvas& canvas;
    TTF_Font* font;

    int Width(const std::string& text) const
    {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }
    int LineHeight() const { return TTF_FontHeight(font); }

    // (x, y): the anchor point; y is the text's vertical middle.
    void Draw(const std::string& text, float x, float y, engine::Color c, Align align, bool vertical = false) const
    {
        if (text.empty())
            return;
        // Rendered in white because only the alpha is used, as coverage for the requested colour.
        SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (raw == nullptr)
            return;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (s == nullptr)
            return;
        const int tw = s->w, th = s->h;
        // A quarter turn swaps the sides of the box, and the alignment below works on the turned
        // box.
        const int w = vertical ? th : tw;
        const int h = vertical ? tw : th;
        int left = static_cast<int>(x);
        if (align == Align::Centre)
            left -= w / 2;
        else if (align == Align::Right)
            left -= w;
        const int top = static_cast<int>(y) - h / 2;
        SDL_LockSurface(s);
        for (int py = 0; py < th; ++py)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + py * s->pitch);
            for (int px = 0; px < tw; ++px)
            {
                const float coverage = static_cast<float>(row[px] >> 24) / 255.f;
                if (coverage <= 0.f)
                    continue;
                // Turned left: the text's top edge faces the left of the picture, reading upwards.
                const int cx = vertical ? left + py : left + px;
                // For turned text 50 px wide, column 0 lands on row top + 49 and column 49 on row
                // top, so the first letter is at the bottom.
                const int cy = vertical ? top + (tw - 1 - px) : top + py;
                if (cx >= 0 && cy >= 0 && cx < canvas.width() && cy < canvas.height())
                    canvas.Blend(cx, cy, c, coverage);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
};

// Zero and negative values have no logarithm. The range search and the drawing loop both use this
// test, so a skipped point cannot stretch the axes.
bool Shown(double v, bool log)
{
    return std::isfinite(v) && (!log || v > 0.0);
}

// The value must have passed Shown; otherwise the logarithm may be infinite or NaN.
double Axis(double v, bool log)
{
    return log ? std::log10(v) : v;
}
} // namespace

// Rounds the step up to 1, 2, 5 or 10 times a power of ten, so there are at most target + 1 ticks.
// For 0 to 97 with target 8 the rough step is 12.125, the magnitude 10 and the step 20, giving 0,
// 20, 40, 60 and 80. An empty or NaN range yields no ticks.
std::vector<double> LinearTicks(double lo, double hi, int target)
{
    std::vector<double> ticks;
    if (!(hi > lo) || target < 1)
        return ticks;
    const double rough = (hi - lo) / target;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= rough)
        {
            step = m * magnitude;
            break;
        }
    // Repeated addition drifts, so the end has a small tolerance and a value next to zero is set
    // to exactly 0, which would otherwise be labelled as a tiny number.
    for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9; t += step)
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0.0 : t);
    return ticks;
}

// Divides by 1000 until the value is below 1000: 12500 becomes 12.5K. From 1e15 up the suffixes
// run out and exponent form is used, which also keeps k inside the table.
std::string ShortNumber(double v)
{
    const double a = std::abs(v);
    if (a >= 1e15)
        return fmt::format("{:.1e}", v);
    static const char* suffix[] = {"", "K", "M", "B", "T"};
    int k = 0;
    double s = v;
    while (std::abs(s) >= 1000.0 && k < 4)
    {
        s /= 1000.0;
        ++k;
    }
    if (k == 0)
        return a >= 100 || a == std::floor(a) ? fmt::format("{:.0f}", v) : fmt::format("{:.2g}", v);
    // Three significant digits would turn 999.7 into 1e+03, so values from 100 up are printed
    // without decimals instead.
    if (std::abs(s) >= 100)
        return fmt::format("{:.0f}{}", s, suffix[k]);
    return fmt::format("{:.3g}{}", s, suffix[k]);
}

// The palette has eight colours and repeats, so index 8 looks like index 0.
engine::Color SeriesColor(size_t index)
{
    static const engine::Color palette[] = {
        engine::Color::FromRGBA(52, 120, 220), engine::Color::FromRGBA(226, 86, 60),
        engine::Color::FromRGBA(46, 160, 90),  engine::Color::FromRGBA(150, 80, 200),
        engine::Color::FromRGBA(230, 160, 30), engine::Color::FromRGBA(30, 170, 180),
        engine::Color::FromRGBA(200, 60, 140), engine::Color::FromRGBA(110, 110, 110),
    };
    return palette[index % (sizeof(palette) / sizeof(palette[0]))];
}

// Returns false with error filled in when a font cannot be set up or the file cannot be written.
// Series without drawable points still produce a picture with empty axes.
bool Chart::SavePng(const std::string& path, std::string& error) const
{
    // SDL_ttf is started only if nobody has done so, and it is left running on return, so the Font
    // destructors can still close their fonts.
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    engine::FontFile file;
    if (!engine::FontLocator::FindUiFont(file, error))
        return false;
    Font body{TTF_OpenFontIndex(file.path.c_str(), 17, file.faceIndex)};
    Font heading{TTF_OpenFontIndex(file.path.c_str(), 24, file.faceIndex)};
    if (!body.font || !heading.font)
    {
        error = std::string("cannot open font ") + file.path + ": " + TTF_GetError();
        return false;
    }

    engine::PixelCanvas canvas(width, height);
    canvas.Clear(kBackground);
    TextPainter text{canvas, body.font};
    TextPainter title{canvas, heading.font};

    // Data range on the (possibly logarithmic) axes.
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const auto& s : series)
        for (const auto& p : s.points)
            if (Shown(p.x, logX) && Shown(p.y, logY))
            {
                x0 = std::min(x0, Axis(p.x, logX));
                x1 = std::max(x1, Axis(p.x, logX));
                y0 = std::min(y0, Axis(p.y, logY));
                y1 = std::max(y1, Axis(p.y, logY));
            }
    // The range starts inverted and stays so when no point can be shown; 0 to 1 then stands in,
    // which a logarithmic axis labels 1 to 10.
    if (!(x1 >= x0))
        x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    // Equal ends would make px and py divide by zero, so a single value gets a range one unit
    // wide.
    if (x1 == x0)
        x1 = x0 + 1;
    if (y1 == y0)
        y1 = y0 + 1;
    // Widened to whole decades: data from 30 to 4500 spans 1.48 to 3.65 and becomes 1 to 4, an
    // axis from 10 to 10000.
    if (logY)
        y0 = std::floor(y0), y1 = std::ceil(y1);
    else
    {
        const double pad = (y1 - y0) * 0.05;
        // Padding does not push a non-negative range below zero: 2 to 100 has a pad of 4.9 and
        // starts at 0, while 50 to 100 starts at 47.5.
        y0 = y0 >= 0 && y0 - pad < 0 ? 0 : y0 - pad;
        y1 += pad;
    }
    if (logX)
        x0 = std::floor(x0), x1 = std::ceil(x1);

    // Tick labels decide the left margin.
    std::vector<double> yTicks, xTicks;
    if (logY)
    {
        const int decades = static_cast<int>(y1 - y0);
        // Thins the labels on long ranges: 25 decades give 25 / 10 = 2, so every second power of
        // ten gets a tick.
        const int every = std::max(1, decades / 10);
        for (double d = std::ceil(y0 / every) * every; d <= y1 + 1e-9; d += every)
            yTicks.push_back(d);
    }
    else
        yTicks = LinearTicks(y0, y1, 8);
    if (logX)
        for (double d = x0; d <= x1 + 1e-9; d += 1)
            xTicks.push_back(d);
    else
        xTicks = LinearTicks(x0, x1, 10);
    auto yText = [this](double t) { return ShortNumber(logY ? std::pow(10.0, t) : t); };
    auto xText = [this](double t) { return ShortNumber(logX ? std::pow(10.0, t) : t); };
    int labelWidth = 0;
    for (double t : yTicks)
        labelWidth = std::max(labelWidth, text.Width(yText(t)));

    // Room for the turned y label, which takes one line height, then the widest tick label, plus
    // fixed gaps.
    const float left = static_cast<float>(40 + text.LineHeight() + labelWidth);
    const float right = static_cast<float>(width - 30);
    const float top = 70.f;
    const float bottom = static_cast<float>(height - 40 - 2 * text.LineHeight());
    // Both mappings take axis units, so on a logarithmic axis the logarithm has to be taken before
    // the call. py subtracts from bottom because canvas rows count downwards.
    auto px = [&](double v) { return left + static_cast<float>((v - x0) / (x1 - x0)) * (right - left); };
    auto py = [&](double v) { return bottom - static_cast<float>((v - y0) / (y1 - y0)) * (bottom - top); };

    title.Draw(this->title, static_cast<float>(width) / 2.f, 34.f, kInk, Align::Centre);
    for (double t : yTicks)
    {
        canvas.FillRect(left, py(t) - 0.5f, right - left, 1.f, kGrid);
        text.Draw(yText(t), left - 8.f, py(t), kInk, Align::Right);
    }
    for (double t : xTicks)
    {
        canvas.FillRect(px(t) - 0.5f, top, 1.f, bottom - top, kGrid);
        text.Draw(xText(t), px(t), bottom + 6.f + static_cast<float>(text.LineHeight()) / 2.f, kInk, Align::Centre);
    }
    canvas.FillRect(left - 1.f, top, 2.f, bottom - top + 1.f, kAxis);
    canvas.FillRect(left - 1.f, bottom - 1.f, right - left + 1.f, 2.f, kAxis);
    text.Draw(xLabel + (logX ? " (log scale)" : ""), (left + right) / 2.f,
              static_cast<float>(height) - 14.f - static_cast<float>(text.LineHeight()) / 2.f, kInk, Align::Centre);
    text.Draw(yLabel + (logY ? " (log scale)" : ""), 14.f + static_cast<float>(text.LineHeight()) / 2.f,
              (top + bottom) / 2.f, kInk, Align::Centre, true);

    // Faint lines first, so the highlighted ones sit on top.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& s : series)
        {
            if (s.faint != (pass == 0))
                continue;
            engine::Color c = s.color;
            if (s.faint)
                c.a = 0.28f;
            const float radius = s.faint ? 0.8f : 1.6f;
            // A point that cannot be shown clears this flag, so the line breaks there instead of
            // bridging the gap. A series of one point has no segment to draw and gets a disc.
            bool have = false;
            engine::Vector2 last{};
            for (const auto& p : s.points)
            {
                if (!Shown(p.x, logX) || !Shown(p.y, logY))
                {
                    have = false;
                    continue;
                }
                const engine::Vector2 here{px(Axis(p.x, logX)), py(Axis(p.y, logY))};
                if (have)
                    canvas.FillCapsule(last, here, radius, c);
                else if (s.points.size() == 1)
                    canvas.FillDisc(here.x, here.y, radius * 2.f, c);
                last = here;
                have = true;
            }
        }

    // Legend: top-left inside the plot.
    float ly = top + 14.f;
    float boxWidth = 0.f;
    int entries = 0;
    // Measured before anything is drawn, because the box has to lie beneath the names. Faint
    // series get no entry, and without entries there is no box.
    for (const auto& s : series)
        if (!s.faint)
        {
            boxWidth = std::max(boxWidth, static_cast<float>(text.Width(s.name)));
            ++entries;
        }
    if (entries > 0)
    {
        const float lh = static_cast<float>(text.LineHeight()) + 4.f;
        canvas.FillRoundedRect(left + 10.f, top + 4.f, boxWidth + 58.f, lh * static_cast<float>(entries) + 12.f, 6.f,
                               engine::Color(1.f, 1.f, 1.f, 0.92f));
        canvas.StrokeRoundedRect(left + 10.f, top + 4.f, boxWidth + 58.f, lh * static_cast<float>(entries) + 12.f, 6.f,
                                 1.f, kGrid);
        for (const auto& s : series)
        {
            if (s.faint)
                continue;
            canvas.FillCapsule({left + 20.f, ly + 4.f}, {left + 46.f, ly + 4.f}, 2.f, s.color);
            text.Draw(s.name, left + 54.f, ly + 4.f, kInk, Align::Left);
            ly += lh;
        }
    }

    // The surface uses these pixels without copying them, so the vector must outlive it; being
    // declared first, it is destroyed last.
    std::vector<uint32_t> argb = canvas.ToArgb8888();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0)
    {
        error = fmt::format("cannot write {}: {}", path, SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
