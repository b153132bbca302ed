/*
 * Runs a stock window with three tabs; the code here works the supplier tab and passes ledger
 * events on to ledgerBoxFocus and ledgerKey. The supplier code in Text_W_Stock[0] is the key for
 * loading, saving and deleting a supplier and for its drug list. Loading a supplier fills the
 * card, its drugs and its account figures, and the search grid at the bottom supplies the drugs to
 * add. Keys typed in the boxes arrive in eventFilter, which offers them to the ledger, then the
 * card, then the search. Lists are emptied before they are read, so a failed read leaves no old
 * rows.
 */
#include "treatment/ui/frm_w_stock.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadhelpers.h"
#include "app/text/numbertext.h"
#include "app/ui/combofillers.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "masterdata/post/class_w_rec_post.h"
#include "treatment/stock/drugsearch.h"
#include "treatment/stock/ledgerwrite.h"
#include "treatment/stock/supplierdrugs.h"
#include "treatment/stock/suppliers.h"
#include "treatment/ui/columnboxes.h"
#include "treatment/ui/stockwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::treatment;
using namespace orv::treatment::stockui;

namespace {

// The postal-code picker's mode.
constexpr short kPostPickerMode = 99;

// The order must match the rows built in Office_List_Read. Column 1 has to stay the supplier code,
// because a double click reads it from there.
const char *const kOfficeHeadings[] = {"거래처번호", "거래처명", "전화번호", "담당자성명", "휴대폰번호", "대표자명",
                                       "팩스번호",   "우편번호", "주소1",    "주소2",      "사업자번호", "종목/업태"};
// The handlers read this grid by position: column 1 is the date, 2 the drug code and 14 the
// initial stock. Moving a heading means changing them and the order readSupplierDrugs returns.
const char *const kDrugHeadings[] = {"적 용 일", "약품코드", "연합코드", "한글명칭", "영문명칭",
                                     "보험",     "확장",     "적용",     "청구",     "일반",
                                     "마약",     "제약회사", "적정재고량", "처음재고량", "현재고량"};
// These stand over the fields of drugSearchFields in the same order. Com_W_Medi_Add_Click takes
// the date from column 1 and the code from column 2.
const char *const kSearchHeadings[] = {"적 용 일", "약품,수가코드", "연합코드", "한글명칭", "영문명칭", "보험",
                                       "확장",     "적용",          "청구",     "일반",     "마약",
                                       "제약회사/수탁검사", "재료가", "행위가", "일반가", "산재가", "자보가",
                                       "관행가", "연결코드1", "연결코드2", "연결코드3", "연결병명1", "연결병명2"};
// The card's order differs from the list's: the head of the firm comes third here but sixth in
// kOfficeHeadings. Entry 7, the postal code, is the one that gets a masked box.
const char *const kCardLabels[] = {"거래처 번호", "거 래 처 명", "대표자 성명", "담당자 성명", "전 화 번 호",
                                   "휴대폰 번호", "팩 스 번 호", "우 편 번 호", "주     소 1", "주     소 2",
                                   "사업자 번호", "종목 / 업태"};
// searchFrom reads these boxes by index as similar, compound, latest and own, so the order is
// fixed.
const char *const kSearchChecks[] = {"유사", "복합", "마지막 적용일", "자기수가"};
// The result grid's columns under the search boxes: the code, insurance code
// and the two names under the four text boxes, the six class codes and the
// maker under the seven lists.
constexpr int kSearchTextColumn = 2;
constexpr int kSearchListColumn = 6;
constexpr int kResultRowsShown = 3;

} // namespace

