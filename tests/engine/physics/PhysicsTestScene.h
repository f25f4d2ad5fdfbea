#pragma once
// A World with its Physics2D and small builders for balls, boxes and a contact log, shared by the physics tests.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace physics_test
{

using namespace engine;

struct ContactEvent
{
    bool trigger = false;
    std::string self;      // receiving object
    std::string other;     // the other collider's object
    Collision2D collision; // empty for a trigger
    Collider2D* otherCollider = nullptr;
    uint64_t frame = 0;
};

// Writes every contact callback of its object into a shared log; optional hooks run after the entry is written.
class ContactLog : public Component
{
public:
    TESSAR_CLONEABLE(ContactLog)
    explicit ContactLog(std::vector<ContactEvent>* log) : m_log(log) {}

    void OnCollisionEnter2D(const Collision2D& c) override
    {
        m_log->push_back({false, gameObject()->name, c.gameObject->name, c, c.collider, world().frameCount()});
        if (onCollision)
            onCollision(c);
    }
    void OnTriggerEnter2D(Collider2D* other) override
    {
        m_log->push_back({true, gameObject()->name, other->gameObject()->name, {}, other, world().frameCount()});
        if (onTrigger)
            onTrigger(other);
    }

    std::function<void(const Collision2D&)> onCollision;
    std::function<void(Collider2D*)> onTrigger;

private:
    std::vector<ContactEvent>* m_log;
};

struct PhysicsScene
{
    World world;
    Physics2D physics{world};
    std::vector<ContactEvent> log;

    // A dynamic bullet ball on the "Ball" layer with a contact log.
    GameObject* AddBall(std::string name, Vector2 pos, Vector2 velocity, float radius = 0.2f,
                        GameObject* parent = nullptr)
    {
        GameObject* o = world.CreateGameObject(std::move(name), parent);
        o->layer = Physics2D::NameToLayer("Ball");
        o->transform().SetPosition(pos);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBullet(true);
        rb->SetVelocity(velocity);
        o->AddComponent<CircleCollider2D>(radius);
        o->AddComponent<ContactLog>(&log);
        return o;
    }

    // A box collider with no body (a brick or a wall) and a contact log.
    GameObject* AddBox(std::string name, Vector2 pos, Vector2 size, GameObject* parent = nullptr)
    {
        GameObject* o = world.CreateGameObject(std::move(name), parent);
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider2D>(size);
        o->AddComponent<ContactLog>(&log);
        return o;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Frame(0.02);
    }

    int Count(std::string_view self, std::string_view other, bool trigger = false) const
    {
        int n = 0;
        for (const ContactEvent& e : log)
            n += e.self == self && e.other == other && e.trigger == trigger;
        return n;
    }

    int CountFor(std::string_view self) const
    {
        int n = 0;
        for (const ContactEvent& e : log)
            n += e.self == self;
        return n;
    }
};

// The component of type T on o; the test stops with an error when there is none.
template <typename T> T& Get(const GameObject* o)
{
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (t == nullptr)
        throw std::logic_error("missing component");
    return *t;
}

inline Rigidbody2D* Body(GameObject* o)
{
    return &Get<Rigidbody2D>(o);
}
inline Vector2 Pos(GameObject* o)
{
    return o->transform().position().xy();
}

#define EXPECT_VEC_NEAR(a, b, tol)                                                                                     \
    do                                                                                                                 \
    {                                                                                                                  \
        engine::Vector2 va_ = (a), vb_ = (b);                                                                          \
        EXPECT_NEAR(va_.x, vb_.x, tol);                                                                                \
        EXPECT_NEAR(va_.y, vb_.y, tol);                                                                                \
    } while (0)

} // namespace physics_test
