/*
 * Each recipe creates a buffer of fixed length with its own noise seed, layers tones and noise
 * into it and returns it unscaled; the table at the end pairs each recipe with a name. The
 * generator program runs the recipes in table order, then fades, normalises and writes each clip.
 * Because of that normalising, gains here only set the balance between layers of one clip, not its
 * final loudness. Every layer ends a little before its buffer does, so when lengthening or
 * delaying a layer, lengthen the clip too or the tail is cut.
 */
#include "SoundRecipes.h"

namespace soundgen
{

namespace
{
// Notes used by the chimes (Hz).
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.f;

ClipBuilder Click()
{
    // A soft 20 ms tick: a falling sine blip with a breath of filtered noise for the edge.
    ClipBuilder c(0.06f, 11);
    // With a 6 ms decay the tone is below one percent of its level by the time its 30 ms run out,
    // so the decay, not the duration, sets how short the tick sounds.
    c.AddTone({.start = 0.f,
               .duration = 0.03f,
               .freqStart = 1900.f,
               .freqEnd = 1200.f,
               .gain = 1.f,
               .attack = 0.001f,
               .decay = 0.006f});
    // The noise ends 10 ms before the tone and fades faster, so it colours only the onset.
    c.AddNoise({.start = 0.f,
                .duration = 0.02f,
                .gain = 0.25f,
                .attack = 0.0005f,
                .decay = 0.004f,
                .cutoffStart = 6000.f,
                .cutoffEnd = 2000.f});
    return c;
}

ClipBuilder Upgrade1()
{
    // Two rising bell notes with a sparkle on top.
    ClipBuilder c(0.45f, 12);
    // Equal start and end frequencies give a steady pitch. This note lasts until 0.2 s while the
    // next enters at 0.09 s, so the two ring together for 110 ms.
    c.AddTone({.start = 0.f,
               .duration = 0.2f,
               .freqStart = C5,
               .freqEnd = C5,
               .wave = Wave::Bell,
               .gain = 0.8f,
               .attack = 0.004f,
               .decay = 0.09f});
    c.AddTone({.start = 0.09f,
               .duration = 0.34f,
               .freqStart = G5,
               .freqEnd = G5,
               .wave = Wave::Bell,
               .gain = 0.9f,
               .attack = 0.004f,
               .decay = 0.12f});
    // An octave above the second note and, with no wave given, a plain sine. The vibrato moves the
    // pitch by about 6 Hz either way (0.004 of 1568), nine times a second.
    c.AddTone({.start = 0.14f,
               .duration = 0.28f,
               .freqStart = G6,
               .freqEnd = G6,
               .gain = 0.2f,
               .attack = 0.01f,
               .decay = 0.08f,
               .vibratoHz = 9.f,
               .vibratoDepth = 0.004f});
    return c;
}

ClipBuilder NewBall()
{
    // A rising arpeggio C E G C.
    ClipBuilder c(0.46f, 13);
    const float notes[] = {C5, E5, G5, C6};
    // Notes start at 0, 0.065, 0.13 and 0.195 s, and each of the first three lasts 0.12 s,
    // overlapping the next by 55 ms. The last one rings longer and ends at 0.455 s, just inside
    // the 0.46 s clip.
    for (int i = 0; i < 4; ++i)
        c.AddTone({.start = 0.065f * i,
                   .duration = i == 3 ? 0.26f : 0.12f,
                   .freqStart = notes[i],
                   .freqEnd = notes[i],
                   .wave = Wave::Triangle,
                   .gain = 0.8f,
                   .attack = 0.004f,
                   .decay = i == 3 ? 0.1f : 0.05f});
    return c;
}

ClipBuilder Error1()
{
    // A low two-tone buzz, second tone lower: "no".
    ClipBuilder c(0.32f, 14);
    // Ends at 0.13 s, leaving 10 ms of silence before the second tone so that the two are heard
    // apart.
    c.AddTone({.start = 0.f,
               .duration = 0.13f,
               .freqStart = 233.f,
               .freqEnd = 233.f,
               .wave = Wave::SoftSquare,
               .gain = 0.7f,
               .attack = 0.005f,
               .decay = 0.07f});
    // Roughly a musical fourth below the first tone, sagging by 3 Hz as it fades.
    c.AddTone({.start = 0.14f,
               .duration = 0.17f,
               .freqStart = 175.f,
               .freqEnd = 172.f,
               .wave = Wave::SoftSquare,
               .gain = 0.7f,
               .attack = 0.005f,
               .decay = 0.08f});
    return c;
}

ClipBuilder Error2()
{
    // A dull falling "bonk", rounder than Error1.
    ClipBuilder c(0.3f, 15);
    c.AddTone({.start = 0.f,
               .duration = 0.28f,
               .freqStart = 420.f,
               .freqEnd = 140.f,
               .wave = Wave::Triangle,
               .gain = 0.9f,
               .attack = 0.003f,
               .decay = 0.09f});
    // Starts an octave below the main tone but falls by a smaller ratio, so the two draw closer in
    // pitch. It is also shorter and quieter, adding weight mainly to the start.
    c.AddTone({.start = 0.f,
               .duration = 0.2f,
               .freqStart = 210.f,
               .freqEnd = 90.f,
               .gain = 0.5f,
               .attack = 0.003f,
               .decay = 0.08f});
    return c;
}

ClipBuilder Laser1()
{
    // Classic zap: a fast falling sweep with a little wobble.
    ClipBuilder c(0.2f, 16);
    // The sweep is exponential, so most of the drop comes early: halfway through, the pitch is
    // already near 648 Hz. The 40 Hz vibrato fits between seven and eight wobbles of 3 percent
    // into the note.
    c.AddTone({.start = 0.f,
               .duration = 0.19f,
               .freqStart = 1500.f,
               .freqEnd = 280.f,
               .wave = Wave::Triangle,
               .gain = 0.9f,
               .attack = 0.002f,
               .decay = 0.07f,
               .vibratoHz = 40.f,
               .vibratoDepth = 0.03f});
    return c;
}

ClipBuilder Laser2()
{
    // Higher, shorter zap with a hiss.
    ClipBuilder c(0.16f, 17);
    c.AddTone({.start = 0.f,
               .duration = 0.15f,
               .freqStart = 2200.f,
               .freqEnd = 520.f,
               .gain = 0.9f,
               .attack = 0.002f,
               .decay = 0.05f});
    // The cutoff falls along with the tone, and the hiss stops 50 ms before it.
    c.AddNoise({.start = 0.f,
                .duration = 0.1f,
                .gain = 0.35f,
                .attack = 0.002f,
                .decay = 0.03f,
                .cutoffStart = 8000.f,
                .cutoffEnd = 1500.f});
    return c;
}

ClipBuilder Laser3()
{
    // A double zap.
    ClipBuilder c(0.28f, 18);
    // The second zap starts at 0.12 s, 20 ms before the first ends, when the first has decayed to
    // about a tenth. It starts lower, at 950 Hz instead of 1100, but falls to the same 260 Hz.
    for (int i = 0; i < 2; ++i)
        c.AddTone({.start = 0.12f * i,
                   .duration = 0.14f,
                   .freqStart = 1100.f - 150.f * i,
                   .freqEnd = 260.f,
                   .wave = Wave::Triangle,
                   .gain = 0.85f,
                   .attack = 0.002f,
                   .decay = 0.05f});
    return c;
}

ClipBuilder Tap1()
{
    // A soft thud under the finger.
    ClipBuilder c(0.08f, 19);
    // Falls exactly one octave.
    c.AddTone({.start = 0.f,
               .duration = 0.075f,
               .freqStart = 190.f,
               .freqEnd = 95.f,
               .gain = 1.f,
               .attack = 0.002f,
               .decay = 0.025f});
    // A short, dull burst that marks the moment of contact and is over long before the thud.
    c.AddNoise({.start = 0.f,
                .duration = 0.02f,
                .gain = 0.3f,
                .attack = 0.0005f,
                .decay = 0.005f,
                .cutoffStart = 3000.f,
                .cutoffEnd = 800.f});
    return c;
}

ClipBuilder Tap2()
{
    // A brighter, woody tap.
    ClipBuilder c(0.07f, 20);
    // Compared with Tap1, the pitch is higher and the decay shorter (18 ms against 25), which
    // makes the tap drier.
    c.AddTone({.start = 0.f,
               .duration = 0.065f,
               .freqStart = 680.f,
               .freqEnd = 430.f,
               .wave = Wave::Triangle,
               .gain = 0.9f,
               .attack = 0.001f,
               .decay = 0.018f});
    c.AddNoise({.start = 0.f,
                .duration = 0.015f,
                .gain = 0.3f,
                .attack = 0.0005f,
                .decay = 0.004f,
                .cutoffStart = 7000.f,
                .cutoffEnd = 3000.f});
    return c;
}

ClipBuilder TapNewBall()
{
    // A rising pop followed by a small bell.
    ClipBuilder c(0.22f, 21);
    // The only sweep in these recipes that goes up.
    c.AddTone({.start = 0.f,
               .duration = 0.08f,
               .freqStart = 300.f,
               .freqEnd = 950.f,
               .gain = 0.9f,
               .attack = 0.002f,
               .decay = 0.04f});
    // Enters 20 ms before the pop ends, so there is no gap between them.
    c.AddTone({.start = 0.06f,
               .duration = 0.15f,
               .freqStart = E6,
               .freqEnd = E6,
               .wave = Wave::Bell,
               .gain = 0.5f,
               .attack = 0.003f,
               .decay = 0.05f});
    return c;
}

ClipBuilder Delete()
{
    // A downward whoosh: noise closing from bright to dull over a falling tone.
    ClipBuilder c(0.32f, 22);
    // The 30 ms attack, the longest of these recipes, lets the noise swell in instead of striking.
    c.AddNoise({.start = 0.f,
                .duration = 0.3f,
                .gain = 0.9f,
                .attack = 0.03f,
                .decay = 0.12f,
                .cutoffStart = 5000.f,
                .cutoffEnd = 300.f});
    c.AddTone({.start = 0.f,
               .duration = 0.26f,
               .freqStart = 520.f,
               .freqEnd = 140.f,
               .gain = 0.35f,
               .attack = 0.01f,
               .decay = 0.1f});
    return c;
}

ClipBuilder CashedUp()
{
    // Coins: three quick two-note bell pings, each a little higher.
    ClipBuilder c(0.62f, 23);
    for (int i = 0; i < 3; ++i)
    {
        // Successive pings are raised by 0, 6 and 12 percent, about a semitone each time: the
        // first note goes from 988 to 1047 to 1106 Hz. Both notes of a ping share the factor, so
        // the interval between them stays the same.
        float lift = 1.f + 0.06f * i;
        float t = 0.13f * i;
        c.AddTone({.start = t,
                   .duration = 0.08f,
                   .freqStart = B5 * lift,
                   .freqEnd = B5 * lift,
                   .wave = Wave::Bell,
                   .gain = 0.6f,
                   .attack = 0.001f,
                   .decay = 0.04f});
        // Starts 30 ms before the ping's first note ends. The last ping rings twice as long, to
        // 0.61 s of the 0.62 s clip.
        c.AddTone({.start = t + 0.05f,
                   .duration = i == 2 ? 0.3f : 0.15f,
                   .freqStart = E6 * lift,
                   .freqEnd = E6 * lift,
                   .wave = Wave::Bell,
                   .gain = 0.7f,
                   .attack = 0.001f,
                   .decay = i == 2 ? 0.12f : 0.06f});
    }
    return c;
}

ClipBuilder DemonCore2()
{
    // A low boom: a falling sub tone with a rumble of dark noise.
    ClipBuilder c(1.2f, 24);
    c.AddTone({.start = 0.f,
               .duration = 1.15f,
               .freqStart = 95.f,
               .freqEnd = 34.f,
               .gain = 1.f,
               .attack = 0.006f,
               .decay = 0.35f});
    // Begins an octave above the sub tone and is gone by 0.5 s, giving the onset some body while
    // the deep tone carries on.
    c.AddTone({.start = 0.f,
               .duration = 0.5f,
               .freqStart = 190.f,
               .freqEnd = 60.f,
               .gain = 0.3f,
               .attack = 0.004f,
               .decay = 0.12f});
    // The low cutoff removes much of the noise's level, so despite a gain of 0.9 it sits well
    // below the main tone.
    c.AddNoise({.start = 0.f,
                .duration = 0.9f,
                .gain = 0.9f,
                .attack = 0.004f,
                .decay = 0.25f,
                .cutoffStart = 900.f,
                .cutoffEnd = 120.f});
    return c;
}

ClipBuilder Laser()
{
    // The beam: a humming sweep with vibrato, played quietly by the game.
    ClipBuilder c(0.45f, 25);
    c.AddTone({.start = 0.f,
               .duration = 0.44f,
               .freqStart = 900.f,
               .freqEnd = 420.f,
               .wave = Wave::Triangle,
               .gain = 0.8f,
               .attack = 0.01f,
               .decay = 0.25f,
               .vibratoHz = 28.f,
               .vibratoDepth = 0.05f});
    // Both ends of the sweep are twice those of the first layer, so it follows an octave above. It
    // has no vibrato, so the lower layer wobbles against it.
    c.AddTone({.start = 0.f,
               .duration = 0.44f,
               .freqStart = 1800.f,
               .freqEnd = 840.f,
               .gain = 0.2f,
               .attack = 0.01f,
               .decay = 0.2f});
    return c;
}
} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ClipRecipe>& SoundRecipes::All()
{
    // Rows hold the functions, not finished clips: a sound is synthesised when its recipe is
    // called. The name becomes the file name of the written clip, so it must be unique or a later
    // row overwrites an earlier one's file.
    static const std::vector<ClipRecipe> recipes = {
        {"Click", Click},       {"Upgrade1", Upgrade1},     {"NewBall", NewBall},
        {"Error1", Error1},     {"Error2", Error2},         {"Laser1", Laser1},
        {"Laser2", Laser2},     {"Laser3", Laser3},         {"Tap1", Tap1},
        {"Tap2", Tap2},         {"TapNewBall", TapNewBall}, {"Delete", Delete},
        {"CashedUp", CashedUp}, {"DemonCore2", DemonCore2}, {"Laser", Laser},
    };
    return recipes;
}

} // namespace soundgen
