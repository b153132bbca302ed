/*
 * Drives the DRG receipt page inside a real claims desk window, backed by a test database, and
 * checks the form, the list, the messages, the stored rows and the printed sheets. The fixture
 * fills settings, tables and the clock before it builds the desk, then puts one stay into the DRG
 * tab by hand. Selecting the receipt tab copies that stay into a new receipt, so the tests do this
 * before they type, click or print. Messages go to a recorder that also supplies the answers, and
 * printers are replaced by PDF writers that are counted.
 */
#include "claimfiles/drgreceipt/receiptfixture.h"
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/grid/formpage.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/drgreceipt/drgreceiptstore.h"
#include "claimfiles/ui/claimdesk.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claimfiles/ui/drgpage.h"
#include "claimfiles/ui/drgreceiptpage.h"
#include "claimfiles/ui/drgtabhooks.h"
#include "claims/claimsschema.h"
#include "claims/desk/claimfileservices.h"
#include "claims/ui/claimdeskpages.h"
#include "claims/ui/frm_w_ask.h"
#include "masterdata/masterdataschema.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orv::app;
using namespace orv::claimfiles;
using namespace orv::claimfiles::drgreceipt;
using G = DrgReceiptForm;
using orvtest::u;
using orvtest::drgreceipt::count;

