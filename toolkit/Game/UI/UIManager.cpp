/*
 * Serves the UI as a whole: message boxes, short fly tips, icons and a registry of screens by id.
 * Queued tips are started by ShowFlyTipRepeat, which shows one and schedules itself again until it
 * finds the queue empty. Tip copies and screens can be destroyed with a scene while this object
 * lives on, so each is stored with its object id, and the id is checked before the pointer is
 * used. CloseTopScreen uses the registry to find the shown screen drawn last and presses its close
 * button.
 */
#include "toolkit/Game/UI/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Game/UI/MessageBoxUI.h"
#include "toolkit/Game/UI/MessageTipUI.h"

#include <algorithm>
#include <cassert>

namespace
{
constexpr float kFlyTipInterval = 0.3f; // seconds between two queued tips starting
constexpr const char* kPumpCall = "ShowFlyTipRepeat";
} // namespace

void UIManager::Awake()
{
    SetInstance(this);
    gameObject()->dontDestroyOnLoad = true;
}

void UIManager::Start()
{
    if (!canvasScaler && rootCanvas)
        canvasScaler = rootCanvas->gameObject()->GetComponent<engine::CanvasScaler>();
    if (!canvasScaler)
        return;
    // Chosen once: a later turn of the device keeps the first orientation's reference.
    const engine::World& w = world();
    // A square window takes the landscape reference, with screenBig as its width.
    if (w.screenWidth < w.screenHeight)
        canvasScaler->referenceResolution = {static_cast<float>(screenSmall), static_cast<float>(screenBig)};
    else
        canvasScaler->referenceResolution = {static_cast<float>(screenBig), static_cast<float>(screenSmall)};
}

void UIManager::ShowOneBtnBox(const std::string& content, const std::string& btnText,
                              BasePanelUI::BtnEventCallBack callBack)
{
    // Without a box the callback is dropped and never runs; the log line is the only sign.
    if (!messageBoxUI)
    {
        engine::Log::Error("UIManager: no message box for \"{}\"", content);
        return;
    }
    messageBoxUI->ShowMessageOneBtn(content, std::move(callBack), btnText);
}

void UIManager::ShowTwoBtnBox(const std::string& content, const std::string& okText, const std::string& cancelText,
                              BasePanelUI::BtnEventCallBack okCallBack, BasePanelUI::BtnEventCallBack cancelCallBack)
{
    if (!messageBoxUI)
    {
        engine::Log::Error("UIManager: no message box for \"{}\"", content);
        return;
    }
    messageBoxUI->ShowMessageTwoBtn(content, okText, cancelText, std::move(okCallBack), std::move(cancelCallBack));
}

void UIManager::ShowFlyTip(const std::string& tip, float durTime)
{
    tipDataQueue.emplace_back(tip, durTime);
    // A running pump picks the new tip up on a later turn; starting a second one would break the
    // spacing.
    if (!isShowFlyTip)
        ShowFlyTipRepeat();
}

void UIManager::ShowFlyTipRepeat()
{
    if (tipDataQueue.empty())
    {
        // The flag falls only on a turn that finds the queue empty, one interval after the last
        // tip. A tip requested 0.1 s after another therefore waits the remaining 0.2 s.
        isShowFlyTip = false;
        return;
    }
    isShowFlyTip = true;
    FlyTipData entry = std::move(tipDataQueue.front());
    tipDataQueue.pop_front();

    MessageTipUI* tip = nullptr;
    // A copy goes away with its canvas on a scene change: only copies whose object still lives are reused.
    while (!tip && !messageTipList.empty())
    {
        MessageTipUI* idle = messageTipList.front();
        messageTipList.pop_front();
        auto it = m_tipObjectIds.find(idle);
        // The stored pointer serves only as a map key until its id proves the object alive;
        // destroyed() is asked last for that reason.
        if (it != m_tipObjectIds.end() && world().IsAlive(it->second) && !idle->destroyed())
            tip = idle;
        else
            m_tipObjectIds.erase(idle);
    }
    // Copies are made only when none is idle, so their number follows the overlap. If each comes
    // back 1 s after its start, tips starting at 0, 0.3, 0.6 and 0.9 s need four, and the one at
    // 1.2 s reuses the first.
    if (!tip && messageTipUI && rootCanvas)
    {
        engine::GameObject* copy = world().Instantiate(messageTipUI->gameObject(), rootCanvas->gameObject());
        copy->SetActive(true);
        copy->transform().SetLocalPosition(engine::Vector3::zero());
        copy->transform().SetLocalScale(engine::Vector3::one());
        tip = copy->GetComponent<MessageTipUI>();
        if (tip)
            m_tipObjectIds[tip] = copy->id();
    }
    if (tip)
    {
        engine::World* w = &world();
        const uint64_t selfId = gameObject()->id();
        tip->ShowTip(
            entry.tip,
            [this, tip, w, selfId] {
                // The manager may be gone when the tip ends, so the captured world and id are
                // consulted before this is touched.
                if (w->IsAlive(selfId))
                    messageTipList.push_back(tip);
            },
            entry.duration);
        // The newest tip is drawn over its older siblings.
        tip->gameObject()->SetAsLastSibling();
    }
    else
    {
        engine::Log::Error("UIManager: no fly-tip template for \"{}\"", entry.tip);
    }
    // Scheduled even when no tip could be shown, so the queue still drains and the flag gets
    // cleared.
    Invoke(kPumpCall, kFlyTipInterval, [this] { ShowFlyTipRepeat(); });
}

