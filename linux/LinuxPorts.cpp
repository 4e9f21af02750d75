#include "linux/LinuxPorts.h"

#include <QCoreApplication>

#include "linux/ProcStatSource.h"
#include "linux/SettingsFolderStorage.h"
#include "linux/XdgAutostartStore.h"

SystemPorts LinuxSystemPorts()
{
    SystemPorts ports;
    ports.connectCounters = [] { return ConnectPerformanceService(); };
    ports.settings = std::make_shared<SettingsFolderStorage>();
    ports.autostart = std::make_shared<XdgAutostartStore>();
    ports.programPath = QCoreApplication::applicationFilePath().toStdString();
    return ports;
}
