/*
 * Builds the fixed-width records of a claim file, its cover, its name and its differential-fee
 * reduction. A record is filled by field number in a Values object, and ediText then lays it out
 * in bytes by the layout table. statementRecords keeps one order: the general record, treatment
 * lines packed in groups, one record per drug line, and a memo record if the memo flag is up. The
 * records are numbered from 1 and name their successor, so the memo text must be complete before
 * the first treatment record is written. Edi040Totals sums the statement heads for coverRecord.
 */
#include "claimfiles/edi040/edi040records.h"

#include "app/rules/subfunction_codes.h"
#include "claimfiles/edi040/edilayouts.h"
#include "claimfiles/edi060/edi060rules.h"
#include "claimfiles/format/fixedfield.h"

#include <array>
#include <cmath>

namespace orv::claimfiles::edi040 {

namespace {

constexpr int kMemoLinesKept = 100;
constexpr int kDiagnosisGroups = 12;
constexpr qint64 kIndexScale = 10'000'000; // 차등지수 carries 7 decimals

// The values of one record being filled, by field number from 1.
class Values
{
public:
    // There is one null string per field of the layout, so a field that is not set still reaches
    // ediText and is padded there to its full width.
    explicit Values(Layout kind) : m_kind(kind), m_values(layout(kind).fields.size()) {}
    void set(int field, const QString &value)
    {
        // A field number outside the layout is dropped silently: a wrong number shows up as a
        // missing value in the record, not as a crash.
        if (field >= 1 && field <= m_values.size())
            m_values[field - 1] = value;
    }
    void set(int field, qint64 value) { set(field, QString::number(value)); }
    // The line; the captions of its fields the code page cannot hold go to
    // `unwritable` when given.
    QByteArray line(QStringList *unwritable = nullptr) const
    {
        EdiLine built = ediText(layout(m_kind), m_values);
        if (unwritable)
            *unwritable += built.unwritable;
        return built.bytes;
    }
    void clear() { m_values.fill(QString()); }

private:
    Layout m_kind;
    QStringList m_values;
};

QString number(double value) { return format::decimalText(value); }
QString number(float value) { return format::decimalText(value); }

// A stored amount as the whole won a 32-bit whole sum takes of it.
qint64 whole(double amount) { return std::llrint(amount); }

QString claimNo(const Edi040Claim &claim)
{
    // Month and four-digit number make the ten characters of "청구번호": 202403 and 12 give
    // 2024030012. right(4) holds the width for larger numbers by keeping their last four digits.
    return claim.ym + QStringLiteral("%1").arg(claim.number, 4, 10, QLatin1Char('0')).right(4);
}

QString withoutDashes(QString text) { return text.remove(u'-'); }

// "청구구분" and "청구구분코드": the claim kind when it is 1 or 2.
QString kindCode(short kind) { return kind == 1 || kind == 2 ? QString::number(kind) : QString(); }

bool oneOf(const QString &value, std::initializer_list<const char *> list)
{
    for (const char *item : list)
        if (value == QLatin1String(item))
            return true;
    return false;
}

// The item and sub-item as the file spells them. They can differ from the pair stored on the
// statement line, which categoryNumber maps to a row of this table.
struct Written {
    const char *hang;
    const char *mok;
};
// 항 and 목 written for categories 1 to 23.
constexpr Written kWritten[] = {
    {"01", "01"}, {"01", "02"}, {"01", "03"}, {"02", "01"}, {"02", "02"}, {"02", "03"}, {"02", "04"}, {"02", "99"},
    {"03", "01"}, {"03", "02"}, {"03", "03"}, {"04", "01"}, {"05", "01"}, {"06", "01"}, {"07", "01"}, {"08", "01"},
    {"08", "02"}, {"08", "03"}, {"09", "01"}, {"09", "02"}, {"10", "01"}, {"10", "02"}, {"C", "01"},
};
// Category n sits at index n - 1, so the order of the rows is the numbering itself. Moving or
// inserting a row means renumbering the results of categoryNumber with it.
constexpr int kCategories = int(std::size(kWritten));

// Maps a trimmed item and sub-item to a category from 1, to 0 when the item is no treatment line,
// or to -1 when the item is known but the sub-item is not. The two failures are kept apart because
// categoryOf reports only the second as outside.
int categoryNumber(const QString &hang, const QString &mok)
{
    if (hang == QLatin1String("01"))
        return mok == QLatin1String("01") ? 1 : mok == QLatin1String("02") ? 2 : 3;
    // Sub-items 01 to 04 become categories 4 to 7. Other sub-items fall into category 8, written
    // as 99, so this item has no outside case.
    if (hang == QLatin1String("02")) {
        for (int m = 1; m <= 4; ++m)
            if (mok == QStringLiteral("0%1").arg(m))
                return 3 + m;
        return 8;
    }
    if (hang == QLatin1String("03")) {
        for (int m = 1; m <= 3; ++m)
            if (mok == QStringLiteral("0%1").arg(m))
                return 8 + m;
        return -1;
    }
    // The item number gives the category directly, whatever the sub-item: "04" is 12 and "07" is
    // 15.
    if (oneOf(hang, {"04", "05", "06", "07"}))
        return 8 + hang.toInt();
    // Stored sub-items 01 and 02 share category 16 and are written as 01. That shifts the rest
    // down by one: a stored 03 is category 17, written 02, and a stored 04 is category 18, written
    // 03.
    if (hang == QLatin1String("08"))
        return oneOf(mok, {"01", "02"}) ? 16 : mok == QLatin1String("03") ? 17 : mok == QLatin1String("04") ? 18 : -1;
    if (hang == QLatin1String("09"))
        return oneOf(mok, {"01", "02"}) ? 19 : oneOf(mok, {"03", "04", "05"}) ? 20 : -1;
    if (hang == QLatin1String("10"))
        return mok == QLatin1String("01") ? 21 : mok == QLatin1String("02") ? 22 : -1;
    // The stored item has a point after the letter, the written one has not.
    if (hang == QLatin1String("C."))
        return 23;
    return 0;
}

// The statement's memo lines: at most 100 kept.
class MemoLines
{
public:
    void add(const QString &text)
    {
        // The flag goes up even when the text is empty or over the limit, so the statement still
        // gets its memo record.
        m_flag = true;
        if (m_lines.size() < kMemoLinesKept)
            m_lines << text;
    }
    void raise() { m_flag = true; }
    bool flag() const { return m_flag; }
    // Counts from 1 like the record's memo fields. A number past the last kept line gives an empty
    // text, which leaves that field blank.
    QString line(int j) const { return m_lines.value(j - 1); }

private:
    QStringList m_lines;
    bool m_flag = false;
};

// A prescribed drug line of one prescription.
struct PrescriptionLine {
    // Points into the statement's chartLines, so the statement must outlive this entry and its
    // list must not change meanwhile.
    const Edi040ChartLine *chart;
    QString issue; // date and five-digit number
    // Counts from 1 within one prescription, while `prescription` is an index from 0 into the list
    // of prescription days.
    int lineNo = 0;
    int prescription = 0;
};

// Fixed at five characters: 42 gives 00042, and 123456 keeps its last five, 23456. With an
// eight-digit date in front this fills the 13 bytes of "처방전교부번호".
QString fiveDigits(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')).right(5); }

// The memo line of a full-pay ("*") chart line.
QString fullPayMemo(const Edi040ChartLine &l)
{
    const QString head =
        QStringLiteral("F, (") + l.CodeY_T.trimmed() + QLatin1Char(')') + l.Nm_T.trimmed() + QStringLiteral(", ");
    // With Ps_I 0 the line shows one quantity, the days and the visit date. Otherwise it shows
    // dose, times per day and days, and the prescription number follows the date.
    if (l.Ps_I == 0)
        return head + number(l.DosAsk_S) + QStringLiteral(", ") + number(l.Day_S) + QLatin1Char('(') + l.visitYmd
               + QLatin1Char(')');
    return head + number(l.PS_TuYak_S) + QStringLiteral(", ") + number(l.PS_HeSu_S) + QStringLiteral(", ")
           + number(l.Day_S) + QLatin1Char('(') + l.visitYmd + QLatin1Char('-') + fiveDigits(l.Number_PS_I)
           + QLatin1Char(')');
}

// "당월요양개시일" of the n-th written diagnosis.
QString startDate(const Edi040Statement &s, const QString &ym, const Edi040Diagnosis &d, int n)
{
    const Class_W_Rec_Ask_Head &h = s.head;
    if (h.IpWe_I == 2) {
        if (n == 1)
            return h.AskStartYMD_T;
        // A later diagnosis keeps its own date only inside the statement's period, both ends
        // included; a date before or after it falls back to the start. The dates are compared as
        // text, which works for year-first dates of equal length.
        return d.disymd_t >= h.AskStartYMD_T && d.disymd_t <= h.AskEndYMD_T ? d.disymd_t : h.AskStartYMD_T;
    }
    const QString first = edi060::firstVisitDay(h, ym);
    // Here only the lower bound is checked: a date before the first visit day is raised to that
    // day, as an empty one is, while a later date stays as it is.
    if (n == 1 || d.disymd_t < first)
        return first;
    return d.disymd_t;
}

// Fills the diagnosis groups; the operator and "(" names go to the memo.
void fillDiagnoses(Values &general, MemoLines &memo, const Edi040Claim &claim, const Edi040Settings &settings,
                   const Edi040Statement &s)
{
    // diagnosisCode takes the settings type of the other writer, so only the two values that
    // concern codes are carried over.
    edi060::Edi060Settings codes;
    codes.Dis_KwaRule_I = settings.Dis_KwaRule_I;
    codes.ownDiseaseCode = settings.ownDiseaseCode;
    QStringList kept;
    for (const Edi040Diagnosis &d : s.diagnoses) {
        const QString trimmed = d.code_t.trimmed();
        // Repeats are skipped before the limit is tested, so they use up no group. The first row
        // of a code wins, with its department, dates and flags.
        if (kept.contains(trimmed))
            continue;
        // The thirteenth different code ends the loop, and its name does not reach the memo
        // either.
        if (kept.size() == kDiagnosisGroups)
            break;
        kept << trimmed;
        const int n = int(kept.size());
        const edi060::DiagnosisCode code = edi060::diagnosisCode(d.code_t, codes);
        if (code.operatorDropped || d.nmk_t.trimmed().startsWith(u'('))
            memo.add(d.nmk_t.trimmed());
        edi060::Edi060Diagnosis kwa;
        kwa.kwa_i = d.kwa_i;
        kwa.diskwa_i = d.diskwa_i;
        // Offsets count from the group's first field in the order of the layout's ten diagnosis
        // items. Offsets 3 and 7 are blank fields there and are left unset.
        const int at = field::diagnosisGroup(n);
        general.set(at, code.code);
        general.set(at + 1, d.tukjung_t);
        general.set(at + 2, d.sanghe_t);
        general.set(at + 4, QLatin1String(d.susul_i != 0 ? "9" : "0"));
        general.set(at + 5, edi060::department(kwa, settings.DisBonKwaJukyoung_B));
        general.set(at + 6, startDate(s, claim.ym, d, n));
        // Two one-digit codes are joined in one two-byte field, with 3 and 2 standing in for
        // values that are not positive: 1 and 0 give "12", 0 and 0 give "32".
        general.set(at + 8, QString::number(d.in_i > 0 ? d.in_i : 3) + QString::number(d.ipin_i > 0 ? d.ipin_i : 2));
        general.set(at + 9, d.kulga_i > 0 ? d.kulga_i : 5);
    }
}

QString statementForm(short askSw)
{
    // Integer division drops the last digit, so 10 to 19 all give H020. Values outside 10 to 49
    // leave the form number empty.
    switch (askSw / 10) {
    case 1: return QStringLiteral("H020");
    case 2: return QStringLiteral("H021");
    case 3: return QStringLiteral("H030");
    case 4: return QStringLiteral("H031");
    default: return {};
    }
}

QByteArray generalRecord(const Edi040Claim &claim, const Edi040Settings &settings, int serial,
                         const Edi040Statement &s, MemoLines &memo, QStringList &unwritable)
{
    const Class_W_Rec_Ask_Head &h = s.head;
    Values g(Layout::General);
    g.set(2, settings.NumberYouYang_T);
    g.set(3, serial);
    g.set(4, 1);
    g.set(8, h.JohapNo_T);
    g.set(12, h.JungNo_T);
    g.set(13, h.PiName_T);
    g.set(14, h.Nm_T);
    g.set(15, h.JuMin_T);
    // Besides filling its groups this can add names to the memo, so it has to run before the memo
    // is judged complete.
    fillDiagnoses(g, memo, claim, settings, s);
    // One line of item 08, sub-item 02 marks the first diagnosis as operated, whatever its own
    // flag says. This must follow fillDiagnoses, which writes 0 or 9 into the same field.
    for (const Class_W_Rec_Ask_Myu &l : s.lines)
        if (l.Hang_T.trimmed() == QLatin1String("08") && l.Mok_T.trimmed() == QLatin1String("02")) {
            g.set(field::diagnosisGroup(1) + 4, QStringLiteral("9"));
            break;
        }
    g.set(147, h.MaChiDrJunMoonYe_T);
    g.set(148, h.TotNeWon_I);
    // The care days are not written lower than the visit count in the field before: 5 visits and 3
    // stored days give 5.
    g.set(149, std::max(h.TotNeWon_I, h.YouYang_I));
    // One number per day of the month is appended without a separator, so a day is found by its
    // position in the text. With IpWe_I 2 the field stays blank.
    if (h.IpWe_I != 2) {
        QString days;
        for (int d = 1; d <= Class_W_Rec_Ask_Head::kDays; ++d)
            days += QString::number(h.NeWon_I(d));
        g.set(150, days);
    }
    g.set(151, QLatin1String(h.YulYek1_I == 1 || h.YulYek2_I == 1 ? "9" : "0"));
    g.set(152, number(h.Price_So_1_S));
    g.set(153, number(h.Price_So_2_S));
    g.set(154, number(h.Price_GaSanYul_S));
    g.set(155, number(h.Price_GaSanKum_S));
    g.set(156, number(h.Price_Tot_S));
    g.set(157, number(h.Price_BuDam_S));
    g.set(158, number(h.Price_Chong_S));
    g.set(160, h.KongSang_I);
    g.set(162, h.ChoJin_I);
    g.set(163, h.ChoJin_SimKong_I);
    g.set(164, h.JeJin_I);
    g.set(165, h.JeJin_SimKong_I);
    g.set(166, h.Ps_Count_I);
    // The surcharge on the CT procedures, on the product before the division.
    const double surcharge = M_DefModule::Round_Half_Up(h.Price_CT_2_S * h.Price_GaSanYul_S / 100, 0);
    // The surcharge applies to the second CT amount only and is rounded to whole won before the
    // sum: 100,000 at 15 percent adds 15,000.
    g.set(167, number(h.Price_CT_1_S + h.Price_CT_2_S + surcharge));
    g.set(170, h.Jong_I);
    g.set(172, number(h.Price_Jang_S));
    g.set(174, statementForm(h.AskSw_I));
    g.set(175, claimNo(claim));
    g.set(176, h.MaChiDrName_T);
    g.set(177, withoutDashes(h.MaChiDrJuMinNo_T));
    g.set(178, kindCode(claim.kind));
    // The earlier receipt number, statement number and reason code are written for claim kinds 1
    // and 2 only, the same kinds for which kindCode gives a value.
    if (claim.kind == 1 || claim.kind == 2) {
        g.set(179, h.OldjubSuNo_T);
        g.set(180, h.OldMyuNo_L);
        g.set(181, h.SaYouCode_T);
    }
    // This record is extension 1, and statementRecords starts counting the following ones at 2.
    g.set(182, 2);
    return g.line(&unwritable);
}

// One line group's 17 values.
using Group = std::array<QString, field::kLineGroupFields>;

Group subtotalGroup(int category, qint64 amountI, qint64 amountII)
{
    Group g;
    g[0] = QLatin1String(kWritten[category - 1].hang);
    g[1] = QLatin1String(kWritten[category - 1].mok);
    // This 0 is more than a value: ediText reads it as the switch to the subtotal form, in which
    // positions 6 and 9 are the amounts (I) and (II) and the other two-form fields are blank.
    g[2] = QStringLiteral("0");
    g[6] = QString::number(amountI);
    g[9] = QString::number(amountII);
    return g;
}

Group lineGroup(int category, const Class_W_Rec_Ask_Myu &l)
{
    Group g;
    g[0] = QLatin1String(kWritten[category - 1].hang);
    g[1] = QLatin1String(kWritten[category - 1].mok);
    // A value other than 0 keeps the group in the line form, where position 6 is a unit price and
    // positions 7 and 8 are quantities.
    g[2] = QString::number(l.BunChongGu_I);
    QString code = l.CodeY_T.trimmed();
    // An eight-character code of kind 1 loses a closing 000, so 12345000 is written as 12345.
    // Codes of other kinds or lengths stay whole.
    if (code.size() == 8 && code.endsWith(QLatin1String("000")) && l.BunChongGu_I == 1)
        code = code.left(5);
    g[3] = code;
    g[5] = QString::number(l.I_II_I);
    g[6] = number(l.DanGa_S);
    g[7] = number(l.DosAsk_S);
    g[8] = number(l.Day_S);
    g[9] = number(l.Price_S);
    g[10] = l.ChangeYmd_T;
    g[11] = l.SuTakHosNo_T.trimmed().isEmpty() ? QString() : QStringLiteral("L");
    g[12] = l.SuTakYmd_T;
    g[13] = l.SuTakHosNo_T;
    g[14] = l.WonNeSaYou_I == 0 ? QString() : QString::number(l.WonNeSaYou_I);
    g[15] = l.HakInCode_T;
    return g;
}

} // namespace

LineCategory categoryOf(const QString &hang_t, const QString &mok_t)
{
    const int n = categoryNumber(hang_t.trimmed(), mok_t.trimmed());
    // Checked before the table is used, since 0 and -1 have no row. Both return category 0, and
    // only -1 sets `outside`.
    if (n <= 0)
        return {0, {}, {}, n < 0};
    return {n, QLatin1String(kWritten[n - 1].hang), QLatin1String(kWritten[n - 1].mok), false};
}

Edi040Built statementRecords(const Edi040Claim &claim, const Edi040Settings &settings, int serial,
                             const Edi040Statement &s)
{
    Edi040Built out;
    const Class_W_Rec_Ask_Head &h = s.head;
    MemoLines memo;
    // The radiologist's line is written only when name, licence, specialist number and resident
    // number are all filled. It is added first and so heads the memo.
    if (!h.XrayDrName_T.trimmed().isEmpty() && !h.XrayDrMunHer_T.trimmed().isEmpty()
        && !h.XRayDrJunMoonYe_T.trimmed().isEmpty() && !h.XRayDrJuMinNo_T.trimmed().isEmpty())
        memo.add(QStringLiteral("방사선전문의(") + h.XRayDrJunMoonYe_T.trimmed() + QLatin1Char('-')
                 + h.XrayDrName_T.trimmed() + QLatin1Char('-') + h.XRayDrJuMinNo_T.trimmed() + QLatin1Char(')'));
    out.records << generalRecord(claim, settings, serial, s, memo, out.unwritable);

    for (const QString &d : s.defDays)
        memo.add(d.trimmed());
    for (const Class_W_Rec_Ask_Myu &l : s.lines)
        if (l.Hang_T.trimmed() == QLatin1String("MO"))
            memo.add(l.Nm_T.trimmed());

    // Prescriptions: a new one at each change of date and number.
    QList<PrescriptionLine> drugs;
    QList<float> prescriptionDays;
    // A prescription is recognized by comparing with the last drug line only, so the lines of one
    // visit must stand together. Full-pay lines between them go to the memo and do not split it.
    for (const Edi040ChartLine &c : s.chartLines) {
        if (c.Code_T.trimmed().endsWith(u'*')) {
            memo.add(fullPayMemo(c));
            continue;
        }
        const QString issue = c.visitYmd + fiveDigits(c.Number_PS_I);
        if (drugs.isEmpty() || drugs.last().issue != issue) {
            // The size is read before the new days are appended, so it is the index of the entry
            // added on the next line.
            drugs << PrescriptionLine{&c, issue, 1, int(prescriptionDays.size())};
            prescriptionDays << c.Day_S;
        } else {
            drugs << PrescriptionLine{&c, issue, drugs.last().lineNo + 1, drugs.last().prescription};
            // A prescription lasts as long as its longest drug: lines of 3, 7 and 5 days all carry
            // 7 in field 9 and their own days in field 16.
            prescriptionDays.last() = std::max(prescriptionDays.last(), c.Day_S);
        }
    }
    // If all the chart lines are full-pay there is no drug record, but they have raised the memo
    // flag, so some record follows in either case.
    const bool prescriptionFlag = !s.chartLines.isEmpty();

    // Treatment lines: the categories' sums, then subtotal and line groups.
    qint64 amountI[kCategories + 1] = {};
    qint64 amountII[kCategories + 1] = {};
    QList<int> categories;
    for (const Class_W_Rec_Ask_Myu &l : s.lines) {
        const LineCategory c = categoryOf(l.Hang_T, l.Mok_T);
        // Appended for lines without a category too. The list must stay parallel to s.lines
        // because the group loop below looks up both by the same index.
        categories << c.category;
        if (c.outside)
            out.outside << OutsideLine{h.ChartNo_T, h.MyuNo_L, l.Hang_T.trimmed(), l.Mok_T.trimmed()};
        if (c.category == 0)
            continue;
        // Amounts are rounded line by line before they are added. A line whose I_II_I is neither 1
        // nor 2 enters neither sum, though it still counts as consultation below.
        if (l.I_II_I == 1)
            amountI[c.category] += whole(l.Price_S);
        else if (l.I_II_I == 2)
            amountII[c.category] += whole(l.Price_S);
        if (c.category <= 2)
            out.consultation += whole(l.Price_S);
    }
    QList<Group> groups;
    for (int c = 1; c <= kCategories; ++c) {
        // A category with both sums below 1 is left out together with its lines. A zero-priced
        // line is therefore written only when its category has an amount from other lines.
        if (amountI[c] < 1 && amountII[c] < 1)
            continue;
        groups << subtotalGroup(c, amountI[c], amountII[c]);
        for (qsizetype i = 0; i < s.lines.size(); ++i)
            if (categories.at(i) == c)
                groups << lineGroup(c, s.lines.at(i));
    }
    int extension = 2;
    // Settled before the loop, because the last treatment record has to name its successor before
    // that one is built.
    const bool followed = prescriptionFlag || memo.flag();
    // Groups fill the records in sequence without regard to category, so a category can begin in
    // one record and continue in the next.
    for (qsizetype first = 0; first < groups.size(); first += field::kLineGroups) {
        Values t(Layout::TreatmentLine);
        t.set(2, settings.NumberYouYang_T);
        t.set(3, serial);
        t.set(4, extension);
        for (int k = 0; k < field::kLineGroups && first + k < groups.size(); ++k)
            for (int f = 0; f < field::kLineGroupFields; ++f)
                t.set(field::lineGroup(k + 1) + f, groups.at(first + k)[std::size_t(f)]);
        t.set(field::kTreatmentClaimNo, claimNo(claim));
        const bool last = first + field::kLineGroups >= groups.size();
        // 999 ends the chain. With one treatment record, two drug lines and a memo, the records
        // are numbered 2, 3, 4, 5 and name 3, 4, 5, 999 as next.
        t.set(field::kTreatmentNext, last && !followed ? 999 : extension + 1);
        out.records << t.line(&out.unwritable);
        ++extension;
    }

    for (qsizetype i = 0; i < drugs.size(); ++i) {
        const PrescriptionLine &d = drugs.at(i);
        Values p(Layout::Prescription);
        p.set(2, settings.NumberYouYang_T);
        p.set(3, serial);
        p.set(4, extension);
        p.set(6, QStringLiteral("+"));
        p.set(8, d.issue);
        p.set(9, number(prescriptionDays.at(d.prescription)));
        p.set(11, d.lineNo);
        p.set(12, d.chart->BunChongGu_I);
        p.set(13, d.chart->CodeY_T);
        p.set(14, number(d.chart->PS_TuYak_S));
        p.set(15, number(d.chart->PS_HeSu_S));
        p.set(16, number(d.chart->Day_S));
        // Raised before field 18 is set, so `extension` already is the number of the record that
        // follows.
        ++extension;
        p.set(18, i + 1 == drugs.size() && !memo.flag() ? 999 : extension);
        out.records << p.line(&out.unwritable);
    }

    if (memo.flag()) {
        Values m(Layout::Memo);
        m.set(2, settings.NumberYouYang_T);
        m.set(3, serial);
        m.set(4, extension);
        m.set(6, QStringLiteral("*"));
        for (int j = 1; j <= field::kMemoLines; ++j)
            m.set(field::memoLine(j), memo.line(j));
        m.set(34, 999);
        out.records << m.line(&out.unwritable);
    }
    return out;
}

void Edi040Totals::add(const Class_W_Rec_Ask_Head &head)
{
    ++count;
    // Each statement is rounded before the sum, so two amounts of 1000.4 add up to 2000.
    Price_Tot_S += whole(head.Price_Tot_S);
    Price_BuDam_S += whole(head.Price_BuDam_S);
    Price_Chong_S += whole(head.Price_Chong_S);
    Price_Jang_S += whole(head.Price_Jang_S);
}

QByteArray coverRecord(const Edi040Claim &claim, const Edi040Settings &settings, const Edi040Totals &totals,
                       const Edi040Figures *figures, QStringList *unwritable)
{
    const bool form050 = settings.EdiVer_I == 1;
    Values c(form050 ? Layout::Cover050 : Layout::Cover040);
    // Field numbers of form 040; form 050 has one more field after the
    // first and one more after "진료분야구분".
    const auto at = [form050](int f040) { return form050 ? f040 + (f040 >= 2) + (f040 >= 31) : f040; };
    c.set(1, QLatin1String(form050 ? "050" : "040"));
    if (form050) {
        c.set(2, QStringLiteral("031"));
        // Field 32 is a form 050 number and bypasses at(). It is the gap that at() leaves, as 30
        // becomes 31 and 31 becomes 33.
        c.set(32, settings.DeHengID_T);
    }
    const short k = claim.fileKind;
    c.set(at(2), claimNo(claim));
    c.set(at(3), QLatin1String(k == 3 || k == 4 ? "H011" : "H010"));
    QString insurer = QStringLiteral("4");
    if (k == 4)
        insurer = QStringLiteral("2");
    else if (k == 3)
        insurer = settings.HospitalGuBun_I >= 1 && settings.HospitalGuBun_I <= 3 ? QStringLiteral("2")
                                                                                  : QStringLiteral("1");
    c.set(at(4), insurer);
    c.set(at(5), QLatin1String(k == 1 || k == 3 ? "1" : "2"));
    c.set(at(6), kindCode(claim.kind));
    c.set(at(7), settings.NumberYouYang_T);
    c.set(at(8), QStringLiteral("1"));
    c.set(at(9), QStringLiteral("1"));
    c.set(at(10), claim.ym);
    // The cover has a block of five figures and a block of their totals. Both take the same
    // values, at form 040 fields 11 to 15 and 16 to 20.
    for (int twice = 0; twice < 2; ++twice) {
        const int base = 11 + 5 * twice;
        c.set(at(base), totals.count);
        c.set(at(base + 1), totals.Price_Tot_S);
        c.set(at(base + 2), totals.Price_BuDam_S);
        c.set(at(base + 3), totals.Price_Chong_S);
        c.set(at(base + 4), totals.Price_Jang_S);
    }
    // Without figures these three numeric fields stay empty and come out as zeros.
    if (figures) {
        c.set(at(21), figures->days.trimmed());
        c.set(at(23), figures->index.trimmed());
        c.set(at(24), figures->amount.trimmed());
    }
    c.set(at(26), claim.today);
    c.set(at(27), settings.DiskAskName_T);
    c.set(at(28), settings.DiskMakerName_T);
    c.set(at(29), withoutDashes(settings.DiskMakerJumin_T));
    c.set(at(30), QStringLiteral("00"));
    return c.line(unwritable);
}

QString fileName(const Edi040Claim &claim)
{
    static const char *const kExtensions[] = {"B01", "B02", "C01", "C02"};
    if (claim.fileKind < 1 || claim.fileKind > 4)
        return {};
    static const char *const kPrefixes[] = {"", "RE", "AD", "DR"};
    const QString prefix = claim.kind >= 0 && claim.kind <= 3 ? QLatin1String(kPrefixes[claim.kind]) : QString();
    // Month 202403, number 12, claim kind 1 and statement kind 3 give RE24030012.C01. Claim kind
    // 0, or one outside 0 to 3, has no prefix.
    return prefix + claim.ym.mid(2, 4) + QStringLiteral("%1").arg(claim.number, 4, 10, QLatin1Char('0')).right(4)
           + QLatin1Char('.') + QLatin1String(kExtensions[claim.fileKind - 1]);
}

namespace {

// The index's 7-decimal digits as a whole number, 0 when it is no number.
qint64 scaledIndex(const QString &index)
{
    const QString t = index.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Works on the decimal digits as text, so 0.95 becomes exactly 9,500,000 with no binary
    // fraction involved.
    const qint64 v = format::scaledText(t, 7).toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

// An index of exactly 1 counts here although reducesFees rejects it: the cover shows the figures,
// but nothing is deducted.
bool hasIndex(const QString &index) { return scaledIndex(index) > 0; }

bool reducesFees(const QString &index)
{
    const qint64 v = scaledIndex(index);
    return v > 0 && v < kIndexScale;
}

qint64 differentialReduction(qint64 consultation, const QString &index)
{
    if (!reducesFees(index))
        return 0;
    // Past the check above the factor lies between 1 and 9,999,999. A consultation sum of 123,450
    // at 0.95 gives 123,450 × 500,000 = 61,725,000,000.
    const qint64 product = consultation * (kIndexScale - scaledIndex(index));
    const qint64 half = kIndexScale / 2;
    // Adding half the scale before the integer division turns 6172.5 into 6173. Division truncates
    // toward zero, so a negative product is rounded by its size and negated again: -6172.5 becomes
    // -6173.
    return product >= 0 ? (product + half) / kIndexScale : -((-product + half) / kIndexScale);
}

} // namespace orv::claimfiles::edi040
