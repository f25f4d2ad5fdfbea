#include "toolkit/Util/BackgroundFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Game/UI/UIManager.h"

namespace
{
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Vector2 kTopCentre{0.5f, 1.f};
} // namespace

void BackgroundFitter::Start()
{
    // Instance() would make a UIManager where there is none: only look for one that exists.
    UIManager* ui = Find<UIManager>();
    if (ui != nullptr)
        m_uiCanvasRect = ui->GetRectTransform();
    if (m_uiCanvasRect == nullptr)
        if (engine::GameObject* root = world().Find("UIRootCanvas"))
            m_uiCanvasRect = root->GetComponent<engine::RectTransform>();
    m_painting = gameObject()->GetComponent<engine::RectTransform>();
    if (m_uiCanvasRect == nullptr || m_painting == nullptr)
        return;
    m_image = gameObject()->GetComponent<engine::Image>();
    SetImageSize();
}

void BackgroundFitter::SetImageSize(const std::optional<engine::Sprite>& sprite)
{
    if (m_image == nullptr || m_uiCanvasRect == nullptr)
        return;
    if (sprite)
        m_image->sprite = *sprite;
    engine::RectTransform* rect = m_painting ? m_painting : m_image->rectTransform();
    // A picture without pixels has no shape to keep: leave the rectangle alone rather than divide by zero.
    const float w = static_cast<float>(m_image->sprite.width);
    const float h = static_cast<float>(m_image->sprite.height);
    if (rect == nullptr || w <= 0.f || h <= 0.f)
        return;
    const engine::Vector2 root = m_uiCanvasRect->size();
    const float W = root.x;
    const float H = root.y;
    if (W <= 0.f || H <= 0.f)
        return;

    if (W > H && w / h <= W / H)
    {
        // Narrower than the screen: full width from the top, the bottom cropped.
        rect->SetAnchors(kTopCentre, kTopCentre);
        rect->SetPivot(kTopCentre);
        rect->SetAnchoredPosition({0.f, 0.f});
        rect->SetSizeDelta({W, h * W / w});
        return;
    }
    rect->SetAnchors(kCentre, kCentre);
    rect->SetPivot(kCentre);
    if (W > H)
        rect->SetSizeDelta({w * H / h, H}); // wider than the screen: full height, the sides cropped
    else
        rect->SetSizeDelta({W, h * W / w});
}

void BackgroundFitter::RemapReferences(const engine::CloneMap& map)
{
    m_painting = map.Remap(m_painting);
    m_image = map.Remap(m_image);
    m_uiCanvasRect = map.Remap(m_uiCanvasRect);
}
