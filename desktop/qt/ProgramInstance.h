#pragma once
// What every Linux front-end does as the program starts: Qt told to leave the scale to the
// gadget, the application named, one copy of the program per user (the lock claimed, or the copy
// that runs asked to come forward), and later launches heard on the socket beside the lock.
#include <QObject>

#include <functional>
#include <optional>

// Before the application object exists: Qt on the platforms given (QT_QPA_PLATFORM's form), its
// high-DPI scaling off and any scale set for Qt alone left out, as the gadget draws at the
// desktop's own scale.
void PrepareToolkit(const char* platforms);
// After: the program's name and icon, and no end when its last Qt window closes.
void NameApplication();

// Needs the application object. Nothing when this copy is the first and goes on to start; otherwise the status to end with.
std::optional<int> ClaimProgramInstance();

// Calls anotherCopyStarted for each later launch that asks this copy to come forward, for as long
// as owner lives. Only after ClaimProgramInstance let this copy start.
void ListenForLaunches(QObject* owner, std::function<void()> anotherCopyStarted);
