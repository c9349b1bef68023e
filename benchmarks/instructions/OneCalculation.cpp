// One whole cutter calculation of the 20-segment profile and nothing else, for counting its
// instructions under callgrind (scripts/calculation-instructions.sh): the state is built
// outside OneCalculation, which is all that is counted, and a first calculation on a copy
// has bound the library functions beforehand, as a running program has.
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
    auto warmUp = std::make_unique<core::CalculationState>(*s);
    profile::CalculateCutter(*warmUp);
    OneCalculation(*s);
    std::printf("%d steps, Talfa %a\n", s->StepCount, s->Talfa);
    return 0;
}
