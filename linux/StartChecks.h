#pragma once
// What main() does before anything else: answer the command line, and make sure there is a display
// to start on. Both come before the toolkit, which would take the options as its own and, with no
// display, abort the process with a core dump; and before the single-instance lock and the
// settings, which a program that only prints must not touch.
#include <optional>

// True when an X display can be opened with the environment as it is (DISPLAY, XAUTHORITY): the
// same connection the toolkit's X11 platform makes next. The connection is kept until the process
// ends: closed before the toolkit has its own, it could leave a server without clients, which
// resets and meanwhile refuses the connections of programs starting beside this one.
bool HoldXDisplay();

// The exit status when the program must end here (help, version, a wrong argument, no display),
// after the answer has been printed; nothing when the gadget should start.
std::optional<int> CheckProgramStart(int argc, char** argv);
