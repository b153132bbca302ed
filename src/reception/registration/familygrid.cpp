/*
 * Reads a patient's household from `person` and applies the typing and menu rules of the family
 * and card grids. The panel form of the search takes its values from the first card and the home
 * telephone and hands them to the form on given values, where criterion() either builds the bound
 * query or reports that there is nothing to search by. The grid functions keep no state between
 * calls and work on the rows passed to them. A row's stored chart number, not the typed one,
 * decides whether it counts as a member on file.
 */
#include "reception/registration/familygrid.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "masterdata/johap/class_w_rec_johap.h"
#include "reception/records/class_w_rec_person.h"

#include <optional>

using namespace orv::app;

namespace orv::reception {

namespace {

constexpr auto kFamilyColumns =
    "SELECT chartno_t, nm_t, jumin_t, family_i, telhp_t, teloffice_t, kwa_i, sil_i, memosend_t, memo_t FROM person WHERE ";
constexpr auto kByInsured = "pijumin_t = ?";
constexpr auto kByTelephone = "telhome_t = ?";
constexpr auto kByCard = "johapno_t = ? AND jungno_t = ?";
constexpr auto kFamilyOrder = " ORDER BY family_i DESC";

// Trims the value and turns a blank one into a single space, so "" and "   " both compare as " ".
// The card search needs this when one half of its pair is blank.
QString orSpace(const QString &t)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

bool blankText(const QString &t) { return t.trimmed().isEmpty(); }

// The criterion and its values; nothing when the value is blank.
std::optional<Sql> criterion(short familySw, const QString &piJuMin, const QString &telHome, const QString &johapNo,
                             const QString &jungNo)
{
    const QString head = QString::fromUtf8(kFamilyColumns);
    const QString order = QString::fromUtf8(kFamilyOrder);
    switch (familySw) {
    case 0:
        if (blankText(piJuMin))
            return std::nullopt;
        return Sql(head + QString::fromUtf8(kByInsured) + order, {orSpace(piJuMin)});
    case 1:
        if (blankText(telHome))
            return std::nullopt;
        return Sql(head + QString::fromUtf8(kByTelephone) + order, {telHome});
    case 2:
        // One filled half is enough to search; the blank half then has to match a stored single
        // space.
        if (blankText(johapNo) && blankText(jungNo))
            return std::nullopt;
        return Sql(head + QString::fromUtf8(kByCard) + order, {orSpace(johapNo), orSpace(jungNo)});
    // Takes in -1, the value clearPanel sets when no criterion is selected.
    default:
        return std::nullopt;
    }
}

} // namespace

QList<FamilyRow> familySearch(const RegistrationPanel &p, AdoConnection &db)
{
    if (p.name().isEmpty() || p.chartNo().isEmpty())
        return {};
    // With no cards value(0) gives an empty row, so criteria 0 and 2 find blank values and the
    // search returns nothing.
    const JoHapCardRow first = p.cards.value(0);
    return familySearch(p.familySw, first.piJuMin, p.text[1], first.code, first.jungNo, db);
}

QList<FamilyRow> familySearch(short familySw, const QString &piJuMin, const QString &telHome, const QString &johapNo,
                              const QString &jungNo, AdoConnection &db)
{
    QList<FamilyRow> out;
    const std::optional<Sql> q = criterion(familySw, piJuMin, telHome, johapNo, jungNo);
    if (!q)
        return out;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, *q) != QueryResult::Rows)
        return out;
    // Reads the row the recordset stands on at the time of the call, so a row must be copied out
    // before MoveNext.
    const auto t = [&rs](int i) { return rs.Fields(i).toString().trimmed(); };
    // The query's column order differs from the row's: mobile is field 4 and office field 5, while
    // the row takes office first. Field 0 fills both the shown and the stored chart number, which
    // marks the row as on file.
    for (; !rs.Eof(); rs.MoveNext())
        out.append({QString::number(rs.Fields(3).toInt()), t(0), t(1), t(2), t(5), t(4), t(0),
                    short(rs.Fields(6).toInt()), short(rs.Fields(7).toInt()), t(8), t(9)});
    return out;
}

