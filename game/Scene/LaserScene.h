#pragma once
// Builds the lasers of the game scene: the "LaserManager" object and its four emitters "laserList[i]" (Top, Down,
// Left, Right, the order in which they unlock), each with its body, its lens ("centerObj") and its beam
// ("laserObj"), all painted by code. The emitters stay inactive until the field is built and they are unlocked.
namespace engine
{
class World;
}

class LaserManager;

LaserManager* BuildLasers(engine::World& world);