std::optional<engine::Sprite> UIManager::GetGameIcon(const std::string& iconName)
{
    const std::string path = "UI/Art/ICON/" + iconName;
    std::optional<engine::Sprite> sprite;
    if (iconLoader)
        sprite = iconLoader(path);
    // Reached both with no loader set and when the loader finds nothing.
    if (!sprite)
        engine::Log::Error("UIManager: no icon at {}", path);
    return sprite;
}

engine::RectTransform* UIManager::GetRectTransform() const
{
    return gameObject()->GetComponent<engine::RectTransform>();
}

void UIManager::RegisterScreen(const std::string& id, BasePanelUI* screen)
{
    assert(screen != nullptr && "a builder registers the screen it made");
    if (screen == nullptr)
        return;
    // Registering an id again replaces its earlier screen. The object id is taken now, while the
    // screen is certain to exist.
    m_screens[id] = ScreenEntry{screen, screen->gameObject()->id()};
}

BasePanelUI* UIManager::Live(const ScreenEntry& e) const
{
    // The registry outlives scenes: a screen destroyed with its scene is recognised by its object id, which the
    // world never hands out twice (the pointer is not touched once the object is gone).
    if (e.screen == nullptr || !world().IsAlive(e.objectId) || e.screen->destroyed())
        return nullptr;
    return e.screen;
}

BasePanelUI* UIManager::FindScreen(const std::string& id) const
{
    auto it = m_screens.find(id);
    // Unknown ids and destroyed screens both give nullptr.
    return it == m_screens.end() ? nullptr : Live(it->second);
}

bool UIManager::ShowScreen(const std::string& id)
{
    BasePanelUI* screen = FindScreen(id);
    if (screen == nullptr)
    {
        engine::Log::Warning("screen {} is not built", id);
        return false;
    }
    screen->Show();
    return true;
}

std::vector<std::string> UIManager::ScreenIds() const
{
    std::vector<std::string> ids;
    for (const auto& [id, entry] : m_screens)
        if (Live(entry))
            ids.push_back(id);
    return ids;
}

namespace
{
// Where an object comes in drawing order: the index of its root among the world's roots, then its sibling index
// at every level down. Of two objects the one with the greater path is drawn later, over the other.
std::vector<int> DrawingPath(const engine::GameObject* o)
{
    // Collected from the object upwards, then reversed so the root's index leads. Sibling 1 under
    // sibling 0 under the root at index 2 gives {2, 0, 1}. A child's path extends its parent's and
    // so compares greater.
    std::vector<int> path;
    for (; o->parent() != nullptr; o = o->parent())
        path.push_back(o->GetSiblingIndex());
    const auto& roots = o->world().roots();
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

engine::Button* ActiveButtonNamed(engine::GameObject* o, const std::string& name)
{
    // An inactive object rules out everything below it. A matching name without a usable button
    // does not end the search, which goes on through the children in order.
    if (!o->activeInHierarchy())
        return nullptr;
    if (o->name == name)
        if (auto* b = o->GetComponent<engine::Button>(); b && b->IsInteractable())
            return b;
    for (engine::GameObject* child : o->children())
        if (engine::Button* b = ActiveButtonNamed(child, name))
            return b;
    return nullptr;
}
} // namespace

BasePanelUI* UIManager::TopScreen() const
{
    std::vector<BasePanelUI*> shown;
    for (const auto& [id, entry] : m_screens)
        if (BasePanelUI* screen = Live(entry))
            shown.push_back(screen);
    if (messageBoxUI && !messageBoxUI->destroyed())
        shown.push_back(messageBoxUI);
    BasePanelUI* top = nullptr;
    std::vector<int> topPath;
    for (BasePanelUI* screen : shown)
    {
        // A screen can count as shown while a parent is inactive; such a screen is not visible and
        // cannot be the top one.
        if (!screen->IsShow() || !screen->rootRect->gameObject()->activeInHierarchy())
            continue;
        std::vector<int> path = DrawingPath(screen->rootRect->gameObject());
        // Vectors compare element by element, so {2, 1} beats {2, 0, 5}. A screen listed twice has
        // an equal path and changes nothing.
        if (top == nullptr || path > topPath)
        {
            top = screen;
            topPath = std::move(path);
        }
    }
    return top;
}

bool UIManager::CloseTopScreen()
{
    BasePanelUI* top = TopScreen();
    if (top == nullptr)
        return false;
    engine::Button* close = top->closeBtn && top->closeBtn->IsInteractable() ? top->closeBtn : nullptr;
    // The search by name is the fallback for a screen whose closeBtn is unset or cannot be
    // pressed.
    if (close == nullptr)
        close = ActiveButtonNamed(top->gameObject(), "btnClose");
    // Screens beneath the top one are not tried, so a top screen without a usable close button
    // makes this return false.
    return close != nullptr && close->Press();
}
