#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a close request on the GUI thread. A gadget that starts at
// log-on is ended by the session with one of these, and it must still save its preferences.
#include <functional>

class QSocketNotifier;

class CloseSignals {
public:
    // Installs the handlers; onCloseRequest runs on the GUI thread once per signal received.
    explicit CloseSignals(std::function<void()> onCloseRequest);
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

private:
    std::function<void()> onCloseRequest_;
    QSocketNotifier* notifier_ = nullptr;
};
