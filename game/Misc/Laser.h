#pragma once
// One laser emitter on an edge of the field. Once shown it slides between pos1 and pos2 for the rest of the scene
// and fires every 1.6 s: the first shot 1.5 s after it was shown, then a beam of 0.1 s and a pause of 1.5 s.
// Top and Down emitters shoot the column they are over, Left and Right the row they are beside (LaserManager).
// The key L makes a Top emitter shoot its column and a Left one its row at once, without beam or sound.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/Core/GameEnums.h"

namespace engine
{
class GameObject;
class SpriteRenderer;
} // namespace engine

class Laser : public engine::Component
{
public:
    static constexpr float kFirstShotDelay = 1.5f; // seconds from showing to the first shot
    static constexpr float kBeamTime = 0.1f;       // seconds the beam stays visible
    static constexpr float kReloadTime = 1.5f;     // seconds from the beam going to the next shot
    static constexpr float kSoundVolume = 0.3f;

    LaserPos pos = LaserPos::Top;
    engine::GameObject* laserObj = nullptr;     // the beam
    engine::SpriteRenderer* bgRender = nullptr; // the emitter's body
    engine::GameObject* centerObj = nullptr;    // the lens, scaled at set-up
    engine::Vector3 pos1;                       // one end of the track
    engine::Vector3 pos2;                       // the other end
    float speed = 2.f;                          // world units per second
    float durTime = 0.f;                        // seconds for one pass
    bool isShow = false;                        // running

    // s: the body's size; the emitter's object is active exactly when show.
    void InitLaser(bool show, engine::Vector2 s, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 centerScale);
    void ShowLaserRoot();
    void MoveLaserToP2();
    void MoveLaserToP1();
    // Fires: the sweep at the current position, the beam and the sound.
    void ShowLaser();
    void HideLaser();
    // Lays the beam from the body's inner face across the field: length along the shot, width across it (world
    // units). The beam's renderer is the one on laserObj.
    void FitBeam(float length, float width);

    void Update() override;

private:
    void MoveTo(engine::Vector3 to, void (Laser::*next)());
    void Sweep();
};
