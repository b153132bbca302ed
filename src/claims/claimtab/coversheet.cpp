#include "claims/claimtab/coversheet.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/subfunction_kwa.h"
#include "claims/claimtab/claimlisttab.h"
#include "claims/claimtab/statementprint.h"

using namespace orv::app;

namespace orv::claims::claimtab {

namespace {

constexpr auto kCoverStatements =
    "SELECT chartno_t, asksw_i, masterbun_i, nm_t, price_tot_s, price_budam_s, price_jang_s, price_dae_s, "
    "price_chong_s, totnewon_i, youyang_i FROM ask_head WHERE ym_t = ? AND masterbun_i = ? "
    "AND (asksw_i = ? OR asksw_i = ?) ORDER BY asksw_i, chartno_t";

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
                   const SetupRecord &setup, const QDate &today)
{
    for (int row : {11, 12})
        for (int col : {5, 7, 8})
            sheet.setText(row, col, QString());
    const QString ym = claimMonth(yearItem, monthItem);
    int count = 0;
    QString firstName;
    Class_AdoEngine &e = AdoEngine();
    if (e.Open_Rs_I(Sql(kCoverStatements, {ym, claimGroup * 10, 61, 62})) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            if (count++ == 0)
                firstName = e.Rs.Fields(3).toString().trimmed();
            const int kindCol = e.Rs.Fields(1).toInt() == 61 ? 7 : 8;
            const double total = e.Rs.Fields(4).toDouble();
            for (int col : {5, kindCol}) {
                addCell(sheet, 11, col, 1);
                addCell(sheet, 12, col, total);
            }
        }
    e.Close_Rs();
    const short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(claimGroup, setup);
    const Class_W_Setup_Public_Hos &hos = setup.Kwa(slot).Hos;
    writeInstitution(sheet, hos);
    const QString head = yearItem.left(4) + QStringLiteral("년 ") + monthItem.left(2) + QStringLiteral("월분 ");
    sheet.setText(14, 4, count < 2 ? head + firstName + QStringLiteral("에 대한 진료비를 위와 같이 청구합니다.")
                                   : head + firstName + QStringLiteral("외 ") + QString::number(count - 1) +
                                         QStringLiteral("명에 대한 진료비를 위와 같이 청구합니다."));
    sheet.setText(16, 8, QStringLiteral("청구일자 : ") + koreanDate(today));
    sheet.setText(18, 8, QStringLiteral("청 구 인 : ") + hos.NameCEO_T);
    return count;
}

} // namespace orv::claims::claimtab
