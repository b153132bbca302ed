#pragma once
#include "claimfiles/edi060/edi060rules.h"
#include "claimfiles/edi060/edi060values.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The specific details (특정내역) of one form-060 statement: two lists of at
// most 100 entries, filled at the writer's fixed points and written as its
// E records.
namespace orv::claimfiles::edi060 {

struct Detail {
    short line = 0; // line details: the C line, 0 while not attached
    QString code;
    QString text;
};

class StatementDetails
{
public:
    static constexpr qsizetype kMaxEntries = 100;

    // After the A record: the x-ray specialist "MX999", "MS001", "MS002"
    // and the anaesthesia specialist "JS001" waiting for its line.
    void addHead(const Class_W_Rec_Ask_Head &head);
    // With each diagnosis that gets a B record: "MX999", "MT002", "MT001".
    void addDiagnosis(const Edi060Diagnosis &row, bool operatorDropped);
    // After the B records: the memo lines, then the claim memos of kind M.
    void addMemoLines(const QStringList &memoLines);
    void addMemosM(const QList<Edi060Memo> &memos);
    // A prescription-query row whose chart code ends in "*": "MT998" or
    // "MT999".
    void addPrescription(const Edi060PrescriptionRow &row);
    // After a C record with line number `lineNo`: "JS002", "JS005",
    // "JT001", its claim memos of kind J, then the anaesthesia specialist
    // attached when the line qualifies.
    void addLine(short lineNo, const ItemCode &item, const Edi060Line &line);

    const QList<Detail> &statementDetails() const { return m_statement; }
    const QList<Detail> &lineDetails() const { return m_line; }

    // The E records after the common prefix `prefix` (16 bytes), in
    // ascending order of their bytes; line details still at 0 are left out.
    QList<QByteArray> records(const QByteArray &prefix) const;

private:
    void addStatement(const QString &code, const QString &text);
    void addLineDetail(short line, const QString &code, const QString &text);
    void mergeDays(const Edi060Memo &memo);

    QList<Detail> m_statement;
    QList<Detail> m_line;
};

// The text of a claim memo of kind J of a line (9 rules by code), trimmed;
// empty when the memo gives no detail.
QString lineMemoText(const Edi060Memo &memo);

// Whether a C line carries the anaesthesia specialist: `BunChongGu_I` 1,
// 항 "05" and a code from L1211 to L1215, L1221 to L1225 or L7990.
bool isAnaesthesiaLine(const ItemCode &item, const Class_W_Rec_Ask_Myu &line);

} // namespace orv::claimfiles::edi060
