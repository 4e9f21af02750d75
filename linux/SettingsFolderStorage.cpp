/*
 * Places the settings file in the user's documents folder and passes loads and saves on to it.
 * Prepare comes first, because it asks for the documents folder and gives the settings file its
 * location. Its result is empty on success, otherwise a message fit to show the user.
 */
#include "linux/SettingsFolderStorage.h"

#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

std::string DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

SettingsFolderStorage::SettingsFolderStorage(std::function<std::string()> documentsFolder)
    : documentsFolder_(std::move(documentsFolder))
{
}

std::optional<std::string> SettingsFolderStorage::Prepare()
{
    const std::string documents = documentsFolder_();
    if (!file_.PrepareSettingsFolder(documents))
        return std::string("Sorvane keeps its settings in your documents folder, but no documents "
                           "folder is known for you (XDG_DOCUMENTS_DIR in ~/.config/user-dirs.dirs).");
    // The folder was made if it was missing; one that still is not there cannot be made.
    struct stat st {};
    // When stat succeeds on something other than a folder there is no system error, so ENOTDIR
    // provides the text.
    const int error = ::stat(documents.c_str(), &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? 0 : ENOTDIR);
    if (error != 0) {
        // Leaves no half-prepared location behind after a failure.
        file_.SettingsFolder.clear();
        return "Sorvane keeps its settings in your documents folder, but the folder " + documents +
               " cannot be made: " + std::strerror(error) + ".";
    }
    return std::nullopt;
}

void SettingsFolderStorage::Load(GaugeSettings& settings)
{
    file_.LoadSettings(settings);
}

void SettingsFolderStorage::Save(const GaugeSettings& settings)
{
    file_.SaveSettings(settings);
}
