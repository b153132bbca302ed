#pragma once
#include <QApplication>
#include <QDir>
#include <QWidget>

namespace orvtest {

// Saves the window's picture as `file` in the folder ORVSQL_SHOTS_DIR names
// (nothing without it).
inline void deskShot(QWidget *w, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}

} // namespace orvtest
