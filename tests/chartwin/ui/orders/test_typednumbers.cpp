// The dose and days the doctor types into the order grid of the doctor's
// chart, cell by cell with Enter, then the chart saved with the hold key:
// what reads as a number is stored as the number seen; inf, nan, a negative
// or unreadable dose or days is told at its Enter, stays in its editor with
// the line's number left in the cell, and is told again by the save, which
// writes nothing.
#include "chartwin/ui/openedpatientfixture.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <utility>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

constexpr auto kStoredDoseDays = "SELECT dos_s, day_s FROM chart_slip WHERE chartno_t = '100' AND ymd_t = '20050610' "
                              "AND code_t = 'C300'";

struct DoseDaysCase {
    const char *name;
    const char *dose; // UTF-8
    const char *days;
    const char *refusedField; // nullptr: stored
    double storedDose = 0;
    double storedDays = 0;
};

const DoseDaysCase kDoseDays[] = {
    {"separators_and_full_width_digits", "1,234", "１２", nullptr, 1234, 12},
    {"dose_and_days_in_exponent_form", "1e300", "1e300", "Dos - 1일 총투약량"},
    {"word_and_negative_days", "abc", "-5", "Dos - 1일 총투약량"},
    {"dose_beyond_double_and_nan_days", "1e999", "nan", "Dos - 1일 총투약량"},
    {"negative_days", "2", "-5", "Day - 처방일수"},
};

class ChartTypedNumbers : public orvtest::HeldSaveWindowTest
{
protected:
    // Opens patient 100 in a new doctor's chart and types C300, then the
    // case's dose and days into the first free order row, each ended with
    // Enter in its editor; a refused one stays in its editor, and the days
    // after a refused dose are not typed. Then saves with the hold key where
    // the cursor is. The messages shown at the Enters.
    QStringList typeAndSave(const DoseDaysCase &c)
    {
        delete DeskRegistry::instance(u("frm_W_Chart_Main"));
        ChartWindow &w = open(ChartVariant::Doctor);
        enterChartNumber(w);
        EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
        const SpreadModel &lines = w.screen().Sp_W_Slip;
        row = freeRow(lines, 2);
        slip = w.grids.value(u("Sp_W_Slip"));
        orvtest::typeIntoCell(slip, row, 1, u("C300"));
        EXPECT_EQ(lines.text(row, 2), u("소화제"));
        entered = {lines.text(row, 3), lines.text(row, 4)};
        msgs->clear();
        for (const auto &[col, typed] : {std::pair{3, c.dose}, std::pair{4, c.days}}) {
            editor = orvtest::typeIntoOpenCell(slip, lines.index(row - 1, col - 1), QString::fromUtf8(typed));
            QTest::keyClick(editor, Qt::Key_Return);
            if (slip->editing()) {
                EXPECT_TRUE(orvtest::boxesShown(*msgs)) << "told at the Enter";
                break;
            }
            entered[col - 3] = QString::fromUtf8(typed);
        }
        QApplication::processEvents();
        const QStringList atEnter = msgs->texts();
        msgs->clear();
        cashDesk->held.clear();
        w.Combo_W_Slip[1]->setCurrentIndex(1);
        QTest::keyClick(slip->editing() ? static_cast<QWidget *>(editor) : slip, Qt::Key_F9);
        if (slip->editing()) {
            EXPECT_TRUE(orvtest::boxesShown(*msgs)) << "told again by the save";
        }
        QApplication::processEvents();
        EXPECT_EQ(lines.text(row, 3), entered.at(0)) << "the cells hold what was entered";
        EXPECT_EQ(lines.text(row, 4), entered.at(1));
        return atEnter;
    }
    int row = 0;
    SpreadView *slip = nullptr;
    QPointer<QLineEdit> editor;
    // The line's dose and days as entered: C300's, then each text its Enter took.
    QStringList entered;
};

} // namespace

TEST_P(ChartTypedNumbers, DoseAndDaysAreStoredAsSeenOrRefused)
{
    for (const DoseDaysCase &c : kDoseDays) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM chart_slip WHERE code_t = 'C300'"));
        const QStringList atEnter = typeAndSave(c);
        const QStringList stored = orvtest::rows(Sql(kStoredDoseDays));
        if (!c.refusedField) {
            EXPECT_TRUE(atEnter.isEmpty()) << atEnter.join(u'|').toStdString();
            EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
            ASSERT_EQ(stored.size(), 1);
            const QStringList values = stored.at(0).split(u'|');
            EXPECT_EQ(values.value(0).toDouble(), c.storedDose);
            EXPECT_EQ(values.value(1).toDouble(), c.storedDays);
            continue;
        }
        ASSERT_EQ(atEnter.size(), 1) << atEnter.join(u'|').toStdString();
        EXPECT_TRUE(atEnter.at(0).startsWith(u(c.refusedField) + u("에는"))) << atEnter.at(0).toStdString();
        ASSERT_EQ(msgs->shown().size(), 1) << msgs->texts().join(u'|').toStdString();
        EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u(c.refusedField) + u("에는")))
            << msgs->texts().at(0).toStdString();
        ASSERT_TRUE(editor);
        EXPECT_TRUE(slip->editing()) << "the refused text stays in its editor";
        EXPECT_TRUE(QString::fromUtf8(c.dose) == editor->text() || QString::fromUtf8(c.days) == editor->text())
            << editor->text().toStdString();
        EXPECT_TRUE(stored.isEmpty()) << stored.join(u' ').toStdString();
        EXPECT_TRUE(cashDesk->held.isEmpty()) << "the save never reached the cash desk";
        EXPECT_TRUE(orvtest::rows(Sql("SELECT su_s FROM chart_soge WHERE chartno_t = '100' AND ymd_t = '20050610'")).isEmpty());
    }
}

ORV_DB_TEST_SUITE(ChartTypedNumbers);
