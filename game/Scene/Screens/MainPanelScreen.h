#pragma once
// Builds the main panel in code, at the 1080 x 1920 reference size. Objects are named after the fields that hold
// them, list entries "<field>[<index>]", so scripts reach them by path: "MainPanel/ballItemList[0]/buyBtn",
// "MainPanel/upgradesBtn", "MainPanel/moneyText".
//
// Layout from the top: top bar (level with the settings button at its right and the boss-exit button at its left,
// then money, black bricks and ball count in pills; 12 % of the reference height), the playfield bounded by the four
// corner markers (the power-up chips float over its lower edge), and the bottom band (22 %): a row of the five
// feature buttons over the ball shop's six cards. Features and kinds not yet unlocked show as dim slots. The bands
// come from GameSceneLayout, as does the field's rectangle.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class MainPanel;

// The main panel under canvasRoot (a full-screen rectangle of the root UI canvas). The panel's own object is its
// root and is shown from the start, so its start-up (which hands the playfield its corners) runs with the scene.
MainPanel* BuildMainPanel(engine::World& world, engine::GameObject* canvasRoot);
