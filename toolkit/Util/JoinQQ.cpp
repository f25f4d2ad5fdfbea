/*
 * Start hooks the button's click to Util::JionQQ, and does nothing when no button is set or found.
 */
#include "toolkit/Util/JoinQQ.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "toolkit/Util/Util.h"

void JoinQQ::Start()
{
    if (btn == nullptr)
        btn = gameObject()->GetComponent<engine::Button>();
    if (btn != nullptr)
        btn->onClick.AddListener([] { Util::JionQQ(); });
}

void JoinQQ::RemapReferences(const engine::CloneMap& map)
{
    btn = map.Remap(btn);
}
