// The display benchmark's peer: conky showing each processor's load (as text and a bar, or as a
// cairo dial), fed the same scripted loads
// as display_bench's cases, measured the same way. Prints its figures on one line in the form
// of a display_bench case's result.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/ConkyPeer.h"

namespace {

const char* Usage =
    "usage: peer_bench --cores N --rate R [--dials] [--warmup S] [--measure S]\n"
    "  --cores N   processors of the scripted processor, shown each by conky (1 to 256)\n"
    "  --rate R    updates a second asked of conky, as the gadget's frames a second (1 to 100)\n"
    "  --dials     a cairo dial each, drawn by a Lua hook (conky-all), instead of a number and a bar\n"
    "  --warmup S  seconds before measuring (default 2)\n"
    "  --measure S seconds measured (default 10)\n"
    "Needs root (conky reads the script through a private mount namespace) and conky.\n";

// Takes the text only if strtod reads it to its last character: "2.5" passes, while "10x" and an
// empty string fail. On failure, value keeps what it held before.
bool ParseNumber(const char* text, double& value)
{
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older error would otherwise
    // turn down a good number.
    errno = 0;
    const double parsed = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0') return false;
    value = parsed;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Zero lies outside the range checked below for cores and rate, so leaving out either option
    // ends in the usage text; the two times have usable defaults.
    double cores = 0, rate = 0, warmup = 2.0, measured = 10.0;
    ConkyLook look = ConkyLook::TextAndBars;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Stays false for an unknown option, for one that lacks its value and for a value that
        // doesn't parse. The message then names the option, not the value.
        bool valid = false;
        if (arg == "--dials")
            look = ConkyLook::CairoDials, valid = true;
        else if (arg == "--cores" && hasValue)
            valid = ParseNumber(argv[++i], cores);
        else if (arg == "--rate" && hasValue)
            valid = ParseNumber(argv[++i], rate);
        else if (arg == "--warmup" && hasValue)
            valid = ParseNumber(argv[++i], warmup);
        else if (arg == "--measure" && hasValue)
            valid = ParseNumber(argv[++i], measured);
        if (!valid) {
            std::fprintf(stderr, "peer_bench: bad argument %s\n%s", arg.c_str(), Usage);
            return 2;
        }
    }
    // Counts are parsed as doubles, so the comparison with the truncated value turns down 2.5,
    // which would become 2. The range tests come first, so 1e20 is refused before a conversion to
    // int that could not hold it. The negated tests on the times also refuse NaN, which strtod
    // accepts.
    if (cores < 1 || cores > 256 || cores != static_cast<int>(cores) || rate < 1 || rate > 100 ||
        rate != static_cast<int>(rate) || !(warmup >= 0) || !(measured > 0)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        const PeerResult result = RunConkyPeer(static_cast<int>(cores), static_cast<int>(rate), warmup, measured, look);
        std::printf("RESULT %s\n", result.Line().c_str());
        return 0;
    } catch (const std::exception& error) {
        // Failures go to stderr with exit code 1, apart from code 2 for bad arguments, so stdout
        // carries a RESULT line only after a completed run.
        std::fprintf(stderr, "peer_bench: %s\n", error.what());
        return 1;
    }
}
