/*
 * Turns the raw answers of a ProcessorPort into the About window's brand, type and speed texts.
 * BrandText, TypeText and SpeedText are composed from the smaller probes above them, and nothing
 * is cached, so each call asks the port again. BrandText and Is64BitProcessor check CpuidAvailable
 * first, because GetProcessorBrand and CpuHasLongMode issue CPUID without checking.
 */
#include "about/ProcessorProbe.h"

#include <cmath>

namespace {

constexpr std::uint32_t ExtendedBase = 0x80000000u;
constexpr std::uint32_t ExtendedFeatures = 0x80000001u;
constexpr std::uint32_t BrandFirst = 0x80000002u;
constexpr std::uint32_t BrandLast = 0x80000004u;
constexpr std::uint32_t LongModeBit = 1u << 29;

// Lowest byte first, the order in which CPUID packs text into a register: 0x44434241 appends
// "ABCD".
void AppendRegister(std::string& out, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte) out += static_cast<char>((value >> (8 * byte)) & 0xFFu);
}

}  // namespace

bool CpuidAvailable(ProcessorPort& port) { return port.CpuidFlagToggles(); }

std::string GetProcessorBrand(ProcessorPort& port)
{
    // The base leaf reports the highest extended leaf; all three brand leaves must exist, so a
    // maximum of 0x80000003 is not enough.
    if (port.Cpuid(ExtendedBase).Eax < BrandLast) return NotSupportedText;
    std::string collected;
    for (std::uint32_t leaf = BrandFirst; leaf <= BrandLast; ++leaf) {
        const CpuidResult r = port.Cpuid(leaf);
        AppendRegister(collected, r.Eax);
        AppendRegister(collected, r.Ebx);
        AppendRegister(collected, r.Ecx);
        AppendRegister(collected, r.Edx);
    }
    // Three leaves of 16 bytes give 48; the text ends at the first NUL. Without one, find returns
    // npos and substr keeps all 48.
    return collected.substr(0, collected.find('\0'));
}

std::int32_t GetProcessorCount(ProcessorPort& port)
{
    const std::int32_t count = port.SystemProcessorCount();
    return count == 0 ? 1 : count;
}

bool CpuHasLongMode(ProcessorPort& port)
{
    const std::uint32_t highestBasic = port.Cpuid(0).Eax;
    const std::uint32_t highestExtended = port.Cpuid(ExtendedBase).Eax;
    // Some processors without extended leaves echo the basic answer for them.
    if (highestExtended == highestBasic) return false;
    // Leaf 0x80000001 holds the long-mode bit, so it is read only when the reported maximum
    // reaches it.
    if (highestExtended < ExtendedFeatures) return false;
    return (port.Cpuid(ExtendedFeatures).Edx & LongModeBit) != 0;
}

bool Is64BitProcessor(ProcessorPort& port) { return CpuidAvailable(port) && CpuHasLongMode(port); }

double EstimateProcessorSpeed(ProcessorPort& port)
{
    const std::int64_t processPriority = port.GetProcessPriority();
    const std::int64_t threadPriority = port.GetThreadPriority();
    port.RaiseProcessPriority();
    port.RaiseThreadPriority();
    // A short sleep first lets the raised priority take hold before the interval starts.
    port.Sleep(10);
    const std::uint64_t t0 = port.ReadTimeStampCounter();
    port.Sleep(500);
    const std::uint64_t t1 = port.ReadTimeStampCounter();
    port.SetThreadPriority(threadPriority);
    port.SetProcessPriority(processPriority);
    // 500 ms is 500000 microseconds, and ticks per microsecond are MHz: 1500000000 ticks give
    // 3000.
    return static_cast<double>(t1 - t0) / 500000.0;
}

std::string TrimLeadingSpaces(const std::string& text)
{
    if (text.size() < 2) return {};
    const std::size_t first = text.find_first_not_of(' ');
    // A text of spaces alone becomes empty; passing npos to substr would throw.
    return first == std::string::npos ? std::string{} : text.substr(first);
}

std::string BrandText(ProcessorPort& port)
{
    if (!CpuidAvailable(port)) return NotSupportedText;
    return TrimLeadingSpaces(GetProcessorBrand(port));
}

std::string TypeText(ProcessorPort& port)
{
    const std::int32_t count = GetProcessorCount(port);
    std::string text = count == 1 ? std::string("1 core,  ") : std::to_string(count) + " cores,  ";
    text += Is64BitProcessor(port) ? "64 bits" : "32 bits";
    text += " processor";
    return text;
}

std::string SpeedText(ProcessorPort& port)
{
    // Rounds to a whole number instead of truncating, so 2999.7 reads as 3000.
    const auto mhz = static_cast<std::int64_t>(std::nearbyint(EstimateProcessorSpeed(port)));
    return std::to_string(mhz) + " MHz  (estimated)";
}
