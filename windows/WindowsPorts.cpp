/*
 * Assembles the system ports from their Windows implementations and works out the running
 * program's path, which is quoted for use in a start entry.
 */
#include "windows/WindowsPorts.h"

#include "windows/Win32.h"

#include <memory>

#include "app/Product.h"
#include "windows/DocumentsFolder.h"
#include "windows/ProcessorCounters.h"
#include "windows/RunKeyEntries.h"
#include "windows/WideText.h"

std::wstring ProgramFilePath()
{
    // Paths may be longer than the classic limit; the buffer grows until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // The length leaves out the terminator, so a path that fits is shorter than the buffer. A
        // truncated one reports the full buffer size.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // The size doubles from 260 up to 33280, which exceeds the longest path Windows supports;
        // after that the search ends with an empty path.
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

std::string QuotedProgramPath(const std::wstring& path)
{
    std::string quoted = "\"";
    quoted += Narrow(path);
    quoted += '"';
    return quoted;
}

SystemPorts WindowsSystemPorts()
{
    SystemPorts ports;
    ports.ConnectCounters = [] { return ConnectProcessorCounters(); };
    ports.Settings = DocumentsSettingsStorage();
    ports.Autostart = std::make_shared<RunKeyEntries>(std::string(ProductName));
    ports.ProgramPath = QuotedProgramPath(ProgramFilePath());
    return ports;
}
