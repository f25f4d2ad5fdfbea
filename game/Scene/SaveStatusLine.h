#pragma once
// A line across the top of the screen telling the player that their progress is not being saved, and why (the
// disk is full, the save cannot be written); hidden while saving works. It asks the installed store every frame
// (PrefsStore::SaveProblem), so it shows from the first failed commit until one works again.
#include "engine/core/Component.h"

#include <string>

namespace engine
{
class GameObject;
class Text;
class World;
} // namespace engine

class SaveStatusLine : public engine::Component
{
public:
    TESSAR_CLONEABLE(SaveStatusLine)

    // Builds the line as the last child of the canvas, so it draws over every screen:
    //   SaveStatusLine            always active (it watches the store)
    //   SaveStatusLine/band       the backdrop, shown only while saving fails
    //   SaveStatusLine/band/text  the message
    static SaveStatusLine* Attach(engine::World& world, engine::GameObject* canvas);

    engine::GameObject* band = nullptr;
    engine::Text* text = nullptr;
    // Why nothing is saved at all in this run (no storage to save to); shown whenever the store reports nothing.
    std::string standingProblem;

    void Update() override;

private:
    std::string m_shown;
};
