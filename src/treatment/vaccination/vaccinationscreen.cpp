/*
 * Fills the vaccination window's grid models from the database, reads the setup grids back for
 * saving, and computes due dates for coming doses. LoadVaccineSetup has to run first: it creates
 * the vaccine rows into which LoadVaccinationHistory puts doses, and the matching setup rows whose
 * intervals ComputeScheduledDoses reads. Given and scheduled doses share the same cells and are
 * told apart by their text alone, so the small text functions define the format the other code
 * depends on.
 */
#include "treatment/vaccination/vaccinationscreen.h"

#include "app/organiser/subfunction_holidays.h"
#include "app/text/trimspaces.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

void headers(SpreadModel &grid, const QStringList &titles, int first = 1)
{
    for (int i = 0; i < titles.size(); ++i)
        grid.setText(0, first + i, titles.at(i));
}

QStringList doseNumbers()
{
    QStringList out;
    for (int k = 1; k <= 10; ++k)
        out << QString::number(k);
    return out;
}

// Expects eight digits: "20240305" becomes "2024-03-05".
QString dashed(const QString &ymd) { return ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2); }

// The date fills the first 10 characters and a space precedes the mark; doseDate and doseMark
// split the text at that position.
QString doseText(const StoredDose &d) { return dashed(d.ymd) + u' ' + d.order; }

// The vaccine grid's row of group `g` and number `n` (trimmed), searched
// from row 1 up to the first row whose group and number are both blank; 0
// when none.
int vaccineRow(const SpreadModel &list, const QString &g, const QString &n)
{
    for (int r = 1; r <= list.MaxRows(); ++r) {
        const QString rg = list.text(r, VacCol::Group).trimmed();
        const QString rn = list.text(r, VacCol::Number).trimmed();
        if (rg.isEmpty() && rn.isEmpty())
            return 0;
        if (rg == g.trimmed() && rn == n.trimmed())
            return r;
    }
    return 0;
}

// Writes the dose twice, into the visible cell and the loaded copy, so that a later comparison
// shows only the user's changes.
void putDose(SpreadModel &list, int row, const StoredDose &d)
{
    const QString text = doseText(d);
    list.setText(row, 6 + d.count, text);
    list.setForeColor(row, 6 + d.count, WinColor_To_QColor(d.color));
    list.setText(row, 20 + d.count, text);
    // Only the first dose put into a row sets the next number. LoadVaccinationHistory supplies the
    // newest date first, so if dose 3 is the latest, the column shows 4 and older doses leave it.
    if (list.text(row, VacCol::Next).isEmpty())
        list.setText(row, VacCol::Next, QString::number(d.count + 1));
}

// Needs the doses of one vaccine next to each other, as a new parent node starts whenever group or
// number changes. Node keys are "group^number" for a vaccine and "group^number^dose" for a dose.
void fillTree(VaccinationScreen &s, const QList<StoredDose> &doses)
{
    s.Tree_M_List.clear();
    QString lastG, lastN;
    for (const StoredDose &d : doses) {
        const QString g = d.g.trimmed(), n = d.n.trimmed();
        // The empty-tree test covers a first dose with blank group and number, which would equal
        // the initial lastG and lastN and leave last() without a node.
        if (s.Tree_M_List.isEmpty() || g != lastG || n != lastN) {
            s.Tree_M_List << DoseTreeNode{g + u'^' + n, d.nm, 0, {}};
            lastG = g;
            lastN = n;
        }
        s.Tree_M_List.last().doses << DoseTreeNode{g + u'^' + n + u'^' + QString::number(d.count),
                                                   dashed(d.ymd) + u'(' + d.order + u')', d.color, {}};
    }
}

// The weekday tests come first, so the holiday lookup runs only for days they have not already
// ruled out.
bool movesOn(const QDate &day, bool exceptSaturday, AdoConnection &db)
{
    const int weekday = day.dayOfWeek();
    return weekday == Qt::Sunday || (exceptSaturday && weekday == Qt::Saturday) ||
           Class_W_SubFunction::Holiday_Check_B(day.toString(QStringLiteral("yyyyMMdd")), db);
}

