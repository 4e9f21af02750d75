#pragma once
// What the gadget takes from the system rather than the desktop: the processor's counters, the
// settings file, the start-at-log-on store and the program's own path. Each platform has its
// adapters (linux/, windows/); tests hand in fakes.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "interaction/StartEntries.h"
#include "sampling/CoreCounters.h"
#include "settings/GaugeSettings.h"
#include "settings/SettingsStorage.h"

struct SystemPorts {
    // May throw; the gadget then goes on without counters and reports the first sample's failure.
    std::function<std::unique_ptr<CounterRowSource>()> ConnectCounters;
    std::shared_ptr<SettingsStorage> Settings;
    std::shared_ptr<StartEntries> Autostart;
    std::string ProgramPath;    // what start at log-on starts
    int StartupPauseMs = 1000;  // the window shows at least this long after the first sample
    // Milliseconds on a clock that never goes back: how long the frame timer slept.
    std::function<long long()> ClockMs = [] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };
};
