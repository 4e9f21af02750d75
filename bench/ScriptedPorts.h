#pragma once
// What every display benchmark case hands the main window, whichever window system shows it: a
// processor that follows the load script, a settings file in a folder of the case's own, no
// autostart entries, and services that never open a dialog or a browser.
#include <memory>
#include <string>

#include "behaviour/SystemPorts.h"
#include "bench/DisplayCase.h"
#include "desktop/qt/MainWindowServices.h"

// Saves the case's settings (Rows layout, the window at 0, 0, every part shown) into folder and
// returns the ports that read them and the script's counters for the case's cores.
SystemPorts ScriptedPorts(const DisplayCase& which, const std::string& folder);

// The real desktop's services with the dialogs, the error reports and the browser turned into
// warnings on standard error.
MainWindowServices QuietServices();
