/*
 * Finds the documents folder through Qt and builds the settings storage on it, with POSIX file
 * access and the explanations for a folder that is unknown or cannot be made.
 */
#include "linux/DocumentsFolder.h"

#include <QStandardPaths>
#include <QString>

#include <utility>

#include "app/Product.h"
#include "linux/PosixFiles.h"

std::string DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::unique_ptr<SettingsFolderStorage> DocumentsSettingsStorage(std::function<std::string()> documentsFolder)
{
    const std::string keeps = std::string(ProductName) + " keeps its settings in your documents folder, but ";
    NoSettingsFolderTexts texts;
    texts.NoDocumentsFolder =
        keeps + "no documents folder is known for you (XDG_DOCUMENTS_DIR in ~/.config/user-dirs.dirs).";
    // keeps is captured by copy, since the storage may call this after the function has returned.
    texts.UnmadeDocumentsFolder = [keeps](const std::string& folder, const std::string& why) {
        return keeps + "the folder " + folder + " cannot be made: " + why + ".";
    };
    return std::make_unique<SettingsFolderStorage>(
        std::make_unique<PosixFiles>(), std::move(documentsFolder), std::move(texts));
}
