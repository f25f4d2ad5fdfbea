#pragma once
// The playfield controller: the 15 x 20 grid, the 100 pooled bricks, the gold and boss bricks, the balls in play,
// the power-up timers and the boss-fight state. One per game scene, reached through Singleton.
//
// Sections (in the .cpp as well): field build and level layout · ball roster and speed check · ball helpers
// (sprites, nearest brick, plasma splash) · level completion and prestige · power-up timers · boss fight and its
// damage lists · taps on the field · state dump.
//
// Grid: cell index k = column * 20 + row, column 0..14 from the left, row 0..19 from the bottom. Points are world
// coordinates; sizes are world units.
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/Core/BigNumber.h"
#include "game/Core/BossBrickData.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Util/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class JsonWriter;
class Transform;
} // namespace engine

class BaseBall;
class Brick;
class ClickFrenzyCollider;
class DemonCore;
class FreezesTarget;
class TempBallData;

class GamePlayManager : public Singleton<GamePlayManager>
{
public:
    static constexpr int kColumns = 15;
    static constexpr int kRows = 20;
    static constexpr int kCellCount = kColumns * kRows;
    static constexpr int kBricksPerLevel = 100;
    static constexpr int kTemplateCount = 10;

    GamePlayManager();
    ~GamePlayManager() override;

    // Fields, in the order of the game's data model. Scene references are set by the scene builder.
    int ballLayer = 8;            // physics layer "Ball"
    int cannonBallLayer = 9;      // physics layer "CANNON"
    int demonCoreDamage = 0;      // damage of one demon-core pulse
    BigNumber allBallTotalDamage; // last sum of the powers of the balls in play
    engine::Sprite brickNormalSprite;
    engine::Sprite brickBlackSprite;
    FreezesTarget* freezesTarget = nullptr;             // shown only in fights against a boss that freezes
    ClickFrenzyCollider* clickFrenzyCollider = nullptr; // the tap area; its object is active while Click Frenzy runs
    DemonCore* demonCore = nullptr;                     // the shock ring at the field's centre
    BaseBall* snowBall = nullptr;                       // a scene object of its own, tagged "SNOW", in no list
    engine::Transform* topLeft = nullptr;
    engine::Transform* topRight = nullptr;
    engine::Transform* bottomLeft = nullptr;
    engine::Transform* bottomRight = nullptr;
    std::vector<engine::Sprite> ballSprite; // one per buyable kind, in catalogue order (BallCatalogue::IndexOf)
    engine::Sprite extraBallSprite;
    std::vector<engine::Vector3> cellPosList; // the 300 cell centres, index order
    std::vector<int> startPosIndexList{21, 29, 38, 141, 158, 261, 270, 278};
    std::vector<int> tempStartPosIndexList;  // reset cells of the current layout
    std::vector<Brick*> bricksList;          // the 100 pooled normal/black bricks
    std::map<int, Brick*> cellIndexBrickDic; // cell index -> brick of the current layout
    Brick* goldBrick = nullptr;
    engine::Vector3 goldBrickPos;
    engine::Vector3 goldBrickScale;
    Brick* bossBrick = nullptr;
    engine::Vector3 bossBrickPos;
    engine::Vector3 bossBrickScale;
    engine::Transform* brickRoot = nullptr;
    std::vector<BaseBall*> ballList; // bought balls in play, in the order added
    engine::Transform* ballRoot = nullptr;
    std::vector<std::vector<int>> cellPosTemplateList;
    int posTemplateIndex = 0; // next template of a normal level
    float cellWidth = 0.f;
    float cellHeight = 0.f;
    int activeBrickCount = 0;
    int activeNormalBrickCount = 0;
    std::vector<engine::Color> brickColorList; // ten tints of normal bricks
    engine::Transform* plasmaDamageRoot = nullptr;
    std::vector<BallType> bossHalfDamageBallList;
    std::vector<BallType> bossDoubleDamageBallList;
    bool bossBrickInShield = false;
    // Seconds left of each power-up's timer.
    int64_t cashedUpEndTime = 0;
    int64_t clickFrenzyEndTime = 0;
    int64_t demonCoreEndTime = 0;
    int64_t snowBallEndTime = 0;
    int64_t goldX2EndTime = 0;
    bool powerCashedUp = false;
    bool powerClickFrenzy = false;
    bool powerDemonCore = false;
    bool powerSnowBall = false;
    bool powerGoldx2 = false;
    bool powerCDIng = false;                    // the one-second power-up tick is scheduled
    int curBallPosIndex = 0;                    // rotating cursor shared by spawning and resetting balls
    TempBallData* randomTempBallData = nullptr; // kind kept by a KeepABall prestige; owned by DataManager

    // Templates the scene provides.
    engine::GameObject* brickTemplate = nullptr;  // a Brick with box collider, face and labels
    engine::GameObject* bumperTemplate = nullptr; // a circle collider tagged "Wall"
    // The four walls (static boxes tagged "Wall"), fitted around the corner points when the field is built.
    engine::GameObject* wallTop = nullptr;
    engine::GameObject* wallBottom = nullptr;
    engine::GameObject* wallLeft = nullptr;
    engine::GameObject* wallRight = nullptr;
    // Physics layers of the bricks, of the plasma splashes and of the cannon ball's trigger area.
    int brickLayer = 10;
    int splashLayer = 11;
    int cannonAreaLayer = 12;

