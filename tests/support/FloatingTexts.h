#pragma once
// The texts flying now in the floating-text layer, as the panel tests read them.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Misc/FlyTextPanel.h"

#include <string>
#include <vector>

inline std::vector<std::string> FloatingTextsOf(const FlyTextPanel& fly)
{
    std::vector<std::string> out;
    for (engine::GameObject* c : fly.parentTsf->children())
        if (c->activeSelf())
            if (auto* t = c->GetComponent<engine::Text>())
                out.push_back(t->text());
    return out;
}
