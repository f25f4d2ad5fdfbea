#pragma once
// An act made of child acts, in order and without duplicates. Children are added or removed only while the list
// is not playing; an added child reports its finish to this list (its own finish callback is replaced), and a
// removed one keeps that callback, which then reaches nothing once the list is gone.
#include "toolkit/Game/Core/Act.h"

#include <memory>
#include <vector>

class ActList : public Act
{
public:
    std::vector<std::shared_ptr<Act>> m_childAct;
    bool m_playing = false;

    void AddChildAct(const std::shared_ptr<Act>& act);
    void AddChildAct(const std::vector<std::shared_ptr<Act>>& list);
    void RemoveChildAct(const std::shared_ptr<Act>& act);
    void RemoveChildAct(const std::vector<std::shared_ptr<Act>>& list);

    // A child finished (or was stopped, for a parallel list); nothing here.
    virtual void OnChildActFinishCallBack(Act* act);

protected:
    // Whether act is one of the children.
    bool HasChild(const Act* act) const;
};
