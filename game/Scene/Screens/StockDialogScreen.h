#pragma once
// Builds the toolkit's stock dialogs under a scene's canvas, all hidden, and hands them to the UIManager:
//   LoadingPanel          a full-screen cover with its line "loadingTip"
//   ThanksUI              the thanks letter (contentText, getRewardBtn, qqBtn, gameInfoText, btnClose)
//   MessageAdsUI          a notice with a close button
//   MessageAdsTweenUI     a notice that slides in from below (adsBtn)
//   ToastUI               the toast pill low on the screen (messageText)
namespace engine
{
class GameObject;
class World;
} // namespace engine

class UIManager;

void BuildStockDialogs(engine::World& world, engine::GameObject* canvasRoot, UIManager* ui);
