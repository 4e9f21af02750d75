#pragma once
// The running machine's answers to the processor probe on Windows: the processor itself through
// CPUID and the time-stamp counter, the system for the processor count, sleeping and priorities.
#include "about/ProcessorProbe.h"

class WindowsProcessor : public ProcessorPort {
public:
    bool CpuidFlagToggles() override;
    CpuidResult Cpuid(std::uint32_t leaf) override;
    std::int32_t SystemProcessorCount() override;
    std::uint64_t ReadTimeStampCounter() override;
    void Sleep(std::uint32_t milliseconds) override;

    // The process's priority class and the calling thread's priority, as Windows numbers them.
    std::int64_t GetProcessPriority() override;
    std::int64_t GetThreadPriority() override;
    void RaiseProcessPriority() override;
    void RaiseThreadPriority() override;
    void SetProcessPriority(std::int64_t saved) override;
    void SetThreadPriority(std::int64_t saved) override;
};
