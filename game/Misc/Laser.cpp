/*
 * Runs two independent loops, both started by ShowLaserRoot. One is a chain of tweens in which
 * each finished pass starts the pass back; the other is a chain of timers alternating ShowLaser
 * and HideLaser. They share only the object's position, which a shot reads at the moment it fires.
 * InitLaser has to set the track and pass time first, since both are needed when the movement
 * starts.
 */
#include "game/Misc/Laser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/LaserManager.h"
#include "toolkit/Game/Core/SoundManager.h"

#include <string>

namespace
{
constexpr char kShotInvoke[] = "ShowLaser";
constexpr char kBeamInvoke[] = "HideLaser";

bool ShootsColumn(LaserPos p)
{
    return p == LaserPos::Top || p == LaserPos::Down;
}
} // namespace

void Laser::InitLaser(bool show, engine::Vector2 s, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 centerScale)
{
    if (centerObj != nullptr)
        centerObj->transform().SetLocalScale(centerScale);
    if (bgRender != nullptr)
        bgRender->size = s;
    pos1 = p1;
    pos2 = p2;
    // A 6 unit track at speed 2 takes 3 s. A speed of zero or less gives 0, which MoveTo takes as
    // standing still.
    durTime = speed > 0.f ? (p1 - p2).magnitude() / speed : 0.f;
    gameObject()->SetActive(show);
    if (show)
        ShowLaserRoot();
}

void Laser::FitBeam(float length, float width)
{
    if (laserObj == nullptr)
        return;
    auto* beam = laserObj->GetComponent<engine::SpriteRenderer>();
    // A missing body counts as size zero, so the beam then starts at the emitter's centre.
    const engine::Vector2 body = bgRender != nullptr ? bgRender->size : engine::Vector2{};
    // The beam leaves the body's face towards the field and ends at the opposite edge.
    float along = 0.f;
    engine::Vector3 offset;
    switch (pos)
    {
    case LaserPos::Top:
        // The offset places the beam's centre, hence both halves. A body 0.4 high and a beam 8
        // long give 0.2 + 4 = 4.2; for Top the beam then spans from -0.2 to -8.2 in local y.
        along = body.y / 2.f + length / 2.f;
        offset = {0.f, -along, 0.f};
        break;
    case LaserPos::Down:
        along = body.y / 2.f + length / 2.f;
        offset = {0.f, along, 0.f};
        break;
    case LaserPos::Left:
        along = body.x / 2.f + length / 2.f;
        offset = {along, 0.f, 0.f};
        break;
    case LaserPos::Right:
        along = body.x / 2.f + length / 2.f;
        offset = {-along, 0.f, 0.f};
        break;
    }
    laserObj->transform().SetLocalPosition(offset);
    // The sprite is not rotated; a column shot puts the length in y and a row shot puts it in x.
    if (beam != nullptr)
        beam->size = ShootsColumn(pos) ? engine::Vector2{width, length} : engine::Vector2{length, width};
}

void Laser::ShowLaserRoot()
{
    // A second call must not start another pair of loops on the same emitter.
    if (isShow)
        return;
    isShow = true;
    // Starting at pos1 makes the first pass cover the whole track, which is the distance durTime
    // was computed for.
    transform().SetPosition(pos1);
    gameObject()->SetActive(true);
    if (laserObj != nullptr)
        laserObj->SetActive(false);
    MoveLaserToP2();
    Invoke(kShotInvoke, kFirstShotDelay, [this] { ShowLaser(); });
}

void Laser::MoveTo(engine::Vector3 to, void (Laser::*next)())
{
    // A track of no length (a field not measured yet) would turn the back-and-forth into a tween every frame.
    if (durTime <= 0.f)
        return;
    engine::TweenDef def;
    def.duration = durTime;
    def.ease = engine::Ease::Linear;
    // MoveLaserToP1 and MoveLaserToP2 name each other as `next`, so the sliding goes on without
    // Update. Each pass reads pos1, pos2 and durTime afresh.
    def.onComplete = [this, next] { (this->*next)(); };
    world().tweens().MoveTo(gameObject(), to, std::move(def));
}

void Laser::MoveLaserToP2()
{
    MoveTo(pos2, &Laser::MoveLaserToP1);
}

void Laser::MoveLaserToP1()
{
    MoveTo(pos1, &Laser::MoveLaserToP2);
}

void Laser::Sweep()
{
    // Without a LaserManager nothing is swept, yet ShowLaser still shows the beam and plays the
    // sound.
    LaserManager* lasers = Find<LaserManager>();
    if (lasers == nullptr)
        return;
    if (ShootsColumn(pos))
        lasers->Vertical(transform().position());
    else
        lasers->Horizontal(transform().position());
}

void Laser::ShowLaser()
{
    Sweep();
    if (laserObj != nullptr)
        laserObj->SetActive(true);
    if (SoundManager* sound = Find<SoundManager>())
        sound->PlayAudio(std::string(ToString(SoundType::Laser)), false, kSoundVolume);
    Invoke(kBeamInvoke, kBeamTime, [this] { HideLaser(); });
}

void Laser::HideLaser()
{
    if (laserObj != nullptr)
        laserObj->SetActive(false);
    // Each hide schedules the next shot, as each shot schedules its hide, so only one of the two
    // timers is pending in this chain.
    Invoke(kShotInvoke, kReloadTime, [this] { ShowLaser(); });
}

void Laser::Update()
{
    // A developer's shortcut: one emitter per direction answers it.
    if (!world().input().GetKeyDown(engine::KeyCode::L))
        return;
    if (pos == LaserPos::Top || pos == LaserPos::Left)
        Sweep();
}
