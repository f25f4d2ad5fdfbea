#pragma once
// Plays its children together and finishes once every child has finished (at once when it has none). A child
// finishing twice counts once; stopping the list stops the children still playing and calls no finish.
#include "toolkit/Game/Core/ActList.h"

#include <vector>

class ActParallel : public ActList
{
public:
    // Children finished or stopped in this play; emptied when a play starts.
    std::vector<Act*> m_finishChildAct;

    // Refused while playing.
    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;
    void OnChildActFinishCallBack(Act* act) override;

private:
    bool IsFinished(const Act* act) const;
};
