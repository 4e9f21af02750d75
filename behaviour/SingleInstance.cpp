#include "behaviour/SingleInstance.h"

std::optional<int> ClaimOrHandOver(const LaunchPorts& ports)
{
    if (ports.ClaimInstance()) return std::nullopt;
    // A copy that does not answer is still starting, or cannot listen: it holds the mark all the
    // same, so this launch ends either way, and says so with the beep.
    ports.AskRunningCopyToComeForward();
    ports.Beep();
    return 0;
}
