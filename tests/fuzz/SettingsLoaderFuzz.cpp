// Any bytes as the settings file: loading never fails, leaves every coded field valid, takes
// the uncoded fields as they stand in a 19-byte file, and what is then saved loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "settings/GaugeSettings.h"
#include "linux/PosixFiles.h"
#include "settings/SettingsFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool In(std::uint8_t value, std::initializer_list<int> allowed)
{
    for (int a : allowed)
        if (value == a) return true;
    return false;
}

bool Same(const GaugeSettings& a, const GaugeSettings& b)
{
    return a.LayoutRows == b.LayoutRows && a.Opacity == b.Opacity && a.AutoRunEnabled == b.AutoRunEnabled &&
           a.StayOnTop == b.StayOnTop && a.FramesPerSecond == b.FramesPerSecond && a.GrayHand == b.GrayHand &&
           a.SmallSize == b.SmallSize && a.ProcessorMode == b.ProcessorMode && a.WindowLeft == b.WindowLeft &&
           a.WindowTop == b.WindowTop && a.ShowNumber == b.ShowNumber && a.ShowScale == b.ShowScale &&
           a.ShowUsage == b.ShowUsage;
}

std::int32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(
        std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

// One folder for the whole run, on a memory file system where there is one: every input is
// written, loaded, saved and loaded again.
const SettingsFile& Store()
{
    static SettingsFile store = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) base = tmp;
        std::string folder = base + "/sorvane-fuzz-settings.XXXXXX";
        FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
        static PosixFiles files;
        SettingsFile file(files);
        file.SettingsFolder = folder + "/";
        static std::string path = file.SettingsFilePath(), made = folder;
        std::atexit([] {
            unlink(path.c_str());
            rmdir(made.c_str());
        });
        return file;
    }();
    return store;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SettingsFile& store = Store();
    const std::string path = store.SettingsFilePath();
    WriteFile(path, data, size);

    GaugeSettings loaded;
    loaded.WindowLeft = 12345;  // anything the load must overwrite
    store.LoadSettings(loaded);

    FUZZ_CHECK(In(loaded.LayoutRows, {1, 2}));
    FUZZ_CHECK(In(loaded.Opacity, {25, 52, 77, 106, 128, 155, 180, 207, 237, 255}));
    FUZZ_CHECK(In(loaded.FramesPerSecond, {1, 2, 5, 10, 15, 20}));
    FUZZ_CHECK(In(loaded.GrayHand, {1, 2}));
    FUZZ_CHECK(In(loaded.SmallSize, {1, 2}));
    FUZZ_CHECK(In(loaded.ProcessorMode, {1, 2}));
    if (size == 19) {
        FUZZ_CHECK(loaded.AutoRunEnabled == data[2] && loaded.StayOnTop == data[3]);
        FUZZ_CHECK(loaded.WindowLeft == Le32(data + 8) && loaded.WindowTop == Le32(data + 12));
        FUZZ_CHECK(loaded.ShowNumber == data[16] && loaded.ShowScale == data[17] && loaded.ShowUsage == data[18]);
        // A coded field that was already valid is kept as it stands.
        if (In(data[0], {1, 2})) FUZZ_CHECK(loaded.LayoutRows == data[0]);
        if (In(data[4], {1, 2, 5, 10, 15, 20})) FUZZ_CHECK(loaded.FramesPerSecond == data[4]);
    } else {
        FUZZ_CHECK(Same(loaded, GaugeSettings{}));
    }

    store.SaveSettings(loaded);
    GaugeSettings reloaded;
    store.LoadSettings(reloaded);
    FUZZ_CHECK(Same(loaded, reloaded));
    return 0;
}
