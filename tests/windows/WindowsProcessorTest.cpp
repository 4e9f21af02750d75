/*
 * Runs the processor's speed estimate and text functions on the machine the tests run on, so the
 * expected values are read from the system or kept loose rather than fixed.
 */
#include "windows/WindowsProcessor.h"

#include <gtest/gtest.h>
#include "windows/Win32.h"

#include <string>

TEST(WindowsProcessor, TheEstimateLeavesThePrioritiesAsTheyWere)
{
    WindowsProcessor cpu;
    const DWORD processBefore = ::GetPriorityClass(::GetCurrentProcess());
    const int threadBefore = ::GetThreadPriority(::GetCurrentThread());
    const double mhz = EstimateProcessorSpeed(cpu);
    EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), processBefore);
    EXPECT_EQ(::GetThreadPriority(::GetCurrentThread()), threadBefore);
    EXPECT_GT(mhz, 0.0);
}

TEST(WindowsProcessor, TheTypeLineCountsTheSystemsProcessors)
{
    WindowsProcessor cpu;
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    // One processor gives "1 core,  " and eight give "8 cores,  "; the two trailing spaces count,
    // as the whole line is compared exactly.
    const std::string count =
        info.dwNumberOfProcessors == 1 ? "1 core,  " : std::to_string(info.dwNumberOfProcessors) + " cores,  ";
    EXPECT_EQ(TypeText(cpu), count + "64 bits processor");
}

TEST(WindowsProcessor, TheProcessorNamesItself)
{
    WindowsProcessor cpu;
    ASSERT_TRUE(CpuidAvailable(cpu));
    const std::string brand = BrandText(cpu);
    EXPECT_FALSE(brand.empty());
    EXPECT_NE(brand.front(), ' ');
}
