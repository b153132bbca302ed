/*
 * Describes the inpatient stay form as a table of rows and moves values between its grid cells and
 * their stored form. Column 1 holds the labels and each column from 2 on holds one stay. A row's
 * kind in kStayRows steers everything: layOutColumn prepares the cell, showValue turns a stored
 * value into text, and storedValue turns the text back. typedCellsCheck reports numbers and dates
 * that cannot be read, so it belongs before storedValue, which returns a blank for a bad date.
 * setUp must run before ensureColumn, which copies the stay kinds from column 2.
 */
#include "chart/panels/inpatientgrid.h"

#include "app/rules/subfunction_dates.h"
#include "app/text/typedtime.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <QDate>

#include <algorithm>
#include <iterator>

using namespace orv::app;

namespace orv::chart::InpatientGrid {

namespace {

using K = Kind;

// The number in each line must equal its position, because row() finds an entry by index alone.
// The same numbers are used as cases in listItems, and row 1 is special in layOutColumn, so
// inserting a row means renumbering there too. The last value is the width handed to
// StringOverCheck for Text and Doctor rows.
constexpr Row kStayRows[] = {
    {1, "입원구분", "IpWonGB_I", K::List, 0},
    {2, "입원(통원)최초일자", "StartYMD_T", K::Date, 8},
    {3, "퇴원(통원)  끝 일자", "EndYMD_T", K::Date, 8},
    {4, "진단결과(자보)", "KulGa_I", K::List, 0},
    {5, "치료구분(산재)", "ChiRouGB_I", K::List, 0},
    {6, "진료개시일자(산재)", "JinStartYmd_T", K::Date, 8},
    {7, "요양승인일자(산재)", "SungInYmd_T", K::Date, 8},
    {8, "재해발생일자(산재)", "BalSengYmd_T", K::Date, 8},
    {9, "사업체명,보험회사명", "officenm_t", K::Text, 30},
    {10, "상병부위(산재-1두부 2상지부 3체간부 4수족부 5하지부)", "BuYee_T", K::Value, 0},
    {11, "입원실 구분1", "Room_t", K::Text, 10},
    {12, "입원실 구분2", "bed_t", K::Text, 10},
    {13, "청구 시작 일자", "AskStartYMD_T", K::Date, 8},
    {14, "청구   끝  일자", "AskEndYMD_T", K::Date, 8},
    {15, "청구년월", "AskYM_T", K::Text, 8},
    {16, "조합분류", "JohapBun_I", K::List, 0},
    {17, "담당 간호사", "Nursename_T", K::Text, 20},
    {18, "담당의사", "DrName_T", K::Doctor, 20},
    {19, "퇴원확인", "TeWon_YN_I", K::Check, 0},
    {20, "진료과", "Kwa_I", K::Department, 0},
    {21, "입원경로", "IpWonKungRou_I", K::List, 0},
    {22, "주상병명", "Dis_T", K::Text, 50},
    {23, "주수술명", "SuSul_T", K::Text, 50},
    {24, "입원시동반자", "DongBanJa_T", K::Text, 30},
    {25, "보호자성명", "BoHoJa_T", K::Text, 20},
    {26, "응급시연락처", "Tel_T", K::Text, 20},
    {27, "직업", "Job_T", K::Text, 30},
    {28, "종교", "JongKou_T", K::Text, 20},
    {29, "교육정도", "School_T", K::Text, 30},
    {30, "취미 및 습관", "Like_T", K::Text, 30},
    {31, "결혼", "Marry_YN_I", K::Check, 0},
    {32, "구성원", "Family_T", K::Text, 30},
    {33, "입원경력", "IpWon_YN_I", K::Check, 0},
    {34, "과거병력", "OldDis_YN_I", K::Check, 0},
    {35, "수술경력", "OldSuSul_YN_I", K::Check, 0},
    {36, "발병시기", "BalBungYmd_T", K::Date, 8},
    {37, "순환기       출혈", "ChulHul_YN_I", K::Check, 0},
    {38, "순환기    청색증", "BlueColor_YN_I", K::Check, 0},
    {39, "순환기       부종", "BuJong_YN_I", K::Check, 0},
    {40, "호흡기       기침", "GiChim_YN_I", K::Check, 0},
    {41, "호흡기       객담", "GekDam_YN_I", K::Check, 0},
    {42, "호흡기 호흡곤란", "HoHup_YN_I", K::Check, 0},
    {43, "위장기       오심", "Osim_YN_I", K::Check, 0},
    {44, "위장기       구토", "GuTo_YN_I", K::Check, 0},
    {45, "위장기 복부팽만", "PengMan_YN_I", K::Check, 0},
    {46, "의식정도", "YeSik_T", K::Text, 50},
    {47, "지남력", "JiNamRuk_I", K::List, 0},
    {48, "체중", "Wt_S", K::Number, 0},
    {49, "신장", "Ht_S", K::Number, 0},
    {50, "수면시간", "SleepTime_T", K::Text, 10},
    {51, "개인위생 목욕 (회/일)", "MokYuk_S", K::Number, 0},
    {52, "배변습관 (회/일)", "BeBun_S", K::Number, 0},
    {53, "마지막 배변", "LastBeBun_T", K::Text, 10},
    {54, "배뇨 회/일", "BeNou_S", K::Number, 0},
    {55, "피부상태", "Skin_I", K::List, 0},
    {56, "청력장애", "Hear_YN_I", K::Check, 0},
    {57, "치아상태", "Teeth_YN_I", K::Check, 0},
    {58, "보청기", "BoChong_YN_I", K::Check, 0},
    {59, "의치", "Tooth_YN_I", K::Check, 0},
    {60, "영양상태", "YongYang_I", K::List, 0},
    {61, "특이체질", "TukYeeCheJil_YN_I", K::Check, 0},
    {62, "음식물", "Food_T", K::Text, 50},
    {63, "약물", "Drug_T", K::Text, 50},
    {64, "기타", "Etc_T", K::Text, 50},
    {65, "관찰사항", "Asking_T", K::Memo, 0},
    {66, "특이사항", "TukYee_T", K::Memo, 0},
    {67, "기왕증", "Prev_Illness_I", K::Check, 0},
    {68, "분리청구", "Sepa_Ask_I", K::Check, 0},
};
// Catches a missing or extra row at compile time, but not rows in the wrong order.
static_assert(std::size(kStayRows) == kDoctorRows);

QStringList utf8List(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

QString blankIfEmpty(const QString &t) { return t.isEmpty() ? QStringLiteral(" ") : t; }

void layOutColumn(SpreadModel &grid, int col, const QStringList &stayKinds)
{
    // Stays are numbered from 1, so column 2 is headed "1".
    grid.setText(0, col, QString::number(col - 1));
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        const Row *spec = row(r);
        // Only row 1 can have its list replaced by the caller's stay kinds; the other lists are
        // fixed.
        if (spec && spec->kind == Kind::List)
            grid.setComboList(r, col, r == 1 && !stayKinds.isEmpty() ? stayKinds : listItems(r), false);
        if (spec && spec->kind == Kind::Check)
            grid.cellRef(r, col).type = SpreadModel::CellType::Check;
    }
}

} // namespace

// Null outside the table. storedValue, showValue, numberCell and dateCell use the result
// unchecked, so they need a row from 1 to kDoctorRows.
const Row *row(int r) { return r >= 1 && r <= kDoctorRows ? &kStayRows[r - 1] : nullptr; }

// The position of an entry is the value stored for it, so entries may be reworded or added at the
// end but not moved or removed. Rows without a list give an empty one.
QStringList listItems(int r)
{
    switch (r) {
    case 1:
        return utf8List({"0.일반입원", "1.보험입원", "2.자보통원", "3.자보입원", "4.산재통원", "5.산재입원", "6.공상통원",
                         "7.공상입원", "8.보호1입원", "9.보호2입원", "10. D R G"});
    case 4:
        // The dashed entries hold places 6 to 8, so that the last entry keeps index 9, the number
        // it shows.
        return utf8List({" ", "1.계속", "2.이송", "3.회송", "4.사망", "5.기타", "6.----", "7.----", "8.----", "9.퇴원"});
    case 5:
        return utf8List({" ", "1.치유", "2.사망", "3.전원", "4.중지", "5.계속"});
    case 16:
        return utf8List({"0.미분류", "1.국민건강보험관리공단", "2.의료보호"});
    case 21:
        return utf8List({" ", "Ambulatory", "Wheel Chair", "Cart"});
    case 47:
        return utf8List({" ", "1.상", "2.중", "3.하"});
    case 55:
        return utf8List({" ", "정상", "홍조", "창백", "황달"});
    case 60:
        return utf8List({" ", "아주좋음", "좋음", "보통", "불량"});
    default:
        return {};
    }
}

// The number of rows must not exceed kDoctorRows, since each label is taken from the table without
// a check.
void setUp(SpreadModel &grid, int rows, const SetupRecord &setup, const QStringList &stayKinds)
{
    grid.setMaxRows(rows);
    // Leaves room for at least five stays, in columns 2 to 6; a wider grid keeps its width and has
    // all its stay columns laid out again.
    grid.setMaxCols(std::max(grid.MaxCols(), 6));
    grid.setText(0, 1, QStringLiteral("명칭 / 입원횟수"));
    grid.setLocked(1, true);
    for (int r = 1; r <= rows; ++r)
        grid.setText(r, 1, QString::fromUtf8(row(r)->label));
    for (int c = 2; c <= grid.MaxCols(); ++c)
        layOutColumn(grid, c, stayKinds);
    M_DefModule::Spread_Kwa_Dr_Combo_Setting(grid, 0, 0, setup);
}

// Keeps one free column after the given one, up to kLastStayCol: with 6 columns and col 6 a
// seventh is added if the cap allows. The grid is never narrowed, and existing columns are not
// laid out again.
void ensureColumn(SpreadModel &grid, int col, const SetupRecord &setup)
{
    const int wanted = std::min(col + 1, kLastStayCol);
    const int had = grid.MaxCols();
    if (wanted <= had)
        return;
    // Reads the kinds back from the first stay column, so new columns offer the same choice that
    // setUp was given.
    const QStringList kinds = grid.cell(1, 2).items;
    grid.setMaxCols(wanted);
    for (int c = had + 1; c <= wanted; ++c)
        layOutColumn(grid, c, kinds);
    M_DefModule::Spread_Kwa_Dr_Combo_Setting(grid, 0, 0, setup);
}

// Prefers the cell's own list, as row 1 may carry other kinds than listItems. The match is exact
// and gives -1 for text that is not an entry; an empty text is not the " " entry.
int listIndex(const SpreadModel &grid, int r, int col)
{
    QStringList items = grid.cell(r, col).items;
    if (items.isEmpty())
        items = listItems(r);
    return int(items.indexOf(grid.text(r, col)));
}

// The reverse of showValue. Empty Value and Memo cells become a single space, as does a date that
// cannot be read, while a list text without a match is returned as -1.
QVariant storedValue(const SpreadModel &grid, int r, int col)
{
    const QString text = grid.text(r, col);
    switch (row(r)->kind) {
    case Kind::List:
        return listIndex(grid, r, col);
    case Kind::Date: {
        const QDate d = dateCell(grid, r, col).date;
        return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral(" ");
    }
    case Kind::Text:
    case Kind::Doctor:
        return Class_W_SubFunction::StringOverCheck(text, row(r)->width);
    case Kind::Value:
        return blankIfEmpty(text);
    case Kind::Memo:
        return blankIfEmpty(trimSpaces(text));
    case Kind::Check:
        // Any leading number other than 0 counts as ticked and is stored as 1.
        return leadingNumber(text) != 0 ? 1 : 0;
    case Kind::Number:
        return numberCell(grid, r, col).value;
    case Kind::Department:
        return int(leadingNumber(text.left(2)));
    }
    return {};
}

// Used by both storedValue and typedCellsCheck, so the value stored is read by the same rules,
// with the same upper limit of 999, as the value checked.
TypedNumber numberCell(const SpreadModel &grid, int r, int col)
{
    constexpr double kLargestMeasure = 999;
    NumberField f = decimalField(QString::fromUtf8(row(r)->label), kLargestMeasure);
    f.unitWord = true;
    return readTypedNumber(grid.text(r, col), f);
}

TypedDate dateCell(const SpreadModel &grid, int r, int col)
{
    return readTypedDate(grid.text(r, col), trimSpaces(QString::fromUtf8(row(r)->label)));
}

// Stops at the first bad cell from the top, so one message is given at a time. Rows beyond the
// table are skipped, and the rows argument lets a shorter grid check only what it shows.
Verdict typedCellsCheck(const SpreadModel &grid, int col, int rows)
{
    for (int r = 1; r <= rows; ++r) {
        if (!row(r))
            continue;
        if (row(r)->kind == Kind::Number)
            if (const TypedNumber n = numberCell(grid, r, col); !n.ok())
                return n.verdict();
        if (row(r)->kind == Kind::Date)
            if (const TypedDate d = dateCell(grid, r, col); !d.ok())
                return d.verdict();
    }
    return Verdict::done();
}

void showValue(SpreadModel &grid, int r, int col, const QVariant &stored)
{
    switch (row(r)->kind) {
    case Kind::List: {
        QStringList items = grid.cell(r, col).items;
        if (items.isEmpty())
            items = listItems(r);
        // An index outside the list shows as empty text, and a null value converts to 0 and so
        // shows the first entry.
        grid.setText(r, col, items.value(stored.toInt()));
        return;
    }
    case Kind::Date: {
        const QString ymd = stored.toString();
        // Only an eight-character date is shown; the single space stored for a blank one becomes
        // an empty cell.
        grid.setText(r, col, ymd.size() == 8 ? dashedYmd(ymd) : QString());
        return;
    }
    case Kind::Check:
    case Kind::Number:
        // Null stays empty so that it differs from a stored 0. Trailing zeros are dropped: 72.50
        // shows as "72.5".
        grid.setText(r, col, stored.isNull() ? QString() : QString::number(stored.toDouble()));
        return;
    case Kind::Text:
    case Kind::Doctor:
    case Kind::Value:
    case Kind::Memo:
    case Kind::Department:
        // A department shows as its bare code, which storedValue can read back from the first two
        // characters.
        grid.setText(r, col, stored.toString());
        return;
    }
}

} // namespace orv::chart::InpatientGrid
