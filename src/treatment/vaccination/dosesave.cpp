/*
 * Saves the changed dose cells of the vaccine grid to the database and derives what the order step
 * needs from the same grid. Each dose cell is compared with its hidden loaded copy 14 columns to
 * the right; that difference decides between writing, deleting and skipping. The grid is only read
 * here, so the loaded copies stay as they were after a save.
 */
#include "treatment/vaccination/dosesave.h"

#include "app/db/writebatch.h"
#include "app/text/trimspaces.h"

#include <QDate>

using namespace orv::app;

namespace orv::treatment {

namespace {

// The placeholders in both texts follow the order of the values keyOf returns; change them
// together.
constexpr auto kDeleteDose = "DELETE FROM vac_list WHERE chartno_t = ? AND g_t = ? AND n_t = ? AND count_i = ?";
constexpr auto kDoseKey = "chartno_t = ? AND g_t = ? AND n_t = ? AND count_i = ?";

// The key's values as the writer stores them (cut to the column widths),
// so that the update and the delete find the row the insert wrote.
QVariantList keyOf(const StoredDose &d)
{
    const RowTable<StoredDose> &t = doseTable();
    const QVariantList all = t.values(d);
    return {all.at(t.position(QStringLiteral("chartno_t"))), all.at(t.position(QStringLiteral("g_t"))),
            all.at(t.position(QStringLiteral("n_t"))), all.at(t.position(QStringLiteral("count_i")))};
}

// Key and values both come from doseTable(), so the row looked up and the row written agree on
// column widths.
bool writeDose(AdoConnection &db, const StoredDose &d)
{
    const RowTable<StoredDose> &t = doseTable();
    RowWrite w;
    w.table = t.name();
    w.keyColumns = {QStringLiteral("chartno_t"), QStringLiteral("g_t"), QStringLiteral("n_t"),
                    QStringLiteral("count_i")};
    w.keyWhere = QString::fromLatin1(kDoseKey);
    w.keyArgs = keyOf(d);
    w.columns = t.names();
    w.values = t.values(d);
    return writeRow(db, w);
}

bool isDate(const QString &text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid(); }

} // namespace

DoseSaveOutcome SaveVaccinationList(const VaccinationScreen &s, const DoseSaveContext &ctx, AdoConnection &db)
{
    const QString chartNo = trimSpaces(ctx.chartNo);
    if (chartNo.isEmpty())
        return {Verdict::refused(QStringLiteral("불러온 환자가 없어 접종을 저장하지 않았습니다.\r\n\r\n"
                                                "접수나 챠트에서 환자를 불러온 다음 저장하십시오."),
                                 QStringLiteral("환자 없음"), Msg::Information),
                {}};
    // Empty when no date was handed over; no removed dose is then reported as returned.
    const QString handed = vaccinationDate(ctx.ymd);
    const SpreadModel &list = s.Sp_M_VacList;
    QString returned;
    TransactionScope tx(db);
    if (!tx.ok())
        return {Verdict::dbError(db.Errors), {}};
    for (int r = 1; r <= list.MaxRows(); ++r) {
        // Filled by position. The blank members are the date, dose number, mark and colour, which
        // are set for each cell below.
        StoredDose d{chartNo,
                     {},
                     list.text(r, VacCol::Group).trimmed(),
                     list.text(r, VacCol::Number).trimmed(),
                     list.text(r, VacCol::Code).trimmed(),
                     list.text(r, VacCol::Vaccine).trimmed(),
                     0,
                     {},
                     0,
                     ctx.kwa,
                     ctx.drName};
        for (short k = 1; k <= 10; ++k) {
            const QString t = list.text(r, 6 + k).trimmed();
            const QString t0 = list.text(r, 20 + k).trimmed();
            // Unchanged cells cost no statement, and computed due dates are not stored as doses.
            if (t == t0 || isScheduledDose(t))
                continue;
            // Has to be set before either branch, since the dose number is part of the key for the
            // delete as well as for the write.
            d.count = k;
            // An empty cell that differs from its copy must have held a loaded dose, so its row is
            // deleted.
            if (t.isEmpty()) {
                if (db.ExecAffected(Sql(kDeleteDose, keyOf(d))) < 0)
                    return {Verdict::dbError(db.Errors), {}};
                if (!handed.isEmpty() && t0.left(10) == handed)
                    returned = d.code.toUpper();
                continue;
            }
            // "2024-03-05 1" is split into the date "20240305" and the mark "1".
            d.ymd = t.left(10).remove(u'-');
            d.order = t.mid(10).trimmed();
            d.color = QColor_To_WinColor(list.cell(r, 6 + k).fore, Class_W_Const::Color_Black);
            if (!writeDose(db, d))
                return {Verdict::dbError(db.Errors), {}};
        }
    }
    if (!tx.commit())
        return {Verdict::dbError(db.Errors), {}};
    return {Verdict::done(), returned};
}

// Duplicates are kept: two vaccine rows with the same code yield it twice.
QStringList clearingCodes(const VaccinationScreen &s)
{
    QStringList out;
    for (int r = 1; r <= s.Sp_M_VacList.MaxRows(); ++r) {
        const QString code = s.Sp_M_VacList.text(r, VacCol::Code).trimmed();
        if (!code.isEmpty())
            out << code;
    }
    return out;
}

QList<DoseOrderLine> dosesToOrder(const VaccinationScreen &s, const QString &ymd)
{
    const QString handed = vaccinationDate(ymd);
    QList<DoseOrderLine> out;
    if (handed.isEmpty())
        return out;
    const SpreadModel &list = s.Sp_M_VacList;
    for (int r = 1; r <= list.MaxRows(); ++r) {
        const QString code = list.text(r, VacCol::Code).trimmed();
        for (int c = VacCol::FirstDose; c <= VacCol::LastDose; ++c) {
            const QString t = list.text(r, c).trimmed();
            // Column c + 14 is the loaded copy: 7 pairs with 21, and 16 with 30.
            const QString t0 = list.text(r, c + 14).left(10).trimmed();
            const QString day = t.left(10);
            // With hand-over date 2024-03-05, the cell "2024-03-05 1" is taken if its copy is
            // empty or has that same date. If the copy starts with 2024-02-01, the dose was merely
            // re-dated and gives no order line.
            if (!isDate(day) || !(t0.isEmpty() || t0 == handed) || day != handed || isScheduledDose(t))
                continue;
            out << DoseOrderLine{code, list.text(r, VacCol::Vaccine).trimmed() + u'-' + doseMark(t)};
        }
    }
    return out;
}

} // namespace orv::treatment
