/*
 * Turns one run and its statements into fixed-width byte records and writes them to a device. For
 * a statement, the claim month, number and serial form a key that opens each of its records. The
 * head, the chosen diagnoses, the prescriptions and the mapped lines each yield their records and
 * at the same time feed one StatementDetails, so the E records can be made only once the others
 * are done. Field widths add up to the record sizes in the header file, so a field left out must
 * still be filled with blanks of its width.
 */
#include "claimfiles/edi060/edi060records.h"

#include "claimfiles/edi060/edi060details.h"
#include "claimfiles/edi060/edi060rules.h"
#include "claimfiles/format/fixedfield.h"

#include <QIODevice>

#include <algorithm>

using namespace orv::claimfiles::format;

namespace orv::claimfiles::edi060 {

namespace {

constexpr int kReferenceBytes = 1750; // the header's 참조란
constexpr int kToothBytes = 32;       // four tooth fields of 8

// Kinds 1 and 2 give their digit; another value gives one blank, so the field keeps its width.
QString digitOfKind(short kind) { return kind == 1 || kind == 2 ? QString::number(kind) : QStringLiteral(" "); }

// The claim month, claim number and statement serial that begin each
// record of a statement; its record kind follows.
QByteArray statementKey(const Edi060Run &run, int serial)
{
    // 6 + 4 + 5 makes 15 bytes, built once per statement and shared by its records; the record
    // kind is byte 16.
    FixedRecord r;
    r.n(run.ym, 6).n(run.number, 4).n(serial, 5);
    return r.bytes();
}

QByteArray prefix(const QByteArray &key, char kind) { return key + kind; }

// A record of kind `kind` of the statement of `key`, with room for the
// record kinds A to D.
FixedRecord recordOf(const QByteArray &key, char kind)
{
    // The longest of the A to D records has 235 bytes, so 256 lets each grow without a second
    // allocation.
    constexpr qsizetype kRoom = 256;
    QByteArray start;
    start.reserve(kRoom);
    start.append(key).append(kind);
    return FixedRecord(std::move(start));
}

// 청구단위 of the header: "0" monthly gives a blank, "9" gives "0".
QString claimUnit(const QString &week)
{
    if (week == QLatin1String("0"))
        return QStringLiteral(" ");
    if (week == QLatin1String("9"))
        return QStringLiteral("0");
    return week;
}

QString money(double value) { return decimalText(value); }

// One character per day of the month, "1" for a day whose visit count is above 0. Only a monthly
// run of file type 2 or 4 carries the map; other runs get the same width in blanks. Days count
// from 1 and the text from 0: visits on the 1st and 3rd give "101" followed by zeros.
QString dayMap(const Edi060Run &run, const Class_W_Rec_Ask_Head &h)
{
    if (run.week != QLatin1String("0") || (run.fileType != 2 && run.fileType != 4))
        return QString(Class_W_Rec_Ask_Head::kDays, u' ');
    QString map(Class_W_Rec_Ask_Head::kDays, u'0');
    for (int d = 1; d <= Class_W_Rec_Ask_Head::kDays; ++d)
        if (h.NeWon_I(d) > 0)
            map[d - 1] = u'1';
    return map;
}

QByteArray aRecord(const Edi060Run &run, const Edi060Statement &st, const QByteArray &key)
{
    const Class_W_Rec_Ask_Head &h = st.head;
    const FileType *type = fileType(run.fileType);
    const bool separate = h.Sepa_Ask_I != 0;
    // A separate claim counts as having an earlier claim whatever the run's kind is, and its kind
    // field reads "3" in place of the run's digit.
    const bool earlier = separate || run.kind == 1 || run.kind == 2;
    // Blank outside a monthly run of file type 2; within one, "9" as soon as either of the two
    // flags is 1, else "0".
    QString rate = QStringLiteral(" ");
    if (run.week == QLatin1String("0") && run.fileType == 2)
        rate = h.YulYek1_I == 1 || h.YulYek2_I == 1 ? QStringLiteral("9") : QStringLiteral("0");
    // A value of 0 or less gives way to the field's default. A statement without a first diagnosis
    // passes 0 for all three, so it is written with 3, 2 and 1.
    const auto orDefault = [](short value, short fallback) { return QString::number(value > 0 ? value : fallback); };
    const Edi060FirstDiagnosis &f = st.first;

    FixedRecord r = recordOf(key, 'A');
    r.x(QLatin1String(type ? type->statementForm : ""), 4)
        .x(run.settings.NumberYouYang_T, 8)
        .x(h.JohapNo_T, 8)
        .x(QString::number(h.Jong_I), 1)
        .x(QString::number(h.KongSang_I), 1)
        .x(rate, 1)
        .x(separate ? QStringLiteral("3") : digitOfKind(run.kind), 1);
    if (earlier)
        r.x(h.OldjubSuNo_T, 7).n(h.OldMyuNo_L, 5).x(h.SaYouCode_T, 2);
    else
        r.blanks(7 + 5 + 2);
    // Both branches above fill 14 bytes, which keeps the start date and all later fields at the
    // same offset. The start date itself is given for separate claims only.
    r.x(separate ? h.StartYMD_T : QString(), 8)
        .x(h.PiName_T, 20)
        .x(h.JungNo_T, 20)
        .x(h.Nm_T, 20)
        .x(h.JuMin_T, 13)
        .n(std::max(h.YouYang_I, h.TotNeWon_I), 3)
        .n(h.TotNeWon_I, 3)
        .x(dayMap(run, h), 31)
        .x(orDefault(f.found ? f.in_i : 0, 3), 1)
        .x(orDefault(f.found ? f.ipin_i : 0, 2), 1)
        .x(orDefault(f.found ? f.kulga_i : 0, 1), 1)
        .n(money(h.Price_Tot_S), 10)
        .n(money(h.Price_BuDam_S), 10)
        .n(money(h.Price_Excess_S), 10)
        .n(money(h.Price_Chong_S), 10)
        .n(money(h.Price_Jang_S), 10)
        .n(money(h.Price_Dae_S), 10);
    return r.bytes();
}

// `position` is the place chooseDiagnoses gave this diagnosis, not its index in the list, and the
// start date is worked out from it. `code` arrives already converted by diagnosisCode.
QByteArray bRecord(const Edi060Run &run, const Edi060Statement &st, const QByteArray &key, const Edi060Diagnosis &row,
                   const QString &code, int position)
{
    FixedRecord r = recordOf(key, 'B');
    r.x(code, 5)
        .n(department(row, run.settings.DisBonKwaJukyoung_B), 2)
        .x(startDate(st.head, run.ym, run.week, row, position), 8)
        .blanks(kToothBytes);
    return r.bytes();
}

QByteArray cRecord(const QByteArray &key, const ItemCode &item, int lineNo,
                   const Class_W_Rec_Ask_Myu &line)
{
    const QString code = line.CodeY_T.trimmed();
    // An eight-character code ending in "000" loses those zeros when BunChongGu_I is 1: "12345000"
    // is written as "12345". With another BunChongGu_I the code goes out as it was read.
    const bool shortCode = code.size() == 8 && code.endsWith(QLatin1String("000")) && line.BunChongGu_I == 1;
    FixedRecord r = recordOf(key, 'C');
    r.x(item.hang, 2)
        .x(item.mok, 2)
        .s(lineNo, 4)
        .x(QString::number(line.BunChongGu_I), 1)
        .x(shortCode ? code.left(5) : line.CodeY_T, 9)
        .s(scaledText(decimalText(line.DanGa_S), 2), 10)
        .s(scaledText(roundedText(decimalText(line.DosAsk_S), 2), 2), 7)
        .s(decimalText(line.Day_S), 3)
        .s(decimalText(line.Price_S), 10)
        .x(line.ChangeYmd_T, 8)
        .blanks(kToothBytes);
    return r.bytes();
}

// A drug line of an outside prescription, waiting for its prescription's
// final day count.
struct DLine {
    // Index into the day counts gathered per prescription; it stays valid because counts are only
    // appended.
    int prescription = 0;
    int lineNo = 0;
    // Points into the statement's own list, which must stay unchanged until the records are built.
    const Edi060PrescriptionRow *row = nullptr;
};

// Works in two passes, since each D record carries the day count of its whole prescription and a
// later row can still change it. Drugs of 3 and 7 days in one prescription both show 7 there,
// while the last field keeps each drug's own 3 or 7.
QList<QByteArray> dRecords(const Edi060Statement &st, const QByteArray &key, StatementDetails &details)
{
    QList<DLine> lines;
    QList<float> days; // per prescription
    QString visit;
    int number = -1;
    int counter = 0;
    for (const Edi060PrescriptionRow &row : st.prescriptions) {
        // A change of visit day or number opens a new prescription, so the rows must come sorted
        // by both; a prescription split by another one would count as two, each numbered from 1.
        // The test for an empty list makes the first row open one too, which days.last() below
        // relies on.
        if (days.isEmpty() || row.visitYmd != visit || row.Number_PS_I != number) {
            visit = row.visitYmd;
            number = row.Number_PS_I;
            counter = 0;
            days << 0.0f;
        }
        // A PD row sets the count outright, also over a larger one from drugs before it; a drug
        // after it can only raise it.
        if (row.Hang_T.trimmed().toUpper() == QLatin1String("PD"))
            days.last() = row.Day_S;
        if (row.Ps_I == 1) {
            lines << DLine{int(days.size()) - 1, ++counter, &row};
            days.last() = std::max(days.last(), row.Day_S);
        }
        // Each row goes to the details, also one that gets no D record.
        details.addPrescription(row);
    }
    QList<QByteArray> out;
    for (const DLine &l : lines) {
        const Edi060PrescriptionRow &row = *l.row;
        FixedRecord r = recordOf(key, 'D');
        // Eight characters of date and the number padded to five: visit 20050803 with number 12
        // gives "2005080300012".
        r.x(row.visitYmd + QStringLiteral("%1").arg(row.Number_PS_I, 5, 10, QLatin1Char('0')), 13)
            .s(decimalText(days.at(l.prescription)), 3)
            .blanks(2)
            .s(l.lineNo, 4)
            .x(QString::number(row.BunChongGu_I), 1)
            .x(row.CodeY_T, 9)
            .s(scaledText(roundedText(decimalText(row.PS_TuYak_S), 2), 2), 7)
            .s(decimalText(row.PS_HeSu_S), 2)
            .s(decimalText(row.Day_S), 3);
        out << r.bytes();
    }
    return out;
}

// The statement's texts of the "text (bytes)" fields, for the notes.
void noteStatementTexts(const Edi060Statement &st, const StatementDetails &details, CodePageNotes &notes)
{
    const Class_W_Rec_Ask_Head &h = st.head;
    const QString who = h.ChartNo_T.trimmed() + QLatin1Char(' ') + h.Nm_T.trimmed() + QStringLiteral(" (")
                        + QString::number(h.MyuNo_L) + QLatin1Char(')');
    notes.check(who, QStringLiteral("가입자성명"), h.PiName_T);
    notes.check(who, QStringLiteral("증번호"), h.JungNo_T);
    notes.check(who, QStringLiteral("수진자성명"), h.Nm_T);
    notes.check(who, QStringLiteral("수진자주민등록번호"), h.JuMin_T);
    for (const QList<Detail> *list : {&details.statementDetails(), &details.lineDetails()})
        for (const Detail &d : *list)
            notes.check(who, QStringLiteral("특정내역 ") + d.code, d.code + d.text);
}

// The records, each ended by CR LF, in one write.
bool writeAll(QIODevice &out, const QList<QByteArray> &records)
{
    qsizetype size = 0;
    for (const QByteArray &r : records)
        size += r.size() + 2;
    QByteArray lines;
    lines.reserve(size);
    for (const QByteArray &r : records)
        lines.append(r).append("\r\n", 2);
    // QIODevice::write returns -1 on an error and may take fewer bytes than offered; both come out
    // as false.
    return out.write(lines) == lines.size();
}

} // namespace

QByteArray headerRecord(const Edi060Run &run, const Edi060Totals &totals)
{
    const Edi060Settings &s = run.settings;
    const FileType *type = fileType(run.fileType);
    const bool medicalAid = run.fileType == 3 || run.fileType == 4;
    QString payer = QStringLiteral("4");
    // Only file types 3 and 4 look at the hospital kind: 1 to 3 give "2", another value "1". The
    // remaining file types keep "4".
    if (medicalAid)
        payer = s.HospitalGuBun_I >= 1 && s.HospitalGuBun_I <= 3 ? QStringLiteral("2") : QStringLiteral("1");
    // The three figures are filled for file type 2 only and passed as empty texts otherwise.
    const bool figures = run.fileType == 2;
    QString maker = s.DiskMakerJumin_T;
    // Without its hyphen, a number typed as 6 and 7 digits fits the 13 bytes of the field.
    maker.remove(u'-');

    FixedRecord r;
    r.x(QStringLiteral("060"), 3)
        .x(QStringLiteral("060"), 3)
        .n(run.ym + QStringLiteral("%1").arg(run.number, 4, 10, QLatin1Char('0')).right(4), 10)
        .x(QLatin1String(type ? type->headerForm : ""), 4)
        .x(s.NumberYouYang_T, 8)
        .x(QStringLiteral("1"), 1)
        .x(payer, 1)
        .x(digitOfKind(run.kind), 1)
        .x(claimUnit(run.week), 1)
        .x(QStringLiteral("1"), 1)
        .blanks(1)
        .x(QLatin1String(type ? type->careForm : ""), 1)
        .n(run.ym, 6)
        .n(totals.count, 6)
        .n(money(totals.Price_Tot_S), 12)
        .n(money(totals.Price_BuDam_S), 12)
        .n(money(totals.Price_Excess_S), 12)
        .n(money(totals.Price_Chong_S), 12)
        .n(money(totals.Price_Jang_S), 12)
        .n(figures ? scaledText(run.figureDays, 2) : QString(), 4)
        .x(QStringLiteral("0000"), 4)
        .n(figures ? scaledText(run.figureIndex, 7) : QString(), 8)
        .n(figures ? scaledText(run.figureAmount, 0) : QString(), 12)
        .n(run.today, 8)
        .x(s.NameCEO_T, 20)
        .x(s.DiskMakerName_T, 20)
        .x(maker, 13)
        .x(s.HospitalGuBun_I == 0 || s.HospitalGuBun_I == 1 ? s.Ask_SW_Approval_No : QString(), 35)
        .x(s.DeHengID_T, 5)
        .blanks(kReferenceBytes);
    return r.bytes();
}

// writeHeader collects no notes, so a caller who wants the header's texts checked calls this as
// well.
void noteHeaderTexts(const Edi060Run &run, CodePageNotes &notes)
{
    const Edi060Settings &s = run.settings;
    const QString file = fileName(run);
    notes.check(file, QStringLiteral("청구인"), s.NameCEO_T);
    notes.check(file, QStringLiteral("작성자"), s.DiskMakerName_T);
    notes.check(file, QStringLiteral("작성자주민번호"), s.DiskMakerJumin_T);
    notes.check(file, QStringLiteral("대행청구단체"), s.DeHengID_T);
}

QList<QByteArray> statementRecords(const Edi060Run &run, const Edi060Statement &st, QList<UnmappedLine> *unmapped,
                                   CodePageNotes *notes)
{
    QList<QByteArray> out;
    StatementDetails details;
    const QByteArray key = statementKey(run, st.serial);
    out << aRecord(run, st, key);
    details.addHead(st.head);

    // The choices run parallel to the diagnoses, one per index, which is why the loop keeps an
    // index. A diagnosis not chosen adds neither a B record nor a detail.
    const QList<DiagnosisChoice> choices = chooseDiagnoses(st.diagnoses, st.head, run.settings.DisJungyekUse_B);
    for (qsizetype i = 0; i < st.diagnoses.size(); ++i) {
        if (!choices.at(i).written)
            continue;
        const Edi060Diagnosis &row = st.diagnoses.at(i);
        const DiagnosisCode code = diagnosisCode(row.code_t, run.settings);
        out << bRecord(run, st, key, row, code.code, choices.at(i).position);
        details.addDiagnosis(row, code.operatorDropped);
    }
    details.addMemoLines(st.memoLines);
    details.addMemosM(st.memosM);

    // Built ahead of the C records but appended after them: the details receive the prescriptions
    // before the lines, while the file keeps its order.
    const QList<QByteArray> d = dRecords(st, key, details);

    int lineNo = 0;
    for (const Edi060Line &l : st.lines) {
        const ItemCode item = itemCode(l.line.Hang_T, l.line.Mok_T);
        // A line without an item code uses up no number, so the C records stay numbered 1, 2, 3
        // without gaps. It is reported only when the pair lies outside the map; other blank items
        // are passed over silently.
        if (item.isBlank()) {
            if (item.outsideMap && unmapped)
                *unmapped << UnmappedLine{st.head.ChartNo_T, st.head.MyuNo_L, l.line.Hang_T.trimmed(),
                                          l.line.Mok_T.trimmed()};
            continue;
        }
        ++lineNo;
        out << cRecord(key, item, lineNo, l.line);
        // Takes the number just written in the C record, so that details of the line refer to the
        // same one.
        details.addLine(short(lineNo), item, l);
    }
    out << d;
    // Has to follow every add call above, as a detail added later would miss the E records.
    out << details.records(prefix(key, 'E'));
    if (notes)
        noteStatementTexts(st, details, *notes);
    return out;
}

bool writeHeader(QIODevice &out, const Edi060Run &run, const Edi060Totals &totals)
{
    return writeRecord(out, headerRecord(run, totals));
}

bool writeStatement(QIODevice &out, const Edi060Run &run, const Edi060Statement &statement,
                    QList<UnmappedLine> *unmapped, CodePageNotes *notes)
{
    // The records are complete before the first byte is written, so `unmapped` and `notes` are
    // filled even when the write fails.
    return writeAll(out, statementRecords(run, statement, unmapped, notes));
}

} // namespace orv::claimfiles::edi060
