/*
 * Gathers the Linux implementations of the program's system ports into one SystemPorts value.
 */
#include "linux/LinuxPorts.h"

#include <QCoreApplication>

#include "app/Product.h"
#include "linux/DocumentsFolder.h"
#include "linux/ProcStatSource.h"
#include "linux/XdgAutostartEntries.h"

SystemPorts LinuxSystemPorts()
{
    SystemPorts ports;
    ports.ConnectCounters = [] { return ConnectPerformanceService(); };
    ports.Settings = DocumentsSettingsStorage();
    ports.Autostart = std::make_shared<XdgAutostartEntries>(std::string(ProductName));
    // applicationFilePath needs the QCoreApplication object to exist already.
    ports.ProgramPath = QCoreApplication::applicationFilePath().toStdString();
    return ports;
}