// The tabs are built first, because the calls after them fill lists and boxes that the build
// functions create. The supplier list is read here, so a database failure is reported while the
// window is being constructed.
frm_W_Stock::frm_W_Stock(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_W_Stock"));
    setWindowTitle(QStringLiteral("재고관리"));
    auto *top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    SSTab1->addTab(buildSupplierTab(), QStringLiteral("거래처별 약품/물품 등록"));
    SSTab1->addTab(buildLedgerTab(), QStringLiteral("거래처별 장부 수기 등록"));
    SSTab1->addTab(buildPostingTab(), QStringLiteral("사용량 자동 장부 등록"));

    // A twip is 1/1440 inch, so the width follows the screen's resolution: 14400 twips at 96 dpi
    // give 14400 * 96 / 1440 = 960 pixels.
    const int width = kWidthTwips * logicalDpiX() / 1440;
    Class_W_SubFunction::Form_Center(this, width, 0);
    Office_List_Read();
    // These three grids start without rows. Sp_W_MediList is left alone, because its single row of
    // field names is still needed at the first show.
    Sp_W_StockMediList.setMaxRows(0);
    Sp_W_JangBuList.setMaxRows(0);
    Sp_W_JeGoList.setMaxRows(0);
    // Fills the six class lists in the order of their result columns. The seventh box, for the
    // maker, gets no items here and takes typed text.
    Class_W_SubFunction::Combo_Item_In_MediBoHumBun(Combo_W_Search[0]);
    Class_W_SubFunction::Combo_Item_In_MediHakJangBun(Combo_W_Search[1]);
    Class_W_SubFunction::Combo_Item_In_MediWonNeWeBun(Combo_W_Search[2]);
    Class_W_SubFunction::Combo_Item_In_MediChongGuBun(Combo_W_Search[3]);
    Class_W_SubFunction::Combo_Item_In_MediILBanBun(Combo_W_Search[4]);
    Class_W_SubFunction::Combo_Item_In_MediMaYakBun(Combo_W_Search[5]);
}

