#pragma once
// Base of every manager: one live instance per manager type, found in the scene or created on first use.
// Once found, the same instance is returned for as long as it lives; the reference is dropped only when the
// component itself is freed, so a stale manager is never reached through it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cstdlib>
#include <cxxabi.h> // __cxa_demangle: the created object is named after the type
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace toolkit
{

// "ZoEvent.EventManager" for ZoEvent::EventManager.
template <typename T> std::string FullTypeName()
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                             std::free);
    const std::string full = status == 0 && d ? d.get() : typeid(T).name();
    std::string name;
    name.reserve(full.size());
    for (size_t i = 0; i < full.size(); ++i)
    {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':')
        {
            name += '.';
            ++i;
        }
        else
            name += full[i];
    }
    return name;
}

} // namespace toolkit

template <typename T> class Singleton : public engine::Component
{
public:
    ~Singleton() override
    {
        // The T part is already gone here: compare as the base, never cast this down.
        if (mInstance && static_cast<Singleton*>(mInstance) == this)
            mInstance = nullptr;
    }

    static T* Instance()
    {
        if (mInstance)
            return mInstance;
        engine::World* w = engine::World::Current();
        if (w == nullptr)
            return nullptr;
        if (T* found = w->FindObjectOfType<T>())
        {
            mInstance = found;
            return mInstance;
        }
        engine::GameObject* o = w->CreateGameObject("Singleton of " + toolkit::FullTypeName<T>());
        mInstance = o->AddComponent<T>();
        return mInstance;
    }
    static void SetInstance(T* instance) { mInstance = instance; }
    static bool HasInstance() { return mInstance != nullptr; }

protected:
    Singleton() = default;
    Singleton(const Singleton& o) : engine::Component(o) {}

    static inline T* mInstance = nullptr;
};

// The live component of type T in the current scene (a manager, a screen), or nullptr. Never creates one: code
// that may run without a scene (the data layer in tests, the balance tool) asks with this and skips what needs
// the missing part. A manager already claimed is returned at once; anything else is looked up, inactive objects
// included (a hidden screen still counts).
template <typename T> T* Find()
{
    if constexpr (std::is_base_of_v<Singleton<T>, T>)
    {
        if (T::HasInstance())
            return T::Instance();
    }
    engine::World* w = engine::World::Current();
    return w ? w->FindObjectOfType<T>(true) : nullptr;
}
