#pragma once
// Plays its children one after another: a child's finish starts the next one in the same call, and the list
// finishes with its last child (at once when it has none). Stopping it stops the child playing and those after
// it, and calls no finish.
#include "toolkit/Game/Core/ActList.h"

class ActSerial : public ActList
{
public:
    int m_curIndex = 0; // the child being played; the number of children once done or stopped

    // Ignored while playing.
    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;
    void OnChildActFinishCallBack(Act* act) override;

private:
    void PlayNextAct();
};
