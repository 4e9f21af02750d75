#pragma once
#include <QString>

namespace artgen {

// Writes enlarged pictures and composed gauges at 0, 25, 50, 75 and 100 % into the folder.
bool WritePreview(const QString& folder);

}  // namespace artgen
