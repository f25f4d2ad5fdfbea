#pragma once
// The scene's object pools: three SceneObjectPoolCtrl groups, "Model", "Effect" and "UI", made by Init under the
// scene object named "PoolManager" and destroyed by Release.
#include "toolkit/Game/Core/SceneObjectPoolCtrl.h"
#include "toolkit/Util/Singleton.h"

#include <memory>

class PoolManager : public Singleton<PoolManager>
{
public:
    // The controllers belong to one scene and are not copied with the component.
    PoolManager() = default;
    PoolManager(const PoolManager& o) : Singleton<PoolManager>(o) {}
    TESSAR_CLONEABLE(PoolManager)

    engine::GameObject* m_root = nullptr; // the scene object named "PoolManager"
    std::unique_ptr<SceneObjectPoolCtrl> ModelControler;
    std::unique_ptr<SceneObjectPoolCtrl> EffectControler;
    std::unique_ptr<SceneObjectPoolCtrl> UIControler;

    // Makes the controllers not made yet; logs an error and makes none without a "PoolManager" object.
    void Init();
    void Release();
};
