#include "app/settings/askswver.h"

#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "app/settings/setupstore.h"
#include "app/text/inifile.h"

#include <QFile>

namespace orv::app::AskSwVer {

using orv::app::Verdict;

namespace {

constexpr auto kRowUpdate = "UPDATE setup SET setup_t = ? WHERE userid_t = ? AND row_i = ?";
constexpr int kCertificationRow = 23;
constexpr int kRoundingRow = 53;

const QString kKeyWord = QStringLiteral("AskSwVer");
const QString kColor = QStringLiteral("Color");
const QString kJulsa = QStringLiteral("Julsa");

QString kwaEntry(int kwa) { return QStringLiteral("Kwa%1").arg(kwa); }

// Keeps the first failure of a series of writes.
void keepFirstFailure(Verdict &first, const Verdict &next)
{
    if (first.ok && !next.ok)
        first = next;
}

Verdict switchOff(Class_AdoEngine &engine, int departments)
{
    const QString file = S_Module::Ini_Path_T(kKeyWord);
    Verdict out;
    if (!QFile::exists(file))
        return out;
    for (int i = 1; i <= departments; ++i) {
        const int kept = S_Module::Ini_Read_T(kKeyWord, kJulsa, kwaEntry(i)).toInt();
        keepFirstFailure(out, Setup_Rows_Write(engine, i, QString::number(kept), QStringLiteral("0")));
    }
    // The kept roundings go with the file: it goes only once they are back.
    if (out.ok)
        QFile::remove(file);
    return out;
}

Verdict switchOn(Class_AdoEngine &engine, const QList<int> &sunapJulsa)
{
    S_Module::Ini_Write(kKeyWord, kColor, kColor, QString::number(kOnColor));
    S_Module::Ini_Write(kKeyWord, QStringLiteral("AskKwaSu"), QStringLiteral("Cnt"), QString::number(sunapJulsa.size()));
    Verdict out;
    for (int i = 1; i <= sunapJulsa.size(); ++i) {
        S_Module::Ini_Write(kKeyWord, kJulsa, kwaEntry(i), QString::number(sunapJulsa.at(i - 1)));
        S_Module::Ini_Write(kKeyWord, QStringLiteral("Ask"), QStringLiteral("Ver%1").arg(i), QStringLiteral("-1"));
        keepFirstFailure(out, Setup_Rows_Write(engine, i, QStringLiteral("2"), QStringLiteral("-1")));
    }
    return out;
}

} // namespace

QColor toColor(int colorNumber)
{
    return QColor(colorNumber & 0xFF, (colorNumber >> 8) & 0xFF, (colorNumber >> 16) & 0xFF);
}

ClickOutcome Label_Click(Class_AdoEngine &engine, bool modeOn, const QList<int> &sunapJulsa)
{
    if (modeOn)
        return {kOffColor, switchOff(engine, sunapJulsa.size())};
    return {kOnColor, switchOn(engine, sunapJulsa)};
}

std::optional<int> Login_Color()
{
    if (!QFile::exists(S_Module::Ini_Path_T(kKeyWord)))
        return std::nullopt;
    bool ok = false;
    const int color = S_Module::Ini_Read_T(kKeyWord, kColor, kColor).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return color;
}

Verdict Setup_Rows_Write(Class_AdoEngine &engine, int kwa, const QString &row53, const QString &row23)
{
    if (!engine.Opened_Db_B && !engine.Open_Db_B())
        return Verdict::failed();
    QStringList errors;
    bool ok = false;
    {
        TransactionScope tx(engine.Db);
        ok = tx.ok() && engine.Db.Exec(Sql(kRowUpdate, {row53, SetupStore::KwaKey_T(kwa), kRoundingRow}));
        for (int k = 1; ok && k <= SetupRecord::kSlots; ++k)
            ok = engine.Db.Exec(Sql(kRowUpdate, {row23, SetupStore::KwaKey_T(k), kCertificationRow}));
        errors = engine.Db.Errors;
        ok = ok && tx.commit();
    }
    engine.Close_Rs();
    if (!ok)
        return Verdict::dbError(errors);
    return Verdict::done();
}

} // namespace orv::app::AskSwVer
