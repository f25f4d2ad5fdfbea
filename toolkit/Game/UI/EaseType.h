#pragma once
// The easing curves and loop styles of the UI tweens (UITween, the UI acts). A curve maps the linear progress
// t in 0..1 to the eased progress: 0 at the start and 1 at the end, except Punch, which shakes away from the
// start and settles back on it. Back, Elastic and Spring overshoot on the way.
namespace toolkit
{

enum class EaseType
{
    None, // no curve: the same as Linear
    Linear,
    Spring,
    Punch,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

enum class LoopStyle
{
    Once,    // plays to the end and finishes
    Loop,    // starts again from the beginning at every end, never finishes
    PingPong // runs back and forth, never finishes
};

// The eased progress for linear progress t (clamped to 0..1).
float EvaluateEase(EaseType ease, float t);

} // namespace toolkit