    // Field build and level layout.
    void SetCornerPoint(engine::Vector3 topLeftV3, engine::Vector3 topRightV3, engine::Vector3 bottomLeftV3,
                        engine::Vector3 bottomRightV3);
    void InitCellPosIndexTemplate();
    void CreateBricksList();
    void UpdateLevelBricks();
    void UpdateTempPosList(const std::vector<int>& curBrickList);
    void ResetBallPosition();
    engine::Vector3 GetStartPos() const;
    bool IsGoldLevel() const;
    bool IsBossLevel() const;
    // Called with hp >= 1.
    engine::Color GetBrickColor(int hp) const;
    void CreateOffsetCollider(float width, float height);
    // Black bricks of a normal level.
    static int BlackBrickCount(int level);
    // The ten layouts, each 100 ascending cell indices.
    static std::vector<std::vector<int>> BrickTemplates();

    // Ball roster.
    void InitSpawnBalls();
    void AddBall(TempBallData* tbd, bool isInit);
    void InitSpwanBalls(TempBallData* tbd, int count);
    void RemoveBall(BallType bt);
    // Corrects every ball's speed, then runs again 2 s later.
    void CheckSpeed();
    BigNumber AllBallTotalPower();
    void UpdateBallTrail();
    // Every bought ball, each scatter ball followed by its extra balls in play.
    void ForEachBoughtBallAndExtra(const std::function<void(BaseBall*)>& fn);
    static std::string GetBallTag(BallType bt);
    int GetBallLayer(BallType bt) const;
    void FreezesBall(BallType bt, bool isF);

    // Ball helpers.
    engine::Sprite GetBallSprite(BallType bt) const;
    // nullptr when no brick qualifies.
    Brick* GetNearestBrick(engine::Vector3 ballPos) const;
    void CreatePlasmaSplashDamage(TempBallData* tbd, engine::Vector3 pos);

    // Level completion and prestige.
    void OnBrickHide(BrickType bt);
    void OnPrestigeClaim();

    // Power-up timers.
    void UsePowerUps(PowerUpType put);
    void UpdatePowerUpsCDTime();
    int CashedUpAddition() const { return powerCashedUp ? 2 : 1; }
    int GetDemonCoreDamage() const;
    void SetDemonCoreDamage(int damage) { demonCoreDamage = damage; }
    void PrestigeResetPowerUp();

    // Boss fight. The pooled bricks (and a gold brick) are put away with their state for the fight and come back
    // as they were. A second fight is refused while one runs or its result is still open.
    void ShowBossBrick(int bossLevel);
    // result: the boss is beaten; exitBtn: the player left (the field comes back at once, no result). Otherwise
    // the result is raised as GameSignals::bossResultDue and the field stays empty until its callback runs (at
    // once when nobody listens). Does nothing outside a fight.
    void HideBossBrick(bool result, bool exitBtn);
    // The fight button's whole act: pays DataManager::FightBossUseBB(curBossLevel) black bricks and starts the
    // fight of the current boss level. False (nothing paid) while a fight runs, before the field is built or
    // without the black bricks.
    bool FightBoss();
    // A fight runs, or its result has not been closed yet.
    bool IsInBossFight() const { return m_bossFight != BossFightState::None; }
    // The record of the boss being fought (set when the boss brick is set up); empty outside a fight.
    std::optional<BossBrickData> bossFightData;
    // Seconds left of the boss's time limit, kept by the overlay's countdown; -1 without a running limit.
    float bossTimeLimitLeft = -1.f;
    void InitBossDamageSkill(const BossBrickData& bbd);
    void ClearBossDamageSkill();
    // "Dis" + the ability's name, localized.
    static std::string GetDisableSkillDesc(BossSkillType bst);
    static int GetDisableSkillCost(BossSkillType bst, int level);
    // 10 x 1000^level.
    static BigNumber GetDisableSkillCostLarge(BossSkillType bst, int level);

    // Taps on the field: a touch that hit no UI, at its world point. Down taps the brick under it; while the
    // finger stays down, that brick takes the hold damage every frame (Update).
    void OnFieldPointer(engine::PointerPhase phase, engine::Vector2 worldPoint);
    // The brick under a world point, or nullptr.
    Brick* BrickAt(engine::Vector2 worldPoint) const;

    // Writes "GamePlayManager", "bricks" and "balls" into the object the caller has open.
    void DumpPlayState(engine::JsonWriter& w) const;

    void Awake() override;
    void Update() override;

    // Names the extra layers and sets which layers touch; safe to call more than once.
    static void ApplyLayerMatrix();
    static constexpr char kBrickLayerName[] = "Brick";
    static constexpr char kSplashLayerName[] = "Splash";
    static constexpr char kCannonAreaLayerName[] = "CannonArea";
    static constexpr char kFreezesTargetLayerName[] = "FreezesTarget";

private:
    enum class BossFightState
    {
        None,
        Fighting,
        ResultOpen, // the fight is over; the field waits for the result to be closed
    };

    void FitWalls(float width, float height);
    // The end of a fight: balls reset, the pooled bricks and a gold brick put away for it back, the level shown.
    void PutFieldBackAfterBoss();
    void DumpBossFight(engine::JsonWriter& w) const;

    BossFightState m_bossFight = BossFightState::None;
    int m_bossFightSerial = 0;       // tells a stale result callback from the current one
    bool m_goldBrickPutAway = false; // the fight began on a gold level

    bool m_fieldBuilt = false;
    bool m_pointerHeld = false;
    Brick* m_heldBrick = nullptr;
};

// The dump of the playfield for the script driver and the tests; writes nulls without a GamePlayManager.
void DumpPlayState(engine::JsonWriter& w);
