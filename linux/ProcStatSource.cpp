#include "linux/ProcStatSource.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// Large enough for the statistics of a few hundred processors in one read.
constexpr std::size_t InitialBufferSize = 64 * 1024;

// The kernel reports in USER_HZ, which is 100 wherever sysconf cannot say otherwise.
long ClockTicksPerSecond()
{
    const long ticks = sysconf(_SC_CLK_TCK);
    return ticks > 0 ? ticks : 100;
}

}  // namespace

ProcStatSource::ProcStatSource(std::string path, long ticksPerSecond)
    : path_(std::move(path)), buffer_(InitialBufferSize), parser_(ticksPerSecond)
{
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) openError_ = errno;
}

ProcStatSource::~ProcStatSource()
{
    if (fd_ >= 0) ::close(fd_);
}

void ProcStatSource::Fail(int error) const
{
    throw SampleError("Cannot read " + path_ + ": " + std::system_category().message(error));
}

void ProcStatSource::StartSample()
{
    ready_ = false;
    next_ = 0;
    if (fd_ < 0) Fail(openError_);

    // Reading from offset 0 each time makes the kernel produce a fresh snapshot.
    std::size_t used = 0;
    for (;;) {
        if (used == buffer_.size()) buffer_.resize(buffer_.size() * 2);
        const ssize_t got = ::pread(fd_, buffer_.data() + used, buffer_.size() - used, static_cast<off_t>(used));
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    parser_.Parse(std::string_view(buffer_.data(), used));
    ready_ = true;
}

bool ProcStatSource::NextRow(CounterRow& row)
{
    const auto rows = parser_.Rows();
    if (!ready_ || next_ >= rows.size()) return false;
    row = rows[next_++];
    return true;
}

std::unique_ptr<CounterRowSource> ConnectPerformanceService(const std::string& path)
{
    return std::make_unique<ProcStatSource>(path, ClockTicksPerSecond());
}
