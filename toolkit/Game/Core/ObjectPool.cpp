/*
 * Reuses idle integer lists, clearing them as they leave because Return files them with their
 * contents intact.
 */
#include "toolkit/Game/Core/ObjectPool.h"

namespace Core
{

std::unique_ptr<std::vector<int32_t>> ObjectPool::TakeListInt()
{
    auto list = Take<std::vector<int32_t>>();
    list->clear();
    return list;
}

std::unique_ptr<std::vector<int64_t>> ObjectPool::TakeListLong()
{
    auto list = Take<std::vector<int64_t>>();
    list->clear();
    return list;
}

} // namespace Core
