#include "app/records/tableexport.h"

#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/controlchars.h"
#include "app/text/cp949.h"
#include "app/text/inifile.h"

#include <QIODevice>
#include <QLocale>
#include <QSaveFile>
#include <QVariant>

#include <cmath>

namespace orv::app::TableExport {

namespace {

constexpr auto kPerson = "SELECT * FROM Person WHERE ymdlast_t >= ? AND ymdlast_t <= ? ORDER BY ymdlast_t, chartno_t";
constexpr auto kChartDis = "SELECT * FROM Chart_dis WHERE ym_t >= ? AND ym_t <= ? ORDER BY ym_t, chartno_t";
constexpr auto kChartHead = "SELECT * FROM Chart_head WHERE ymd_t >= ? AND ymd_t <= ? ORDER BY ymd_t, chartno_t";
constexpr auto kChartSlip = "SELECT * FROM Chart_slip WHERE ymd_t >= ? AND ymd_t <= ? ORDER BY ymd_t, chartno_t";

const QString kPersonName = QStringLiteral("Person");
const QString kChartHeadName = QStringLiteral("Chart_head");
const QString kChartDisName = QStringLiteral("Chart_dis");
const QString kChartSlipName = QStringLiteral("Chart_slip");

constexpr qint64 kExactIntegers = 1LL << 53;

const QString kTitle = QStringLiteral("DB백업");

QString rangeText(const QString &from, const QString &to)
{
    return QStringLiteral("백업 기간이 올바르지 않습니다 (날짜는 YYYYMMDD): ") + from + QStringLiteral(" ~ ") + to;
}

bool writeLine(QIODevice &out, const QString &line)
{
    const QByteArray bytes = Cp949::encode(line) + "\r\n";
    return out.write(bytes) == bytes.size();
}

} // namespace

QStringList tables() { return {kPersonName, kChartHeadName, kChartDisName, kChartSlipName}; }

std::optional<Sql> query(const QString &table, const QString &from, const QString &to)
{
    if (table == kPersonName)
        return Sql(kPerson, {from, to});
    if (table == kChartDisName)
        return Sql(kChartDis, {from.left(6), to.left(6)});
    if (table == kChartHeadName)
        return Sql(kChartHead, {from, to});
    if (table == kChartSlipName)
        return Sql(kChartSlip, {from, to});
    return std::nullopt;
}

QStringList legend(const QString &table)
{
    if (table == kPersonName)
        return {QString(),
                QStringLiteral("1.bunbohum_i(보험분류) - 0:일반외래,1:보험외래,2.보호1외래,3.보호2외래,4.보호2종장애,"
                               "5.보호2종장애2차,6.일반입원,7.보험입원,8.보호1입원"),
                QStringLiteral("             - 9.보호2입원,10.보호2종장애입원,11.보호2종장애입원2차,12.자보통원,"
                               "13.자보입원,14.산재통원,15.산재입원,16.공상외래,17.공상입원,18.협진외래,19.협진입원"),
                QStringLiteral("2.bunjinrou_i(진료분류) - 0:구분없음,1.Block,2.불임수술,3.행려4.성병,5.투석/희귀질환,"
                               "6.카톨릭공제,7.성인병검진,8.DRG,9.자연분만/조산아")};
    if (table == kChartHeadName)
        return {QString(), QStringLiteral("1.Defday_t(진료일자)")};
    if (table == kChartSlipName)
        return {QString(), QStringLiteral("1.sw_i(구분) - 1:자동수가, 2:P/I, 3:Medi, 4:퇴치의약장려금"),
                QStringLiteral("1.i_ii_i(I/II란 구분) - 1:1란,2:2란"),
                QStringLiteral("1.bunchonggu_i(청구분류) - 0:구분없음,1:수가,2:준용,3:국산보험등제액,"
                               "4:수입.원료.조(제)제약,8:일반재료대"),
                QString()};
    if (table == kChartDisName)
        return {QString(), QStringLiteral("1.yulyek_i(율액구분) - 10:율, 30:액"),
                QStringLiteral("1.hakjung_i(상병구분) - 0:기타, 1:확진상병"),
                QStringLiteral("1.in_i(요양기관도착경로) - 0:기타,1:타요양기관경유,2:응급구조대,3:기타 "),
                QStringLiteral("1.ipin_i(요양기관입원경로) - 0:기타,1:응급실,2:기타 "), QString()};
    return {};
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::floor(d) == d && std::fabs(d) < kExactIntegers)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return value.toString();
    }
}

