#pragma once
// The power-ups' objects on the playfield, made by the scene builder once the field's objects exist:
//   GamePlayManager/clickFrenzyCollider        the Click Frenzy tap area and its hint (a green frame over the field)
//   GamePlayManager/demonCore/circleObj        the Demon Core's shock ring
//   GamePlayManager/ballRoot/snowBall          the snowball: a ball of its own, tagged "SNOW", white, growing
// All three start inactive; the power-ups show and hide them. Their pictures are painted here, by code.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class GamePlayManager;
class TessarPool;

// Makes the three objects under the playfield's object and hands them to the GamePlayManager; the snowball is a
// copy of the pool's ball template.
void BuildPowerUpField(engine::World& world, engine::GameObject* field, GamePlayManager* gpm, TessarPool* pool);
