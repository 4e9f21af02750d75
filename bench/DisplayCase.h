#pragma once
// One configuration of the main window under load, and what it cost while it ran.
#include <cstdint>
#include <map>
#include <string>

struct DisplayCase {
    int Cores = 2;
    bool Small = false;
    int Fps = 10;
    bool ProcessorMode = false;
    // Every core keeps the load the script gives it in its first second instead of moving across
    // the colour bands each second: the needles stand still once they have got there.
    bool Steady = false;
    // The window minimised as soon as it shows (without a window manager it stays mapped, but
    // Qt and the gadget take it as minimised).
    bool Minimised = false;
    // The desktop's scale the program runs at (Xft.dpi / 96): 2 draws four times the pixels.
    double Scale = 1.0;
    // The gauges' drawing is left out (their paint events are swallowed) while everything else
    // runs as usual: ticks, repaint requests, Qt's repaint and flush, the X server. What such a
    // case costs is the floor under any drawing of ours.

    // "cores=64,size=small,fps=20,mode=cores,load=moving,window=shown" and back.
    std::string Text() const;
    static DisplayCase FromText(const std::string& text);
};

struct DisplayResult {
    double Seconds = 0;          // wall time measured
    double CpuPercent = 0;       // this process, all threads, % of one core
    double XServerPercent = -1;  // negative: the X server could not be read
    double PeakRssMb = 0;
    std::uint64_t Frames = 0;
    double TickMedianUs = 0;
    double TickP99Us = 0;
    double TickAllocsPerFrame = 0;     // frames that only turn needles
    double SamplingTickAllocs = 0;     // per sampling frame
    double ProcessAllocsPerFrame = 0;  // every thread, painting and flushing included
    double ViewRepaintsPerSecond = 0;
    double WakeUpsPerSecond = 0;  // the frame timer's firings
    std::uint64_t ViewRepaints = 0;
    double RequestsPerFrame = 0;       // to the X server from the gauges' own window
    double RequestsPerDrawnGauge = 0;  // the same for each gauge a frame drew on
    double PixelsPerDrawnGauge = 0;    // composed and handed over

    std::string Line() const;
    static DisplayResult FromLine(const std::string& line);
};

// Runs the real main window in this process on the current display for warm-up plus measured
// seconds. Needs a QApplication.
DisplayResult RunDisplayCase(const DisplayCase& which, double warmupSeconds, double measuredSeconds);