QString fieldText(const QVariant &value)
{
    QString t = valueText(value);
    for (QChar &c : t)
        if (isControlChar(c))
            c = QLatin1Char(' ');
    return t;
}

bool write(QIODevice &out, AdoRecordset &rs, const QString &table)
{
    QString header;
    for (int i = 0; i < rs.FieldCount(); ++i)
        header += QLatin1Char('\t') + rs.FieldName(i);
    bool ok = writeLine(out, header);
    for (; ok && !rs.Eof(); rs.MoveNext()) {
        QString line;
        for (int i = 0; i < rs.FieldCount(); ++i)
            line += QLatin1Char('\t') + fieldText(rs.Fields(i));
        ok = writeLine(out, line);
    }
    for (const QString &l : legend(table))
        ok = ok && writeLine(out, l);
    return ok;
}

QString filePath(const QString &table, const QString &from, const QString &to)
{
    return OrvPaths::map(QStringLiteral("\\backup\\") + table + from + QLatin1Char('-') + to + QStringLiteral(".txt"));
}

bool validRange(const QString &from, const QString &to) { return ymdDate(from).isValid() && ymdDate(to).isValid(); }

orv::app::Verdict ExportTableAsText(const QString &table, const QString &from, const QString &to, AdoConnection &db)
{
    if (!validRange(from, to))
        return orv::app::Verdict::refused(rangeText(from, to), kTitle);
    const std::optional<Sql> q = query(table, from, to);
    if (!q)
        return orv::app::Verdict::refused(QStringLiteral("백업할 수 없는 테이블입니다: ") + table, kTitle);
    if (!db.IsOpen())
        return orv::app::DbFailures::takeVerdict();
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, *q);
    if (found != QueryResult::Rows)
        return found == QueryResult::NoRows ? orv::app::Verdict::done() : orv::app::Verdict::dbError(db.Errors);
    S_Module::Path_Folders_Ensure(QStringLiteral("\\backup"));
    const QString path = filePath(table, from, to);
    QSaveFile file(path);
    QString error;
    bool ok = SaveFile::open(file, SaveFile::Access::OwnerOnly);
    if (!ok)
        error = file.errorString();
    const bool written = ok && write(file, rs, table);
    rs.Close();
    ok = ok && SaveFile::finish(file, written, &error);
    if (!ok)
        return orv::app::Verdict::refused(path + QStringLiteral("\n") + error, kTitle);
    return orv::app::Verdict::done();
}

orv::app::Verdict Export_Run(const QStringList &tables, const QString &from, const QString &to, AdoConnection &db)
{
    if (!validRange(from, to))
        return orv::app::Verdict::refused(rangeText(from, to), kTitle);
    QStringList failures;
    for (const QString &table : tables) {
        const orv::app::Verdict v = ExportTableAsText(table, from, to, db);
        if (!v.ok)
            failures << (v.text.isEmpty() ? table : table + QStringLiteral(": ") + v.text);
    }
    if (failures.isEmpty())
        return orv::app::Verdict::told(QStringLiteral("DB백업 끝"));
    return orv::app::Verdict::refused(QStringLiteral("DB백업을 마치지 못하였습니다. 백업하지 못한 테이블:\n")
                                          + failures.join(QLatin1Char('\n')),
                                      kTitle);
}

} // namespace orv::app::TableExport