int familyRowsAfterRegistration(const QList<FamilyRow> &rows)
{
    // Walks upwards from row 10, or from the last row of a shorter grid. With 13 rows and chart
    // numbers in rows 1 to 3 the answer is 3.
    for (int n = std::min<int>(kFamilyRegistrationRows, rows.size()); n >= 1; --n)
        if (!blankText(rows[n - 1].chartNo))
            return n;
    return int(rows.size());
}

FamilyMenu familyMenuEnabled(const FamilyRow &row, bool registrationMode)
{
    FamilyMenu m;
    const bool stored = !blankText(row.storedChartNo);
    if (stored) {
        for (int i : {0, 1, 2, 4, 6})
            m.item[i] = true;
        // Takes back the true that the loop has just given item 4 when the grid is in list mode.
        m.item[4] = registrationMode;
    } else {
        m.item[4] = registrationMode;
        const bool typed = !blankText(row.chartNo) && !blankText(row.name);
        m.item[0] = m.item[1] = typed;
    }
    m.item[2] = stored;
    return m;
}

bool familyResidentEnter(FamilyRow &row)
{
    const QString chartNo = row.chartNo.trimmed();
    const QString juMin = row.juMin.trimmed();
    // A chart number of seven or more characters is taken over as the missing resident number, and
    // the row returns without a lookup.
    if (chartNo.size() > 6 && juMin.isEmpty()) {
        row.juMin = chartNo;
        return true;
    }
    if (juMin.size() <= 6 || chartNo.isEmpty())
        return false;
    Class_W_Rec_Person other;
    if (!other.Find_JuMin_B(juMin, chartNo))
        return false;
    const QString text = QStringLiteral("해당 주민번호로 챠트번호 '") + other.JuMin_ChartNo_T + QStringLiteral("' 환자 '")
                         + other.JuMin_Name_T
                         + QStringLiteral("'로 존재합니다.\r\n\r\nYes    - 해당환자로 전환\r\n\r\nNo     - 무시하고 그대로 진행"
                                          "\r\n\r\nCancel - 클리어(지우기)");
    const int a = Msg::service().show(text, Msg::YesNoCancel | Msg::Question, QStringLiteral("동일인 발견"));
    // Setting the stored number along with the shown one makes the row a member on file for
    // familyMenuEnabled. The resident number, telephones and memos stay as typed.
    if (a == Msg::Yes) {
        row.chartNo = other.JuMin_ChartNo_T;
        row.storedChartNo = other.JuMin_ChartNo_T;
        row.name = other.JuMin_Name_T;
        return true;
    }
    // The stored number goes too, so the row counts as unsaved again.
    if (a == Msg::Cancel) {
        row = FamilyRow();
        return true;
    }
    return false;
}

void cardGridEnter(JoHapCardRow &row, int column, const RegistrationPanel &p)
{
    const QString code = row.code.trimmed();
    if (column == 2 && !code.isEmpty()) {
        Class_W_Rec_JoHap j;
        if (j.Find_B(code)) {
            row.name = j.Nm_T.trimmed();
            // Code length decides only when the master does not know the code: "1234" gives class
            // 1, a seven-character code class 2, and other lengths leave the class as it was. For
            // a dated card checkJoHapCards works the class out again at the save.
            row.bun = QString::number(j.Bun_I);
        } else if (code.size() == 4 || code.size() == 8) {
            row.bun = QStringLiteral("1");
        } else if (code.size() == 7) {
            row.bun = QStringLiteral("2");
        }
    } else if ((column == 2 || column == 4) && code.isEmpty() && !blankText(row.jungNo)) {
        // A card number without an insurer code means class 1, as in cardInsurerClass.
        row.bun = QStringLiteral("1");
    } else if (column == 5 && blankText(row.piName)) {
        // A blank insured person becomes the patient, under relationship 0; a name already typed
        // is kept.
        row.piName = p.text[0];
        row.piJuMin = p.mask[1];
        row.family = QStringLiteral("0");
    }
}

} // namespace orv::reception
