#pragma once
// What the kernel has accounted to this process and to the X server.
#include <string>
#include <sys/types.h>

// CPU time of every thread of this process, nanoseconds.
long long OwnCpuNs();

// The X server that serves display (":99", ":0.0", "host:1"), found among the processes of this
// machine by its display argument; 0 when none is found.
pid_t FindXServer(const std::string& display);

// CPU time of every thread of pid, nanoseconds; negative when it cannot be read.
long long ProcessCpuNs(pid_t pid);

// Peak resident set of this process, MiB.
double PeakRssMb();

// The first field of /proc/loadavg, as text.
std::string LoadAverage();
