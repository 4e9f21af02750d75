#include "settings/FilePort.h"

void FilePort::MakeFolders(const std::string& folder)
{
    const char separator = Separator();
    // From 1: a separator at the start names the root, which is always there.
    for (std::size_t at = 1; at <= folder.size(); ++at)
        if (at == folder.size() || folder[at] == separator) MakeFolder(folder.substr(0, at));
}
