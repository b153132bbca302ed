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

Verdict switchOff(int departments, AdoConnection &db)
{
    const QString file = S_Module::Ini_Path_T(kKeyWord);
    Verdict out;
    if (!QFile::exists(file))
        return out;
    for (int i = 1; i <= departments; ++i) {
        const int kept = S_Module::Ini_Read_T(kKeyWord, kJulsa, kwaEntry(i)).toInt();
        keepFirstFailure(out, Setup_Rows_Write(i, QString::number(kept), QStringLiteral("0"), db));
    }
    // The kept roundings go with the file: it goes only once they are back.
    if (out.ok)
        QFile::remove(file);
    return out;
}

Verdict switchOn(const QList<int> &sunapJulsa, AdoConnection &db)
{
    S_Module::Ini_Write(kKeyWord, kColor, kColor, QString::number(kOnColor));
    S_Module::Ini_Write(kKeyWord, QStringLiteral("AskKwaSu"), QStringLiteral("Cnt"), QString::number(sunapJulsa.size()));
    Verdict out;
    for (int i = 1; i <= sunapJulsa.size(); ++i) {
        S_Module::Ini_Write(kKeyWord, kJulsa, kwaEntry(i), QString::number(sunapJulsa.at(i - 1)));
        S_Module::Ini_Write(kKeyWord, QStringLiteral("Ask"), QStringLiteral("Ver%1").arg(i), QStringLiteral("-1"));
        keepFirstFailure(out, Setup_Rows_Write(i, QStringLiteral("2"), QStringLiteral("-1"), db));
    }
    return out;
}

} // namespace

QColor toColor(int colorNumber)
{
    return QColor(colorNumber & 0xFF, (colorNumber >> 8) & 0xFF, (colorNumber >> 16) & 0xFF);
}

ClickOutcome Label_Click(bool modeOn, const QList<int> &sunapJulsa, AdoConnection &db)
{
    if (modeOn)
        return {kOffColor, switchOff(sunapJulsa.size(), db)};
    return {kOnColor, switchOn(sunapJulsa, db)};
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

Verdict Setup_Rows_Write(int kwa, const QString &row53, const QString &row23, AdoConnection &db)
{
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    TransactionScope tx(db);
    bool ok = tx.ok() && db.Exec(Sql(kRowUpdate, {row53, SetupStore::KwaKey_T(kwa), kRoundingRow}));
    for (int k = 1; ok && k <= SetupRecord::kSlots; ++k)
        ok = db.Exec(Sql(kRowUpdate, {row23, SetupStore::KwaKey_T(k), kCertificationRow}));
    if (!(ok && tx.commit()))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

} // namespace orv::app::AskSwVer
