/*
 * Checks the printing and the buttons of the statement page without building a claim from the
 * chart. The form grids are filled by hand, printed to PDF files in a temporary folder, and the
 * page count returned is compared with the pages found in the file. The cover sheet is filled from
 * an ask_head row by pressing its button.
 */
#include "claims/ui/adminclaimtabtest.h"

#include "app/grid/spreadmodel.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/ui/formprint.h"

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orv::app;
using claimstest::u;

namespace {

class StatementPageTest : public claimstest::ClaimPagesFixture<DbTest>
{
protected:
    // A PDF printer writing into the test's folder.
    std::unique_ptr<QPrinter> pdf(const QString &name)
    {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(m_dir.filePath(name));
        return p;
    }
    // The pages of a written PDF.
    static int pdfPages(const QString &file)
    {
        QFile f(file);
        // -1 cannot match an expected page count, so a file that was not written fails the
        // comparison.
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // Latin-1 turns every byte into one character, so binary parts do no harm. The \b keeps
        // the page tree's "/Type /Pages" from being counted as a page.
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }

private:
    // Lives as long as the test, so that a PDF can be read back after printing.
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(StatementPageTest, PrintsEachFormOnePagePerSheet)
{
    SpreadModel &myu = statement->grids.Sp_W_Myu;
    myu.setMaxRows(70);
    for (int r = 18; r <= 64; ++r)
        myu.setText(r, 12, QStringLiteral("L%1").arg(r));
    // Printing takes the last line from cell (0, 0), not from the 70 rows of the grid. 64 is the
    // first value that needs a second page.
    myu.setText(0, 0, QStringLiteral("64"));
    auto printer = pdf(QStringLiteral("statement.pdf"));
    EXPECT_EQ(statement->printItemised(*printer), 2);
    EXPECT_EQ(pdfPages(printer->outputFileName()), 2);
    // Read after printing: the print call leaves the printer it was given without margins.
    EXPECT_EQ(printer->pageLayout().margins(), QMarginsF(0, 0, 0, 0));

    SpreadModel &slip = statement->grids.Sp_SanSlip;
    slip.setMaxRows(70);
    // The detail lines of the accident form start at row 4, where the builder puts its first group
    // heading.
    for (int r = 4; r <= 64; ++r)
        slip.setText(r, 2, QString::number(r));
    slip.setText(0, 0, QStringLiteral("64"));
    auto accident = pdf(QStringLiteral("accident.pdf"));
    EXPECT_EQ(statement->printAccident(*accident), 3) << "the head sheet and two detail pages";
    EXPECT_EQ(pdfPages(accident->outputFileName()), 3);

    // The cover sheet grid has not been filled here and still gives its one page.
    auto cover = pdf(QStringLiteral("cover.pdf"));
    EXPECT_EQ(statement->printCoverSheet(*cover), 1);
}

TEST_P(StatementPageTest, CoverSheetFromTheClaimListsAndPositions)
{
    exec(Sql("INSERT INTO ask_head (ym_t, askweek_i, masterbun_i, asksw_i, myuno_l, chartno_t, nm_t, price_tot_s) "
             "VALUES ('202601', 0, 10, 61, 1, '100', ?, 25000)",
             {u("홍길동")}));
    // The click reads ask_head, so the row has to be there first. Its month 202601 and its name
    // end up in the sentence of row 14, its amount in row 12.
    statement->Com_W_OpenSan->click();
    const SpreadModel &sheet = statement->grids.Sp_W_SanChong;
    EXPECT_EQ(sheet.text(11, 7), QStringLiteral("1"));
    EXPECT_EQ(sheet.text(12, 5), QStringLiteral("25000"));
    EXPECT_EQ(sheet.text(14, 4), u("2026년 01월분 홍길동에 대한 진료비를 위와 같이 청구합니다."));

    // The first detail line is chosen before the top, so that the return to row 1 is a real move
    // and not the starting position.
    statement->Com_W_MyuPosition[1]->click();
    EXPECT_EQ(statement->grids.Sp_W_Myu.activeRow(), orv::claims::claimtab::kMyuFirstLine);
    statement->Com_W_MyuPosition[0]->click();
    EXPECT_EQ(statement->grids.Sp_W_Myu.activeRow(), 1);
    EXPECT_EQ(statement->Tab_W_Myu->tabText(1), u("산업재해 명세서"));
}

ORV_DB_TEST_SUITE(StatementPageTest);
