#pragma once
// What the start-up scenes and the game scene make their shared services with: a service that outlived an earlier
// scene is reused, and the texts' language starts from the device's.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "toolkit/Util/Localization.h"

#include <string>

// The service of type T in the world (an inactive one included), or a new one on an object of that name.
template <typename T> T* FindOrCreate(engine::World& world, const char* name)
{
    if (T* found = world.FindObjectOfType<T>(true))
        return found;
    return world.CreateGameObject(name)->AddComponent<T>();
}

// The device language as the platform names it, for the start-up choice of the texts.
inline SystemLanguage DeviceLanguage()
{
    const std::string name = engine::Platform::Get().DeviceLanguage();
    for (SystemLanguage l :
         {SystemLanguage::Chinese, SystemLanguage::English, SystemLanguage::Japanese, SystemLanguage::Korean,
          SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional})
        if (name == Localization::LanguageName(l))
            return l;
    return SystemLanguage::Unknown;
}
