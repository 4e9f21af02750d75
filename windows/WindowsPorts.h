#pragma once
// The gadget's system ports on Windows: ntdll's processor counters, the settings file in the
// documents folder, the registry's Run keys and the running program's own path.
#include <string>

#include "behaviour/SystemPorts.h"

// The running program file's full path.
std::wstring ProgramFilePath();

// A start entry's data for a program path: the path in double quotes, so that a path with spaces
// starts exactly that program and nothing that happens to be named like its first words.
std::string QuotedProgramPath(const std::wstring& path);

SystemPorts WindowsSystemPorts();
