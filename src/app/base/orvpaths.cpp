#include "app/base/orvpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace orv::app::OrvPaths {

namespace {
QString &overrideHome()
{
    static QString h;
    return h;
}
} // namespace

QString home()
{
    if (!overrideHome().isEmpty())
        return overrideHome();
    const QString env = qEnvironmentVariable("ORVSQL_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share/orvsql");
}

void setHome(const QString &folder) { overrideHome() = folder.isEmpty() ? QString() : QDir::cleanPath(folder); }

QString ensureHome()
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString h = home();
    // Created owner-only from the start, so it is never readable by others
    // for a moment; a folder that exists already is made owner-only too.
    if (!QDir(h).exists()) {
        QDir().mkpath(QFileInfo(h).absolutePath());
        QDir().mkdir(h, ownerOnly);
    }
    QFile::setPermissions(h, ownerOnly);
    return h;
}

QString map(const QString &windowsPath)
{
    QString p = windowsPath.trimmed();
    if (p.isEmpty())
        return p;
    if (p.startsWith(QLatin1Char('/')) && !p.startsWith(QLatin1String("//")))
        return p;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        const QString drive = p.left(1).toLower();
        QString rest = p.mid(2);
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        return QDir::cleanPath(home() + QLatin1Char('/') + drive + QLatin1Char('/') + rest)
               + (p.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
    }
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return QDir::cleanPath(home() + QLatin1Char('/') + p)
           + (p.endsWith(QLatin1Char('/')) && !p.isEmpty() ? QStringLiteral("/") : QString());
}

QString programPath(const QString &relative) { return map(relative); }

} // namespace orv::app::OrvPaths
