#pragma once
#include "reception/frontdesk/frontdeskfixture.h"

#include "app/appschema.h"
#include "app/settings/setup_rec.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace orvtest {

// With ORVSQL_SHOTS_DIR set (under Xvfb), the shown window as a picture
// (resized first when `size` is given).
inline void deskWindowShot(QWidget *window, const char *file, QSize size = {})
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    if (size.isValid())
        window->resize(size);
    window->show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    window->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}

// The front desk's tables and the base's, for the front desk window on a
// desk database (the fixture's initial tables).
inline QList<QList<orv::app::Schema::Table>> frontDeskWindowTables() { return {frontDeskTables(), orv::app::tables()}; }

// A user slot of department 1 with two rooms, for the front desk window.
inline void prepareFrontDeskWindow()
{
    orv::app::SetupRecord &s = Setup_Rec();
    s.User.AskKwaSu_I = 1;
    s.User.UserKwaTabIndex = 1;
    s.Kwa(1).Hos.Kwa_I = 1;
    s.Kwa(1).Hos.JinRouSilSu_I = 2;
}

} // namespace orvtest