void scheduleRow(VaccinationScreen &s, int r, int startCol, const ScheduleRules &rules, AdoConnection &db)
{
    SpreadModel &list = s.Sp_M_VacList;
    int last = 0;
    QDate d;
    // Finds the rightmost given dose with a valid date; scheduled cells and unreadable dates are
    // passed over, so earlier computed dates never serve as the base.
    for (int c = startCol; c <= VacCol::LastDose; ++c) {
        const QString t = list.text(r, c);
        if (!isGivenDose(t))
            continue;
        const QDate given = QDate::fromString(doseDate(t), QStringLiteral("yyyy-MM-dd"));
        if (!given.isValid())
            continue;
        last = c;
        d = given;
    }
    // With no given dose there is nothing to count from, and after dose 10 there is no cell left
    // to fill.
    if (last == 0 || last == VacCol::LastDose)
        return;
    for (int c = last; c < VacCol::LastDose; ++c) {
        // Dose k sits in column 6 + k and interval k in column 4 + k of the setup row, so c - 2 is
        // the interval that leads from this dose to the next.
        const QString term = s.Sp_M_VacSetup0.text(r, c - 2).trimmed();
        // A blank or partial interval leaves the next cell untouched and d unchanged, so a later
        // interval still counts from the last date reached.
        if (term.size() != 4)
            continue;
        // A month counts as 30 days. With a dose given on 2024-03-01 and the interval "0100", the
        // sum is 2024-03-31, a Sunday, so the loop below moves it to 2024-04-01 or later.
        QDate due = d.addDays(30 * term.left(2).toInt() + term.mid(2).toInt());
        while (movesOn(due, rules.exceptSaturday, db))
            due = due.addDays(1);
        list.setText(r, c + 1, due.toString(QStringLiteral("yyyy-MM-dd")) + scheduledSuffix());
        list.setForeColor(r, c + 1, WinColor_To_QColor(kScheduledGrey));
        // The next interval counts from the moved date, so shifts past closed days carry through
        // the series.
        d = due;
        if (due.year() == rules.today.year() && due.month() == rules.today.month()) {
            // setActiveCell takes the column first, unlike setText and the colour calls. If
            // several due dates fall in this month, the last one keeps the cursor.
            list.setActiveCell(c + 1, r);
            list.setBackColor(r, VacCol::Vaccine, WinColor_To_QColor(Class_W_Const::Color_Red));
            list.setForeColor(r, VacCol::Vaccine, WinColor_To_QColor(Class_W_Const::Color_Yellow));
        }
    }
}

} // namespace

VaccinationScreen::VaccinationScreen()
{
    headers(Sp_M_VacSetup0, QStringList{QStringLiteral("Group"), QStringLiteral("Num"), QStringLiteral("Code"),
                                        QStringLiteral("Vaccine")} +
                                doseNumbers());
    headers(Sp_M_VacSetup1, {QStringLiteral("Num"), QStringLiteral("Order"), QStringLiteral("Color")});
    headers(Sp_M_VacList, QStringList{QStringLiteral("Group"), QStringLiteral("Number"), QStringLiteral("Code"),
                                      QStringLiteral("Vaccine"), QStringLiteral("C"), QStringLiteral("Order")} +
                              doseNumbers());
    headers(Sp_M_VacList, doseNumbers(), VacCol::FirstLoaded);
    // Hides columns 17 to 30: the loaded copies in 21 to 30 and the gap before them.
    for (int c = VacCol::LastDose + 1; c <= VacCol::LastLoaded; ++c)
        Sp_M_VacList.setColumnHidden(c, true);
    headers(Sp_M_List, {QStringLiteral("Date"), QStringLiteral("Vaccine"), QStringLiteral("Order")});
}

QString scheduledSuffix() { return QStringLiteral(" 예정"); }

// Has to match the ending that scheduledSuffix writes; otherwise computed dates would count as
// given doses and be saved.
bool isScheduledDose(const QString &cell) { return cell.trimmed().endsWith(QStringLiteral("예정")); }

