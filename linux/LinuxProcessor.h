#pragma once
// The running machine's answers to the processor probe. On x86 the processor is asked directly
// (CPUID, RDTSC). Elsewhere there is no CPUID, and the counter is the closest steady tick source
// the processor offers, so the speed estimate is that source's rate rather than the core clock.
#include "about/ProcessorProbe.h"

class LinuxProcessor : public ProcessorPort {
public:
    bool CpuidFlagToggles() override;
    CpuidResult Cpuid(std::uint32_t leaf) override;
    std::int32_t SystemProcessorCount() override;
    std::uint64_t ReadTimeStampCounter() override;
    void Sleep(std::uint32_t milliseconds) override;

    // The "process" priority is the nice value, the thread's is its scheduling policy and static
    // priority (packed as policy << 32 | priority). Both apply to the calling thread, which on Linux
    // is what the scheduler runs.
    std::int64_t GetProcessPriority() override;
    std::int64_t GetThreadPriority() override;
    void RaiseProcessPriority() override;
    void RaiseThreadPriority() override;
    void SetProcessPriority(std::int64_t saved) override;
    void SetThreadPriority(std::int64_t saved) override;
};
