// Physics step cost through the engine and in a bare b2World, for 100, 500 and 1000 balls (see PhysicsBench.h).
#include "bench/lib/PhysicsBench.h"

#include <benchmark/benchmark.h>

namespace
{

void Run(benchmark::State& state, PhysicsBenchField& field)
{
    for (int i = 0; i < 20; ++i)
        field.Step();
    for (auto _ : state)
        field.Step();
    state.SetItemsProcessed(state.iterations());
}

void BM_PhysicsStepEngine(benchmark::State& state)
{
    auto field = MakeEnginePhysicsField(static_cast<int>(state.range(0)));
    Run(state, *field);
}

void BM_PhysicsStepBox2D(benchmark::State& state)
{
    auto field = MakeBox2DPhysicsField(static_cast<int>(state.range(0)));
    Run(state, *field);
}

} // namespace

BENCHMARK(BM_PhysicsStepEngine)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBox2D)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