namespace drgreceiptpage {

// The fixed clock, the prefix of the receipt numbers such as 20050910-1 and the printed date 2005년
// 09월 10일 all have to agree with this day.
const QDate kToday(2005, 9, 10);

// The claims desk on its DRG tab with one stay shown, the receipt tables,
// and the receipt's printer writing PDF files into a folder of the test.
class ReceiptTab : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head")}),
                orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("dis"), QStringLiteral("medi")}),
                orvtest::drgreceipt::receiptTables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp() only returns from that function, so without this check
        // the rest would run with no database.
        if (IsSkipped())
            return;
        SetupRecord &s = claimdesktest::oneDepartmentClaims();
        // These hospital fields come back in the printed cells that expectCopy checks; the two
        // address parts are printed joined by a blank, as "서울시 중구 1번지".
        s.Kwa(1).Hos.NumberOffice_T = QStringLiteral("123-45-67890");
        s.Kwa(1).Hos.Addr1_T = u("서울시 중구");
        s.Kwa(1).Hos.Addr2_T = u("1번지");
        s.Kwa(1).Hos.NameHospital_T = u("오르브의원");
        s.Kwa(1).Hos.NameCEO_T = u("홍원장");
        s.Kwa(1).Path.DRGAsk_T = folder.path();
        orv::claimfiles::registerWindows();
        // The room is not among the cells showStay() fills; 301 reaches the receipt head from this
        // row, whose chart number and first day match the stay.
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, room_t) VALUES (?, ?, ?, ?)",
                 {QStringLiteral("C100"), 1, QStringLiteral("20050801"), QStringLiteral("301")}));
        // Set before the desk is built, because the new receipt number and both list dates are
        // expected to follow this clock.
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        desk = std::make_unique<frm_W_Ask>();
        desk->Tab_W_Ask->setCurrentIndex(3);
        desk->resize(1400, 900);
        // The window has to be shown, since the tests send mouse clicks to cell positions and
        // depend on which grid has the focus.
        desk->show();
        QCoreApplication::processEvents();
        tab = DrgPage::current();
        // A fatal failure in SetUp() keeps the test body from running, so the tests use tab and
        // page without checking them again; TearDown() still runs.
        ASSERT_NE(tab, nullptr);
        page = tab->findChild<DrgReceiptPage *>();
        ASSERT_NE(page, nullptr);
        // Each print gets a new printer and a new file, receipt1.pdf and then receipt2.pdf. The
        // counter also lets a test prove that a cancelled or refused print never asked for a
        // printer.
        page->makePrinter = [this] {
            auto p = std::make_unique<QPrinter>();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(folder.filePath(QStringLiteral("receipt%1.pdf").arg(++printers)));
            return p;
        };
        showStay();
    }
    void TearDown() override
    {
        // The desk goes first, while the services, hooks and fixed clock it was built with are
        // still in place. The raw pointers tab and page must not be used after this.
        desk.reset();
        // These three are process-wide, so whatever is left in them would reach the next test; the
        // next SetUp() registers the windows again.
        orv::claims::desk::installClaimFileServices(nullptr);
        orv::claims::ui::claimDeskPages() = {};
        drgTabHooks() = {};
        Clock::reset();
        DbTest::TearDown();
    }
    // The stay of 김환자 as the tab shows it after a grouper run.
    void showStay()
    {
        SpreadModel &general = *tab->SpBody[0];
        general.setText(7, 2, u("김환자"));
        // The first day and the length of 3 days give the period on the receipt: both ends count,
        // so it runs from 2005-08-01 to 2005-08-03.
        general.setText(14, 2, QStringLiteral("20050801"));
        general.setText(16, 2, QStringLiteral("3"));
        general.setText(19, 2, QStringLiteral("C100"));
        SpreadModel &result = *tab->SpBody[1];
        result.setText(1, 2, QStringLiteral("G0820"));
        // Total, patient's share and remainder, 500,000 = 100,000 + 400,000, which are printed
        // side by side in row 10 of the sheet.
        result.setText(4, 2, QStringLiteral("500000"));
        result.setText(5, 2, QStringLiteral("100000"));
        result.setText(6, 2, QStringLiteral("400000"));
        // Two non-covered amounts: column 101 arrives in row 2 of the Items grid and column 150 in
        // row 12. With the patient's 100,000 they make the 115,000 the tests start from.
        orv::claimfiles::drg::DrgRow row;
        row.setColumn(101, QStringLiteral("12000"));
        row.setColumn(150, QStringLiteral("3000"));
        tab->list.rows = {row};
        tab->currentRow = 1;
        tab->Combo_S_Kwa->clear();
        // Only the name after the dot, 내과, is expected in the receipt head.
        tab->Combo_S_Kwa->addItem(u("1 01.내과"));
    }
    void selectReceiptTab()
    {
        // QTabWidget signals nothing when the current index is set again, so going to the first
        // tab beforehand guarantees a change, and with it a new receipt, even if the receipt tab
        // is already open.
        tab->SSActiveTabs1->setCurrentIndex(0);
        tab->SSActiveTabs1->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    QStringList listed() const
    {
        QStringList out;
        // Spread rows count from 1; the strings have the form "number name", in the order shown,
        // and an empty list gives an empty result.
        for (int r = 1; r <= page->Spyslist->MaxRows(); ++r)
            out << page->Spyslist->text(r, 1) + QLatin1Char(' ') + page->Spyslist->text(r, 2);
        return out;
    }
    void clickListRow(int row)
    {
        // The spread row counts from 1 and the model index from 0. visualRect() is in viewport
        // coordinates, so the click has to go to the viewport and not to the view.
        const QRect cell = page->SpyslistView->visualRect(page->Spyslist->index(row - 1, 0));
        QTest::mouseClick(page->SpyslistView->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
    qint64 amount(G::Grid g, int row, int col) const { return page->form.amount(g, row, col); }
    // The size of the first page of a PDF the printer wrote, in points.
    static QSizeF pdfPage(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened gives the default QSizeF of -1 by -1, as does a missing
        // page box. Its width is neither less nor greater than its height, so both the portrait
        // and the landscape check fail on it.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot
        // disturb the search for the page box.
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(f.readAll()));
        return box.hasMatch() ? QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble()) : QSizeF();
    }

    // Declared before desk, so the folder is removed only after the desk is gone, even if
    // TearDown() did not reset it.
    QTemporaryDir folder;
    std::unique_ptr<frm_W_Ask> desk;
    DrgPage *tab = nullptr;
    DrgReceiptPage *page = nullptr;
    int printers = 0;
};