QWidget *frm_W_Stock::buildSupplierTab()
{
    auto *tab = new QWidget(SSTab1);
    auto *grid = new QGridLayout(tab);
    setHeadings(Sp_W_OfficeList, kOfficeHeadings);
    Sp_W_OfficeListView = stockGridView(Sp_W_OfficeList, "Sp_W_OfficeList", tab);
    // The view counts rows from 0 and the handler from 1, so the first supplier arrives as row 1.
    connect(Sp_W_OfficeListView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_OfficeList_DblClick(i.row() + 1); });
    auto *list = new QVBoxLayout;
    list->addWidget(Sp_W_OfficeListView);
    grid->addWidget(stockFrame("[ 거래처 리스트 ]", list, tab), 0, 0);
    grid->addWidget(buildCard(), 0, 1);
    grid->addWidget(buildDrugs(), 1, 0, 1, 2);
    grid->addWidget(buildSearch(), 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget *frm_W_Stock::buildCard()
{
    auto *box = new QGroupBox(QStringLiteral("[ 거래처 정보 ]"), this);
    auto *form = new QGridLayout(box);
    int boxIndex = 0;
    for (int i = 0; i < 12; ++i) {
        form->addWidget(new QLabel(u8(kCardLabels[i]), box), i / 2, (i % 2) * 2);
        QLineEdit *e = new QLineEdit(box);
        // The masked box takes the place of a text box, and boxIndex is not advanced for it. From
        // there on the text boxes lag one behind the labels: label 8, the first address line,
        // belongs to Text_W_Stock[7].
        if (i == 7) {
            Mask_W_Stock = e;
            e->setObjectName(QStringLiteral("Mask_W_Stock"));
            // With this mask, text() includes the dash, so readers of the box pass it through
            // digitsOf first.
            e->setInputMask(QStringLiteral("999-999"));
        } else {
            // The width limit below uses i, not boxIndex, since the table's columns count the
            // postal code as well.
            Text_W_Stock[boxIndex] = e;
            e->setObjectName(QStringLiteral("Text_W_Stock_%1").arg(boxIndex));
            // The boxes follow the columns of `stock_office`.
            limitToColumn(e, orv::treatment::supplierTable().columns().at(i).width);
            ++boxIndex;
        }
        orv::app::watchEvents(e, this);
        form->addWidget(e, i / 2, (i % 2) * 2 + 1);
    }
    // The grid has 11 rows, of which rows 9 to 11 are used. Captions stand in columns 2 and 4, and
    // showAccount writes the values beside them in columns 3 and 5.
    Sp_W_StockOffice.setMaxRows(11);
    Sp_W_StockOffice.setMaxCols(5);
    const char *figures[3][2] = {{"최근입금일자", "최근입금금액"}, {"최근거래일자", "최근거래대금"},
                                 {"현  미 수 금", "총 거래 대금"}};
    for (int r = 0; r < 3; ++r) {
        Sp_W_StockOffice.setText(9 + r, 2, u8(figures[r][0]));
        Sp_W_StockOffice.setText(9 + r, 4, u8(figures[r][1]));
    }
    Sp_W_StockOfficeView = stockGridView(Sp_W_StockOffice, "Sp_W_StockOffice", box);
    Sp_W_StockOfficeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hides model rows 1 to 8, which are view rows 0 to 7, and leaves the three rows with figures.
    for (int r = 0; r < 8; ++r)
        Sp_W_StockOfficeView->setRowHidden(r, true);
    Sp_W_StockOfficeView->horizontalHeader()->hide();
    // Comes to 3 * 22 + 8 = 74 pixels, for the three rows left visible.
    Sp_W_StockOfficeView->setMinimumHeight(3 * 22 + 8);
    form->addWidget(Sp_W_StockOfficeView, 6, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    Com_W_Office_Clear = button("Com_W_Office_Clear", "화면지우기", box);
    Com_W_Office_Delete = button("Com_W_Office_Delete", "삭제하기", box);
    Com_W_Office_Insert = button("Com_W_Office_Insert", "저장하기", box);
    Com_W_Office_Exit = button("Com_W_Office_Exit", "종료하기", box);
    for (QPushButton *b : {Com_W_Office_Clear, Com_W_Office_Delete, Com_W_Office_Insert, Com_W_Office_Exit})
        buttons->addWidget(b);
    form->addLayout(buttons, 7, 0, 1, 4);
    connect(Com_W_Office_Clear, &QPushButton::clicked, this, &frm_W_Stock::Com_W_Office_Clear_Click);
    connect(Com_W_Office_Delete, &QPushButton::clicked, this, &frm_W_Stock::Com_W_Office_Delete_Click);
    connect(Com_W_Office_Insert, &QPushButton::clicked, this, &frm_W_Stock::Com_W_Office_Insert_Click);
    connect(Com_W_Office_Exit, &QPushButton::clicked, this, &frm_W_Stock::Com_W_Office_Exit_Click);
    return box;
}

QWidget *frm_W_Stock::buildDrugs()
{
    auto *l = new QVBoxLayout;
    setHeadings(Sp_W_StockMediList, kDrugHeadings);
    Sp_W_StockMediListView = stockGridView(Sp_W_StockMediList, "Sp_W_StockMediList", this);
    Sp_W_StockMediListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(Sp_W_StockMediListView);
    auto *buttons = new QHBoxLayout;
    // The add button takes its drug from the active row of the search grid below; the delete and
    // initial stock buttons work on the active row of this grid.
    Com_W_Medi_Add = button("Com_W_Medi_Add", "아래에 선택된것 추가등록", this);
    Com_W_Medi_Del = button("Com_W_Medi_Del", "좌측에 선택된것 삭제", this);
    Com_W_Medi_Open = button("Com_W_Medi_Open", "다시읽기", this);
    Com_W_Medi_DefJego = button("Com_W_Medi_DefJego", "처음 재고량 등록", this);
    for (QPushButton *b : {Com_W_Medi_Add, Com_W_Medi_Del, Com_W_Medi_Open, Com_W_Medi_DefJego})
        buttons->addWidget(b);
    l->addLayout(buttons);
    connect(Com_W_Medi_Add, &QPushButton::clicked, this, &frm_W_Stock::Com_W_Medi_Add_Click);
    connect(Com_W_Medi_Del, &QPushButton::clicked, this, &frm_W_Stock::Com_W_Medi_Del_Click);
    // Reading again needs no handler of its own, because listSupplierDrugs takes the supplier from
    // the code box.
    connect(Com_W_Medi_Open, &QPushButton::clicked, this, &frm_W_Stock::listSupplierDrugs);
    connect(Com_W_Medi_DefJego, &QPushButton::clicked, this, &frm_W_Stock::Com_W_Medi_DefJego_Click);
    return stockFrame("[ 거래처별 등록된 약품/물품 ]", l, this);
}

QWidget *frm_W_Stock::buildSearch()
{
    auto *box = new QWidget(this);
    auto *l = new QVBoxLayout(box);
    setHeadings(Sp_W_MediList, kSearchHeadings);
    // The design row: the field of each column, bound at the first activation.
    const QStringList fields = drugSearchFields();
    Sp_W_MediList.setMaxRows(1);
    for (int c = 0; c < fields.size(); ++c)
        Sp_W_MediList.setText(1, c + 1, fields.at(c));
    Sp_W_MediListView = stockGridView(Sp_W_MediList, "Sp_W_MediList", box);
    Sp_W_MediListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // At the least, room for a few results under the headings, above the sideways scroll bar.
    Sp_W_MediListView->setMinimumHeight(Sp_W_MediListView->horizontalHeader()->sizeHint().height()
                                        + kResultRowsShown * Sp_W_MediListView->verticalHeader()->defaultSectionSize()
                                        + Sp_W_MediListView->horizontalScrollBar()->sizeHint().height()
                                        + 2 * Sp_W_MediListView->frameWidth());

    auto *checks = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Check_W_Search[i] = new QCheckBox(u8(kSearchChecks[i]), box);
        Check_W_Search[i]->setObjectName(QStringLiteral("Check_W_Search_%1").arg(i));
        checks->addWidget(Check_W_Search[i]);
    }
    checks->addStretch();
    // Must come after the grid's view is created, because the boxes are placed over that view's
    // columns.
    QWidget *boxes = buildSearchBoxes(box);
    // Tab goes through the boxes, the lists and the options, then the grid.
    QList<QWidget *> order(Text_W_Search.begin(), Text_W_Search.end());
    order << QList<QWidget *>(Combo_W_Search.begin(), Combo_W_Search.end())
          << QList<QWidget *>(Check_W_Search.begin(), Check_W_Search.end()) << Sp_W_MediListView;
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs. The
    // loop starts at 1 because the first widget has none before it.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    l->addLayout(checks);
    l->addWidget(boxes);
    l->addWidget(Sp_W_MediListView, 1);
    return box;
}

QWidget *frm_W_Stock::buildSearchBoxes(QWidget *box)
{
    // Lines the search boxes up with the result columns they filter. The constants count columns
    // from 1 and place() gets them from 0, hence the - 1: text box 0 belongs to column 2 and is
    // placed at 1, and list 6 belongs to column 12 and is placed at 11.
    auto *boxes = new ColumnBoxes(Sp_W_MediListView, box);
    for (int i = 0; i < 4; ++i) {
        Text_W_Search[i] = new QLineEdit(box);
        Text_W_Search[i]->setObjectName(QStringLiteral("Text_W_Search_%1").arg(i));
        orv::app::watchEvents(Text_W_Search[i], this);
        boxes->place(Text_W_Search[i], kSearchTextColumn + i - 1);
    }
    for (int i = 0; i < 7; ++i) {
        Combo_W_Search[i] = new QComboBox(box);
        Combo_W_Search[i]->setObjectName(QStringLiteral("Combo_W_Search_%1").arg(i));
        Combo_W_Search[i]->setEditable(i == 6);
        orv::app::watchEvents(Combo_W_Search[i], this);
        // Keys typed into an editable combo box go to its inner line edit, which therefore has to
        // be watched too. It exists only after setEditable(true), so the order of these steps
        // matters.
        if (i == 6)
            orv::app::watchEvents(Combo_W_Search[i]->lineEdit(), this);
        boxes->place(Combo_W_Search[i], kSearchListColumn + i - 1);
    }
    return boxes;
}

void frm_W_Stock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes again each time the window is shown after being hidden, so the flag
    // limits the setup to the first one.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // Reads the field names from the design row that buildSearch wrote, so it has to run before a
    // search replaces that row.
    Class_W_SubFunction::Spread_Field_Setting(Sp_W_MediList);
    // The month is set before the calendar is drawn, as year and month without a separator: March
    // 2024 is 202403.
    m_calMonth = DateCombo_W_Cal->date().toString(QStringLiteral("yyyyMM"));
    drawCalendar();
}

