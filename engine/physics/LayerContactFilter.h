#pragma once
// Box2D's contact filter of a Physics2D (internal to the physics module). Box2D's own category and mask bits are
// 16 wide, too few for 32 layers, so a fixture's filter carries its layer number in categoryBits and this filter
// looks the pair up in the collision matrix: the same work per candidate pair as Box2D's default filter.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>

namespace engine
{

class LayerContactFilter final : public b2ContactFilter
{
public:
    // masks[a] bit b: layer a touches layer b. The array must outlive the filter.
    explicit LayerContactFilter(const std::array<uint32_t, 32>& masks) : m_masks(masks) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override
    {
        uint16_t a = fixtureA->GetFilterData().categoryBits;
        uint16_t b = fixtureB->GetFilterData().categoryBits;
        return ((m_masks[a & 31u] >> (b & 31u)) & 1u) != 0;
    }

private:
    const std::array<uint32_t, 32>& m_masks;
};

} // namespace engine
