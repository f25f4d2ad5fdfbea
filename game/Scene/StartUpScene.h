#pragma once
// The scenes before the game, as a player's launch runs them:
//   "LogoScene"   Main and the services that outlive scenes, the game's logo for 2 s; on a first start the
//                 privacy consent then waits for "Agree" (refusing shows a toast and leaves it open);
//   "SplashScene" the generated intro (about 2 s, a tap skips it);
//   "GameScene"   the game (GameSession registers it).
// Also installs the art the toolkit loads by name: the intro's frames (SplashVideo::movieLoader) and the game
// icons under "UI/Art/ICON/" (UIManager::iconLoader).
//
// Objects: UIRootCanvas/LogoPanel (logo, tagline), UIRootCanvas/PrivacyUI/root/box/{titleText,privacyText,
// okButton,cancelButton} with the link areas privacyText/link[0], link[1]; UIRootCanvas/SplashVideo/screen.
namespace engine
{
class SceneManager;
class World;
} // namespace engine

inline constexpr char kLogoSceneName[] = "LogoScene";
inline constexpr char kSplashSceneName[] = "SplashScene";
inline constexpr char kGameSceneName[] = "GameScene";
// The generated intro's name (SplashVideo::videoUrl).
inline constexpr char kIntroMovieName[] = "generated:tessar-intro";

void RegisterStartUpScenes(engine::SceneManager& scenes);
void BuildLogoScene(engine::World& world);
void BuildSplashScene(engine::World& world);
// The two loaders of generated art (idempotent).
void InstallGeneratedMedia();
