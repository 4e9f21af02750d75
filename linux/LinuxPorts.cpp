#include "linux/LinuxPorts.h"

#include <QCoreApplication>

#include "app/Product.h"
#include "linux/ProcStatSource.h"
#include "linux/SettingsFile.h"
#include "linux/XdgAutostartEntries.h"

SystemPorts LinuxSystemPorts()
{
    SystemPorts ports;
    ports.connectCounters = [] { return ConnectPerformanceService(); };
    ports.settings = std::make_shared<SettingsFolderStorage>();
    ports.autostart = std::make_shared<XdgAutostartEntries>(std::string(ProductName));
    ports.programPath = QCoreApplication::applicationFilePath().toStdString();
    return ports;
}
