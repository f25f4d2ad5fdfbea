/*
 * Binds a tree node to its skill record: Init stores the record and wires the tap, and later
 * recolours compare that stored record with the boss panel's selection.
 */
#include "game/UI/SkillTreeItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Core/SkillData.h"
#include "game/UI/BossPanel.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Util/Singleton.h"

#include <fmt/format.h>

void SkillTreeItem::Init(SkillData* sd)
{
    if (!sd)
        return;
    // Stored before the recolour below, which returns early without a record.
    skillData = sd;
    if (skillText)
        skillText->SetText(fmt::format("{0}-{1}", sd->treeId, sd->id));
    UpdateImage();
    if (!btn)
        return;
    // A repeated Init would otherwise leave the earlier tap listener selecting the old record too.
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener([sd] {
        UiFeedback::PlaySound(SoundType::Click);
        if (const GameManager* gm = Find<GameManager>(); gm && gm->bossPanel)
            gm->bossPanel->SelectSkill(sd);
    });
}

void SkillTreeItem::UpdateImage()
{
    const GameManager* gm = Find<GameManager>();
    const BossPanel* panel = gm ? gm->bossPanel : nullptr;
    if (!bgImage || !skillData || !panel)
        return;
    // Selection is matched by uniqueId and wins over ownership.
    const bool selected = panel->curSelectData && panel->curSelectData->uniqueId == skillData->uniqueId;
    bgImage->color = selected ? panel->skillSelect : skillData->isGet ? panel->skillGet : panel->skillNormal;
}
