#pragma once
// Writes the frame's changes to the save in one transaction, the last thing of every frame in which something
// changed, so a killed process loses at most the frame it was in. Install with world.AddSystem(&commit); the
// store is not owned and must outlive the system.
#include "engine/core/System.h"

namespace engine
{

class PrefsStore;

class PrefsCommitSystem : public System
{
public:
    explicit PrefsCommitSystem(PrefsStore& store) : store_(store) {}
    // After every other system: changes made in any phase of the frame go out with it.
    int Order() const override { return 1000; }
    void EndFrame() override;

private:
    PrefsStore& store_;
};

} // namespace engine
