#pragma once
// Static helpers of the toolkit: objects from templates, container tests, text-to-number conversions, time
// conversions and formats, vector and layer helpers, file digests, first-start checks and the
// outside web pages.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Camera;
}

class Util
{
public:
    // Addresses of the outside pages (settings).
    static inline std::string marketUrlPrefix = "market://details?id=";
    static inline std::string followBBUrl = "https://space.bilibili.com/";
    static inline std::string followXiaoHongShuUrl = "https://www.xiaohongshu.com/";
    static inline std::string joinQQUrl = "https://qm.qq.com/";

    // A new active copy of the template under parent (world position kept while re-parenting), then placed at
    // local position zero with local scale one; its component of type T (nullptr when it has none).
    template <typename T> static T* CreateItem(const engine::GameObject* item, engine::GameObject* parent)
    {
        engine::GameObject* go = InstantiateItem(item, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* InstantiateItem(const engine::GameObject* item, engine::GameObject* parent);

    // The array must not be empty.
    template <typename T> static const T& GetRandomValueInArray(const std::vector<T>& tarray)
    {
        return tarray[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(tarray.size())))];
    }
    // Same object, not equal value.
    template <typename T> static bool IsTExistTList(const T* val, const std::vector<T*>* arr)
    {
        if (val == nullptr || arr == nullptr || arr->empty())
            return false;
        for (const T* e : *arr)
            if (e == val)
                return true;
        return false;
    }
    static bool IsIntExistArray(int val, const std::vector<int>* arr);
    static bool IsIntExistIntList(int val, const std::vector<int>* arr);
    // nullopt for an absent input; an absent string gives 0. Pieces must be whole numbers.
    static std::optional<std::vector<int>> ConventStringList2IntList(
        const std::optional<std::vector<std::optional<std::string>>>& strList);
    static std::vector<int> ConventString2IntBySplitSign(std::string_view splitStr, char sign);
    static std::map<std::string, std::string> GetDicFromText(const std::string& path);
    static std::map<std::string, std::string> String2Map(const std::vector<std::string>& lines);

    // At least two digits: 7 -> "07".
    static std::string NumFormatting(int64_t num);
    // mm:ss below an hour, hh:mm:ss from then on (hours may have more digits).
    static std::string GetStringByTime(int64_t sec);
    // Whole seconds since 0001-01-01 00:00:00 on the moment's own clock (not Unix time).
    static int64_t DateTime2SecondTime(const engine::LocalDateTime& dt);
    // Milliseconds from the Unix epoch to the local moment taken as UTC through the machine's time zone.
    static int64_t DateTime2Mesc(const engine::LocalDateTime& date);
    static engine::LocalDateTime Msec2DateTime(int64_t t);
    // 2024-01-05 -> "202415".
    static std::string GetTodayTimeStr();
    // Today on or after the given date.
    static bool DateTimeLimit(int year, int month, int day);

    static float SqrDistance(engine::Vector3 a, engine::Vector3 b);
    static float Vector3ListDistance(const std::vector<engine::Vector3>& vList, engine::Vector3 currentPos);
    static engine::Vector3 Vector2ToVector3(engine::Vector2 v) { return {v.x, v.y, 0.f}; }
    static bool IsInLayerMask(int layer, uint32_t layerMask);
    // layer is the number of the named layer; resolved by the caller (the layer names live in the physics).
    static void ChangeObjectLayer(engine::GameObject* obj, int layer, bool incoludChild);
    // Gives the object's own image and text a new grey material ("UI/Default Grey"), or, without changeGrey, the
    // default material; nothing for nullptr.
    static void SetGrey(engine::GameObject* go, bool changeGrey);
    // The same for every image and text of the object and all its descendants, inactive ones included.
    static void SetGreyWithChildren(engine::GameObject* go, bool changeGrey);
    // What the camera sees (the world, not the UI), drawn once into a new RGB picture half the camera's pixel
    // width and height (each rounded down); nullptr for no camera, and when nothing can draw (headless, logged).
    static std::unique_ptr<engine::Texture2D> GetCamViewTex(const engine::Camera* cam);
    // Writes the picture as a PNG file at pngPath, replacing the file; nothing for no picture or an empty path.
    // A failure is logged.
    static void SaveTexToPng(const engine::Texture2D* tex, const std::string& pngPath);

    // 32 lower-case hex digits; "" on any error (logged).
    static std::string GetMD5HashFromFile(const std::string& filePath);
    static std::string MD5Hex(std::string_view bytes);

    // Android runtime permissions: the desktop has none to ask for; both log the call.
    static bool HasPermission(const std::string& perStr);
    static void RequestPermission(const std::string& permission);
    static void OpenOnMarket(const std::string& bundleId);
    static void FollowBB();
    static void FollowXiaoHongShu();
    static void JionQQ();
    // True once per installation / on the first call of each local day.
    static bool IsFirstEnterGame();
    static bool IsTodayFirstEnterGame();
};
