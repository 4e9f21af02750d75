#pragma once
// One copy of the gadget per user: a later launch hands over to the copy that runs and leaves,
// without a window and without touching the settings file.
#include <functional>
#include <optional>

// What the rule needs of the system and the desktop; each front-end wires its own.
struct LaunchPorts {
    // Claims the mark of a running copy (a lock, a named mutex) for the life of the process:
    // true when this copy is the first. A mark that cannot be made counts as another copy.
    std::function<bool()> ClaimInstance;
    // Asks the copy that runs to come forward, wherever it was hidden or minimised; false when
    // nothing answered.
    std::function<bool()> AskRunningCopyToComeForward;
    // The desktop's default sound.
    std::function<void()> Beep;
};

// Nothing when this copy is the first and goes on to start. Otherwise the copy that runs is
// asked to come forward, one beep sounds, and the result is the status to end with (0).
std::optional<int> ClaimOrHandOver(const LaunchPorts& ports);
