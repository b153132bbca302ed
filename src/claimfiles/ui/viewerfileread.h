#pragma once
#include "claimfiles/viewer/edifile.h"
#include "claims/ui/claimdeskpages.h"

#include <QString>

#include <optional>

namespace orv::claimfiles {

// Reads a claim file for one of the viewers, the progress in the desk's
// bar with a yield per line. A missing file gives nothing; one that cannot
// be read is named in a message and gives nothing.
std::optional<viewer::EdiFile> readViewedFile(const QString &path, const orv::claims::ui::ViewerPageHost &host);

} // namespace orv::claimfiles
