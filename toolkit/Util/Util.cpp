/*
 * Text parsing, MD5, object copies, time, layers, grey materials, camera pictures and start
 * checks, each usable on its own. The list and map conversions are built on Trim, ToInt and Split.
 * Both digest functions feed one Md5 object through Update and close it with HexDigest. The
 * first-start checks keep their state in PlayerPrefs, so asking the question also changes the next
 * answer.
 */
#include "toolkit/Util/Util.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "toolkit/Util/Localization.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime> // mktime / localtime_r: the machine's time zone for the millisecond conversions
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    // The cast is needed because std::isspace is undefined for a negative char, which a byte of
    // non-ASCII text can be. Text that is all blanks ends with b equal to e and gives an empty
    // string.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

int ToInt(std::string_view s)
{
    std::string t = Trim(s);
    int v = 0;
    // from_chars stops at the first character that does not fit and leaves v at 0 when nothing
    // parses or the number overflows: "12abc" gives 12, while "abc", "+5" and "99999999999" give
    // 0.
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

std::vector<std::string_view> Split(std::string_view s, char sign)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    // The end of the text counts as a separator, so empty pieces are kept: "a,,b" gives "a", ""
    // and "b", and an empty text gives one empty piece. The views point into the caller's
    // characters and must not outlive them.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sign)
        {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// RFC 1321.
class Md5
{
public:
    // Input may arrive in chunks of any size with the same result, because a partly filled block
    // waits in m_block for the next call. Between calls m_fill stays within 0 to 63.
    void Update(const unsigned char* data, size_t len)
    {
        for (size_t i = 0; i < len; ++i)
        {
            m_block[m_fill++] = data[i];
            if (m_fill == 64)
            {
                Transform(m_block.data());
                m_fill = 0;
            }
        }
        m_length += len;
    }
    // Finishes the digest. The padding goes into the same state as the data, so call this once per
    // object and feed nothing afterwards.
    std::string HexDigest()
    {
        // Read before the padding, because Update adds the padding bytes to m_length too.
        const uint64_t bits = m_length * 8;
        const unsigned char one = 0x80, zero = 0;
        Update(&one, 1);
        // Zeros run up to byte 56 so that the 8 length bytes end exactly on a block. Three input
        // bytes need 52 zeros; 60 input bytes need 3 to close the current block and 56 more in the
        // next.
        while (m_fill != 56)
            Update(&zero, 1);
        unsigned char len[8];
        for (int i = 0; i < 8; ++i)
            len[i] = static_cast<unsigned char>(bits >> (8 * i));
        // These 8 bytes fill the block to 64, which sets off the last Transform; only then is
        // m_state the digest.
        Update(len, 8);
        std::string out;
        // Each word is written lowest byte first, so a word of 0x67452301 would read "01234567".
        for (uint32_t v : m_state)
            for (int i = 0; i < 4; ++i)
                out += fmt::format("{:02x}", (v >> (8 * i)) & 0xffu);
        return out;
    }

private:
    // c must stay within 1 to 31, since shifting a 32-bit value by 32 is undefined; the shifts in
    // Transform's table run from 4 to 23.
    static uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
    void Transform(const unsigned char* p)
    {
        static constexpr int s[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        // Built once, on first use: entry i is the whole part of |sin(i + 1)| times 2^32, with the
        // angle in radians.
        static const std::array<uint32_t, 64> k = [] {
            std::array<uint32_t, 64> t{};
            for (int i = 0; i < 64; ++i)
                t[i] = static_cast<uint32_t>(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0);
            return t;
        }();
        // Assembling the words byte by byte, lowest first, gives the same result whatever the
        // machine's byte order and needs no alignment of p.
        uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = static_cast<uint32_t>(p[i * 4]) | static_cast<uint32_t>(p[i * 4 + 1]) << 8 |
                   static_cast<uint32_t>(p[i * 4 + 2]) << 16 | static_cast<uint32_t>(p[i * 4 + 3]) << 24;
        uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
        // Four rounds of 16 steps. Each round has its own mixing function and its own order g
        // through the 16 words: step 16 takes word 81 % 16 = 1, step 32 takes 101 % 16 = 5.
        for (int i = 0; i < 64; ++i)
        {
            uint32_t f;
            int g;
            if (i < 16)
            {
                f = (b & c) | (~b & d);
                g = i;
            }
            else if (i < 32)
            {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            }
            else if (i < 48)
            {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            }
            else
            {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The old d is saved because d is overwritten before a receives it. The sum for b
            // still needs the old a, so a is assigned last.
            const uint32_t tmp = d;
            d = c;
            c = b;
            b = b + Rotl(a + f + k[static_cast<size_t>(i)] + m[g], s[i]);
            a = tmp;
        }
        // Added to the state rather than replacing it, which chains each block to those before it.
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
    }

    std::array<uint32_t, 4> m_state{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    std::array<unsigned char, 64> m_block{};
    size_t m_fill = 0;
    uint64_t m_length = 0;
};

} // namespace

engine::GameObject* Util::InstantiateItem(const engine::GameObject* item, engine::GameObject* parent)
{
    if (item == nullptr)
        return nullptr;
    engine::World& world = item->world();
    engine::GameObject* go = world.Instantiate(item, nullptr);
    if (parent != nullptr)
        go->SetParent(parent, true);
    // A copy of an inactive template is switched on here. Position and scale are set after
    // SetParent, since re-parenting with the world position kept rewrites the local values.
    // Rotation is not reset.
    go->SetActive(true);
    go->transform().SetLocalPosition(engine::Vector3::zero());
    go->transform().SetLocalScale(engine::Vector3::one());
    return go;
}

bool Util::IsIntExistArray(int val, const std::vector<int>* arr)
{
    return IsIntExistIntList(val, arr);
}

bool Util::IsIntExistIntList(int val, const std::vector<int>* arr)
{
    if (arr == nullptr || arr->empty())
        return false;
    for (int v : *arr)
        if (v == val)
            return true;
    return false;
}

std::optional<std::vector<int>> Util::ConventStringList2IntList(
    const std::optional<std::vector<std::optional<std::string>>>& strList)
{
    if (!strList)
        return std::nullopt;
    std::vector<int> out;
    out.reserve(strList->size());
    // One number comes out for each entry, so the indexes of both lists match.
    for (const auto& s : *strList)
        out.push_back(s ? ToInt(*s) : 0);
    return out;
}

std::vector<int> Util::ConventString2IntBySplitSign(std::string_view splitStr, char sign)
{
    std::vector<int> out;
    // Empty pieces count as 0: "1;;3" split at ';' gives 1, 0, 3, and an empty text gives a single
    // 0.
    for (std::string_view piece : Split(splitStr, sign))
        out.push_back(ToInt(piece));
    return out;
}

std::map<std::string, std::string> Util::GetDicFromText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The path is tried as given first, then below the resources directory. A successful open
    // clears the failure left by the first attempt.
    if (!in)
        in.open(Localization::DefaultResourcesDir() + "/" + path, std::ios::binary);
    if (!in)
    {
        engine::Log::Warning("text resource not found: {}", path);
        return {};
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::vector<std::string> lines;
    size_t start = 0;
    // Either character ends a line, so "\r\n" leaves an empty line in between; String2Map drops it
    // because it has no '='.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\r' || text[i] == '\n')
        {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return String2Map(lines);
}

std::map<std::string, std::string> Util::String2Map(const std::vector<std::string>& lines)
{
    std::map<std::string, std::string> out;
    for (const std::string& line : lines)
    {
        const auto pieces = Split(line, '=');
        // Lines without '=' are skipped, a repeated key keeps its last value, and only the first
        // two pieces are used: "a=b=c" stores "b" under "a".
        if (pieces.size() >= 2)
            out[Trim(pieces[0])] = Trim(pieces[1]);
    }
    return out;
}

std::string Util::NumFormatting(int64_t num)
{
    return fmt::format("{:02d}", num);
}

std::string Util::GetStringByTime(int64_t sec)
{
    // 3599 gives "59:59", 3600 gives "01:00:00" and 3725 gives "01:02:05".
    if (sec < 3600)
        return NumFormatting(sec / 60) + ":" + NumFormatting(sec % 60);
    return NumFormatting(sec / 3600) + ":" + NumFormatting(sec % 3600 / 60) + ":" + NumFormatting(sec % 60);
}

int64_t Util::DateTime2SecondTime(const engine::LocalDateTime& dt)
{
    return engine::SecondsSinceYear1(dt);
}

int64_t Util::DateTime2Mesc(const engine::LocalDateTime& date)
{
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_sec = date.second;
    // A negative value lets mktime work out whether daylight saving time applies on that date; 0
    // or 1 would force an answer.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

engine::LocalDateTime Util::Msec2DateTime(int64_t t)
{
    // Floor division: a moment before 1970 still lands on the right second.
    int64_t secs = t / 1000;
    // C++ division rounds toward zero: -1500 / 1000 is -1 with remainder -500, so this makes it
    // -2. For -2000 there is no remainder and -2 stands.
    if (t % 1000 < 0)
        --secs;
    const std::time_t tt = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string Util::GetTodayTimeStr()
{
    const engine::LocalDateTime now = engine::Platform::Get().LocalNow();
    return fmt::format("{}{}{}", now.year, now.month, now.day);
}

bool Util::DateTimeLimit(int year, int month, int day)
{
    const engine::LocalDateTime now = engine::Platform::Get().LocalNow();
    // A smaller unit counts only when the larger ones are equal: 2025-01-01 passes a limit of
    // 2024-12-31 on the year alone.
    if (now.year != year)
        return now.year > year;
    if (now.month != month)
        return now.month > month;
    return now.day >= day;
}

float Util::SqrDistance(engine::Vector3 a, engine::Vector3 b)
{
    // No square root is taken, so compare the result with a squared distance: points 5 apart give
    // 25.
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dz * dz + (dx * dx + dy * dy);
}

float Util::Vector3ListDistance(const std::vector<engine::Vector3>& vList, engine::Vector3 currentPos)
{
    float total = 0.f;
    engine::Vector3 from = currentPos;
    // Measures the path from currentPos through the points in list order: from the origin by
    // (3,4,0) to (3,4,2) is 5 + 2 = 7. An empty list gives 0.
    for (const engine::Vector3& p : vList)
    {
        total += (p - from).magnitude();
        from = p;
    }
    return total;
}

bool Util::IsInLayerMask(int layer, uint32_t layerMask)
{
    // Wraps any layer into 0 to 31, as a negative or larger shift would be undefined: 33 becomes 1
    // and -1 becomes 31.
    const int bit = ((layer % 32) + 32) % 32;
    return (layerMask >> bit) & 1u;
}

void Util::ChangeObjectLayer(engine::GameObject* obj, int layer, bool incoludChild)
{
    if (obj == nullptr)
        return;
    obj->layer = layer;
    if (incoludChild)
        for (engine::GameObject* child : obj->children())
            ChangeObjectLayer(child, layer, true);
}

namespace
{

// Makes a new material on each call, so greyed graphics do not share one. Callers overwrite the
// material that was there, and turning grey off gives null, not the earlier material.
std::shared_ptr<const engine::Material> MaterialFor(bool changeGrey)
{
    return changeGrey ? std::make_shared<engine::Material>(engine::Material::kGreyShader) : nullptr;
}

} // namespace

void Util::SetGrey(engine::GameObject* go, bool changeGrey)
{
    if (go == nullptr)
        return;
    if (auto* image = go->GetComponent<engine::Image>())
        image->material = MaterialFor(changeGrey);
    if (auto* text = go->GetComponent<engine::Text>())
        text->material = MaterialFor(changeGrey);
}

void Util::SetGreyWithChildren(engine::GameObject* go, bool changeGrey)
{
    if (go == nullptr)
        return;
    std::vector<engine::Image*> images;
    go->GetComponentsInChildren(images, true);
    for (engine::Image* image : images)
        image->material = MaterialFor(changeGrey);
    std::vector<engine::Text*> texts;
    go->GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts)
        text->material = MaterialFor(changeGrey);
}

std::unique_ptr<engine::Texture2D> Util::GetCamViewTex(const engine::Camera* cam)
{
    if (cam == nullptr || cam->gameObject() == nullptr)
        return nullptr;
    const engine::World& world = cam->world();
    const int width = world.screenWidth / 2, height = world.screenHeight / 2;
    engine::CameraCapture* capture = engine::CameraCapture::Installed();
    if (capture == nullptr)
    {
        engine::Log::Warning("GetCamViewTex: nothing is drawn in this run");
        return nullptr;
    }
    engine::PixelBuffer px;
    // The order matters: the size is checked before the capture runs, and px is examined only
    // after it succeeds. A screen side of 0 or 1 pixels halves to 0 and stops here.
    if (width <= 0 || height <= 0 || !capture->RenderCamera(*cam, width, height, px) || px.width != width ||
        px.height != height)
    {
        engine::Log::Warning("GetCamViewTex: the camera's view ({}x{}) could not be drawn", width, height);
        return nullptr;
    }
    auto tex = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGB24);
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Pixel i moves from byte 4i to byte 3i, leaving its alpha behind; rows keep the order the
    // capture gave them.
    for (size_t i = 0; i < n; ++i)
        std::memcpy(tex->pixels.data() + i * 3, px.rgba.data() + i * 4, 3);
    return tex;
}

void Util::SaveTexToPng(const engine::Texture2D* tex, const std::string& pngPath)
{
    if (tex == nullptr || pngPath.empty())
        return;
    std::string error;
    if (!engine::WritePng(*tex, pngPath, &error))
        engine::Log::Error("SaveTexToPng {}: {}", pngPath, error);
}

std::string Util::MD5Hex(std::string_view bytes)
{
    Md5 md5;
    md5.Update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return md5.HexDigest();
}

std::string Util::GetMD5HashFromFile(const std::string& filePath)
{
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
    {
        engine::Log::Error("GetMD5HashFromFile() fail, error: cannot open {}", filePath);
        return "";
    }
    Md5 md5;
    char buf[8192];
    // The last, short read sets the fail state but still delivers bytes, so gcount decides: a
    // 10000-byte file comes as 8192 and then 1808.
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        md5.Update(reinterpret_cast<const unsigned char*>(buf), static_cast<size_t>(in.gcount()));
    // End of file also ends the loop; bad() picks out a real read error, which would otherwise
    // yield the digest of a partial file.
    if (in.bad())
    {
        engine::Log::Error("GetMD5HashFromFile() fail, error: read failed for {}", filePath);
        return "";
    }
    return md5.HexDigest();
}

bool Util::HasPermission(const std::string& perStr)
{
    engine::Log::Info("HasPermission {}: the desktop grants every permission", perStr);
    return true;
}

void Util::RequestPermission(const std::string& permission)
{
    engine::Log::Info("RequestPermission {}: nothing to ask on the desktop", permission);
}

void Util::OpenOnMarket(const std::string& bundleId)
{
    engine::Platform::Get().OpenURL(marketUrlPrefix + bundleId);
}

void Util::FollowBB()
{
    engine::Platform::Get().OpenURL(followBBUrl);
}

void Util::FollowXiaoHongShu()
{
    engine::Platform::Get().OpenURL(followXiaoHongShuUrl);
}

void Util::JionQQ()
{
    engine::Platform::Get().OpenURL(joinQQUrl);
}

bool Util::IsFirstEnterGame()
{
    // The first call stores 1 and later calls find it, so a second caller in the same run already
    // gets false. Ask once and pass the answer on.
    const int v = engine::PlayerPrefs::GetInt("IsFirstEnterGame", 0);
    if (v > 0)
        return false;
    engine::PlayerPrefs::SetInt("IsFirstEnterGame", v + 1);
    return true;
}

bool Util::IsTodayFirstEnterGame()
{
    const engine::LocalDateTime now = engine::Platform::Get().LocalNow();
    // All three parts must match, so any other date counts as a new day, even an earlier one after
    // the clock is set back. The default 0 matches no real month or day.
    if (engine::PlayerPrefs::GetInt("lastEnterYear", 0) == now.year &&
        engine::PlayerPrefs::GetInt("lastEnterMonth", 0) == now.month &&
        engine::PlayerPrefs::GetInt("lastEnterDay", 0) == now.day)
        return false;
    engine::PlayerPrefs::SetInt("lastEnterYear", now.year);
    engine::PlayerPrefs::SetInt("lastEnterMonth", now.month);
    engine::PlayerPrefs::SetInt("lastEnterDay", now.day);
    return true;
}