// A bare date is exactly 10 characters and does not count as given; "2024-03-05 1" has 12 and
// does.
bool isGivenDose(const QString &cell) { return cell.trimmed().size() > 10 && !isScheduledDose(cell); }

QString doseDate(const QString &cell) { return cell.trimmed().left(10).trimmed(); }

QString doseMark(const QString &cell) { return cell.trimmed().mid(10).trimmed(); }

QString vaccinationDate(const QString &ymd)
{
    const QString t = ymd.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString chartNumberShown(const QString &chartNo)
{
    if (chartNo.size() <= 6)
        return chartNo;
    return chartNo.left(chartNo.size() - 7) + u'-' + chartNo.right(7);
}

// Blanks in the mask are dropped: "01M  D" gives "01", which scheduleRow ignores because it is not
// four digits long.
QString termFromMasked(const QString &masked)
{
    QString digits;
    for (const QChar c : masked)
        if (c.isDigit())
            digits += c;
    return digits;
}

// Short values are padded on the right, so "0100" shows as "01M00D" and "01" as "01M  D".
QString maskedTerm(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return QString();
    const QString d = t.leftJustified(4, u' ');
    return d.left(2) + u'M' + d.mid(2, 2) + u'D';
}

// The grids are emptied first and both reads finish before any row is filled, so a failed read
// leaves all three empty rather than partly loaded.
Verdict LoadVaccineSetup(VaccinationScreen &s, AdoConnection &db)
{
    s.Sp_M_VacSetup0.setMaxRows(0);
    s.Sp_M_VacSetup1.setMaxRows(0);
    s.Sp_M_VacList.setMaxRows(0);
    const std::optional<QList<CatalogueVaccine>> vaccines = readCatalogue(db);
    if (!vaccines)
        return Verdict::dbError(db.Errors);
    const std::optional<QList<DoseMark>> marks = readMarks(db);
    if (!marks)
        return Verdict::dbError(db.Errors);
    const int n = int(vaccines->size());
    s.Sp_M_VacSetup0.setMaxRows(n + kSpareSetupRows);
    s.Sp_M_VacList.setMaxRows(n);
    for (int r = 1; r <= n; ++r) {
        const CatalogueVaccine &v = vaccines->at(r - 1);
        const QString texts[4] = {v.g, v.n, v.code, v.nm};
        for (int c = 1; c <= 4; ++c) {
            s.Sp_M_VacSetup0.setText(r, c, texts[c - 1]);
            s.Sp_M_VacList.setText(r, c, texts[c - 1]);
        }
        // Intervals 1 to 10 go to columns 5 to 14; only the setup grid holds them.
        for (int k = 0; k < 10; ++k)
            s.Sp_M_VacSetup0.setText(r, 5 + k, v.terms.at(k));
    }
    s.Sp_M_VacSetup1.setMaxRows(int(marks->size()) + kSpareSetupRows);
    for (int r = 1; r <= marks->size(); ++r) {
        const DoseMark &m = marks->at(r - 1);
        s.Sp_M_VacSetup1.setText(r, 1, m.n);
        s.Sp_M_VacSetup1.setText(r, 2, m.order);
        if (m.color != kMarkWithoutColour)
            s.Sp_M_VacSetup1.setBackColor(r, 3, WinColor_To_QColor(m.color));
    }
    return Verdict::done();
}

// Spare empty rows are returned too, as entries with blank texts; nothing is filtered here.
QList<CatalogueVaccine> setupVaccines(const VaccinationScreen &s)
{
    QList<CatalogueVaccine> out;
    const SpreadModel &g = s.Sp_M_VacSetup0;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        CatalogueVaccine v{g.text(r, 1).trimmed(), g.text(r, 2).trimmed(), g.text(r, 3).trimmed(),
                           g.text(r, 4).trimmed(), {}};
        for (int k = 0; k < 10; ++k)
            v.terms.at(k) = g.text(r, 5 + k);
        out << v;
    }
    return out;
}

