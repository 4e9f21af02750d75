/*
 * Answers the processor probe with CPUID, a counter and Win32 calls. The priority methods belong
 * together: a value from Get is kept before Raise and later handed to Set, which puts it back.
 */
#include "windows/WindowsProcessor.h"

#include "windows/Win32.h"

#include "cpu/ProcessorInstructions.h"

namespace {
// What the two Get calls answer when they fail; nothing is put back then.
constexpr std::int64_t UnknownPriority = -1000;
}  // namespace

bool WindowsProcessor::CpuidFlagToggles() { return CpuidFlagTogglesOnThisProcessor(); }

CpuidResult WindowsProcessor::Cpuid(std::uint32_t leaf) { return CpuidOnThisProcessor(leaf); }

std::int32_t WindowsProcessor::SystemProcessorCount()
{
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return static_cast<std::int32_t>(info.dwNumberOfProcessors);
}

std::uint64_t WindowsProcessor::ReadTimeStampCounter()
{
    // Without a cycle counter the performance counter stands in. Its ticks have a different rate,
    // so only differences between two readings on the same build compare.
    if constexpr (HasCycleCounter) return ReadCycleCounter();
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return static_cast<std::uint64_t>(now.QuadPart);
}

// The leading :: matters: without it the method would call itself.
void WindowsProcessor::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

std::int64_t WindowsProcessor::GetProcessPriority()
{
    const DWORD priorityClass = ::GetPriorityClass(::GetCurrentProcess());
    return priorityClass == 0 ? UnknownPriority : static_cast<std::int64_t>(priorityClass);
}

std::int64_t WindowsProcessor::GetThreadPriority()
{
    const int priority = ::GetThreadPriority(::GetCurrentThread());
    // Zero is a valid thread priority, the normal one, and negative ones exist too, so failure has
    // its own marker outside their range.
    return priority == THREAD_PRIORITY_ERROR_RETURN ? UnknownPriority : priority;
}

void WindowsProcessor::RaiseProcessPriority()
{
    // Without the right to run in real time the system grants high priority instead.
    (void)::SetPriorityClass(::GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
}

void WindowsProcessor::RaiseThreadPriority()
{
    (void)::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
}

// A failed Get leaves nothing to restore, so the current priority stays as it is.
void WindowsProcessor::SetProcessPriority(std::int64_t saved)
{
    if (saved != UnknownPriority) (void)::SetPriorityClass(::GetCurrentProcess(), static_cast<DWORD>(saved));
}

void WindowsProcessor::SetThreadPriority(std::int64_t saved)
{
    if (saved != UnknownPriority) (void)::SetThreadPriority(::GetCurrentThread(), static_cast<int>(saved));
}