TEST_P(ReceiptTab, SelectingTheTabOpensANewReceiptOfTheStayShownAndListsTodays)
{
    // Number 1 of the day is taken by a stored receipt, so the new one has to be 20050910-2.
    exec(headTable().insert({QStringLiteral("20050910"), 1, QStringLiteral("20050910-1"), {}, {}, {}, {}, {},
                             u("먼저환자"), {}, {}, {}, QStringLiteral("20050910"), {}}));
    selectReceiptTab();
    EXPECT_EQ(page->form.head(2, 1), QStringLiteral("20050910-2"));
    EXPECT_EQ(page->form.head(4, 4), u("김환자"));
    EXPECT_EQ(page->form.head(2, 5), QStringLiteral("301"));
    EXPECT_EQ(page->form.head(4, 5), u("내과"));
    EXPECT_EQ(page->form.head(2, 6), QStringLiteral("2005-08-01~2005-08-03"));
    EXPECT_EQ(page->form.head(2, 3), u("오르브의원"));
    EXPECT_EQ(amount(G::Items, 2, 2), 12000);
    EXPECT_EQ(amount(G::Items, 12, 2), 3000);
    // 100,000 patient's share + 12,000 + 3,000 non-covered, with nothing paid yet.
    EXPECT_EQ(amount(G::Received, 2, 1), 115000);
    // The new receipt is not listed, because it exists only in the form until it is saved.
    EXPECT_EQ(listed(), QStringList{u("20050910-1 먼저환자")});
    EXPECT_EQ(page->Dateys[0]->date(), kToday);
    EXPECT_EQ(page->Dateys[1]->date(), kToday);

    // A hand edit tells the two tab changes apart: leaving must keep it, and coming back must
    // replace it with the name from the stay.
    page->form.setHead(4, 4, u("고친이름"));
    tab->SSActiveTabs1->setCurrentIndex(0);
    EXPECT_EQ(page->form.head(4, 4), u("고친이름")) << "the other tab does nothing";
    tab->SSActiveTabs1->setCurrentIndex(1);
    EXPECT_EQ(page->form.head(4, 4), u("김환자")) << "each selection starts anew, without asking";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(ReceiptTab, TypingTheAlreadyPaidAmountRecalculatesAtOnceAndOtherCellsOnLeaving)
{
    selectReceiptTab();
    orvtest::typeIntoCell(page->SpMView[3], 5, 2, QStringLiteral("30000"));
    // 115,000 - 30,000 already paid = 85,000, while the total in the next check stays as it was.
    EXPECT_EQ(amount(G::Received, 2, 1), 85000);
    EXPECT_EQ(amount(G::Totals, 4, 2), 115000);

    orvtest::typeIntoCell(page->SpMView[1], 3, 3, QStringLiteral("7000"));
    // Two stages are told apart here: the column sum in row 15 changes with the cell, but the
    // Totals grid waits until the key press below moves off it.
    EXPECT_EQ(amount(G::Items, 15, 3), 7000) << "the 계 follows every change";
    EXPECT_EQ(amount(G::Totals, 4, 2), 115000) << "not before the cell is left";
    QTest::keyClick(page->SpMView[1], Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(amount(G::Totals, 4, 2), 122000);
    // 115,000 + 7,000 = 122,000, less the 30,000 typed before = 92,000.
    EXPECT_EQ(amount(G::Received, 2, 1), 92000);

    msgs->clear();
    orvtest::typeIntoCell(page->SpMView[1], 4, 2, QStringLiteral("123456789"));
    ASSERT_EQ(msgs->texts().size(), 1) << "beyond the range is refused where it was typed";
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("금액에는"))) << msgs->texts().at(0).toStdString();
    ASSERT_TRUE(page->SpMView[1]->editing()) << "the editor keeps what was typed";
    // The key has to go to the open editor widget, not to the grid. Escape drops the refused text,
    // so the cell is back at 0.
    QTest::keyClick(page->SpMView[1]->indexWidget(page->SpMView[1]->currentIndex()), Qt::Key_Escape);
    EXPECT_EQ(page->form.grid(G::Items).text(4, 2), QStringLiteral("0")) << "beyond the range is refused";
    EXPECT_FALSE(page->form.grid(G::Totals).flags(page->form.grid(G::Totals).index(3, 1)) & Qt::ItemIsEditable);

    // Moving the focus switches editing over: the grid that loses it gets no edit triggers, the
    // one that gains it gets some.
    page->SpMView[0]->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->SpMView[1]->editTriggers(), QAbstractItemView::NoEditTriggers) << "read-only without the focus";
    EXPECT_NE(page->SpMView[0]->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_P(ReceiptTab, SaveListLoadAndDeleteThroughTheButtonsAndTheList)
{
    selectReceiptTab();
    // Button 0 saves, 1 prints and 2 deletes.
    page->Cmd_DRGYS[0]->click();
    EXPECT_TRUE(msgs->shown().isEmpty()) << "a save says nothing";
    EXPECT_EQ(listed(), QStringList{u("20050910-1 김환자")});

    // A changed name and a fresh selection make a second receipt; it gets number 2 because number
    // 1 is now stored, and the later number is listed first.
    tab->SpBody[0]->setText(7, 2, u("이환자"));
    selectReceiptTab();
    EXPECT_EQ(page->form.head(2, 1), QStringLiteral("20050910-2"));
    page->Cmd_DRGYS[0]->click();
    EXPECT_EQ(listed(), (QStringList{u("20050910-2 이환자"), u("20050910-1 김환자")}));

    // Spoils one stored price behind the page's back. If the load simply showed stored totals, the
    // 1 could surface; the expected 115,000 has to be calculated again from the items.
    exec(Sql("UPDATE drg_yslist SET price_s = ? WHERE no_i = ? AND colys_i = ?", {1, 1, 64}));
    clickListRow(2);
    EXPECT_EQ(page->form.head(2, 1), QStringLiteral("20050910-1"));
    EXPECT_EQ(page->form.head(4, 4), u("김환자"));
    EXPECT_EQ(amount(G::Totals, 4, 2), 115000) << "recalculated after the load";

    exec(headTable().insert({QStringLiteral("20050909"), 4, QStringLiteral("20050909-4"), {}, {}, {}, {}, {},
                             u("전날환자"), {}, {}, {}, QStringLiteral("20050909"), {}}));
    // Emitting the header's signal stands for a click on the column title, which lists again. Both
    // dates are still today, so the receipt of 9 September stays out.
    page->SpyslistView->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(listed().size(), 2) << "the day before is outside the range";
    page->Dateys[0]->setDate(kToday.addDays(-1));
    EXPECT_EQ(listed().first(), u("20050909-4 전날환자")) << "a date change lists";

    // The answer is set before the click, because the question is asked while click() is still
    // running.
    msgs->answer(Msg::Cancel);
    page->Cmd_DRGYS[2]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("삭제하시겠습니까?\n\n영수증번호 : 20050910-1"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::OKCancel | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(msgs->shown().at(0).title, u("확인"));
    EXPECT_EQ(listed().size(), 3);
    msgs->answer(Msg::OK);
    page->Cmd_DRGYS[2]->click();
    EXPECT_EQ(listed(), (QStringList{u("20050909-4 전날환자"), u("20050910-2 이환자")}));
    // The item rows must go together with the head row, or a later receipt with the same number
    // could meet leftovers.
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist WHERE no_i = 1"), 0);
    EXPECT_EQ(page->form.head(4, 4), u("김환자")) << "the form keeps showing it";
}

TEST_P(ReceiptTab, AReceiptNumberThatIsNotOneChangesNothing)
{
    selectReceiptTab();
    page->form.setHead(2, 1, QString());
    // Save, print and delete each refuse the empty number. With the save below, whose number has a
    // blank for the dash, that makes four messages, and none of them is the print or delete
    // question.
    for (int i = 0; i < 3; ++i)
        page->Cmd_DRGYS[std::size_t(i)]->click();
    page->form.setHead(2, 1, QStringLiteral("20050910 1"));
    page->Cmd_DRGYS[0]->click();
    ASSERT_EQ(msgs->shown().size(), 4) << "no question before the refusal";
    for (const auto &m : msgs->shown())
        EXPECT_EQ(m.text, refusedNumber().text);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 0);
    EXPECT_EQ(printers, 0);
}

TEST_P(ReceiptTab, PrintsThePatientsCopyOrBothCopiesAfterTheQuestion)
{
    selectReceiptTab();
    // The test does not call Drgys_ReCalcPrice() after these changes, yet the printed totals have
    // to include them. The negative correction checks that a minus amount is printed and
    // subtracted.
    page->form.setAmount(G::FullPay, 3, 2, 2000);
    page->form.grid(G::FullPay).setText(2, 2, u("상급병실"));
    page->form.setAmount(G::Items, 14, 3, -500);
    page->form.grid(G::Items).setText(14, 1, u("보정"));
    page->form.setAmount(G::Totals, 5, 2, 10000);
    msgs->answer(Msg::Cancel);
    page->Cmd_DRGYS[1]->click();
    EXPECT_EQ(printers, 0);
    ASSERT_EQ(msgs->shown().size(), 1) << "Cancel shows nothing more";
    EXPECT_EQ(msgs->shown().at(0).text, u("   보관용을 함께 출력하시겠습니까 ?   "));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(msgs->shown().at(0).title, u("확인"));

    msgs->clear();
    msgs->answer(Msg::No);
    page->Cmd_DRGYS[1]->click();
    ASSERT_EQ(printers, 1);
    // The question and the closing notice; after Cancel there was only the question.
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown().at(1).text, u("출력완료"));
    EXPECT_EQ(msgs->shown().at(1).title, u("확인"));
    const QString patientPdf = folder.filePath(QStringLiteral("receipt1.pdf"));
    EXPECT_GT(QFileInfo(patientPdf).size(), 0);
    const QSizeF portrait = pdfPage(patientPdf);
    EXPECT_LT(portrait.width(), portrait.height()) << "the one copy stands";
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 0) << "printed without a save";

    // Every filled cell of one copy at column offset `o`.
    const auto expectCopy = [this](const SpreadModel &s, int o) {
        // Offset 0 is the only or left copy, 7 the right one. Blanks around the texts belong to
        // the layout and are compared too. The total in (16, 6) is 500,000 + 15,000 - 500 + 2,000
        // = 516,500; the patient's part is 100,000 + 15,000 - 500 + 2,000 = 116,500, and 10,000
        // already paid leaves 106,500.
        const struct {
            int row, col;
            const char *text;
        } cells[] = {
            {6, 2, "C100"},          {6, 3, "김환자"},           {6, 4, "301"},
            {6, 5, " 내과"},         {6, 6, "2005-08-01~2005-08-03"}, {10, 2, "G0820"},
            {10, 4, "500,000   "},  {10, 5, "100,000   "},      {10, 6, "400,000   "},
            {11, 4, "상급병실"},     {11, 5, ""},                {12, 4, "2,000 "},
            {12, 5, " "},            {15, 3, "12,000 "},         {16, 3, " "},
            {25, 3, "3,000 "},       {27, 4, "-500 "},           {25, 2, "기타"},
            {26, 2, ""},             {27, 2, "보정"},            {28, 3, "15,000 "},
            {28, 4, "-500 "},        {16, 6, "516,500 "},        {18, 6, "116,500 "},
            {20, 6, "10,000 "},      {22, 6, "106,500 "},        {29, 3, " 20050910-1"},
            {30, 3, " 123-45-67890"}, {31, 3, " 서울시 중구 1번지"}, {30, 6, " 오르브의원"},
            {31, 6, " 홍원장"},      {36, 3, "2005년 09월 10일"},
            {36, 5, "요양기관 대표자  홍원장          (인)"},
        };
        for (const auto &c : cells)
            EXPECT_EQ(s.text(c.row, c.col + o), u(c.text)) << "row " << c.row << ", column " << c.col + o;
        // Sheet rows 15 to 27 are rows 2 to 14 of the Items grid, 13 lower. Rows 15 and 25 hold
        // the 12,000 and 3,000 and row 27 the -500; the other amounts are zero and print as one
        // blank, not as 0.
        for (int r = 15; r <= 27; ++r) {
            if (r != 15 && r != 25) {
                EXPECT_EQ(s.text(r, o + 3), QStringLiteral(" ")) << "zero non-covered amount in row " << r;
            }
            if (r != 27) {
                EXPECT_EQ(s.text(r, o + 4), QStringLiteral(" ")) << "zero selected-care amount in row " << r;
            }
        }
        // An unused title is an empty string, while the zero amount under it is a single blank.
        EXPECT_EQ(s.text(11, o + 6), QString());
        EXPECT_EQ(s.text(12, o + 6), QStringLiteral(" "));
        EXPECT_EQ(s.text(5, o + 2), u("  환자등록번호"));
        EXPECT_EQ(s.text(28, o + 2), u("계"));
    };
    expectCopy(page->layouts.SpPrnForm, 0);
    EXPECT_EQ(page->layouts.SpPrnForm.text(3, 6), u("(환자용) "));
    EXPECT_TRUE(page->layouts.SpPrnForm.text(35, 2).contains(u("시행규칙 별표 5의")));

    msgs->clear();
    msgs->answer(Msg::Yes);
    page->Cmd_DRGYS[1]->click();
    // The counter runs on from the first print, so the two copies are in receipt2.pdf.
    ASSERT_EQ(printers, 2);
    EXPECT_EQ(msgs->texts(), (QStringList{u("   보관용을 함께 출력하시겠습니까 ?   "), u("출력완료")}));
    const QSizeF landscape = pdfPage(folder.filePath(QStringLiteral("receipt2.pdf")));
    EXPECT_GT(landscape.width(), landscape.height()) << "the two copies lie";
    const SpreadModel &both = page->layouts.SpPrnForm2;
    expectCopy(both, 0);
    // Each copy takes 7 columns, which also gives the 14 columns and the captions in columns 6 and
    // 13 checked below.
    expectCopy(both, 7);
    EXPECT_EQ(both.text(4, 6), u("공급자용 "));
    EXPECT_EQ(both.text(4, 13), u("공급받는자용 "));
    EXPECT_TRUE(both.text(35, 9).contains(u("시행규칙별표5의")));
    EXPECT_EQ(both.MaxCols(), 14);
    EXPECT_EQ(both.MaxRows(), 37);

    // A later receipt leaves nothing of this one in the layouts.
    selectReceiptTab();
    // Clears the title of an item that still has its 3,000, and the patient's name. The layout is
    // reused, so an empty source must overwrite the earlier 기타 and 김환자; the 상급병실 entry has to
    // vanish through the new receipt alone.
    page->form.grid(G::Items).setText(12, 1, QString());
    page->form.setHead(4, 4, QString());
    msgs->answer(Msg::No);
    page->Cmd_DRGYS[1]->click();
    EXPECT_EQ(page->layouts.SpPrnForm.text(12, 4), QStringLiteral(" "));
    EXPECT_EQ(page->layouts.SpPrnForm.text(11, 4), QString());
    EXPECT_EQ(page->layouts.SpPrnForm.text(25, 2), QString());
    EXPECT_EQ(page->layouts.SpPrnForm.text(6, 3), QString());
}

