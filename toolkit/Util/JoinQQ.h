#pragma once
// The button that opens the players' chat group in the system browser (the address is Util::joinQQUrl).
#include "engine/core/Component.h"

namespace engine
{
class Button;
} // namespace engine

class JoinQQ : public engine::Component
{
public:
    TESSAR_CLONEABLE(JoinQQ)

    engine::Button* btn = nullptr; // the own button when not set

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
