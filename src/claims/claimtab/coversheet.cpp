/*
 * Fills the cover sheet from one query and the settings of the claim group. Statements are counted
 * and summed straight into the grid while the recordset is walked, and the first patient's name
 * and the count are kept for the claim sentence. The group's settings slot then supplies the
 * institution cells and the claimant. The month comes from claimMonth and the date text from
 * koreanDate, so the sheet follows the list and the printed forms in both.
 */
#include "claims/claimtab/coversheet.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/subfunction_kwa.h"
#include "claims/claimtab/claimlisttab.h"
#include "claims/claimtab/statementprint.h"
#include "claims/master/asktables.h"

using namespace orv::app;

namespace orv::claims::claimtab {

namespace {

// The order matters for the sentence: type 61 sorts before 62, then by chart number, and the first
// record's patient is the one named.
constexpr auto kCoverStatements = "SELECT %1 FROM ask_head WHERE ym_t = ? AND masterbun_i = ?"
                                  " AND (asksw_i = ? OR asksw_i = ?) ORDER BY asksw_i, chartno_t";

void addCell(SpreadModel &sheet, int row, int col, double amount)
{
    sheet.setValue(row, col, sheet.value(row, col) + amount);
}

void writeInstitution(SpreadModel &sheet, const Class_W_Setup_Public_Hos &hos)
{
    sheet.setText(4, 4, hos.NumberSanJe_T);
    sheet.setText(4, 8, hos.NameHospital_T);
    sheet.setText(5, 4, hos.NumberPost_T + QLatin1Char(' ') + hos.Addr1_T);
    sheet.setText(6, 4, hos.Addr2_T);
    sheet.setText(6, 9, QStringLiteral("☎ ") + hos.NumberTel_T);
    sheet.setText(7, 4, hos.NameCEO_T);
    sheet.setText(7, 8, hos.NumberKonJe2_T);
}

} // namespace

int fillCoverSheet(SpreadModel &sheet, const QString &yearItem, const QString &monthItem, short claimGroup,
                   const SetupRecord &setup, const QDate &today, AdoConnection &db)
{
    // addCell adds to the old content, so without this a second fill would double the figures. It
    // also leaves the cells empty when there are no statements.
    for (int row : {11, 12})
        for (int col : {5, 7, 8})
            sheet.setText(row, col, QString());
    const QString ym = claimMonth(yearItem, monthItem);
    int count = 0;
    QString firstName;
    // Claim group 2 selects master category 20; other last digits are not matched.
    const Sql q(QString::fromLatin1(kCoverStatements).arg(askHeadTable().select()), {ym, claimGroup * 10, 61, 62});
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            Class_W_Rec_Ask_Head h;
            askHeadTable().read(rs, h);
            if (count++ == 0)
                firstName = h.Nm_T;
            const int kindCol = h.AskSw_I == 61 ? 7 : 8;
            // Each statement is added twice, once under the overall column 5 and once under its
            // own type.
            for (int col : {5, kindCol}) {
                addCell(sheet, 11, col, 1);
                addCell(sheet, 12, col, h.Price_Tot_S);
            }
        }
    rs.Close();
    // The institution comes from the slot this claim group maps to, not from the group number
    // itself.
    const short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(claimGroup, setup);
    const Class_W_Setup_Public_Hos &hos = setup.Kwa(slot).Hos;
    writeInstitution(sheet, hos);
    const QString head = yearItem.left(4) + QStringLiteral("년 ") + monthItem.left(2) + QStringLiteral("월분 ");
    // With three statements the sentence names the first patient and "외 2명"; one statement gives
    // the name alone, and none leaves the name empty.
    sheet.setText(14, 4, count < 2 ? head + firstName + QStringLiteral("에 대한 진료비를 위와 같이 청구합니다.")
                                   : head + firstName + QStringLiteral("외 ") + QString::number(count - 1) +
                                         QStringLiteral("명에 대한 진료비를 위와 같이 청구합니다."));
    sheet.setText(16, 8, QStringLiteral("청구일자 : ") + koreanDate(today));
    sheet.setText(18, 8, QStringLiteral("청 구 인 : ") + hos.NameCEO_T);
    return count;
}

} // namespace orv::claims::claimtab
