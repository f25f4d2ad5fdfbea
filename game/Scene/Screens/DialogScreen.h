#pragma once
// Builds the toolkit's dialogs of the game scene: the message box ("messageBoxUI": a dimmed blocker over the whole
// screen with the box, its text and its OK and cancel buttons) and the fly-tip template ("messageTipUI": a dark pill
// that drifts up while it shows; UIManager copies it for each tip), and hands both to the UIManager.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class UIManager;

// The dialogs under canvasRoot, registered with the UIManager (made when absent). Build them last: they show over
// every screen.
UIManager* BuildUIManager(engine::World& world, engine::GameObject* canvasRoot);
