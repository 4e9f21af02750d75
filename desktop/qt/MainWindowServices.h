#pragma once
// What the Qt main window takes from the desktop beyond its own widgets, gathered so that tests
// can hand it a screen of any size and recorders for the beeps, messages and pages it shows.
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

#include "geometry/Monitors.h"

struct MainWindowServices {
    // Every monitor's rectangle, device pixels, and which of them is primary.
    std::function<QList<QRect>()> MonitorRects;
    std::function<int()> PrimaryMonitor;
    // Device pixels per logical pixel; 1 when not given.
    std::function<double()> DesktopScale;
    std::function<void()> Beep;
    // The application's report of an error nobody handled: its text, and the program goes on.
    std::function<void(const QString&)> ShowErrorReport;
    // An error dialog with one "OK" that returns when the user has dismissed it.
    std::function<void(const QString&)> ShowErrorDialog;
    // The browser, and the desktop's handler for web addresses; each false when it could not start.
    std::function<bool(const std::string& address)> StartBrowser;
    std::function<bool(const std::string& address)> OpenWithDesktop;
    // Standard error and the system log, for when nobody may watch the screen.
    std::function<void(const std::string& text)> ReportToLog;
    // A plain sleep of the program's one thread.
    std::function<void(int milliseconds)> Pause;
};

// The real desktop: the primary screen, message boxes, a browser.
MainWindowServices QtDesktopServices();

// The monitors the services report, as the gadget counts them.
MonitorSet MonitorsOf(const MainWindowServices& services);