TEST_P(ReceiptTab, Screenshots)
{
    const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    // Without the folder variable the test is skipped. With it, pictures are written for people to
    // look at and nothing is compared.
    if (shots.isEmpty())
        GTEST_SKIP() << "ORVSQL_SHOTS_DIR names the folder of the pictures";
    selectReceiptTab();
    page->form.setAmount(G::FullPay, 3, 2, 20000);
    page->form.grid(G::FullPay).setText(2, 2, u("상급병실"));
    page->form.setAmount(G::Totals, 5, 2, 50000);
    // Called directly because the amounts were set in the form and not typed, so that the picture
    // shows totals that fit them.
    page->Drgys_ReCalcPrice();
    page->Cmd_DRGYS[0]->click();
    QCoreApplication::processEvents();
    desk->grab().save(QDir(shots).filePath(QStringLiteral("claims-desk-drg-receipt.png")));
    const struct {
        const char *kind, *file;
        QSize size;
    } prints[] = {{"(환자용)", "drg-receipt-patient-copy.png", {850, 1100}},
                  {"(공급자용)", "drg-receipt-two-copies.png", {1400, 990}}};
    for (const auto &p : prints) {
        // The copy name picks the layout, and the filled sheet comes back by reference from
        // page->layouts, so it stays valid while it is painted.
        SpreadModel &sheet = Drgys_PrintMoney(page->layouts, page->form, u(p.kind), kToday);
        QImage image(p.size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        FormPrintOptions options;
        options.scale = FormPrintOptions::Smart;
        // Paints page 1 with a margin of 20 pixels on each side, hence the 40 taken off both width
        // and height.
        FormPageRenderer(sheet, options).paintPage(painter, QRect(QPoint(20, 20), p.size - QSize(40, 40)), 1);
        // Painting is ended before the image is saved, so the file gets the finished picture.
        painter.end();
        image.save(QDir(shots).filePath(QString::fromLatin1(p.file)));
    }
}

// TEST_P only defines the tests; they need an instantiation with parameters before they can run.
ORV_DB_TEST_SUITE(ReceiptTab);

} // namespace drgreceiptpage
