#include "linux/LinuxPorts.h"

#include <QCoreApplication>

#include "linux/ProcStatSource.h"
#include "linux/SettingsFile.h"
#include "linux/XdgAutostartStore.h"

SystemPorts LinuxSystemPorts()
{
    SystemPorts ports;
    ports.ConnectCounters = [] { return ConnectPerformanceService(); };
    ports.Settings = std::make_shared<SettingsFolderStorage>();
    ports.Autostart = std::make_shared<XdgAutostartStore>();
    ports.ProgramPath = QCoreApplication::applicationFilePath().toStdString();
    return ports;
}
