/*
 * Maps a command button to its reader programs and launches, detached, those that can be located,
 * handing each the trimmed chart number.
 */
#include "examdesks/special/eyereaders.h"

#include "app/base/companion.h"
#include "app/base/orvpaths.h"
#include "app/text/trimspaces.h"

#include <QProcess>

using namespace orv::app;

namespace orv::examdesks::special {

QStringList eyeReadersOf(int button)
{
    const QString ark = QStringLiteral("orvsql_w_ark700.exe");
    const QString nt = QStringLiteral("orvsql_w_nt2000.exe");
    switch (button) {
    case 3: return {ark};
    case 4: return {nt};
    case 5: return {ark, nt};
    default: return {};
    }
}

QStringList startEyeReaders(int button, const QString &chartNo)
{
    QStringList started;
    for (const QString &reader : eyeReadersOf(button)) {
        const QString path = Companion::locate({reader});
        if (path.isEmpty())
            continue;
        // A path joins the result only when its start succeeded, so the list can be shorter than
        // the button's readers, or empty.
        if (QProcess::startDetached(path, {QString(), trimSpaces(chartNo)}, OrvPaths::programFolder()))
            started << path;
    }
    return started;
}

} // namespace orv::examdesks::special
