/*
 * Checks the processor's text lines and the speed estimate against a scripted processor, so the
 * results follow from table entries and not from the machine. Parameterised cases fill the CPUID
 * leaves or the two counter readings and compare the finished lines. One test compares the whole
 * call log, because the order of raising, sleeping, reading and restoring matters as much as the
 * number. Counter readings are used up one by one, so a fake with two of them serves a single
 * estimate.
 */
#include "about/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A processor made of table entries. It logs the calls that matter for ordering and refuses
// CPUID when the flag test said there is none.
class FakeProcessor : public ProcessorPort {
public:
    bool HasCpuid = true;
    std::map<std::uint32_t, CpuidResult> Leaves;
    std::int32_t Count = 4;
    std::vector<std::uint64_t> CounterReads{0, 0};
    std::vector<std::string> Log;

    // length may be at most 48, as the copy is not checked against the block. A shorter brand
    // leaves zeros behind it. The block is cut into three 16-byte leaves, so byte 16 opens the
    // first register of leaf 0x80000003.
    void SetBrand(const char* bytes, std::size_t length)
    {
        char block[48] = {};
        std::memcpy(block, bytes, length);
        for (std::uint32_t i = 0; i < 3; ++i) {
            std::uint32_t r[4];
            std::memcpy(r, block + 16 * i, 16);  // little-endian, as the registers hand them out
            Leaves[0x80000002u + i] = {r[0], r[1], r[2], r[3]};
        }
    }

    bool CpuidFlagToggles() override { return HasCpuid; }
    CpuidResult Cpuid(std::uint32_t leaf) override
    {
        EXPECT_TRUE(HasCpuid) << "CPUID used on a processor without it";
        const auto it = Leaves.find(leaf);
        // find() is used so that asking for a leaf does not add it to the table; a leaf without an
        // entry gives a value-initialised result.
        return it == Leaves.end() ? CpuidResult{} : it->second;
    }
    std::int32_t SystemProcessorCount() override { return Count; }
    std::uint64_t ReadTimeStampCounter() override
    {
        Log.push_back("counter");
        // at() throws when a test reads the counter more often than it has scripted, which fails
        // that test.
        const std::uint64_t v = CounterReads.at(reads_++);
        return v;
    }
    void Sleep(std::uint32_t ms) override { Log.push_back("sleep " + std::to_string(ms)); }
    std::int64_t GetProcessPriority() override
    {
        Log.push_back("get process");
        // The 7 here and the -3 of the thread differ from each other and from zero, so the restore
        // entries in the log show that each saved value went back to its own setter.
        return 7;
    }
    std::int64_t GetThreadPriority() override
    {
        Log.push_back("get thread");
        return -3;
    }
    void RaiseProcessPriority() override { Log.push_back("raise process"); }
    void RaiseThreadPriority() override { Log.push_back("raise thread"); }
    void SetProcessPriority(std::int64_t v) override { Log.push_back("restore process " + std::to_string(v)); }
    void SetThreadPriority(std::int64_t v) override { Log.push_back("restore thread " + std::to_string(v)); }

private:
    std::size_t reads_ = 0;
};

// Bit 29 of EDX in leaf 0x80000001, by which a processor says it can run 64-bit code.
constexpr std::uint32_t LongMode = 1u << 29;

struct ProbeCase {
    const char* Name;
    bool HasCpuid;
    std::uint32_t HighestBasic;
    std::uint32_t HighestExtended;
    std::uint32_t ExtendedFeaturesEdx;
    std::string Brand;  // the 48 brand bytes, zero-padded
    std::int32_t Count;
    const char* BrandLine;
    const char* TypeLine;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.Name; }

class ProbeTexts : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTexts, BrandAndTypeLines)
{
    const ProbeCase& c = GetParam();
    FakeProcessor cpu;
    cpu.HasCpuid = c.HasCpuid;
    cpu.Count = c.Count;
    cpu.Leaves[0] = {c.HighestBasic, 0, 0, 0};
    cpu.Leaves[0x80000000u] = {c.HighestExtended, 0, 0, 0};
    cpu.Leaves[0x80000001u] = {0, 0, 0, c.ExtendedFeaturesEdx};
    // The brand is filled in even for cases that expect "Not supported", so that answer must come
    // from the CPUID flag or the leaf limit and not from missing bytes.
    cpu.SetBrand(c.Brand.data(), c.Brand.size());

    EXPECT_EQ(BrandText(cpu), c.BrandLine);
    EXPECT_EQ(TypeText(cpu), c.TypeLine);
}

// 26 letters, a space and 21 letters make 48 bytes with no zero among them, so the reader cannot
// count on a terminator in the leaves. The case's BrandLine points into this string, which must
// outlive the cases.
const std::string Full48 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstu";