void frm_W_Stock::Office_List_Read()
{
    Sp_W_OfficeList.setMaxRows(0);
    const std::optional<QList<Supplier>> all = readSuppliers();
    // The cast to void drops the result of Msg::show, so that message and return fit in one
    // statement.
    if (!all)
        return void(Msg::show(Verdict::dbError(programDb().Errors)));
    QList<QStringList> rows;
    // Here the contact comes fourth and the head of the firm sixth, following kOfficeHeadings and
    // not the order of the card.
    for (const Supplier &s : *all)
        rows << QStringList{s.code, s.name, s.tel, s.contact, s.mobile, s.ceo,
                            s.fax,  s.post, s.addr1, s.addr2, s.bizNo, s.bizKind};
    fillRows(Sp_W_OfficeList, rows);
}

void frm_W_Stock::Office_Screen_Clear()
{
    // Starts at 1 to keep the supplier code: loadSupplier clears the card through this method and
    // then reads Text_W_Stock[0] to find the supplier.
    for (int i = 1; i < 11; ++i)
        Text_W_Stock[i]->clear();
    Mask_W_Stock->clear();
    Sp_W_StockMediList.setMaxRows(0);
    // Clears the values in columns 3 and 5; the captions in columns 2 and 4 are written once in
    // buildCard and must stay.
    for (int r = 9; r <= 11; ++r) {
        Sp_W_StockOffice.setText(r, 3, QString());
        Sp_W_StockOffice.setText(r, 5, QString());
    }
}

