#pragma once
// The About window's three processor lines: brand, type and an estimate of the clock speed.
// Everything the processor and the system answer comes through ProcessorPort, so the texts can
// be checked against any processor.
#include <cstdint>
#include <string>

struct CpuidResult {
    std::uint32_t Eax = 0;
    std::uint32_t Ebx = 0;
    std::uint32_t Ecx = 0;
    std::uint32_t Edx = 0;
};

class ProcessorPort {
public:
    virtual ~ProcessorPort() = default;

    // Whether the flags register's ID bit can be flipped, the sign that CPUID exists.
    virtual bool CpuidFlagToggles() = 0;
    virtual CpuidResult Cpuid(std::uint32_t leaf) = 0;
    // The logical processors the system reports; may be 0.
    virtual std::int32_t SystemProcessorCount() = 0;
    virtual std::uint64_t ReadTimeStampCounter() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;

    // Priorities are saved and handed back in the platform's own encoding. Raising may be refused;
    // the measurement then runs at whatever priority was granted.
    virtual std::int64_t GetProcessPriority() = 0;
    virtual std::int64_t GetThreadPriority() = 0;
    virtual void RaiseProcessPriority() = 0;
    virtual void RaiseThreadPriority() = 0;
    virtual void SetProcessPriority(std::int64_t saved) = 0;
    virtual void SetThreadPriority(std::int64_t saved) = 0;
};

inline constexpr const char* NotSupportedText = "Not supported";

bool CpuidAvailable(ProcessorPort& port);
// Call only when CpuidAvailable answered true.
std::string GetProcessorBrand(ProcessorPort& port);
std::int32_t GetProcessorCount(ProcessorPort& port);
// Call only when CpuidAvailable answered true.
bool CpuHasLongMode(ProcessorPort& port);
bool Is64BitProcessor(ProcessorPort& port);
// MHz: time-stamp counter ticks over a 500 ms sleep at raised priority. Blocks for about 510 ms.
double EstimateProcessorSpeed(ProcessorPort& port);

std::string TrimLeadingSpaces(const std::string& text);

std::string BrandText(ProcessorPort& port);
std::string TypeText(ProcessorPort& port);
std::string SpeedText(ProcessorPort& port);
