#pragma once
// Builds the main panel and the small overlays that belong with it, in code, at the 1080 x 1920 reference size.
// Objects are named after the fields that hold them, list entries "<field>[<index>]", so scripts reach them by
// path: "MainPanel/ballItemList[0]/buyBtn", "MainPanel/upgradesBtn", "MainPanel/moneyText".
//
// Layout from the top: top bar (level with the settings button at its right and the boss-exit button at its left,
// then money, black bricks and ball count in pills; about 12 % of the height), the playfield bounded by the four
// corner markers (the power-up chips float over its lower edge), and the bottom band (about 22 %): a row of the
// five feature buttons over the ball shop's six cards. Features and kinds not yet unlocked show as dim slots.
namespace engine
{
class GameObject;
class World;
} // namespace engine

class FlyTextPanel;
class GuideManager;
class MainPanel;
class UIManager;

// The main panel under canvasRoot (a full-screen rectangle of the root UI canvas). Its root starts hidden; the
// panel shows itself once the field is built.
MainPanel* BuildMainPanel(engine::World& world, engine::GameObject* canvasRoot);
// The floating-text layer over everything of canvasRoot.
FlyTextPanel* BuildFlyTextPanel(engine::World& world, engine::GameObject* canvasRoot);
// The tutorial hint and its anchors next to the main panel's buttons (build the main panel first).
GuideManager* BuildGuideManager(engine::World& world, engine::GameObject* canvasRoot, MainPanel* mainPanel);
// The message box and the fly-tip template under canvasRoot, registered with the UIManager (made when absent).
UIManager* BuildUIManager(engine::World& world, engine::GameObject* canvasRoot);
