#pragma once
// Short floating messages ("not enough money") that pop up and drift upward, several at once, each on its own.
// Finished texts are kept hidden and reused, so a burst of taps creates no objects once warmed up.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class GameObject;
class Text;
} // namespace engine

class FlyTextPanel : public engine::Component
{
public:
    TESSAR_CLONEABLE(FlyTextPanel)

    // The template of one floating text (kept inactive).
    engine::Text* flyText = nullptr;
    // The container the texts fly in.
    engine::GameObject* parentTsf = nullptr;
    float popTime = 0.3f;     // seconds to grow from nothing
    float riseTime = 1.f;     // seconds to rise after that
    float riseHeight = 300.f; // canvas units above the panel's own height

    void ShowText(const std::string& content);
    // Texts flying now (tests and the state dump).
    int FlyingCount() const;

private:
    void Finish(engine::GameObject* o);

    std::vector<std::pair<engine::GameObject*, uint64_t>> m_idle; // hidden texts and their object ids
    int m_flying = 0;
};
