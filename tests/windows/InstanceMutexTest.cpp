#include "windows/InstanceMutex.h"

#include <gtest/gtest.h>
#include "windows/Win32.h"

#include <string>

namespace {

std::wstring TestName(const wchar_t* what)
{
    return L"SorvaneTest-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + what;
}

TEST(InstanceMutex, OnlyTheFirstCopyClaimsIt)
{
    const std::wstring name = TestName(L"first");
    InstanceMutex first(name);
    InstanceMutex second(name);
    EXPECT_TRUE(first.Claim());
    EXPECT_FALSE(second.Claim());
    EXPECT_TRUE(first.Held());
    EXPECT_FALSE(second.Held());
}

TEST(InstanceMutex, AFreshCopyStartsOnceTheFirstHasGone)
{
    const std::wstring name = TestName(L"again");
    {
        InstanceMutex first(name);
        ASSERT_TRUE(first.Claim());
    }
    InstanceMutex next(name);
    EXPECT_TRUE(next.Claim());
}

TEST(InstanceMutex, AnyObjectOfTheNameCountsAsAnotherCopy)
{
    // An event of that name already exists: the mutex cannot be made, which counts as a copy
    // running rather than as none.
    const std::wstring name = TestName(L"taken");
    HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, name.c_str());
    ASSERT_NE(event, nullptr);
    InstanceMutex mutex(name);
    EXPECT_FALSE(mutex.Claim());
    ::CloseHandle(event);
}

}  // namespace
