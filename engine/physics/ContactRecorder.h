#pragma once
// Box2D's contact listener of a Physics2D (internal to the physics module). Box2D calls it inside its step, where
// nothing may change, so it only appends what the dispatch after the step needs to a list that keeps its storage.
#include "engine/core/Math.h"

#include <box2d/box2d.h>

#include <vector>

namespace engine
{

class Collider2D;

struct ContactRecord
{
    Collider2D* a = nullptr; // nullptr once that side is gone
    Collider2D* b = nullptr;
    Vector2 point;     // world
    Vector2 normal;    // from a towards b
    Vector2 velocityA; // before the bounce
    Vector2 velocityB;
    bool trigger = false;
};

class ContactRecorder final : public b2ContactListener
{
public:
    explicit ContactRecorder(size_t capacity = 1024) { m_records.reserve(capacity); }

    void BeginContact(b2Contact* contact) override;

    std::vector<ContactRecord>& records() { return m_records; }
    void Clear() { m_records.clear(); }

private:
    std::vector<ContactRecord> m_records;
};

} // namespace engine
