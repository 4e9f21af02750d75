#pragma once
// What the main window takes from the desktop and the system, gathered so that tests can hand
// it a scripted processor, a screen of any size and a private settings folder.
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CounterRowSource;
class RunEntryStore;

struct MainWindowServices {
    std::function<std::unique_ptr<CounterRowSource>()> ConnectPerformanceService;
    std::function<std::string()> DocumentsFolder;
    std::function<QSize()> ScreenSize;   // the primary screen, device pixels
    std::function<QRect()> DesktopRect;  // all screens together
    std::shared_ptr<RunEntryStore> AutostartStore;
    std::string ExeName;                 // the program file that log-on should start
    std::function<void()> Beep;
    // The application's report of an error nobody handled: its text, and the program goes on.
    std::function<void(const QString&)> ShowErrorReport;
    // An error dialog with one "OK" that returns when the user has dismissed it.
    std::function<void(const QString&)> ShowErrorDialog;
    std::function<void(std::string_view pagePath)> OpenPage;
    int StartupPauseMs = 1000;           // the window shows a second after its set-up
};

// The real desktop: /proc/stat, the XDG folders, the primary screen, message boxes, a browser.
MainWindowServices SystemServices();
