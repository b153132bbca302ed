/*
 * Ties EdiFile's reading to the desk, folding its three outcomes into an optional that the viewer
 * tests before it replaces its own file.
 */
#include "claimfiles/ui/viewerfileread.h"

#include "app/base/msgservice.h"
#include "claims/master/masterbuild.h"

#include <QDir>
#include <QProgressBar>

using namespace orv::app;

namespace orv::claimfiles {

std::optional<viewer::EdiFile> readViewedFile(const QString &path, const orv::claims::ui::ViewerPageHost &host)
{
    viewer::EdiFile read;
    // The bar and `run` may each be absent, so both are tested. Holding `host` by reference works
    // because read() calls this only before it returns.
    const auto progress = [&host](int percent) {
        if (host.Panel_W_Flood)
            host.Panel_W_Flood->setValue(percent);
        if (host.run)
            host.run->yield();
    };
    switch (read.read(path, progress)) {
    case viewer::EdiFile::Read::Missing:
        return std::nullopt;
    case viewer::EdiFile::Read::Failed:
        MsgBox(QStringLiteral("파일을 읽을 수 없습니다: ") + QDir::toNativeSeparators(path), Msg::Exclamation,
               host.caption);
        return std::nullopt;
    case viewer::EdiFile::Read::Done:
        break;
    }
    return read;
}

} // namespace orv::claimfiles