QList<DoseMark> setupMarks(const VaccinationScreen &s)
{
    QList<DoseMark> out;
    const SpreadModel &g = s.Sp_M_VacSetup1;
    for (int r = 1; r <= g.MaxRows(); ++r)
        out << DoseMark{g.text(r, 1).trimmed(), g.text(r, 2).trimmed(),
                        QColor_To_WinColor(g.cell(r, 3).back, kMarkWithoutColour)};
    return out;
}

QString vaccineNameAt(const QString &code, const QString &ymd, AdoConnection &db)
{
    return Class_W_Rec_Medi().Find_MediName_T(ymd, code.trimmed(), true, true, false, db);
}

Verdict SaveVaccineSetup(const VaccinationScreen &s, AdoConnection &db)
{
    return replaceCatalogue(setupVaccines(s), setupMarks(s), db);
}

// Expects a vaccine grid freshly filled by LoadVaccineSetup, since only the list and the tree are
// emptied here.
Verdict LoadVaccinationHistory(VaccinationScreen &s, const QString &chartNo, AdoConnection &db)
{
    s.Sp_M_List.setMaxRows(0);
    s.Tree_M_List.clear();
    const std::optional<QList<StoredDose>> byDate = readDoses(chartNo, DoseOrder::ByDateDescending, db);
    if (!byDate)
        return Verdict::dbError(db.Errors);
    SpreadModel &list = s.Sp_M_VacList;
    for (const StoredDose &d : *byDate) {
        const int row = vaccineRow(list, d.g, d.n);
        if (row > 0 && d.count >= 1 && d.count <= 10)
            putDose(list, row, d);
        const int at = s.Sp_M_List.MaxRows() + 1;
        s.Sp_M_List.setMaxRows(at);
        s.Sp_M_List.setText(at, 1, dashed(d.ymd));
        s.Sp_M_List.setText(at, 2, d.nm);
        s.Sp_M_List.setText(at, 3, d.order);
        s.Sp_M_List.setForeColor(at, 3, WinColor_To_QColor(d.color));
    }
    // Runs after all doses are placed, so the "1" reaches only vaccines that got no next number
    // from putDose. It stops at the first row with blank group and number, as vaccineRow does.
    for (int r = 1; r <= list.MaxRows(); ++r) {
        if (list.text(r, VacCol::Group).trimmed().isEmpty() && list.text(r, VacCol::Number).trimmed().isEmpty())
            break;
        if (list.text(r, VacCol::Next).isEmpty())
            list.setText(r, VacCol::Next, QStringLiteral("1"));
    }
    // The tree needs the doses grouped by vaccine, hence a second read. If it fails, the grid and
    // the list are already filled while the tree stays empty.
    const std::optional<QList<StoredDose>> byVaccine = readDoses(chartNo, DoseOrder::ByVaccine, db);
    if (!byVaccine)
        return Verdict::dbError(db.Errors);
    fillTree(s, *byVaccine);
    return Verdict::done();
}

void ComputeScheduledDoses(VaccinationScreen &s, int row, int startCol, const ScheduleRules &rules,
                           AdoConnection &db)
{
    // Given doses left of this column are not looked at, so a row without one from here on stays
    // unchanged.
    const int from = startCol <= 0 ? VacCol::FirstDose : startCol;
    if (row > 0) {
        // A row number past the end of the grid is ignored.
        if (row <= s.Sp_M_VacList.MaxRows())
            scheduleRow(s, row, from, rules, db);
        return;
    }
    for (int r = 1; r <= s.Sp_M_VacList.MaxRows(); ++r)
        scheduleRow(s, r, from, rules, db);
}

// Given doses to the right stay, and so do the loaded copies, because the loop ends at the last
// dose column.
void clearScheduledAfter(VaccinationScreen &s, int row, int col)
{
    for (int c = col + 1; c <= VacCol::LastDose; ++c)
        if (isScheduledDose(s.Sp_M_VacList.text(row, c)))
            s.Sp_M_VacList.setText(row, c, QString());
}

} // namespace orv::treatment
