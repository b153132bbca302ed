/*
 * Exercises the window in which extra fee codes for a claim month are typed. Entering a code in
 * column 1 fills columns 2 to 6 from the medi table, and GetAskItems hands the codes to the caller
 * after the window is closed. The fixture stores three dated rows of one code and opens the window
 * on February 2026, so a name or price shows which row the lookup took. Accepting keeps the grid
 * for the next opening, while cancelling or closing empties it.
 */
#include "claims/claimstest.h"
#include "support/celltyping.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/ui/deskregistry.h"
#include "claims/ui/entrygridview.h"
#include "claims/ui/claimswindows.h"
#include "claims/ui/frm_askappend.h"
#include "masterdata/masterdataschema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace orv::app;
using namespace claimstest;

namespace {

class AskAppend : public ClaimsDbTest
{
protected:
    QList<QList<Schema::Table>> moreTables() const override { return {orv::masterdata::tables()}; }
    void SetUp() override
    {
        ClaimsDbTest::SetUp();
        if (IsSkipped())
            return;
        // For 202602 the lookup date is 1 February, so the row of 1 January applies: 진찰료 at 1200.
        // The row of 2025 is superseded and the one of 1 March is not yet valid.
        addItem("20250101", "AA100", u("옛이름"), 1000);
        addItem("20260101", "AA100", u("진찰료"), 1200);
        addItem("20260301", "AA100", u("새이름"), 1500);
        AdoEngine().Close_Db();
        f = std::make_unique<Frm_AskAppend>();
        // The month has to be set before a code is entered, since it decides which price row is
        // found.
        f->AskYM = QStringLiteral("202602");
        f->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        f.reset();
        ClaimsDbTest::TearDown();
    }
    void addItem(const char *ymd, const char *code, const QString &name, double heng)
    {
        exec(Sql::insert(QStringLiteral("medi"),
                         {"ymd_t", "code_t", "nmk_t", "bunbohum_i", "codey_t", "priceje_s", "priceheng_s"},
                         {QString::fromLatin1(ymd), QString::fromLatin1(code), name, 1, QStringLiteral("AA100Y"), 12.5,
                          heng}));
    }
    // Types `text` into a cell and presses Enter there.
    void enter(int row, int col, const QString &text)
    {
        // setText fills the cell without an editor, so the key press reaches the view itself. The
        // view's index counts from 0, while rows and columns here count from 1.
        f->Sp_Append->setText(row, col, text);
        f->appendView()->setCurrentIndex(f->Sp_Append->index(row - 1, col - 1));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f->appendView(), &press);
    }
    // Joins the six columns, so an emptied row reads as five bars.
    QString rowText(int row) const
    {
        QStringList cells;
        for (int c = 1; c <= 6; ++c)
            cells << f->Sp_Append->text(row, c);
        return cells.join(QLatin1Char('|'));
    }
    int currentRow() const { return f->appendView()->currentIndex().row() + 1; }
    QStringList items() const
    {
        // The starting entry shows whether GetAskItems writes at all: without codes the caller's
        // list stays as it was, and with codes it is replaced.
        QStringList out{QStringLiteral("untouched")};
        f->GetAskItems(out);
        return out;
    }
    std::unique_ptr<Frm_AskAppend> f;
};

TEST_P(AskAppend, ShowsItsCaptionsAndGrid)
{
    EXPECT_EQ(f->windowTitle(), u("추가청구 수가 선택"));
    EXPECT_TRUE(f->isModal());
    EXPECT_EQ(f->Panel_Title->text(), u("            추가청구할 수가를 입력하세요"));
    EXPECT_EQ(f->Sp_Append->MaxCols(), 6);
    QStringList heads;
    for (int c = 1; c <= 6; ++c)
        heads << f->Sp_Append->text(0, c);
    EXPECT_EQ(heads, (QStringList{u("코드"), u("명칭"), u("분류"), u("연합코드"), u("재료"), u("행위")}));
    EXPECT_NE(f->findChild<QPushButton *>(QStringLiteral("Com_Append_1")), nullptr);
    EXPECT_EQ(items(), QStringList{QStringLiteral("untouched")});
}

