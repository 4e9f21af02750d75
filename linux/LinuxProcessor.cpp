#include "linux/LinuxProcessor.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace {
constexpr std::int64_t UnknownPriority = INT64_MIN;
}

bool LinuxProcessor::CpuidFlagToggles()
{
#if defined(__x86_64__)
    return true; // every x86-64 processor has CPUID
#elif defined(__i386__)
    unsigned long before = 0;
    unsigned long after = 0;
    __asm__ volatile("pushfl\n\t"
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

CpuidResult LinuxProcessor::Cpuid(std::uint32_t leaf)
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

std::int32_t LinuxProcessor::SystemProcessorCount()
{
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (count <= 0)
        return 0;
    return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

std::uint64_t LinuxProcessor::ReadTimeStampCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#elif defined(__aarch64__)
    std::uint64_t ticks = 0;
    __asm__ volatile("mrs %0, cntvct_el0" : "=r"(ticks));
    return ticks;
#else
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC_RAW, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
#endif
}

void LinuxProcessor::Sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t LinuxProcessor::GetProcessPriority()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    return (nice == -1 && errno != 0) ? UnknownPriority : nice;
}

std::int64_t LinuxProcessor::GetThreadPriority()
{
    const int policy = ::sched_getscheduler(0);
    sched_param param {};
    if (policy < 0 || ::sched_getparam(0, &param) != 0)
        return UnknownPriority;
    return (static_cast<std::int64_t>(policy) << 32) | static_cast<std::uint32_t>(param.sched_priority);
}

void LinuxProcessor::RaiseProcessPriority()
{
    (void)::setpriority(PRIO_PROCESS, 0, -20);
}

void LinuxProcessor::RaiseThreadPriority()
{
    sched_param param {};
    param.sched_priority = ::sched_get_priority_max(SCHED_FIFO);
    (void)::sched_setscheduler(0, SCHED_FIFO, &param);
}

void LinuxProcessor::SetProcessPriority(std::int64_t saved)
{
    if (saved != UnknownPriority)
        (void)::setpriority(PRIO_PROCESS, 0, static_cast<int>(saved));
}

void LinuxProcessor::SetThreadPriority(std::int64_t saved)
{
    if (saved == UnknownPriority)
        return;
    sched_param param {};
    param.sched_priority = static_cast<int>(static_cast<std::uint32_t>(saved & 0xFFFFFFFF));
    (void)::sched_setscheduler(0, static_cast<int>(saved >> 32), &param);
}