void frm_W_Stock::loadSupplier()
{
    Office_Screen_Clear();
    // The outer optional is empty when the read failed, the inner one when no supplier has this
    // code. In the second case no message appears: the card stays blank under the typed code,
    // ready for a new supplier.
    const std::optional<std::optional<Supplier>> found = readSupplier(Text_W_Stock[0]->text());
    if (!found)
        Msg::show(Verdict::dbError(programDb().Errors));
    else if (found->has_value()) {
        const Supplier &s = **found;
        // The texts follow the boxes, so the postal code is left out and set in the masked box
        // separately. Box 0 is written as well and then shows the code as it was read.
        const QString texts[11] = {s.code, s.name, s.ceo, s.contact, s.tel, s.mobile,
                                   s.fax,  s.addr1, s.addr2, s.bizNo, s.bizKind};
        for (int i = 0; i < 11; ++i)
            Text_W_Stock[i]->setText(texts[i]);
        Mask_W_Stock->setText(s.post);
    }
    // These run whether or not a supplier was found. For an unknown code they read by the typed
    // code.
    listSupplierDrugs();
    showAccount();
    Text_W_Stock[1]->setFocus(Qt::OtherFocusReason);
}

// Fills the figures that exist and leaves the other cells as they are. It relies on
// Office_Screen_Clear having emptied them, otherwise the previous supplier's figures would remain.
void frm_W_Stock::showAccount()
{
    const std::optional<SupplierAccount> a = readSupplierAccount(Text_W_Stock[0]->text());
    if (!a)
        return void(Msg::show(Verdict::dbError(programDb().Errors)));
    // Date and amount are shown as a pair: without a date for the last payment, its amount is not
    // written either. The receipt below works the same way, and the total depends on the balance
    // being present.
    if (a->lastPaymentYmd) {
        Sp_W_StockOffice.setText(9, 3, dashedYmd(*a->lastPaymentYmd));
        Sp_W_StockOffice.setText(9, 5, QString::number(a->lastPayment));
    }
    if (a->lastReceiptYmd) {
        Sp_W_StockOffice.setText(10, 3, dashedYmd(*a->lastReceiptYmd));
        Sp_W_StockOffice.setText(10, 5, QString::number(a->lastReceipt));
    }
    if (a->balance) {
        Sp_W_StockOffice.setText(11, 3, QString::number(*a->balance));
        Sp_W_StockOffice.setText(11, 5, QString::number(a->total));
    }
}

