// One whole cutter calculation of the 20-segment profile and nothing else, for counting its
// instructions under callgrind (scripts/calculation-instructions.sh): the state is built
// outside OneCalculation, which is all that is counted.
#include "tests/core/ProfileBuilder.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

[[gnu::noinline]] void OneCalculation(core::CalculationState& s)
{
    profile::CalculateCutter(s);
}

} // namespace

int main(int argc, char** argv)
{
    const bool prismatic = argc > 1 && std::strcmp(argv[1], "prismatic") == 0;
    auto s = std::make_unique<core::CalculationState>();
    s->CutterKind = prismatic ? core::CutterKind::Prismatic : core::CutterKind::Circular;
    s->alfa = 10;
    s->gamma = 12;
    s->Rmax = prismatic ? 0 : 40;
    profile::AddTwentySegmentProfile(*s);
    OneCalculation(*s);
    std::printf("%d steps, Talfa %a\n", s->StepCount, s->Talfa);
    return 0;
}
