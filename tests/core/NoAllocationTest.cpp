// The calculation keeps everything in the fixed arrays of the state and must never reach for
// the heap. This file replaces the global operator new and delete of core_tests with versions
// that count the allocations made while a test has armed them; disarmed they are plain malloc
// and free, so the rest of the binary is unaffected. Every replaced form allocates and frees
// through the same pair, whichever form the library's own code happens to call.
#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size)
{
    if (g_armed.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (g_armed.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    if (void* p = AllocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}

// Counts the allocations of its own lifetime.
class AllocationCounter
{
public:
    AllocationCounter()
    {
        g_allocations = 0;
        g_armed = true;
    }
    ~AllocationCounter() { g_armed = false; }
    long Stop()
    {
        g_armed = false;
        return g_allocations;
    }
};

} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a)
{
    return AllocateAlignedOrThrow(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a)
{
    return AllocateAlignedOrThrow(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

using namespace core;

// Guards the counter itself: an allocation while armed is seen, so a zero below means none.
TEST(NoAllocation, TheCounterSeesAnAllocation)
{
    static volatile const char* sink = nullptr;
    long counted = 0;
    {
        AllocationCounter counter;
        std::string text(200, 'x');
        sink = text.data();
        counted = counter.Stop();
    }
    EXPECT_EQ(counted, 1);
    (void)sink;
}

TEST(NoAllocation, TheWholeCalculationAllocatesNothing)
{
    for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto s = std::make_unique<CalculationState>();
        s->CutterKind = kind;
        s->alfa = 10;
        s->gamma = 12;
        s->Rmax = kind == CutterKind::Circular ? 40 : 0;
        profile::AddTwentySegmentProfile(*s);

        long counted = 0;
        {
            AllocationCounter counter;
            profile::CalculateCutter(*s);
            counted = counter.Stop();
        }
        EXPECT_EQ(counted, 0);
        // the calculation ran to its end
        EXPECT_GT(s->StepCount, 20);
        EXPECT_GT(s->Talfa, 0);
    }
}

} // namespace