// The version valid on the claim month's first day, then the next row.
TEST_P(AskAppend, EnterLooksTheCodeUp)
{
    // The lookup ignores the blanks and the case of the code, but the cell keeps the text as
    // typed.
    enter(1, 1, QStringLiteral(" aa100 "));
    EXPECT_EQ(rowText(1), u(" aa100 |진찰료|%1|AA100Y|12.5|1200").arg(Class_W_Const::Item_MediBoHumBun_T(1)));
    EXPECT_EQ(currentRow(), 2);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

// A code typed into the cell's editor and confirmed with Enter.
TEST_P(AskAppend, EnterEndingAnEditLooksTheCodeUp)
{
    const QStringList warnings = orvtest::typeIntoCell(f->appendView(), 3, 1, QStringLiteral("AA100"));
    EXPECT_EQ(f->Sp_Append->text(3, 2), u("진찰료"));
    EXPECT_EQ(currentRow(), 4);
    EXPECT_FALSE(f->appendView()->editing());
    EXPECT_EQ(warnings.join(u("\n")).toStdString(), "");
    // A dialog normally takes Enter for its default button; here that would close the window in
    // the middle of typing.
    EXPECT_TRUE(f->isVisible()) << "Enter stays in the grid";
}

// An unknown code stays with empty columns 2 to 6; the cell stays current.
TEST_P(AskAppend, EnterWithAnUnknownCodeEmptiesTheRow)
{
    enter(1, 1, QStringLiteral("AA100"));
    // The first lookup filled the row, so this also shows that the old name and prices do not stay
    // beside the new code. The unknown code is still handed to the caller.
    enter(1, 1, QStringLiteral("ZZ999"));
    EXPECT_EQ(rowText(1), QStringLiteral("ZZ999|||||"));
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(items(), QStringList{QStringLiteral("ZZ999")});
}

TEST_P(AskAppend, EnterOutsideTheCodeColumnDoesNothing)
{
    f->Sp_Append->setText(1, 1, QStringLiteral("AA100"));
    enter(1, 2, QStringLiteral("x"));
    EXPECT_EQ(rowText(1), QStringLiteral("AA100|x||||"));
}

// Codes in rows 1 and 3 with row 2 empty: two codes in row order.
TEST_P(AskAppend, ItemsInRowOrder)
{
    enter(1, 1, QStringLiteral("AA100"));
    // BB200 has no row in medi and is handed over all the same, without its blanks. The empty row
    // 2 leaves no gap in the result.
    enter(3, 1, QStringLiteral(" BB200 "));
    f->Com_Append[0]->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(items(), (QStringList{QStringLiteral("AA100"), QStringLiteral("BB200")}));
}

// Accepted codes stay for the next opening, for any month, with the names
// and prices of their own month.
TEST_P(AskAppend, AcceptedCodesStayForAnotherMonth)
{
    enter(1, 1, QStringLiteral("AA100"));
    f->Com_Append[0]->click();
    // The new month does not start a new lookup for codes already in the grid. The name stays 진찰료,
    // although a lookup for March would find 새이름.
    f->AskYM = QStringLiteral("202603");
    f->show();
    EXPECT_EQ(f->Sp_Append->text(1, 2), u("진찰료"));
    EXPECT_EQ(items(), QStringList{QStringLiteral("AA100")});
}

TEST_P(AskAppend, CancelAndCloseBoxEmptyEveryCell)
{
    enter(1, 1, QStringLiteral("AA100"));
    f->Com_Append[1]->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(rowText(1), QStringLiteral("|||||"));
    EXPECT_EQ(items(), QStringList{QStringLiteral("untouched")});

    f->show();
    enter(2, 1, QStringLiteral("AA100"));
    // close() returns false because the close event is not accepted. The window hides itself
    // instead and stays usable for the next opening.
    EXPECT_FALSE(f->close());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(rowText(2), QStringLiteral("|||||"));
    EXPECT_EQ(items(), QStringList{QStringLiteral("untouched")});
}

TEST_P(AskAppend, RegisteredAsADesk)
{
    // The old entry is removed first, so the instance below comes from registerWindows(). The
    // entry goes again before the widget is deleted, so the registry cannot hand out a deleted
    // window.
    DeskRegistry::remove(QStringLiteral("Frm_AskAppend"));
    orv::claims::registerWindows();
    QWidget *desk = DeskRegistry::instance(QStringLiteral("Frm_AskAppend"));
    EXPECT_NE(qobject_cast<Frm_AskAppend *>(desk), nullptr);
    DeskRegistry::remove(QStringLiteral("Frm_AskAppend"));
    delete desk;
}

ORV_DB_TEST_SUITE(AskAppend);

} // namespace
