/*
 * Supplies what a chart window shows and stores around opening a patient: the caption, the capture
 * file, earlier personal memos, the patient memo, short count and balance labels, the report list
 * and the number of pre-examination lines. Most functions stand alone and turn a record, a number
 * or a query result into text or a verdict. The exception is the report list, which shares with
 * its reset a static remembering whether the report table exists.
 */
#include "chartwin/opening/patientopening.h"

#include "app/base/orvpaths.h"
#include "app/db/adorecordset.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/records/subfunction_reports.h"
#include "app/text/cp949.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "chartwin/shell/chartfiles.h"
#include "reception/records/class_w_rec_person.h"

#include <QFile>

#include <optional>

using namespace orv::app;

namespace {

// The limit counts chart heads before OldMemo_Load drops the blank memos, so 100 heads of which 30
// have a memo give 30 memos, and older ones are not looked at.
constexpr auto kNewestPersonalMemos =
    "SELECT mymemo_t, ymd_t FROM chart_head WHERE chartno_t = ? ORDER BY ymd_t DESC LIMIT 100";
constexpr auto kSaveMemoSend = "UPDATE person SET MemoSend_T = ? WHERE chartno_t = ?";
constexpr auto kSaveMemo = "UPDATE person SET Memo_T = ? WHERE chartno_t = ?";
constexpr auto kCountPreExamination = "SELECT COUNT(chartno_t) AS cnt FROM yejin WHERE chartno_t = ? AND ymd_t = ?";
constexpr int kPatientMemoBytes = 60;

std::optional<bool> &reportTableSeen()
{
    static std::optional<bool> seen;
    return seen;
}

QString memoHeader(const QString &ymd)
{
    return QStringLiteral("[ ") + ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2) +
           QStringLiteral(" ] ") + QString(20, QLatin1Char('-'));
}

} // namespace

namespace orv::chartwin::Opening {

QString patientCaption(const QString &userName, const Class_W_Rec_Person &p)
{
    // The fields go in as they are; an empty one leaves its label and brackets standing.
    return QStringLiteral("OrvSql User : ") + userName + QStringLiteral(" | [") + p.PiName_T + QStringLiteral("]") +
           QStringLiteral(" 기호(") + p.JohapNo_T + p.JohapNm_T + QStringLiteral(")") + QStringLiteral(" 증번호(") +
           p.JungNo_T + QStringLiteral(")") + QStringLiteral(" Tel(") + p.TelHome_T + QStringLiteral(")") +
           QStringLiteral(" Addr(") + p.Post_T + QStringLiteral(")") + p.Addr1_T + QStringLiteral(" ") + p.Addr2_T;
}

QString captureFile() { return OrvPaths::map(QStringLiteral("c:\\capture_chtno.txt")); }

QByteArray captureBytes(const QString &chartNo, const QString &name)
{
    return Cp949::encodeLine(trimSpaces(chartNo)) + "\r\n" + Cp949::encodeLine(trimSpaces(name)) + "\r\n";
}

bool writeCaptureFile(const QString &chartNo, const QString &name)
{
    const QString path = captureFile();
    if (!ChartFiles::writeFile(path, captureBytes(chartNo, name)))
        return false;
    // The file is narrowed to its owner after it has been written, so false can also mean that the
    // content is there but the permissions could not be set.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

std::optional<QString> OldMemo_Load(const QString &chartNo, AdoConnection &db)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return QString();
    QString out;
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kNewestPersonalMemos, {key}));
    if (found == QueryResult::Error)
        return std::nullopt;
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant memo = rs.Fields(QStringLiteral("mymemo_t"));
            // Trimming serves only this test; the memo itself is added untrimmed, with its own
            // blanks and line breaks.
            if (memo.isNull() || trimSpaces(memo.toString()).isEmpty())
                continue;
            if (!out.isEmpty())
                out += QStringLiteral("\r\n");
            out += memoHeader(trimSpaces(rs.Text(QStringLiteral("ymd_t")))) + QStringLiteral("\r\n") +
                   memo.toString();
        }
    return out;
}

QString patientMemoText(const QString &text)
{
    // Trimmed before it is cut, so that leading blanks do not use up any of the 60 bytes.
    return Class_W_SubFunction::StringOverCheck(trimSpaces(text), kPatientMemoBytes);
}

Verdict savePatientMemo(const QString &chartNo, int box, const QString &text, AdoConnection &db)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return Verdict::failed();
    // Box 0 writes MemoSend_T; any other number writes Memo_T.
    if (!db.Exec(Sql(box == 0 ? kSaveMemoSend : kSaveMemo, {patientMemoText(text), key})))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

QString chronicCountText(short year, short month)
{
    // Empty only when both numbers are 0 or less; year 2 with month 0 still gives "2/0".
    if (year <= 0 && month <= 0)
        return QString();
    return QString::number(year) + QLatin1Char('/') + QString::number(month);
}

QString balanceCaption(double balance)
{
    // Only an exact 0 gives the words. The number is printed without decimals, so 0.4 shows as
    // "0".
    return balance == 0 ? QStringLiteral("외래입원") : QString::number(balance, 'f', 0);
}

QString physiotherapyCountText(short count) { return QStringLiteral("PT:") + QString::number(count); }

void reportListLoad(SpreadModel &grid, const QString &chartNo)
{
    std::optional<bool> &seen = reportTableSeen();
    // The table is looked up on the first call only, and ReportList_Search runs only when it
    // exists. Without it the grid is emptied, so that no earlier patient's reports stay on show.
    if (!seen)
        seen = Schema::tableExists(orv::app::programDb(), QStringLiteral("xray_report"));
    if (*seen)
        Class_W_SubFunction::ReportList_Search(grid, chartNo);
    else
        grid.setMaxRows(0);
}

void resetReportTableCheck() { reportTableSeen().reset(); }

std::optional<int> preExaminationCount(const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kCountPreExamination, {chartNo, ymd}));
    if (found == QueryResult::Error)
        return std::nullopt;
    // Counts the stored lines, not notes: a note of three lines gives 3. A failed read has already
    // returned nothing, so callers can tell it from a count of 0.
    return found == QueryResult::Rows ? rs.Int(QStringLiteral("cnt")) : 0;
}

} // namespace orv::chartwin::Opening
