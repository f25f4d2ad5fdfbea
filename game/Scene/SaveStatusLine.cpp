/*
 * Builds a red band at the top of the canvas and keeps its message in step with the reason saving
 * fails. Attach makes the objects once, and Update then compares the current reason with the last
 * one shown, touching the text and the band only when they differ.
 */
#include "game/Scene/SaveStatusLine.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scene/UiKit.h"

namespace
{
constexpr float kBandHeight = 120.f;                                            // canvas units
constexpr engine::Color kBandColor = engine::Color::FromRGBA(150, 20, 30, 255); // opaque: over the level title
} // namespace

SaveStatusLine* SaveStatusLine::Attach(engine::World& world, engine::GameObject* canvas)
{
    engine::GameObject* holder = UiKit::MakeRect(world, canvas, "SaveStatusLine", UiKit::Band(true, kBandHeight));
    auto* line = holder->AddComponent<SaveStatusLine>();
    // Taps pass through to what lies below (the settings button).
    line->band = UiKit::MakeImage(world, holder, "band", UiKit::Fill(), kBandColor, false)->gameObject();
    UiKit::TextStyle style;
    style.size = 34;
    style.minSize = 20;
    style.bold = true;
    engine::RectDef inner = UiKit::Fill();
    // Takes 40 units off the band's width and 10 off its height, so the message keeps clear of the
    // edges.
    inner.sizeDelta = {-40.f, -10.f};
    line->text = UiKit::MakeText(world, line->band, "text", inner, "", style);
    line->text->richText = false; // the reason is the system's text, markup-like characters and all
    // Hides the band and not the holder, whose Update has to keep running to show it again. The
    // hidden state matches the empty m_shown.
    line->band->SetActive(false);
    return line;
}

void SaveStatusLine::Update()
{
    const std::string& reported = engine::PlayerPrefs::Store().SaveProblem();
    // A problem reported by the store takes precedence over the standing one.
    const std::string& problem = reported.empty() ? standingProblem : reported;
    if (problem == m_shown)
        return;
    m_shown = problem;
    if (text != nullptr)
        text->SetText(problem.empty() ? std::string() : "Progress is not being saved: " + problem);
    if (band != nullptr)
        band->SetActive(!problem.empty());
}
