#pragma once
// An engine service that takes part in the frame (physics, UI input, rendering, preferences).
namespace engine
{

class System
{
public:
    virtual ~System() = default;
    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
    // After the frame's input was collected, before the fixed steps (UI hit-testing).
    virtual void ProcessInput() {}
    // One fixed step of dt seconds (physics step and its contact callbacks).
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate.
    virtual void Render() {}
    // Last thing of a frame, after destroyed objects are gone (the preferences commit).
    virtual void EndFrame() {}
};

} // namespace engine