// The leaf limits sit on their edges: 0x80000003 stops one short of the last brand leaf and
// 0x80000000 one short of the feature leaf, which gives 32 bits although the bit is set. When the
// highest extended leaf equals the highest basic one, the type is 32 bits too, yet the brand is
// still read. A count of 0 shows as 1 core.
INSTANTIATE_TEST_SUITE_P(Processors, ProbeTexts,
    testing::Values(ProbeCase{"noCpuid", false, 0xD, 0x80000008u, LongMode, "Real CPU", 4, "Not supported",
                        "4 cores,  32 bits processor"},
        ProbeCase{"noBrandLeaves", true, 0xD, 0x80000003u, LongMode, "Hidden brand", 8, "Not supported",
            "8 cores,  64 bits processor"},
        ProbeCase{"leadingSpaces", true, 0xD, 0x80000008u, LongMode, "      Intel(R)  Core(TM)  ", 2,
            "Intel(R)  Core(TM)  ", "2 cores,  64 bits processor"},
        ProbeCase{"zeroInside", true, 0xD, 0x80000008u, LongMode, std::string("AMD\0Ryzen", 9), 1, "AMD",
            "1 core,  64 bits processor"},
        ProbeCase{
            "fills48Bytes", true, 0xD, 0x80000008u, LongMode, Full48, 1, Full48.c_str(), "1 core,  64 bits processor"},
        ProbeCase{"oneCharacter", true, 0xD, 0x80000008u, LongMode, "X", 1, "", "1 core,  64 bits processor"},
        ProbeCase{"emptyBrand", true, 0xD, 0x80000008u, LongMode, "", 1, "", "1 core,  64 bits processor"},
        ProbeCase{"spacesOnly", true, 0xD, 0x80000008u, LongMode, "    ", 1, "", "1 core,  64 bits processor"},
        ProbeCase{
            "tabIsNotTrimmed", true, 0xD, 0x80000008u, LongMode, " \tCPU", 1, "\tCPU", "1 core,  64 bits processor"},
        ProbeCase{
            "zeroProcessorsReported", true, 0xD, 0x80000008u, LongMode, "CPU", 0, "CPU", "1 core,  64 bits processor"},
        ProbeCase{"noLongModeBit", true, 0xD, 0x80000008u, 0, "CPU", 2, "CPU", "2 cores,  32 bits processor"},
        ProbeCase{"extendedEchoesBasic", true, 0x80000008u, 0x80000008u, LongMode, "CPU", 2, "CPU",
            "2 cores,  32 bits processor"},
        ProbeCase{"noExtendedFeaturesLeaf", true, 0xD, 0x80000000u, LongMode, "CPU", 16, "Not supported",
            "16 cores,  32 bits processor"}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.Name); });

struct SpeedCase {
    const char* Name;
    std::uint64_t T0, T1;
    const char* Text;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.Name; }

class SpeedLine : public testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedLine, RoundsHalfToEven)
{
    FakeProcessor cpu;
    cpu.CounterReads = {GetParam().T0, GetParam().T1};
    EXPECT_EQ(SpeedText(cpu), GetParam().Text);
}

// Ticks divided by 500000 give MHz: 1197250000 is 2394.5 and goes to the even 2394, 1197750000 is
// 2395.5 and goes to 2396. In the wrapping case the unsigned difference is 500000 ticks up to zero
// and 1000000 after it, 1500000 in all, hence 3.
INSTANTIATE_TEST_SUITE_P(Estimates, SpeedLine,
    testing::Values(SpeedCase{"halfDown", 1000, 1000 + 1197250000ull, "2394 MHz  (estimated)"},
        SpeedCase{"halfUp", 0, 1197750000ull, "2396 MHz  (estimated)"},
        SpeedCase{"noTicks", 5, 5, "0 MHz  (estimated)"},
        SpeedCase{"counterWraps", UINT64_MAX - 499999ull, 1000000, "3 MHz  (estimated)"}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.Name); });

TEST(SpeedEstimate, RaisesAroundTheCounterReadsAndRestoresThreadFirst)
{
    FakeProcessor cpu;
    cpu.CounterReads = {100, 100 + 1500000000ull};
    EXPECT_DOUBLE_EQ(EstimateProcessorSpeed(cpu), 3000.0);
    // The short sleep stands between raising and the first reading, and only the 500 ms one lies
    // between the readings: 1500000000 ticks in half a second are 3000 MHz.
    EXPECT_EQ(cpu.Log, (std::vector<std::string>{"get process", "get thread", "raise process", "raise thread",
                           "sleep 10", "counter", "sleep 500", "counter", "restore thread -3", "restore process 7"}));
}

TEST(TrimLeadingSpaces, KeepsInnerAndTrailingSpaces)
{
    EXPECT_EQ(TrimLeadingSpaces(""), "");
    // A lone character comes back as an empty text, while " A" keeps its letter; the oneCharacter
    // case shows the same through BrandText.
    EXPECT_EQ(TrimLeadingSpaces("A"), "");
    EXPECT_EQ(TrimLeadingSpaces(" A"), "A");
    EXPECT_EQ(TrimLeadingSpaces("  a b  "), "a b  ");
    EXPECT_EQ(TrimLeadingSpaces("Not supported"), "Not supported");
}

}  // namespace
