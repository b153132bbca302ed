/*
 * Fills the doctor's chart's family grid and decides which chart one of its rows opens.
 * FamilyList_Load empties the grid, writes the headers and, with a patient open and an option
 * chosen, writes one line for each patient the reception search returns. Departments and rooms are
 * drop-down columns, so stored values are turned into item texts. familyRowToOpen later reads
 * column 2 back, so both must agree on the columns.
 */
#include "chartwin/notes/familylist.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/trimspaces.h"
#include "chart/screen/chartscreen.h"
#include "reception/records/class_w_rec_person.h"
#include "reception/registration/familygrid.h"

using namespace orv::app;

namespace orv::chartwin::Notes {

QStringList familyHeaders()
{
    QStringList out;
    for (const char *h : {"관", "챠트번호", "수진자", "주민번호", "직장전화", "핸드폰", "챠트번호", "진료과", "진료실",
                          "전달사항", "메모"})
        out << QString::fromUtf8(h);
    return out;
}

// Index -1 yields a text whose leading number is the last index, not the count: a leading 3 gives
// the four items 0 to 3. familyRoomItems works the same way.
QStringList familyDepartmentItems()
{
    QStringList items;
    const auto last = short(leadingNumber(Class_W_Const::Item_Kwa_T(-1)));
    for (short i = 0; i <= last; ++i)
        items << Class_W_Const::Item_Kwa_T(i);
    return items;
}

QStringList familyRoomItems()
{
    QStringList items;
    const auto last = short(leadingNumber(Class_W_Const::Item_PersonJinRouSilBun_T(-1, 0)));
    for (short i = 0; i <= last; ++i)
        items << Class_W_Const::Item_PersonJinRouSilBun_T(i, 0);
    return items;
}

void FamilyList_Load(orv::chart::ChartScreen &s, const Class_W_Rec_Person &person)
{
    SpreadModel &grid = s.Sp_W_Family;
    // Cleared before the checks below, so an early return leaves headers alone and not the
    // previous patient's family.
    grid.setMaxRows(0);
    grid.setMaxCols(std::max(grid.MaxCols(), kFamilyColumns));
    const QStringList headers = familyHeaders();
    for (int c = 1; c <= kFamilyColumns; ++c)
        grid.setText(0, c, headers.at(c - 1));
    if (!s.patientOpen() || trimSpaces(s.Mask_W_In.at(0)).isEmpty() || s.Option_W_In < 0 || s.Option_W_In > 2)
        return;
    const QList<orv::reception::FamilyRow> rows = orv::reception::familySearch(
        short(s.Option_W_In), person.PiJuMin_T, person.TelHome_T, person.JohapNo_T, person.JungNo_T);
    const QStringList kwas = familyDepartmentItems();
    const QStringList rooms = familyRoomItems();
    // With 3 rows found, 50 lines get their drop-downs and the last statement cuts the grid back
    // to 3.
    const int lines = std::max<int>(kFamilyLines, int(rows.size()));
    grid.setMaxRows(lines);
    for (int r = 1; r <= lines; ++r) {
        grid.setComboList(r, 8, kwas, false);
        grid.setComboList(r, 9, rooms, false);
    }
    for (int r = 1; r <= rows.size(); ++r) {
        const orv::reception::FamilyRow &f = rows.at(r - 1);
        const QString texts[7] = {f.family, f.chartNo, f.name, f.juMin, f.telOffice, f.telHp, f.storedChartNo};
        for (int c = 1; c <= 7; ++c)
            grid.setText(r, c, texts[c - 1]);
        grid.setText(r, 8, kwas.value(Class_W_SubFunction::Kwa_To_Listindex_I(kwas, f.kwa)));
        // value() gives an empty text when the stored room is outside the list.
        grid.setText(r, 9, rooms.value(f.sil));
        grid.setText(r, 10, f.memoSend);
        grid.setText(r, 11, f.memo);
    }
    grid.setMaxRows(int(rows.size()));
}

QString familyRowToOpen(const orv::chart::ChartScreen &s, int row)
{
    if (row < 1 || row > s.Sp_W_Family.MaxRows())
        return QString();
    const QString chartNo = trimSpaces(s.Sp_W_Family.text(row, 2));
    if (chartNo.isEmpty() || chartNo == trimSpaces(s.Mask_W_In.at(0)))
        return QString();
    return chartNo;
}

} // namespace orv::chartwin::Notes
