#pragma once
// The application-wide UI service: the screen registry, the message box, the queued fly tips and the UI reference
// resolution. Survives scene changes, so boxes and tips work in every scene after the first.
//
// Screens: each screen's builder registers it under its id (the class name: "UpgradesPanel") when it makes it;
// callers open a screen by id or find it by type. A screen that is destroyed with its scene drops out by itself.
// A request for a screen that is not registered logs one line naming it and does nothing else.
#include "engine/render/Sprite.h"
#include "toolkit/Game/UI/BasePanelUI.h"
#include "toolkit/Game/UI/FlyTipData.h"
#include "toolkit/Util/Singleton.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{
class Canvas;
class CanvasScaler;
class RectTransform;
} // namespace engine

class MessageBoxUI;
class MessageTipUI;
class ThanksUI;
class LoadingPanel;

class UIManager : public Singleton<UIManager>
{
public:
    TESSAR_CLONEABLE(UIManager)
    UIManager() = default;
    UIManager(const UIManager& o) : Singleton<UIManager>(o) {}

    int screenBig = 1920;
    int screenSmall = 1080;
    engine::CanvasScaler* canvasScaler = nullptr;
    // Fly-tip copies are created under this canvas.
    engine::Canvas* rootCanvas = nullptr;
    MessageBoxUI* messageBoxUI = nullptr;
    // The fly-tip template, copied for each tip on screen.
    MessageTipUI* messageTipUI = nullptr;
    ThanksUI* thanksUI = nullptr;
    LoadingPanel* loadingPanel = nullptr;
    // Finished copies waiting for reuse, in the order they finished.
    std::deque<MessageTipUI*> messageTipList;
    std::deque<FlyTipData> tipDataQueue;
    // True while the pump runs (a tip started less than 0.3 s ago or tips are waiting).
    bool isShowFlyTip = false;

    // Claims the instance and survives scene changes.
    void Awake() override;
    // Sets the reference resolution from the screen's orientation.
    void Start() override;

    void ShowOneBtnBox(const std::string& content, const std::string& btnText, BasePanelUI::BtnEventCallBack callBack);
    void ShowTwoBtnBox(const std::string& content, const std::string& okText, const std::string& cancelText,
                       BasePanelUI::BtnEventCallBack okCallBack, BasePanelUI::BtnEventCallBack cancelCallBack);
    // Queues a tip; queued tips start 0.3 s apart and each stays for its own duration (seconds).
    void ShowFlyTip(const std::string& tip, float durTime);
    // One pump step: shows the next queued tip and comes back 0.3 s later.
    void ShowFlyTipRepeat();
    // The icon "UI/Art/ICON/<iconName>"; logs an error and gives nothing when there is none.
    std::optional<engine::Sprite> GetGameIcon(const std::string& iconName);
    engine::RectTransform* GetRectTransform() const;

    // Registers a built screen under id (its class name); a second screen under one id replaces the first.
    void RegisterScreen(const std::string& id, BasePanelUI* screen);
    // The live screen registered under id, or nullptr (nothing logged: for code that only asks).
    BasePanelUI* FindScreen(const std::string& id) const;
    // The first live registered screen of type T, or nullptr.
    template <class T> T* FindScreen() const
    {
        for (const auto& [id, entry] : m_screens)
            if (T* t = dynamic_cast<T*>(Live(entry)))
                return t;
        return nullptr;
    }
    // Shows the screen registered under id; when there is none, logs "screen <id> is not built" and returns false.
    bool ShowScreen(const std::string& id);
    // The ids of the live registered screens, sorted.
    std::vector<std::string> ScreenIds() const;
    // The shown screen drawn on top of the others (registered screens and the message box), or nullptr.
    BasePanelUI* TopScreen() const;
    // The back key (Esc): presses the close button of the screen on top (closeBtn, else its active button named
    // "btnClose"), as a tap would. A screen without one (the main panel, a choice that must be made) stays, and
    // so does every screen under it. Returns whether a screen was closed.
    bool CloseTopScreen();
    // Looks an icon up by its resource path; set by the art layer (unset: no icon is known).
    static inline std::function<std::optional<engine::Sprite>(const std::string&)> iconLoader;

private:
    struct ScreenEntry
    {
        BasePanelUI* screen = nullptr;
        uint64_t objectId = 0; // the screen's object, to tell a destroyed screen from a live one
    };
    BasePanelUI* Live(const ScreenEntry& e) const;
    std::map<std::string, ScreenEntry> m_screens;

    // Object id of every copy made, so a copy destroyed with its scene is never reused.
    std::unordered_map<const MessageTipUI*, uint64_t> m_tipObjectIds;
};