void frm_W_Stock::listSupplierDrugs()
{
    // The rows go before the read, so after a failure the grid does not show another supplier's
    // drugs.
    Sp_W_StockMediList.setMaxRows(0);
    const std::optional<QList<QStringList>> rows = readSupplierDrugs(Text_W_Stock[0]->text());
    if (!rows)
        return void(Msg::show(Verdict::dbError(programDb().Errors)));
    fillRows(Sp_W_StockMediList, *rows);
}

void frm_W_Stock::Sp_W_OfficeList_DblClick(int row)
{
    if (row < 1 || row > Sp_W_OfficeList.MaxRows())
        return;
    Office_Screen_Clear();
    // The code box must be filled before loadSupplier, which takes the supplier from it.
    Text_W_Stock[0]->setText(Sp_W_OfficeList.text(row, 1));
    loadSupplier();
}

void frm_W_Stock::Com_W_Office_Clear_Click()
{
    // Office_Screen_Clear keeps the code, so a full reset has to clear box 0 itself.
    Office_Screen_Clear();
    Text_W_Stock[0]->clear();
    Text_W_Stock[0]->setFocus(Qt::OtherFocusReason);
}

void frm_W_Stock::Com_W_Office_Insert_Click()
{
    // The values are listed in the field order of Supplier, which puts the postal code between
    // boxes 6 and 7. It is stored as digits: 123-456 becomes 123456.
    const Supplier s{Text_W_Stock[0]->text(), Text_W_Stock[1]->text(), Text_W_Stock[2]->text(),
                     Text_W_Stock[3]->text(), Text_W_Stock[4]->text(), Text_W_Stock[5]->text(),
                     Text_W_Stock[6]->text(), digitsOf(Mask_W_Stock->text()), Text_W_Stock[7]->text(),
                     Text_W_Stock[8]->text(), Text_W_Stock[9]->text(), Text_W_Stock[10]->text()};
    // The list is read again only if Msg::show returns true for the result of the save; otherwise
    // the card keeps its input for another try.
    if (Msg::show(saveSupplier(s)))
        Office_List_Read();
}

void frm_W_Stock::Com_W_Office_Delete_Click()
{
    // The blank code is tested first, so the question is not asked when there is no supplier to
    // delete.
    if (Text_W_Stock[0]->text().trimmed().isEmpty() || !askYesNo("거래처 정보를 삭제합니다.", "삭제"))
        return;
    if (!Msg::show(deleteSupplier(Text_W_Stock[0]->text())))
        return;
    // The card is emptied after the deletion succeeded, so that saving does not write the deleted
    // supplier back by accident.
    Com_W_Office_Clear_Click();
    Office_List_Read();
}

void frm_W_Stock::Com_W_Office_Exit_Click()
{
    if (askYesNo("재고관리를 종료할까요?", "종료"))
        close();
}

void frm_W_Stock::Com_W_Medi_Add_Click()
{
    // Needs a supplier code in the card and at least one row in the search grid, since the drug
    // comes from that grid's active row.
    if (Text_W_Stock[0]->text().trimmed().isEmpty() || Sp_W_MediList.MaxRows() < 1)
        return;
    const int row = Sp_W_MediList.activeRow();
    if (Msg::show(registerSupplierDrug(Text_W_Stock[0]->text(), Sp_W_MediList.text(row, 1).trimmed(),
                                       Sp_W_MediList.text(row, 2).trimmed())))
        listSupplierDrugs();
}

void frm_W_Stock::Com_W_Medi_Del_Click()
{
    if (Text_W_Stock[0]->text().trimmed().isEmpty() || Sp_W_StockMediList.MaxRows() < 1)
        return;
    const int row = Sp_W_StockMediList.activeRow();
    const QString ymd = Sp_W_StockMediList.text(row, 1).trimmed();
    const QString code = Sp_W_StockMediList.text(row, 2).trimmed();
    // The row's date and code are checked before the question, so a row without a usable key ends
    // here silently.
    if (!isDrugRowKey(ymd, code) || !askYesNo("거래처별 약품를 삭제합니다.", "삭제"))
        return;
    // Supplier code, date and drug code together name the entry to remove.
    if (Msg::show(removeSupplierDrug(Text_W_Stock[0]->text(), ymd, code)))
        listSupplierDrugs();
}

