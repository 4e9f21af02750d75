/*
 * Answers the processor probe through Linux calls and the shared instruction helpers. The priority
 * methods work as a set: the getters return a value for the caller to keep, the raisers ask for
 * the strongest setting, and the setters take the kept value back. A getter that fails returns a
 * marker which its setter recognises and leaves alone.
 */
#include "linux/LinuxProcessor.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "cpu/ProcessorInstructions.h"

namespace {
// Cannot clash with a real reading: nice values are small and a packed policy is never negative.
constexpr std::int64_t UnknownPriority = INT64_MIN;
}

bool LinuxProcessor::CpuidFlagToggles() { return CpuidFlagTogglesOnThisProcessor(); }

CpuidResult LinuxProcessor::Cpuid(std::uint32_t leaf) { return CpuidOnThisProcessor(leaf); }

std::int32_t LinuxProcessor::SystemProcessorCount()
{
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (count <= 0) return 0;
    return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

std::uint64_t LinuxProcessor::ReadTimeStampCounter()
{
    if constexpr (HasCycleCounter) return ReadCycleCounter();
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_RAW, &now);
    // The seconds are widened before multiplying, so 2 s and 5 ns give 2000000005 without 32-bit
    // overflow.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

void LinuxProcessor::Sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t LinuxProcessor::GetProcessPriority()
{
    // -1 is also a valid nice value, so only errno, cleared beforehand, tells it from a failure.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    return (nice == -1 && errno != 0) ? UnknownPriority : nice;
}

std::int64_t LinuxProcessor::GetThreadPriority()
{
    const int policy = ::sched_getscheduler(0);
    sched_param param{};
    if (policy < 0 || ::sched_getparam(0, &param) != 0) return UnknownPriority;
    // SCHED_FIFO (1) at priority 99 packs to 4294967395; SetThreadPriority splits it again.
    return (static_cast<std::int64_t>(policy) << 32) | static_cast<std::uint32_t>(param.sched_priority);
}

void LinuxProcessor::RaiseProcessPriority() { (void)::setpriority(PRIO_PROCESS, 0, -20); }

void LinuxProcessor::RaiseThreadPriority()
{
    sched_param param{};
    param.sched_priority = ::sched_get_priority_max(SCHED_FIFO);
    (void)::sched_setscheduler(0, SCHED_FIFO, &param);
}

void LinuxProcessor::SetProcessPriority(std::int64_t saved)
{
    if (saved != UnknownPriority) (void)::setpriority(PRIO_PROCESS, 0, static_cast<int>(saved));
}

void LinuxProcessor::SetThreadPriority(std::int64_t saved)
{
    if (saved == UnknownPriority) return;
    sched_param param{};
    param.sched_priority = static_cast<int>(static_cast<std::uint32_t>(saved & 0xFFFFFFFF));
    (void)::sched_setscheduler(0, static_cast<int>(saved >> 32), &param);
}
