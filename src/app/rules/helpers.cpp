#include "app/rules/helpers.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/regularfile.h"
#include "app/base/savefile.h"
#include "app/text/cp949.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

using namespace orv::app;

namespace M_DefModule {

namespace {
QString cardFile() { return OrvPaths::map(QStringLiteral("\\ini\\진료카드설정.ini")); }

QString shortest(float v) { return QString::number(static_cast<double>(v), 'g', 7); }
} // namespace

void Card_Setting_Read()
{
    const RegularFile::Content f = RegularFile::read(cardFile());
    if (f.state != RegularFile::State::Read) {
        Card_Pos_Dim = kCardPosDefaults;
        return;
    }
    const QList<QByteArray> lines = f.bytes.split('\n');
    for (int i = 0; i < 4 && i < lines.size(); ++i) {
        const QString line = Cp949::decode(lines.at(i)).trimmed();
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        Card_Pos_Dim[i].x = line.left(comma).trimmed().toFloat();
        Card_Pos_Dim[i].y = line.mid(comma + 1).trimmed().toFloat();
    }
}

void Card_Setting_Write()
{
    QDir().mkpath(QFileInfo(cardFile()).absolutePath());
    QByteArray bytes;
    for (const CardPos &p : Card_Pos_Dim)
        bytes += Cp949::encode(shortest(p.x) + QLatin1Char(',') + shortest(p.y)) + "\r\n";
    SaveFile::save(cardFile(), bytes);
}

} // namespace M_DefModule

namespace Class_W_SubFunction {

bool HanYoung_IsKorean(const QString &w)
{
    static const QStringList kWords = {QStringLiteral("한"),   QStringLiteral("한글"),  QStringLiteral("K"),
                                       QStringLiteral("k"),    QStringLiteral("Kor"),   QStringLiteral("KOR"),
                                       QStringLiteral("Korea"), QStringLiteral("KOREA"), QStringLiteral("korea")};
    return kWords.contains(w);
}

void Wait(double wSec)
{
    QElapsedTimer t;
    t.start();
    const qint64 ms = static_cast<qint64>(wSec * 1000);
    while (t.elapsed() < ms)
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(10, ms - t.elapsed() + 1)));
}

void Delay(double Second)
{
    const qint64 ms = static_cast<qint64>(Second * 1000);
    if (Clock::isFixed()) {
        Clock::advance(ms);
        QCoreApplication::processEvents();
        return;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace Class_W_SubFunction