void frm_W_Stock::Com_W_Medi_DefJego_Click()
{
    if (Text_W_Stock[0]->text().trimmed().isEmpty() || Sp_W_StockMediList.MaxRows() < 1)
        return;
    const int row = Sp_W_StockMediList.activeRow();
    const QString code = Sp_W_StockMediList.text(row, 2).trimmed();
    if (!isDrugRowKey(Sp_W_StockMediList.text(row, 1), code))
        return;
    // The current initial stock in column 14 is offered as the default. leadingNumber turns the
    // cell's text into a number first.
    const QString proposed = QString::number(leadingNumber(Sp_W_StockMediList.text(row, 14)));
    const std::optional<QString> answer =
        Msg::service().ask(QStringLiteral("처음 재고량을 입력하세요."), QStringLiteral("처음 재고량"), proposed);
    // An empty optional means that no answer was given; an empty text is treated the same way, and
    // the stock stays as it was.
    if (!answer || answer->isEmpty())
        return;
    // The answer must be a number from 0 to kLargestAmount. Anything else shows the reader's own
    // message and nothing is saved.
    const TypedNumber typed =
        readTypedNumber(*answer, {QStringLiteral("처음 재고량"), 0, kLargestAmount, true, true});
    if (!typed.ok()) {
        Msg::show(typed.verdict());
        return;
    }
    // The stock is saved under the drug code alone; neither the date nor the supplier is passed.
    if (Msg::show(saveInitialStock(code, typed.value)))
        listSupplierDrugs();
}

// Runs on Enter in the postal code box and after a pick in the postal code window. A code that is
// found fills the first address line and moves on to the second; a blank or unknown code leads to
// the first line, to be typed by hand.
void frm_W_Stock::postalCodeEntered()
{
    const QString code = digitsOf(Mask_W_Stock->text());
    Class_W_Rec_Post post;
    if (code.isEmpty() || !post.Find_B(code, true)) {
        Text_W_Stock[7]->setFocus(Qt::OtherFocusReason);
        return;
    }
    Mask_W_Stock->setText(post.Code_T.trimmed());
    Text_W_Stock[7]->setText(post.Nm_T.trimmed());
    Text_W_Stock[8]->setFocus(Qt::OtherFocusReason);
}

