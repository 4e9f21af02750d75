#pragma once
// What main() does before anything else: answer the command line, and find the window system to
// start on (a native Wayland client, or X11) and make sure it is there. Both come before the
// toolkit, which would take the options as its own and, with no display, abort the process with a
// core dump; and before the single-instance lock and the settings, which a program that only
// prints must not touch.
#include <optional>

#include "app/PlatformChoice.h"
#include "linux/WaylandProbe.h"

// True when an X display can be opened with the environment as it is (DISPLAY, XAUTHORITY): the
// same connection the toolkit's X11 platform makes next. The connection is kept until the process
// ends: closed before the toolkit has its own, it could leave a server without clients, which
// resets and meanwhile refuses the connections of programs starting beside this one.
bool HoldXDisplay();

struct ProgramStart {
    // The exit status when the program must end here (help, version, a wrong argument, nothing to
    // show the gadget on), after the answer has been printed; nothing when the gadget starts.
    std::optional<int> EndStatus;
    PlatformPath Path = PlatformPath::None;
    // For the native Wayland path: the connection the probe made, for the front-end to take over.
    WaylandConnection Wayland;
};

// Answers the command line, then chooses the path and writes the choice and its reason on
// standard error. Takes the program's own options out of argc and argv, so that the toolkit sees
// only its own.
ProgramStart CheckProgramStart(int& argc, char** argv);
