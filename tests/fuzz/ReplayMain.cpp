// Runs a fuzz target over files and folders of inputs, once each, for builds without libFuzzer
// (the sanitizer build replays the committed corpus this way).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Each argument reaches RunFile directly or as an entry of a folder, and its bytes go to the
// linked target's entry point. A failed FUZZ_CHECK aborts the process there, so main's exit status
// reports just unreadable files or an empty run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Printed before the call, so that after an abort the last name shown is the input that caused
    // it.
    std::fprintf(stderr, "input %s (%zu bytes)\n", path.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int failures = 0;
    std::size_t inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            // One level deep: subfolders are skipped.
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) failures += RunFile(entry.path()), ++inputs;
        } else {
            // A missing path is no directory, so it lands here and counts as a failure.
            failures += RunFile(arg), ++inputs;
        }
    }
    // An empty folder must not pass as a successful replay.
    if (inputs == 0) {
        std::fprintf(stderr, "no inputs given\n");
        return 1;
    }
    std::printf("%zu inputs run\n", inputs);
    return failures == 0 ? 0 : 1;
}
