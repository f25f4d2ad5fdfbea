#pragma once
// Process-wide free lists of plain objects, one per type: Take hands out the instance returned last (or a new
// one), Return files an instance for reuse. The pool owns what it holds and hands out ownership, so an instance
// can be filed only once and never stays in use while filed.
//
// Main thread only; nothing is locked.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Core
{

class ObjectPool
{
public:
    template <typename T> static std::unique_ptr<T> Take()
    {
        if (std::vector<std::unique_ptr<T>>* list = Find<T>(); list != nullptr && !list->empty())
        {
            std::unique_ptr<T> obj = std::move(list->back());
            list->pop_back();
            return obj;
        }
        return CreateInstance<T>();
    }

    // An absent object is ignored.
    template <typename T> static void Return(std::unique_ptr<T> obj)
    {
        if (!obj)
            return;
        std::shared_ptr<void>& slot = m_poolDictionary[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<std::vector<std::unique_ptr<T>>>();
        static_cast<std::vector<std::unique_ptr<T>>*>(slot.get())->push_back(std::move(obj));
    }

    // Frees the idle instances of T.
    template <typename T> static void ReleaseAll()
    {
        if (std::vector<std::unique_ptr<T>>* list = Find<T>())
            list->clear();
    }

    // Idle instances of T held.
    template <typename T> static size_t IdleCount()
    {
        const std::vector<std::unique_ptr<T>>* list = Find<T>();
        return list ? list->size() : 0;
    }

    template <typename T> static std::unique_ptr<T> CreateInstance() { return std::make_unique<T>(); }

    // An empty list, whatever it held when it was returned.
    static std::unique_ptr<std::vector<int32_t>> TakeListInt();
    static std::unique_ptr<std::vector<int64_t>> TakeListLong();

private:
    template <typename T> static std::vector<std::unique_ptr<T>>* Find()
    {
        auto it = m_poolDictionary.find(std::type_index(typeid(T)));
        return it == m_poolDictionary.end() ? nullptr : static_cast<std::vector<std::unique_ptr<T>>*>(it->second.get());
    }

    // Type → its idle list (a std::vector<std::unique_ptr<T>>, freed with its own type by the shared_ptr).
    static inline std::unordered_map<std::type_index, std::shared_ptr<void>> m_poolDictionary;
};

} // namespace Core
