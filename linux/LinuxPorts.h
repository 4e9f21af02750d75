#pragma once
// The gadget's system ports on Linux: /proc/stat, the settings file in the XDG documents folder,
// the XDG autostart entries and the running program's own path.
#include "behaviour/SystemPorts.h"

SystemPorts LinuxSystemPorts();
