#pragma once
// The simulated advertising service's full-screen video, over everything on the canvas: a dark screen with the
// video's title, a play mark, the seconds left, a progress bar and a close button at the top right. Path
// "SimulatedVideoUI/root/..." ("SimulatedVideoUI/root/closeVideoBtn").
namespace engine
{
class GameObject;
class World;
} // namespace engine

class SimulatedVideoUI;

SimulatedVideoUI* BuildVideoAdScreen(engine::World& world, engine::GameObject* canvasRoot);