void frm_W_Stock::addressEntered()
{
    const QString text = Text_W_Stock[7]->text().trimmed();
    // Up to 6 characters count as a search word for the picker; longer text is taken as a finished
    // address, and Enter then just moves on. So 6 characters open the picker and 7 do not.
    if (text.isEmpty() || text.size() > 6) {
        Text_W_Stock[8]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The picker exchanges data through the shared Public_Dim() state: the mode and the search
    // word go in, and the chosen code comes back in the same Code_T field.
    Public_Dim().Program_I = kPostPickerMode;
    Public_Dim().Code_T = text;
    const bool opened = DeskRegistry::open(QStringLiteral("frm_W_Data_Post"), true);
    // The result is copied before the two lines below reset the shared fields. The reset also
    // happens when the picker did not open, so no mode or text is left behind for the next user of
    // that state.
    const QString code = opened ? Public_Dim().Code_T.trimmed() : QString();
    Public_Dim().Program_I = 0;
    Public_Dim().Code_T.clear();
    if (code.isEmpty())
        return;
    Mask_W_Stock->setText(code);
    // Setting the text sends no Enter key, so the lookup that fills the address is called
    // directly.
    postalCodeEntered();
}

// Collects the whole state of the search controls, while fromText and index tell the query builder
// which box Enter was pressed in.
void frm_W_Stock::searchFrom(bool fromText, int index)
{
    DrugSearchControls c;
    for (int i = 0; i < 4; ++i)
        c.texts.at(i) = Text_W_Search[i]->text();
    // currentIndex() is -1 when nothing is selected, and max turns that into 0, the first entry.
    // The maker is not part of this loop because it is searched by its text.
    for (int i = 0; i < 6; ++i)
        c.lists.at(i) = std::max(0, Combo_W_Search[i]->currentIndex());
    c.maker = Combo_W_Search[6]->currentText();
    c.similar = Check_W_Search[0]->isChecked();
    c.compound = Check_W_Search[1]->isChecked();
    c.latest = Check_W_Search[2]->isChecked();
    c.own = Check_W_Search[3]->isChecked();
    // No query means there is nothing to search for, and the results already shown stay. The grid
    // is emptied only once a query exists.
    const std::optional<Sql> q = BuildDrugSearchQuery(c, fromText ? SearchSource::Text : SearchSource::List, index);
    if (!q)
        return;
    Sp_W_MediList.setMaxRows(0);
    const std::optional<QList<QStringList>> rows = runDrugSearch(*q);
    if (!rows)
        return void(Msg::show(Verdict::dbError(programDb().Errors)));
    fillRows(Sp_W_MediList, *rows);
    // With the focus in the grid, the arrow keys can move to the row that the add button will
    // take.
    Sp_W_MediListView->setFocus(Qt::OtherFocusReason);
}

// Moves through the card by keyboard and returns true when the key is used up. A box outside the
// card, such as a search box, gives false, and eventFilter goes on to the next user.
bool frm_W_Stock::cardKey(QLineEdit *box, int key)
{
    // The visual order, with the postal code between boxes 6 and 7 and the save button at the end.
    const QList<QWidget *> order{Text_W_Stock[0], Text_W_Stock[1], Text_W_Stock[2], Text_W_Stock[3],
                                 Text_W_Stock[4], Text_W_Stock[5], Text_W_Stock[6], Mask_W_Stock,
                                 Text_W_Stock[7], Text_W_Stock[8], Text_W_Stock[9], Text_W_Stock[10],
                                 Com_W_Office_Insert};
    const qsizetype at = order.indexOf(box);
    if (at < 0)
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Up in the first box moves nowhere, but the key still counts as handled.
    if (key == Qt::Key_Up) {
        if (at > 0)
            order.at(at - 1)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!enter && key != Qt::Key_Down)
        return false;
    // Enter starts a lookup in the code, postal code and first address boxes, and those methods
    // set the focus themselves. Down passes the same boxes without a lookup. at + 1 stays inside
    // the list, because the last entry is a button and box is a line edit.
    if (enter && box == Text_W_Stock[0])
        loadSupplier();
    else if (enter && box == Mask_W_Stock)
        postalCodeEntered();
    else if (enter && box == Text_W_Stock[7])
        addressEntered();
    else
        order.at(at + 1)->setFocus(Qt::OtherFocusReason);
    return true;
}

// Focus events and unhandled keys go on to the base class, so the boxes still react to them; true
// is returned just for keys that were used here.
bool frm_W_Stock::eventFilter(QObject *watched, QEvent *event)
{
    // There is no return here: the event fails the FocusIn and KeyPress tests below and reaches
    // the base class.
    if (event->type() == QEvent::FocusOut)
        ledgerBoxFocus(watched, false);
    if (event->type() == QEvent::FocusIn) {
        ledgerBoxFocus(watched, true);
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            // The two date boxes of the ledger and the postal code box have input masks or fixed
            // forms of their own, so Text_Block gets other arguments for them than for plain text
            // boxes.
            const bool date = box == Mask_W_JangBu[0] || box == Mask_W_JangBu[9];
            Class_W_SubFunction::Text_Block(box, box != Mask_W_Stock && !date, date ? 2 : 1);
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // The ledger is asked first and the card second. A key that either has used must not reach the
    // search below.
    if (auto *w = qobject_cast<QWidget *>(watched); w && ledgerKey(w, key))
        return true;
    if (auto *box = qobject_cast<QLineEdit *>(watched); box && cardKey(box, key))
        return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // Enter in a search box runs the search and is consumed. The box's index goes along, so the
    // query builder knows where the search began.
    for (int i = 0; i < 4; ++i)
        if (watched == Text_W_Search[i]) {
            searchFrom(true, i);
            return true;
        }
    for (int i = 0; i < 7; ++i)
        if (watched == Combo_W_Search[i] || (i == 6 && watched == Combo_W_Search[6]->lineEdit())) {
            searchFrom(false, i);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}
