/*
 * Runs the processor probe on the machine the tests run on, through LinuxProcessor and not a fake.
 * The expected values therefore come from the system itself where it can be asked: priorities are
 * read before and after an estimate, and the core count is taken from sysconf.
 */
#include "linux/LinuxProcessor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Priorities {
    int Nice = 0;
    int Policy = 0;
    int StaticPriority = 0;
    bool operator==(const Priorities&) const = default;
};

Priorities Current()
{
    Priorities p;
    errno = 0;
    p.Nice = ::getpriority(PRIO_PROCESS, 0);
    p.Policy = ::sched_getscheduler(0);
    sched_param param{};
    ::sched_getparam(0, &param);
    p.StaticPriority = param.sched_priority;
    return p;
}

TEST(ThisMachine, EstimateLeavesThePrioritiesAsTheyWere)
{
    LinuxProcessor cpu;
    const Priorities before = Current();
    const double mhz = EstimateProcessorSpeed(cpu);
    const Priorities after = Current();
    EXPECT_EQ(after.Nice, before.Nice);
    EXPECT_EQ(after.Policy, before.Policy);
    EXPECT_EQ(after.StaticPriority, before.StaticPriority);
    EXPECT_GT(mhz, 0.0);
}

TEST(ThisMachine, TypeLineCountsTheOnlineProcessors)
{
    LinuxProcessor cpu;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    // One online processor takes the singular word, so the prefix differs in more than its number.
    const std::string expected = online == 1 ? "1 core,  " : std::to_string(online) + " cores,  ";
    const std::string line = TypeText(cpu);
    // rfind from position 0 can match only at the very start, so 0 means the line begins with the
    // expected count.
    EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
#if defined(__x86_64__)
    EXPECT_EQ(line.substr(expected.size()), "64 bits processor");
#endif
}

#if defined(__x86_64__)
TEST(ThisMachine, X86ProcessorNamesItself)
{
    LinuxProcessor cpu;
    ASSERT_TRUE(CpuidAvailable(cpu));
    const std::string brand = BrandText(cpu);
    EXPECT_FALSE(brand.empty());
    EXPECT_NE(brand, "Not supported");
    EXPECT_NE(brand.front(), ' ');
}
#endif

}  // namespace
