/*
 * Fills the x-ray desk's diagnosis rows from typed codes. `xrayDisEnter` handles one row: it
 * splits off a site mark, looks the code up, writes code and name, and tells the caller where to
 * go next. `xrayDisLookUpUnnamed` runs it over rows that have a code but no name, and recognises a
 * failure by the code cell being left blank. Settings and lookup are passed in, so neither
 * function reads the program's setup itself.
 */
#include "examdesks/xray/xraydiagnoses.h"

#include "app/base/msgservice.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/grids/disgrid.h"
#include "masterdata/dis/class_w_rec_dis.h"

#include <algorithm>

using namespace orv::app;

namespace orv::examdesks {

namespace {

void clearRow(SpreadModel &dis, int row)
{
    for (int c = 1; c <= dis.MaxCols(); ++c) {
        dis.setText(row, c, {});
        dis.setForeColor(row, c, {});
    }
}

} // namespace

XrayDisSettings programXrayDisSettings()
{
    const Class_W_Setup_User &u = Setup_Rec().User;
    return {u.Dis_KwaRule_I, u.Dis_KorName_B};
}

DisLookup programDisLookup()
{
    return [](const QString &code, Class_W_Rec_Dis &found) { return found.Find_B(code, false); };
}

void xrayDisColumns(SpreadModel &dis)
{
    dis.setMaxCols(2);
    dis.setMaxRows(kDisRows);
    dis.setText(0, 1, QStringLiteral("Code"));
    dis.setText(0, 2, QStringLiteral("Clinical Information"));
    dis.setColumnWidth(1, 9);
    dis.setColumnWidth(2, 40);
    dis.setLocked(2, true);
}

XrayDisEnd xrayDisEnter(SpreadModel &dis, int row, const XrayDisSettings &set, const DisLookup &find)
{
    if (row < 1 || row > kDisRows)
        return XrayDisEnd::Stay;
    QString code = dis.text(row, 1).trimmed();
    QChar mark;
    // One trailing mark at most is taken off: "A01 -" gives the code "A01" and the mark "-".
    if (!code.isEmpty() && QStringLiteral("*-+").contains(code.back())) {
        mark = code.back();
        code.chop(1);
        code = code.trimmed();
    }
    // Cleared before the lookup, so an unknown code leaves no old name or red text behind.
    // `xrayDisLookUpUnnamed` relies on this blank row.
    clearRow(dis, row);
    if (code.isEmpty()) {
        if (row == kDisRows)
            return XrayDisEnd::Finding;
        dis.setActiveCell(1, row + 1);
        return XrayDisEnd::NextRow;
    }
    Class_W_Rec_Dis found;
    if (!find(code, found)) {
        dis.setActiveCell(1, row);
        return XrayDisEnd::Stay;
    }
    const QString suffix = mark.isNull() ? QString() : QString(mark);
    dis.setText(row, 1, (set.Dis_KwaRule_I == 3 ? code : found.Code_T) + suffix);
    QString name = set.Dis_KorName_B ? found.NmK_T : found.NmE_T;
    // A diagnosis without a name in the chosen language shows the other one.
    if (name.trimmed().isEmpty())
        name = set.Dis_KorName_B ? found.NmE_T : found.NmK_T;
    dis.setText(row, 2, orv::chart::disSiteText(mark) + name);
    if (found.Mansung_I != 0)
        for (int c = 1; c <= dis.MaxCols(); ++c)
            dis.setForeColor(row, c, WinColor_To_QColor(Class_W_Const::Color_Red));
    if (row == kDisRows)
        return XrayDisEnd::Finding;
    dis.setActiveCell(1, row + 1);
    return XrayDisEnd::NextRow;
}

orv::app::Verdict xrayDisRefusal(int row, const QString &code)
{
    // The code is inserted last, so a percent sign typed in it is not taken for a placeholder.
    return orv::app::Verdict::refused(QString::fromUtf8("진단 %1번째 줄(코드 '%2')을 입력하지 못하였습니다. 코드를 "
                                                        "확인하십시오.")
                                          .arg(row)
                                          .arg(code),
                                      QString::fromUtf8("주의!"), orv::app::Msg::Information);
}

Verdict xrayDisLookUpUnnamed(SpreadModel &dis, const XrayDisSettings &set, const DisLookup &find)
{
    for (int row = 1; row <= std::min(kDisRows, dis.MaxRows()); ++row) {
        const QString code = dis.text(row, 1).trimmed();
        if (code.isEmpty() || !dis.text(row, 2).trimmed().isEmpty())
            continue;
        xrayDisEnter(dis, row, set, find);
        // Still blank means the code was not accepted; a lone mark such as "-" ends here as well.
        // The typed text is put back for correction, and the rows below wait for the next run.
        if (!dis.text(row, 1).trimmed().isEmpty())
            continue;
        dis.setText(row, 1, code);
        dis.setActiveCell(1, row);
        return xrayDisRefusal(row, code);
    }
    return Verdict::done();
}

int xrayDisFreeRow(const SpreadModel &dis, const QString &code)
{
    const QString wanted = code.trimmed().toUpper();
    int free = 0;
    for (int r = 1; r <= std::min(kDisRows, dis.MaxRows()); ++r) {
        const QString here = dis.text(r, 1).trimmed().toUpper();
        // The scan goes on past a free row because the code may stand further down. With "A01", a
        // blank and "B02", "b02" gives 0 and "C03" gives 2. A full list gives 0 too, as does a
        // blank code. Marks count, so "A01-" differs from "A01".
        if (here == wanted)
            return 0;
        if (here.isEmpty() && free == 0)
            free = r;
    }
    return free;
}

} // namespace orv::examdesks
