/*
 * Holds the rules run around a save: checks on the night mark, the automatic general class, the
 * special code of the first diagnosis and the update of the patient's memos and classes. They work
 * on the screen's combos and grids and leave dialogs to the caller, returning a verdict, a flag, a
 * row or a new cell text. The special code travels through the shared Public_Dim().Code_T:
 * specialCodeStartRow fills it, the picker may change it, and specialCodeChosen puts it back into
 * the grid.
 */
#include "chart/save/savecommands.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/base/publicstate.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "chart/records/chartrec.h"
#include "chart/records/rowwriter.h"
#include "chart/screen/chartscreen.h"

#include <QTime>

using namespace orv::app;

namespace {

constexpr auto kPatientClasses = "UPDATE person SET bunbohum_i = ?, bunjinrou_i = ? WHERE chartno_t = ?";
constexpr auto kPatientMemos = "UPDATE person SET memo_t = ?, memosend_t = ? WHERE chartno_t = ?";

constexpr int kMemoBytes = 60;

struct CodedLines {
    int count = 0;
    // Both flags start true and stay so for a grid without codes, so a caller must test `count`
    // first.
    bool allUninsured = true; // insurance category <= 1
    bool allInjections = true; // general category 5
};

CodedLines codedLines(const SpreadModel &slip)
{
    CodedLines c;
    for (int row = 2; row <= slip.MaxRows(); ++row) {
        if (trimSpaces(slip.text(row, 1)).isEmpty())
            continue;
        ++c.count;
        c.allUninsured = c.allUninsured && slip.value(row, 20) <= 1;
        c.allInjections = c.allInjections && slip.value(row, 23) == 5;
    }
    return c;
}

} // namespace

namespace orv::chart {

Verdict nightVisitCheck(const ChartScreen &s)
{
    const int type = s.Combo_W_Slip.at(1);
    const bool night = type == 2 || type == 5 || type == 15 || type == 16;
    // The mark may stand anywhere in the note; the text nightMark writes for button 0 with a time
    // contains it.
    if (!night || s.Sp_W_Slip.text(1, 2).contains(QString::fromUtf8("심야")))
        return Verdict::done();
    return Verdict::refused(QString::fromUtf8("심야가산 시간을 확인해 주십시오"), {}, Msg::Information);
}

bool autoGeneralClass(ChartScreen &s, const Class_W_Setup_User &user)
{
    const bool doctor = s.variant == ChartVariant::Doctor;
    const CodedLines c = codedLines(s.Sp_W_Slip);
    if (c.count == 0 || !c.allUninsured)
        return false;
    // Two coded lines with insurance categories 0 and 1 but general categories 5 and 3 fail here
    // in the doctor's chart, yet still switch under the second setting.
    const bool vaccines = user.SuNap_VaccineAutoilban_B && (!doctor || c.allInjections);
    const bool uninsured = doctor && user.SuNap_ilBanOnlyAutoilban_B;
    if (!vaccines && !uninsured)
        return false;
    s.Combo_W_Slip.at(1) = 0;
    s.Combo_W_Slip.at(2) = 0;
    return true;
}

int specialCodeStartRow(const ChartScreen &s)
{
    const int kind = s.Combo_W_Slip.at(3);
    if (kind != 5 && kind != 9)
        return 0;
    // Set even when no picker follows. A cell " ab1" gives "AB1", three characters, so kind 9
    // starts the picker at row 101; "AB12" returns 0.
    Public_Dim().Code_T = trimSpaces(s.Sp_W_Dis.text(1, 7)).toUpper();
    if (Public_Dim().Code_T.size() >= 4)
        return 0;
    return kind == 5 ? 1 : 101;
}

void specialCodeChosen(ChartScreen &s)
{
    s.Sp_W_Dis.setText(1, 7, Public_Dim().Code_T);
    // setActiveCell takes the column first, unlike setText above: this is row 1, column 7.
    s.Sp_W_Dis.setActiveCell(7, 1);
}

Verdict Person_BoHumMemo_Update(const ChartScreen &s, const ChartRecord &rec, AdoConnection &db)
{
    const QString chartNo = trimSpaces(s.Mask_W_In.at(0));
    if (chartNo.isEmpty())
        return Verdict::done();
    const int cls = s.Combo_W_Slip.at(2), kind = s.Combo_W_Slip.at(3);
    // A class the opening showed is the visit's, which may differ from the
    // patient's; only one changed on the screen since is the patient's.
    const bool chosen = cls != s.readChart.shownClass || kind != s.readChart.shownKind;
    const QString memo = trimSpaces(s.Text_W_In.at(1));
    const QString memoSend = trimSpaces(s.Text_W_In.at(0));
    const bool memos = trimSpaces(rec.Person.MemoSend_T) != memoSend || trimSpaces(rec.Person.Memo_T) != memo;
    // A changed treatment kind alone writes nothing; it goes along with a class that differs from
    // the patient's or with a changed memo.
    const bool classes = chosen && (rec.Person.BunBoHum_I != cls || memos);
    if (!classes && !memos)
        return Verdict::done();
    return inOneTransactionVerdict(db, [&](AdoConnection &c) {
        // A part that needs no write counts as successful, and a failed first update skips the
        // second.
        return (!classes || c.Exec(Sql(kPatientClasses, {cls, kind, chartNo})))
               && (!memos || c.Exec(Sql(kPatientMemos, {Class_W_SubFunction::StringOverCheck(memo, kMemoBytes),
                                                        Class_W_SubFunction::StringOverCheck(memoSend, kMemoBytes),
                                                        chartNo})));
    });
}

NightMark nightMark(const QString &cell, int button, const QString &time, const QString &endTime, bool checkEnd)
{
    const QString date = cell.left(10);
    if (button == 2)
        return {date + QString::fromUtf8("(공휴)"), {}};
    if (button != 0)
        return {date, {}};
    const QString typed = trimSpaces(time);
    if (typed.isEmpty() || typed == QLatin1String("__:__") || typed == QLatin1String(":"))
        return {date, {}};
    // The length test refuses "9:30", which must be typed "09:30"; the parse refuses "25:00".
    const bool valid = typed.size() == 5 && QTime::fromString(typed, QStringLiteral("HH:mm")).isValid();
    // Texts of the form HH:MM sort as times. With an end of "18:00", "17:59" is refused and
    // "18:00" accepted.
    if (!valid || (checkEnd && endTime > typed))
        return {cell, QString::fromUtf8("심야진료 가산시간을 확인하세요!!")};
    // Built from the date alone, so an earlier mark is replaced: "2024-03-05(공휴)" with 22:30
    // becomes "2024-03-05(22:30심야진료)".
    return {date + QLatin1Char('(') + typed + QString::fromUtf8("심야진료)"), {}};
}

} // namespace orv::chart
