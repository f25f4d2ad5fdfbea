#include "toolkit/Util/UGuiImageShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void UGuiImageShadow::Start()
{
    if (curImage == nullptr)
        curImage = gameObject()->GetComponent<engine::Image>();
    if (curImage == nullptr || ShadowObject() != nullptr)
        return;
    engine::GameObject* self = gameObject();
    engine::GameObject* shadow = world().CreateGameObject(self->name + "_shadow", self->parent());
    auto* rect = shadow->AddComponent<engine::RectTransform>();
    // Same anchors, pivot and size as the image, so the shadow keeps its size when the parent's changes.
    if (const engine::RectTransform* own = self->GetComponent<engine::RectTransform>())
        rect->Set(own->def());
    shadowImage = shadow->AddComponent<engine::Image>();
    shadowImage->sprite = curImage->sprite;
    shadowImage->type = curImage->type;
    shadowImage->color = shadowColor;
    // Drawn behind its neighbours, a shadow would otherwise take the taps on the fringe it sticks out by.
    shadowImage->raycastTarget = false;
    shadow->SetAsFirstSibling();
    m_shadowObjectId = shadow->id();
    Follow();
}

engine::GameObject* UGuiImageShadow::ShadowObject()
{
    engine::GameObject* o = m_shadowObjectId != 0 ? world().FindById(m_shadowObjectId) : nullptr;
    if (o == nullptr || o->destroyed())
    {
        shadowImage = nullptr;
        m_shadowObjectId = 0;
        return nullptr;
    }
    return o;
}

void UGuiImageShadow::LateUpdate()
{
    Follow();
}

void UGuiImageShadow::Follow()
{
    engine::GameObject* shadow = ShadowObject();
    if (shadow == nullptr)
        return;
    engine::Transform& mine = transform();
    engine::Transform& theirs = shadow->transform();
    theirs.SetPosition(mine.position() + offset);
    theirs.SetRotation(mine.rotation());
    theirs.SetLocalScale(mine.localScale());
}

void UGuiImageShadow::ShowShadow(bool show)
{
    if (engine::GameObject* shadow = ShadowObject())
        shadow->SetActive(show);
}

void UGuiImageShadow::OnEnable()
{
    ShowShadow(true);
}

void UGuiImageShadow::OnDisable()
{
    ShowShadow(false);
}

void UGuiImageShadow::OnDestroy()
{
    if (engine::GameObject* shadow = ShadowObject())
        world().Destroy(shadow);
    shadowImage = nullptr;
    m_shadowObjectId = 0;
}

void UGuiImageShadow::RemapReferences(const engine::CloneMap& map)
{
    curImage = map.Remap(curImage);
    // A copy of the image alone makes its own shadow at start; a copy of the whole parent brought the shadow along.
    engine::Image* copied = map.Remap(shadowImage);
    shadowImage = copied != shadowImage ? copied : nullptr;
    m_shadowObjectId = shadowImage ? shadowImage->gameObject()->id() : 0;
}
