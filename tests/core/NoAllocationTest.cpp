// The calculation keeps everything in the fixed arrays of the state and must never reach for
// the heap. This file replaces the global operator new and delete of core_tests with versions
// that count the allocations made while a test has armed them; disarmed they are malloc and
// free, so the rest of the binary is unaffected. Every replaced form allocates and frees
// through the same pair, whichever form the library's own code happens to call: each block
// keeps malloc's own address in the word before it, since not every C library's free takes
// what its aligned_alloc gives (Windows' does not).
#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<long> g_allocations{0};

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (g_armed.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::uintptr_t>(alignment);
    void* raw = std::malloc(size + align + sizeof(void*));
    if (!raw)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    void** block = reinterpret_cast<void**>((start + align - 1) / align * align);
    block[-1] = raw;
    return block;
}

void Free(void* p)
{
    if (p)
        std::free(static_cast<void**>(p)[-1]);
}

void* Allocate(std::size_t size)
{
    return AllocateAligned(size, std::align_val_t{__STDCPP_DEFAULT_NEW_ALIGNMENT__});
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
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
    Free(p);
}
void operator delete[](void* p) noexcept
{
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    Free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Free(p);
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
