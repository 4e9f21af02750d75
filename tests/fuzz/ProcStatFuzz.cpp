// Any text as the kernel's processor statistics, split into successive samples at form feeds
// (the first is the start-up's): the sampler never fails on it, keeps to its table, counts one
// row per processor number met so far, keeps each number at its first place, and every
// percentage stays within 0 ... 100.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "sampling/CoreCounters.h"
#include "sampling/ProcStatParser.h"
#include "linux/ProcStatSource.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// The processor number of a "cpuN" line as the rules read it, or -1 for any other line.
long long ProcessorNumberOf(std::string_view line)
{
    if (line.substr(0, 3) != "cpu") return -1;
    std::size_t end = 3;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    std::string_view label = line.substr(3, end - 3);
    if (label.empty() || label.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    long long value = 0;
    for (char c : label) {
        value = value * 10 + (c - '0');
        if (value > 2147483647LL) return -1;
    }
    return value;
}

struct Fixture {
    std::string Path;
    int Fd = -1;
    Fixture()
    {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) base = tmp;
        Path = base + "/sorvane-fuzz-stat.XXXXXX";
        Fd = mkstemp(Path.data());
        FUZZ_CHECK(Fd >= 0);
    }
    ~Fixture()
    {
        close(Fd);
        unlink(Path.c_str());
    }
    void Put(std::string_view text) const
    {
        FUZZ_CHECK(ftruncate(Fd, 0) == 0);
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = pwrite(Fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
            FUZZ_CHECK(n > 0);
            done += static_cast<std::size_t>(n);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Fixture file;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The real source reads the file; its rows go through the sampler into a table of its own
    // allocation, so a write past its end is a finding.
    auto source = ConnectPerformanceService(file.Path);
    auto table = std::make_unique<CounterTable>();
    ProcStatParser parser(100);
    std::vector<int> order;
    std::set<long long> seen;

    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t stop = input.find('\f', start);
        if (stop == std::string_view::npos) stop = input.size();
        const std::string_view text = input.substr(start, stop - start);
        start = stop + 1;

        std::size_t lineStart = 0;
        while (lineStart < text.size()) {
            std::size_t lineEnd = text.find('\n', lineStart);
            if (lineEnd == std::string_view::npos) lineEnd = text.size();
            if (const long long n = ProcessorNumberOf(text.substr(lineStart, lineEnd - lineStart)); n >= 0)
                seen.insert(n);
            lineStart = lineEnd + 1;
        }

        file.Put(text);
        const int rows = SampleCounters(*source, *table);
        FUZZ_CHECK(rows >= 0 && static_cast<std::size_t>(rows) == seen.size());
        for (int i = 0; i < rows && i < MaxCores; ++i) {
            const Percentage u = CoreUsagePercent((*table)[static_cast<std::size_t>(i)]);
            FUZZ_CHECK(u >= 0.0L && u <= 100.0L);
        }

        parser.Parse(text);
        const auto numbers = parser.ProcessorNumbers();
        FUZZ_CHECK(numbers.size() == parser.Rows().size() && numbers.size() == seen.size());
        for (std::size_t i = 0; i < order.size(); ++i) FUZZ_CHECK(numbers[i] == order[i]);
        order.assign(numbers.begin(), numbers.end());
    }
    return 0;
}
