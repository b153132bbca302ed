#include "claimfiles/edi060/edi060details.h"

#include "app/text/cp949.h"
#include "claimfiles/format/fixedfield.h"

#include <algorithm>

using namespace orv::app;
using namespace orv::claimfiles::format;

namespace orv::claimfiles::edi060 {

namespace {

bool blank(const QString &s) { return s.trimmed().isEmpty(); }

// v(n): followed by blanks and cut to n bytes of the code page.
QString bytesWide(const QString &text, int n) { return Cp949::decode(fitBytes(Cp949::encode(text), n)); }

// c(n): followed by blanks and cut to n characters.
QString charsWide(const QString &text, int n)
{
    return text.size() >= n ? text.left(n) : text + QString(n - text.size(), u' ');
}

// z(n) and r(n): right-aligned, zero- or blank-filled, the last n characters.
QString zeroFilled(const QString &number, int n)
{
    // At width 3, "5" becomes "005" and "1234" becomes "234": the leading digits are the ones
    // lost.
    return number.size() >= n ? number.right(n) : QString(n - number.size(), u'0') + number;
}
QString blankFilled(const QString &number, int n)
{
    return number.size() >= n ? number.right(n) : QString(n - number.size(), u' ') + number;
}

// A dose in the texts: rounded half up at 2 decimals, times 100.
QString doseText(float dose) { return scaledText(roundedText(decimalText(dose), 2), 2); }

// The last two bytes of "00" followed by `text`.
QString lastTwo(const QString &text) { return Cp949::decode(Cp949::encode(QStringLiteral("00") + text).right(2)); }

// The comparison is case-sensitive, so callers pass a code already in upper case.
bool isDaysCode(const QString &code) { return code == QLatin1String("MS001") || code == QLatin1String("MS002"); }

} // namespace

void StatementDetails::addStatement(const QString &code, const QString &text)
{
    // Once the list is full, further entries are dropped without a signal, so the order of the
    // calls decides which details survive.
    if (m_statement.size() < kMaxEntries)
        m_statement << Detail{0, code, text};
}

void StatementDetails::addLineDetail(short line, const QString &code, const QString &text)
{
    if (m_line.size() < kMaxEntries)
        m_line << Detail{line, code, text};
}

void StatementDetails::addHead(const Class_W_Rec_Ask_Head &h)
{
    // The entry needs all four specialist fields, though XrayDrMunHer_T is only tested and never
    // written into the text.
    if (!blank(h.XrayDrName_T) && !blank(h.XRayDrJunMoonYe_T) && !blank(h.XRayDrJuMinNo_T) && !blank(h.XrayDrMunHer_T))
        addStatement(QStringLiteral("MX999"), QStringLiteral("방사선전문의(") + h.XRayDrJunMoonYe_T + u'-' +
                                                  h.XrayDrName_T + u'-' + h.XRayDrJuMinNo_T + u')');
    if (h.TooYakNebok_I > 0)
        addStatement(QStringLiteral("MS001"), zeroFilled(QString::number(h.TooYakNebok_I), 3));
    if (h.TooYakJoosa_I > 0)
        addStatement(QStringLiteral("MS002"), zeroFilled(QString::number(h.TooYakJoosa_I), 3));
    if (!blank(h.MaChiDrName_T) && !blank(h.MaChiDrJuMinNo_T) && !blank(h.MaChiDrJunMoonYe_T)) {
        QString resident = h.MaChiDrJuMinNo_T;
        // With the hyphen left in, a 14-character number would lose its last character in the
        // 13-character slot.
        resident.remove(u'-');
        addLineDetail(0, QStringLiteral("JS001"),
                      charsWide(resident, 13) + u'/' + charsWide(h.MaChiDrJunMoonYe_T, 6) + u'/' +
                          charsWide(h.MaChiDrName_T, 20));
    }
}

void StatementDetails::addDiagnosis(const Edi060Diagnosis &row, bool operatorDropped)
{
    if (operatorDropped || row.nmk_t.startsWith(u'('))
        addStatement(QStringLiteral("MX999"), row.nmk_t);
    if (!blank(row.tukjung_t))
        addStatement(QStringLiteral("MT002"), row.tukjung_t.left(4));
    if (!blank(row.sanghe_t))
        addStatement(QStringLiteral("MT001"), row.sanghe_t.left(1));
}

void StatementDetails::addMemoLines(const QStringList &memoLines)
{
    // Only a truly empty line is skipped; a line of blanks still takes up an entry.
    for (const QString &nm : memoLines)
        if (!nm.isEmpty())
            addStatement(QStringLiteral("MX999"), nm);
}

void StatementDetails::mergeDays(const Edi060Memo &memo)
{
    const QString code = memo.memocode_t.trimmed();
    const QString memo1 = memo.memo1_t.trimmed();
    // A days code has at most one entry here, so a memo adds to the count already stored: "005"
    // from the head and a memo of "7" give "012". Text that is no number counts as 0 in the sum.
    for (Detail &d : m_statement) {
        if (d.code == code) {
            d.text = zeroFilled(QString::number(d.text.toLongLong() + memo1.toLongLong()), 3);
            return;
        }
    }
    // The first entry for the code takes the memo's text as it stands, filled to three characters:
    // "7" gives "007".
    if (!memo1.isEmpty())
        addStatement(code, (QStringLiteral("000") + memo1).right(3));
}

void StatementDetails::addMemosM(const QList<Edi060Memo> &memos)
{
    for (const Edi060Memo &memo : memos) {
        const QString code = memo.memocode_t.trimmed();
        const QString m1 = memo.memo1_t.trimmed(), m2 = memo.memo2_t.trimmed(), m3 = memo.memo3_t.trimmed();
        // The upper-case form only picks the rule; apart from the days codes, the entry keeps the
        // code as it was typed.
        const QString upper = code.toUpper();
        if (upper == QLatin1String("MS005")) {
            if (!m1.isEmpty() && !m2.isEmpty())
                addStatement(code, bytesWide(m1, 12) + u'/' + bytesWide(m2, 12));
        } else if (upper == QLatin1String("MT004")) {
            // The memo's text is only a mark: whatever it says, the detail is "Y".
            if (!m1.isEmpty())
                addStatement(code, QStringLiteral("Y"));
        } else if (upper == QLatin1String("MT003")) {
            if (!m1.isEmpty() && !m2.isEmpty())
                addStatement(code, bytesWide(m1, 8) + u'/' + bytesWide(m2, 1));
        } else if (isDaysCode(upper)) {
            // Passing the upper-case code lets a memo typed as "ms001" find the "MS001" entry that
            // addHead stored.
            mergeDays(Edi060Memo{upper, m1, m2, m3});
        } else {
            const QString text = m1 + m2 + m3;
            if (!text.isEmpty())
                addStatement(code, text);
        }
    }
}

void StatementDetails::addPrescription(const Edi060PrescriptionRow &row)
{
    // The asterisk must be the last character once blanks are trimmed; other rows give no detail.
    if (!row.Code_T.trimmed().endsWith(u'*'))
        return;
    const QString head = charsWide(QString::number(row.BunChongGu_I), 1) + u'/' + charsWide(row.CodeY_T, 9) + u'/';
    // A dose of 1.5 is written as "150", right-aligned in 7 characters. This form is 1 + 9 + 7 + 3
    // characters with a slash after each, 24 in all; the MT999 form puts PS_HeSu_S before the days
    // and ends without a slash, 27 in all.
    if (row.Ps_I == 0)
        addStatement(QStringLiteral("MT998"), head + blankFilled(doseText(row.DosAsk_S), 7) + u'/' +
                                                  blankFilled(decimalText(row.Day_S), 3) + u'/');
    else
        addStatement(QStringLiteral("MT999"), head + blankFilled(doseText(row.PS_TuYak_S), 7) + u'/' +
                                                  blankFilled(decimalText(row.PS_HeSu_S), 3) + u'/' +
                                                  blankFilled(decimalText(row.Day_S), 3));
}

QString lineMemoText(const Edi060Memo &memo)
{
    const QString code = memo.memocode_t.trimmed().toUpper();
    const QString m1 = memo.memo1_t.trimmed(), m2 = memo.memo2_t.trimmed(), m3 = memo.memo3_t.trimmed();
    QString text;
    if (code == QLatin1String("JS001")) {
        // A rule with fixed slots needs all its parts; if one is missing the text stays empty and
        // addLine writes no detail.
        if (!m1.isEmpty() && !m2.isEmpty() && !m3.isEmpty())
            text = bytesWide(m1, 13) + u'/' + bytesWide(m2, 6) + u'/' + bytesWide(m3, 20);
    } else if (code == QLatin1String("JS010")) {
        if (!m1.isEmpty())
            text = bytesWide(m1, 4);
        // The slash comes with the second part, so a memo with only that part starts with "/".
        if (!m2.isEmpty())
            text += u'/' + bytesWide(m2, 8);
    } else if ((code >= QLatin1String("JS005") && code <= QLatin1String("JS008")) || code == QLatin1String("JT003")) {
        if (!m1.isEmpty() && !m2.isEmpty())
            text = bytesWide(m1, 8) + u'/' + bytesWide(m2, 8);
    } else if (code == QLatin1String("JT004")) {
        if (!m1.isEmpty() && !m2.isEmpty())
            text = bytesWide(m1, 2) + u'/' + bytesWide(m2, 4);
    } else if (code == QLatin1String("JT005")) {
        // The slash stays even without a second part: "3" alone gives "03/", while "3" and "12"
        // give "03/12".
        if (!m1.isEmpty())
            text = lastTwo(m1) + u'/' + (m2.isEmpty() ? QString() : lastTwo(m2));
    } else if (code == QLatin1String("JS009")) {
        text = m1 + m2;
    } else {
        text = m1 + m2 + m3;
    }
    // Trimming also removes the blanks that filled the last slot; records() fills the text up
    // again to its full width.
    return text.trimmed();
}

bool isAnaesthesiaLine(const ItemCode &item, const Class_W_Rec_Ask_Myu &line)
{
    if (line.BunChongGu_I != 1 || item.hang != QLatin1String("05"))
        return false;
    // Only the first five characters count, so a longer code such as "L1211010" qualifies as
    // "L1211". Both ends of each range are included.
    const QString code = line.CodeY_T.left(5);
    const auto within = [&code](const char *from, const char *to) {
        return code >= QLatin1String(from) && code <= QLatin1String(to);
    };
    return within("L1211", "L1215") || within("L1221", "L1225") || code == QLatin1String("L7990");
}

void StatementDetails::addLine(short lineNo, const ItemCode &item, const Edi060Line &l)
{
    const Class_W_Rec_Ask_Myu &line = l.line;
    if (line.WonNeSaYou_I > 0)
        addLineDetail(lineNo, QStringLiteral("JS002"), zeroFilled(QString::number(line.WonNeSaYou_I), 2));
    if (item.hang == QLatin1String("09") && item.mok == QLatin1String("02") && !blank(line.SuTakHosNo_T) &&
        !blank(line.SuTakYmd_T))
        addLineDetail(lineNo, QStringLiteral("JS005"), charsWide(line.SuTakHosNo_T, 8) + u'/' + charsWide(line.SuTakYmd_T, 8));
    if (!blank(line.HakInCode_T))
        addLineDetail(lineNo, QStringLiteral("JT001"), line.HakInCode_T);
    for (const Edi060Memo &memo : l.memosJ) {
        // An empty result means that the memo's rule was not met, so the memo leaves no entry.
        const QString text = lineMemoText(memo);
        if (!text.isEmpty())
            addLineDetail(lineNo, memo.memocode_t.trimmed(), text);
    }
    if (isAnaesthesiaLine(item, line))
        for (Detail &d : m_line)
            if (d.line == 0 && d.code == QLatin1String("JS001"))
                d.line = lineNo;
}

QList<QByteArray> StatementDetails::records(const QByteArray &prefix) const
{
    QList<QByteArray> out;
    const auto record = [&prefix](const char *unit, const QString &line, const Detail &d) {
        QByteArray start;
        // Room for the whole record is reserved up front: the prefix, then 1 + 4 + 5 + 700 = 710
        // bytes of fields.
        start.reserve(prefix.size() + 1 + 4 + 5 + 700);
        start.append(prefix);
        FixedRecord r(std::move(start));
        r.x(QLatin1String(unit), 1).s(line, 4).x(d.code, 5).x(d.text, 700);
        return r.bytes();
    };
    for (const Detail &d : m_statement)
        out << record("1", QString(), d);
    // A specialist that found no qualifying line is still at 0 and is left out here.
    for (const Detail &d : m_line)
        if (d.line > 0)
            out << record("2", QString::number(d.line), d);
    // The prefix is the same in all records, so statement details ("1") come before line details
    // ("2"), and within each the line field, the code and the text decide. The order in which
    // entries were added is lost.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace orv::claimfiles::edi060
