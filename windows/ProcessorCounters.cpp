#include "windows/ProcessorCounters.h"

#include "windows/Win32.h"

#include <utility>

#include "windows/WideText.h"

namespace {

// The record ntdll fills for each processor (SYSTEM_PROCESSOR_PERFORMANCE_INFORMATION).
struct PerformanceRecord {
    LARGE_INTEGER IdleTime;
    LARGE_INTEGER KernelTime;
    LARGE_INTEGER UserTime;
    LARGE_INTEGER Reserved1[2];
    ULONG Reserved2;
};
static_assert(sizeof(PerformanceRecord) == 48);

constexpr ULONG ProcessorPerformanceClass = 8;
constexpr LONG StatusInfoLengthMismatch = static_cast<LONG>(0xC0000004L);

using QueryFunction = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
using QueryExFunction = LONG(WINAPI*)(ULONG, PVOID, ULONG, PVOID, ULONG, PULONG);
using StatusToErrorFunction = ULONG(WINAPI*)(LONG);

class NtProcessorTimes final : public ProcessorTimesQuery {
public:
    NtProcessorTimes(QueryFunction query, QueryExFunction queryEx, StatusToErrorFunction toError)
        : query_(query), queryEx_(queryEx), toError_(toError)
    {
    }

    int GroupCount() override
    {
        const WORD groups = ::GetActiveProcessorGroupCount();
        return groups > 0 ? groups : 1;
    }

    unsigned long Query(int group, std::vector<ProcessorTimes>& out) override
    {
        // Room for the processors the system says the group has; grown if it answers otherwise.
        DWORD expected = ::GetActiveProcessorCount(static_cast<WORD>(group));
        if (records_.size() < expected + 1) records_.resize(expected + 1);
        for (;;) {
            ULONG returned = 0;
            const ULONG bytes = static_cast<ULONG>(records_.size() * sizeof(PerformanceRecord));
            LONG status;
            // One group: the plain query, which every Windows and Wine answer. Several: each
            // group asked by number, as the plain query knows only the caller's own group.
            if (GroupCount() == 1 || !queryEx_) {
                status = query_(ProcessorPerformanceClass, records_.data(), bytes, &returned);
            } else {
                USHORT number = static_cast<USHORT>(group);
                status =
                    queryEx_(ProcessorPerformanceClass, &number, sizeof(number), records_.data(), bytes, &returned);
            }
            if (status == StatusInfoLengthMismatch && records_.size() < 4096) {
                records_.resize(records_.size() * 2);
                continue;
            }
            if (status < 0) return toError_ ? toError_(status) : ERROR_GEN_FAILURE;
            const std::size_t count = returned / sizeof(PerformanceRecord);
            for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
                const PerformanceRecord& r = records_[i];
                out.push_back({r.IdleTime.QuadPart, r.KernelTime.QuadPart, r.UserTime.QuadPart});
            }
            return 0;
        }
    }

private:
    QueryFunction query_;
    QueryExFunction queryEx_;
    StatusToErrorFunction toError_;
    std::vector<PerformanceRecord> records_;
};

}  // namespace

ProcessorCounterSource::ProcessorCounterSource(std::unique_ptr<ProcessorTimesQuery> query, unsigned long connectError)
    : query_(std::move(query)), connectError_(connectError)
{
    if (!query_ && connectError_ == 0) connectError_ = ERROR_INVALID_FUNCTION;
    // Room for a large machine from the start, so that a sample does not allocate.
    rows_.reserve(256);
}

void ProcessorCounterSource::StartSample()
{
    rows_.clear();
    next_ = 0;
    if (connectError_ != 0) throw SampleError(SystemErrorText(connectError_));
    const int groups = query_->GroupCount();
    for (int group = 0; group < groups; ++group) {
        if (const unsigned long error = query_->Query(group, rows_)) {
            rows_.clear();
            throw SampleError(SystemErrorText(error));
        }
    }
}

bool ProcessorCounterSource::NextRow(CounterRow& row)
{
    if (next_ >= rows_.size()) return false;
    const ProcessorTimes& times = rows_[next_++];
    row.IdleTime = static_cast<double>(times.Idle);
    // Kernel time already holds the idle time: together with user time it is all the time that
    // passed on this processor.
    row.TimeStamp = static_cast<double>(times.Kernel) + static_cast<double>(times.User);
    return true;
}

std::unique_ptr<CounterRowSource> ConnectProcessorCounters()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return std::make_unique<ProcessorCounterSource>(nullptr, ::GetLastError());
    const auto query =
        reinterpret_cast<QueryFunction>(reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQuerySystemInformation")));
    if (!query) return std::make_unique<ProcessorCounterSource>(nullptr, ::GetLastError());
    // Both are optional: the group query serves machines of more than 64 processors only, and
    // without the translation a failed query still reports a general failure.
    const auto queryEx = reinterpret_cast<QueryExFunction>(
        reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQuerySystemInformationEx")));
    const auto toError = reinterpret_cast<StatusToErrorFunction>(
        reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlNtStatusToDosError")));
    return std::make_unique<ProcessorCounterSource>(std::make_unique<NtProcessorTimes>(query, queryEx, toError), 0);
}
