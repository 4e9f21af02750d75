#pragma once
// The processor's own answers, asked with its instructions rather than through the system:
// CPUID, the flags register's ID bit and the time-stamp counter. Shared by the Linux and Windows
// builds, which both compile with GCC (MinGW-w64 on Windows). On a processor without these
// instructions the answers say so: no CPUID, and a steady counter of the platform's choosing.
#include <cstdint>

#include "about/ProcessorProbe.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

// Whether the ID bit of the flags register can be flipped: the sign that CPUID exists.
inline bool CpuidFlagTogglesOnThisProcessor()
{
#if defined(__x86_64__)
    return true;  // every x86-64 processor has CPUID
#elif defined(__i386__)
    unsigned long before = 0;
    unsigned long after = 0;
    __asm__ volatile(
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl $0x200000, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "pushl %0\n\t"
        "popfl"
        : "=&r"(before), "=&r"(after)
        :
        : "cc");
    return ((before ^ after) & 0x200000ul) != 0;
#else
    return false;
#endif
}

inline CpuidResult CpuidOnThisProcessor(std::uint32_t leaf)
{
    CpuidResult r;
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid(leaf, a, b, c, d);
    r = {a, b, c, d};
#else
    (void)leaf;
#endif
    return r;
}

#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
inline constexpr bool HasCycleCounter = true;
#else
inline constexpr bool HasCycleCounter = false;
#endif

// The time-stamp counter (x86), or the virtual counter (64-bit ARM). Only where HasCycleCounter.
inline std::uint64_t ReadCycleCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#elif defined(__aarch64__)
    std::uint64_t ticks = 0;
    __asm__ volatile("mrs %0, cntvct_el0" : "=r"(ticks));
    return ticks;
#else
    return 0;
#endif
}
