#pragma once
// Counter rows read from the kernel's processor statistics file.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "sampling/CoreCounters.h"
#include "sampling/ProcStatParser.h"

class ProcStatSource final : public CounterRowSource {
public:
    // Opens the file now and keeps it open; a failed open is remembered, not thrown, and
    // every sample then fails with the system's text for it.
    ProcStatSource(std::string path, long ticksPerSecond);
    ~ProcStatSource() override;
    ProcStatSource(const ProcStatSource&) = delete;
    ProcStatSource& operator=(const ProcStatSource&) = delete;

    void StartSample() override;
    bool NextRow(CounterRow& row) override;

private:
    [[noreturn]] void Fail(int error) const;

    std::string path_;
    int fd_ = -1;
    int openError_ = 0;
    std::vector<char> buffer_;
    ProcStatParser parser_;
    std::size_t next_ = 0;
    bool ready_ = false;
};

// The sampler's connection to the system. Never throws: a file that cannot be opened
// shows up as a SampleError at each StartSample instead.
std::unique_ptr<CounterRowSource> ConnectPerformanceService(const std::string& path = "/proc/stat");
