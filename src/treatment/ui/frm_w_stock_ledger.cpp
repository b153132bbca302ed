// The stock window's ledger tab and usage posting tab.
#include "treatment/ui/frm_w_stock.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/schema.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/text/typedtime.h"
#include "app/ui/eventwatch.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "treatment/stock/ledgerentries.h"
#include "treatment/stock/suppliers.h"
#include "treatment/stock/supplierdrugs.h"
#include "treatment/stock/usageposting.h"
#include "treatment/ui/stockwidgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::treatment;
using namespace orv::treatment::stockui;

namespace {

// The form grid's row and columns. kFormRow and kNumberCol also set the grid's size in
// buildLedgerTab, so a column added after the number needs its own limit there.
constexpr int kStateCol = 2;
constexpr int kNumberCol = 3;
constexpr int kFormRow = 3;
// Row 1 holds the weekday names, which leaves six rows for weeks. Six is the most a month can
// touch, such as 31 days beginning on a Saturday. Of the 41 columns only the first 7 are shown.
constexpr int kStockCalRows = 7;
constexpr int kStockCalCols = 41;
// The column without a heading in kStockHeadings. Com_W_AutoCalc_Click writes a run's figures into
// it.
constexpr int kUsageCol = 16;

// Words for the user only. Whether a save goes to a stored entry rests on m_shown, so the two have
// to be changed together.
const char *const kNewEntry = "신규 입력";
const char *const kEditEntry = "수정 입력";
const char *const kRecomputed = "해당 약품을 재고정리 했습니다.";

// The order is a contract: Com_W_JangBu_Open_Click fills the cells in it, and
// Sp_W_JangBuList_DblClick reads them back by number, such as 11 for the payment and 19 for the
// entry's number. Moving a heading means changing both.
const char *const kLedgerHeadings[] = {"일자",       "거래처 코드", "거래처명", "약품코드", "약 품 명",
                                       "입고수량",   "단가",        "구입금액", "부가세",   "총구입금액",
                                       "지불금액",   "서비스",      "총입고량", "출고량",   "작성일자",
                                       "작성자",     "Time",        "ID",       "번호",     "구분"};
// The last column (the usage a run finds) has no heading: a blank one, not
// the column's number.
const char *const kStockHeadings[] = {"적 용 일", "약품코드", "연합코드", "한글명칭", "영문명칭", "보험",
                                      "확장",     "적용",     "청구",     "일반",     "마약",     "제약회사",
                                      "적정재고량", "처음재고량", "현재고량", " "};
// The rows of readPostingRuns go into the grid as they come, so these headings have to follow its
// column order.
const char *const kRunHeadings[] = {"정리 일자", "담당자ID", "담당자성명", "작업일자", "작업시간"};

// The form's boxes in their keyboard order: (is a masked box, index).
struct FormBox {
    // Picks the array, Mask_W_JangBu or Text_W_JangBu. The index counts within that array, so
    // index 0 occurs once for each of them.
    bool mask;
    int index;
    const char *label;
};
// Drives the creation of the boxes, their places in the grid and the way of the Enter, Up and Down
// keys. Each of the 11 masked and 5 text boxes has to stand here once: a box left out is never
// created, and JangBu_Screen_Clear would then call clear() on a null pointer.
const FormBox kFormOrder[] = {
    {true, 0, "거 래 일 자"},  {false, 0, "거래처 코드"}, {false, 1, "거 래 처 명"}, {true, 10, "지 불 금 액"},
    {false, 2, "약 품 코 드"}, {false, 3, "약/물 품 명"}, {true, 1, "입 고 수 량"},  {true, 2, "단       가"},
    {true, 3, "구 입 금 액"},  {true, 4, "부가 가치세"},  {true, 5, "총 구입금액"},  {true, 6, "서비스 수량"},
    {true, 7, "총 입 고 량"},  {true, 8, "출 고 수 량"},  {true, 9, "작 성 일 자"},  {false, 4, "작성자 성명"},
};

// Starts at today, so a range made of two such boxes covers just the current day until the user
// changes it.
QDateEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(Clock::today(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// The fixed width of YYYYMMDD lets the callers compare dates as plain text: "20240131" sorts
// before "20240201".
QString ymdOf(const QDateEdit *d) { return d->date().toString(QStringLiteral("yyyyMMdd")); }

// The ledger's quantities and amounts are 32-bit numbers stored in 64 bits.
QString amountText(double v) { return ledgerNumberText(float(v)); }

} // namespace

// ---- Layout ----------------------------------------------------------------

QWidget *frm_W_Stock::buildLedgerTab()
{
    // SSTab1 becomes the parent of the tab, so it has to exist before this runs.
    auto *tab = new QWidget(SSTab1);
    auto *top = new QVBoxLayout(tab);
    auto *formBox = new QGroupBox(tab);
    auto *form = new QGridLayout(formBox);
    Sp_W_JangBu.setMaxRows(kFormRow);
    Sp_W_JangBu.setMaxCols(kNumberCol);
    Sp_W_JangBuView = stockGridView(Sp_W_JangBu, "Sp_W_JangBu", formBox);
    Sp_W_JangBuView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_JangBuView->horizontalHeader()->hide();
    Sp_W_JangBuView->verticalHeader()->hide();
    // The view counts from 0 and the model from 1: hiding view rows 0 and 1 and view column 0
    // leaves model row 3 with columns 2 and 3, a one-line display of state and number.
    for (int r = 0; r < kFormRow - 1; ++r)
        Sp_W_JangBuView->setRowHidden(r, true);
    Sp_W_JangBuView->setColumnHidden(0, true);
    // Room for one row of 22 pixels and the frame above and below it.
    Sp_W_JangBuView->setFixedHeight(22 + 2 * Sp_W_JangBuView->frameWidth());
    form->addWidget(Sp_W_JangBuView, 0, 0, 1, 4);
    int at = 0;
    for (const FormBox &b : kFormOrder) {
        auto *e = new QLineEdit(formBox);
        e->setObjectName(QStringLiteral("%1_%2").arg(b.mask ? QLatin1String("Mask_W_JangBu") : QLatin1String("Text_W_JangBu"))
                             .arg(b.index));
        if (b.mask) {
            Mask_W_JangBu.at(b.index) = e;
            // With this input mask an empty box reads as "--" and not as an empty text. Code that
            // needs the bare date therefore passes the text through digitsOf.
            if (b.index == 0 || b.index == 9)
                e->setInputMask(QStringLiteral("9999-99-99"));
            else
                e->setMaxLength(64);
        } else {
            Text_W_JangBu.at(b.index) = e;
            static const char *const kColumns[] = {"Office_Code_T", "Office_Nm_T", "Medi_Code_T", "Medi_Nm_T",
                                                   "Job_Nm_T"};
            // The box's index picks its ledger column from kColumns, so the limit on typing
            // follows the table's definition. A new text box needs an entry at the same place in
            // that list.
            limitToColumn(e, Schema::textBytes(ledgerTable().columns(), QLatin1String(kColumns[b.index])));
        }
        orv::app::watchEvents(e, this);
        // Two boxes share a row, each with its label on the left. The box at 0 gets row 1, columns
        // 0 and 1; the box at 5 gets row 3, columns 2 and 3.
        form->addWidget(new QLabel(u8(b.label), formBox), 1 + at / 2, (at % 2) * 2);
        form->addWidget(e, 1 + at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    // The user cannot type here: the box is filled when a list row is loaded, and ledgerForm
    // leaves it out of the entry.
    Mask_W_JangBu[9]->setReadOnly(true);
    auto *buttons = new QHBoxLayout;
    Com_W_JangBu_Insert = button("Com_W_JangBu_Insert", "저장하기", formBox);
    Com_W_JangBu_Delete = button("Com_W_JangBu_Delete", "삭제하기", formBox);
    Com_W_JangBuNew = button("Com_W_JangBuNew", "새로운 장부", formBox);
    for (QPushButton *b : {Com_W_JangBu_Insert, Com_W_JangBu_Delete, Com_W_JangBuNew})
        buttons->addWidget(b);
    // After 16 boxes `at` is 16: the boxes end in row 8 and the buttons take row 10, across all
    // four columns.
    form->addLayout(buttons, 2 + at / 2, 0, 1, 4);
    connect(Com_W_JangBu_Insert, &QPushButton::clicked, this, &frm_W_Stock::Com_W_JangBu_Insert_Click);
    connect(Com_W_JangBu_Delete, &QPushButton::clicked, this, &frm_W_Stock::Com_W_JangBu_Delete_Click);
    connect(Com_W_JangBuNew, &QPushButton::clicked, this, &frm_W_Stock::Com_W_JangBuNew_Click);

    auto *list = new QVBoxLayout;
    auto *filters = new QHBoxLayout;
    for (int i = 0; i < 2; ++i)
        Date_W_JangBuSer.at(i) = dateBox(QStringLiteral("Date_W_JangBuSer_%1").arg(i), tab);
    filters->addWidget(Date_W_JangBuSer[0]);
    filters->addWidget(new QLabel(QStringLiteral("~"), tab));
    filters->addWidget(Date_W_JangBuSer[1]);
    for (int i = 0; i < 2; ++i) {
        Chk_W_JangBuSer.at(i) = new QCheckBox(QStringLiteral("조건에 적용"), tab);
        Chk_W_JangBuSer.at(i)->setObjectName(QStringLiteral("Chk_W_JangBuSer_%1").arg(i));
        Text_W_JangBuSer.at(i) = new QLineEdit(tab);
        Text_W_JangBuSer.at(i)->setObjectName(QStringLiteral("Text_W_JangBuSer_%1").arg(i));
        filters->addWidget(Chk_W_JangBuSer.at(i));
        filters->addWidget(Text_W_JangBuSer.at(i));
    }
    Com_W_JangBu_Open = button("Com_W_JangBu_Open", "장부 불러오기", tab);
    filters->addWidget(Com_W_JangBu_Open);
    connect(Com_W_JangBu_Open, &QPushButton::clicked, this, &frm_W_Stock::Com_W_JangBu_Open_Click);
    list->addLayout(filters);
    setHeadings(Sp_W_JangBuList, kLedgerHeadings);
    Sp_W_JangBuListView = stockGridView(Sp_W_JangBuList, "Sp_W_JangBuList", tab);
    Sp_W_JangBuListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The index counts rows from 0, the handler and the model from 1.
    connect(Sp_W_JangBuListView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_JangBuList_DblClick(i.row() + 1); });
    list->addWidget(Sp_W_JangBuListView);
    top->addWidget(formBox);
    top->addLayout(list, 1);
    // Comes last because it writes to every box and to the form grid, which have to exist by now.
    // It also sets the state text for a new entry.
    JangBu_Screen_Clear();
    return tab;
}

QWidget *frm_W_Stock::buildPostingTab()
{
    // The stock list on the left supplies the drugs for the run on the right. Com_W_AutoCalc_Click
    // takes them from the grid's rows, not from a query of its own.
    auto *tab = new QWidget(SSTab1);
    auto *top = new QHBoxLayout(tab);
    auto *stock = new QVBoxLayout;
    Com_W_OpenJeGo = button("Com_W_OpenJeGo", "열    기", tab);
    connect(Com_W_OpenJeGo, &QPushButton::clicked, this, &frm_W_Stock::JeGo_List_Read);
    stock->addWidget(Com_W_OpenJeGo);
    setHeadings(Sp_W_JeGoList, kStockHeadings);
    Sp_W_JeGoListView = stockGridView(Sp_W_JeGoList, "Sp_W_JeGoList", tab);
    Sp_W_JeGoListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stock->addWidget(Sp_W_JeGoListView);
    top->addWidget(stockFrame("[ 재고현황 리스트 ]", stock, tab), 3);

    auto *runs = new QVBoxLayout;
    auto *range = new QHBoxLayout;
    for (int i = 0; i < 2; ++i)
        Date_W_AutoCalc.at(i) = dateBox(QStringLiteral("Date_W_AutoCalc_%1").arg(i), tab);
    range->addWidget(Date_W_AutoCalc[0]);
    range->addWidget(new QLabel(QStringLiteral("~"), tab));
    range->addWidget(Date_W_AutoCalc[1]);
    runs->addLayout(range);
    Com_W_AutoCalc = button("Com_W_AutoCalc", "사용량 자동 장부 기입", tab);
    connect(Com_W_AutoCalc, &QPushButton::clicked, this, &frm_W_Stock::Com_W_AutoCalc_Click);
    runs->addWidget(Com_W_AutoCalc);
    ProgressBar1 = new QProgressBar(tab);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The run reports its progress as a percentage, which goes into the bar unchanged.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    runs->addWidget(ProgressBar1);
    runs->addWidget(buildCalendar());
    auto *listRange = new QHBoxLayout;
    for (int i = 0; i < 2; ++i)
        Date_W_AutoCalcList.at(i) = dateBox(QStringLiteral("Date_W_AutoCalcList_%1").arg(i), tab);
    listRange->addWidget(Date_W_AutoCalcList[0]);
    listRange->addWidget(new QLabel(QStringLiteral("~"), tab));
    listRange->addWidget(Date_W_AutoCalcList[1]);
    runs->addLayout(listRange);
    Com_W_JobList = button("Com_W_JobList", "사용량 정리 리스트", tab);
    connect(Com_W_JobList, &QPushButton::clicked, this, &frm_W_Stock::Com_W_JobList_Click);
    runs->addWidget(Com_W_JobList);
    setHeadings(Sp_W_JobList, kRunHeadings);
    Sp_W_JobListView = stockGridView(Sp_W_JobList, "Sp_W_JobList", tab);
    Sp_W_JobListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    runs->addWidget(Sp_W_JobListView);
    top->addWidget(stockFrame("[ 재고정리 리스트 ]", runs, tab), 2);
    return tab;
}

QWidget *frm_W_Stock::buildCalendar()
{
    auto *box = new QWidget(this);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    DateCombo_W_Cal = dateBox(QStringLiteral("DateCombo_W_Cal"), box);
    bar->addWidget(DateCombo_W_Cal);
    const char *captions[] = {"◀", "▣", "▶"};
    for (int i = 0; i < 3; ++i) {
        Command_W_Cal.at(i) = new QPushButton(u8(captions[i]), box);
        Command_W_Cal.at(i)->setObjectName(QStringLiteral("Command_W_Cal_%1").arg(i));
        connect(Command_W_Cal.at(i), &QPushButton::clicked, this, [this, i] { Command_W_Cal_Click(i); });
        bar->addWidget(Command_W_Cal.at(i));
    }
    l->addLayout(bar);
    Sp_W_Cal.setMaxRows(kStockCalRows);
    Sp_W_Cal.setMaxCols(kStockCalCols);
    const char *week[] = {"日", "月", "火", "水", "木", "金", "土"};
    // The model keeps all its columns, but the view shows just the seven weekdays.
    // Sp_W_Cal_DblClick refuses columns beyond 7 for the same reason.
    for (int c = 1; c <= kStockCalCols; ++c)
        Sp_W_Cal.setColumnHidden(c, c > 7);
    for (int c = 1; c <= 7; ++c)
        Sp_W_Cal.setText(1, c, u8(week[c - 1]));
    Sp_W_CalView = new SpreadView(&Sp_W_Cal, box);
    Sp_W_CalView->setObjectName(QStringLiteral("Sp_W_Cal"));
    Sp_W_CalView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_CalView->horizontalHeader()->hide();
    Sp_W_CalView->verticalHeader()->hide();
    Sp_W_CalView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Sp_W_CalView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Sp_W_CalView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly as high as the seven rows. The scroll bars are switched off, so a lower view would
    // cut off the last week with no way to reach it.
    Sp_W_CalView->setFixedHeight(kStockCalRows * Sp_W_CalView->verticalHeader()->defaultSectionSize() +
                                 2 * Sp_W_CalView->frameWidth());
    l->addWidget(Sp_W_CalView);
    // Connected only after the view exists, since the handler uses Sp_W_CalView. The starting date
    // set by dateBox therefore does not reach the handler.
    connect(DateCombo_W_Cal, &QDateEdit::dateChanged, this, [this] { DateCombo_W_Cal_Change(); });
    // Both numbers move from 0-based to 1-based, and the column goes first, unlike in the model's
    // text(row, column).
    connect(Sp_W_CalView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_Cal_DblClick(i.column() + 1, i.row() + 1); });
    return box;
}

// ---- The ledger form -------------------------------------------------------

void frm_W_Stock::JangBu_Screen_Clear()
{
    for (QLineEdit *e : Mask_W_JangBu)
        e->clear();
    for (QLineEdit *e : Text_W_JangBu)
        e->clear();
    Sp_W_JangBu.setText(kFormRow, kNumberCol, QString());
    Sp_W_JangBu.setText(kFormRow, kStateCol, u8(kNewEntry));
    // With the stamp gone, the next save passes no stored entry and the delete button does
    // nothing. Clearing the boxes alone would leave the form tied to the entry shown before.
    m_shown.reset();
}

QString frm_W_Stock::Office_Name_T(const QString &code)
{
    // Two levels of optional: the outer one is empty when the read failed, the inner one when no
    // supplier has this code. Both give an empty text, but only the failed read shows a message.
    const std::optional<std::optional<Supplier>> found = readSupplier(code.trimmed());
    if (!found) {
        Msg::show(Verdict::dbError(programDb().Errors));
        return {};
    }
    return found->has_value() ? (*found)->name : QString();
}

void frm_W_Stock::Com_W_JangBuNew_Click()
{
    JangBu_Screen_Clear();
    Mask_W_JangBu[0]->setFocus(Qt::OtherFocusReason);
}

LedgerEntry frm_W_Stock::ledgerForm() const
{
    // Reads the boxes only. The fields for the writing day, time, user ID, number and kind keep
    // their defaults; the save gets the user and the stamp as separate arguments.
    LedgerEntry e;
    e.ymd = digitsOf(Mask_W_JangBu[0]->text());
    e.officeCode = Text_W_JangBu[0]->text();
    e.officeNm = Text_W_JangBu[1]->text();
    e.mediCode = Text_W_JangBu[2]->text();
    e.mediNm = Text_W_JangBu[3]->text();
    e.jobNm = Text_W_JangBu[4]->text();
    // The order has to match boxes 1 to 8: the first pointer takes box 1, the last one box 8. Box
    // 9 is a date, so the payment in box 10 is read on its own below.
    double *amounts[] = {&e.inDos, &e.inDanGa, &e.inPrice, &e.inVat, &e.inTotPrice, &e.inService, &e.inTotDos,
                         &e.outTotDos};
    for (int i = 0; i < 8; ++i)
        *amounts[i] = ledgerBoxNumber(Mask_W_JangBu.at(i + 1)->text());
    e.outPrice = ledgerBoxNumber(Mask_W_JangBu[10]->text());
    return e;
}

LedgerBoxes frm_W_Stock::ledgerBoxes() const
{
    LedgerBoxes boxes;
    // Both arrays share their indices, so a box number reported by ledgerBoxesCheck can be used
    // directly on Mask_W_JangBu.
    for (int i = 0; i < int(boxes.size()); ++i)
        boxes.at(i) = Mask_W_JangBu.at(i)->text();
    return boxes;
}

bool frm_W_Stock::inListDates(const QString &ymd) const
{
    // Both ends count as inside. An empty `ymd` sorts before any date and so lies outside.
    return ymdOf(Date_W_JangBuSer[0]) <= ymd && ymd <= ymdOf(Date_W_JangBuSer[1]);
}

void frm_W_Stock::Com_W_JangBu_Insert_Click()
{
    // A date typed that is no day is told; a blank one saves nothing.
    const TypedDate day = readTypedDate(digitsOf(Mask_W_JangBu[0]->text()), QStringLiteral("거래일자"));
    if (!day.ok()) {
        Msg::show(day.verdict());
        Mask_W_JangBu[0]->setFocus();
        Mask_W_JangBu[0]->selectAll();
        return;
    }
    // Box 0 is the date, checked above, so 0 is free to mean that no box was refused. The check
    // stands before ledgerForm so that a refused text is never turned into a number and saved.
    if (const LedgerBoxCheck c = ledgerBoxesCheck(ledgerBoxes()); c.box != 0) {
        tellRefusedBox(Mask_W_JangBu.at(c.box), c.verdict);
        return;
    }
    const LedgerEntry e = ledgerForm();
    const LedgerWrite w = saveLedgerEntry(e, m_shown, UserRec());
    // If the save is refused or gives no stamp, the form, its state and m_shown stay as they were,
    // and the user can correct the entry and try again.
    if (!Msg::show(w.verdict) || !w.stamp)
        return;
    // From here on the form stands for the stored entry: pressing the button again passes this
    // stamp instead of none, as a new entry would.
    m_shown = w.stamp;
    Sp_W_JangBu.setText(kFormRow, kNumberCol, QString::number(w.stamp->num));
    Sp_W_JangBu.setText(kFormRow, kStateCol, u8(kEditEntry));
    // The message tells of a stock recount of the drug, so an entry without a drug code, such as a
    // payment alone, does not show it.
    if (!e.mediCode.trimmed().isEmpty())
        MsgBox(u8(kRecomputed));
    // The list is read again only when the saved day falls within its dates; otherwise the entry
    // would not appear in it anyway.
    if (inListDates(w.stamp->ymd))
        Com_W_JangBu_Open_Click();
}

void frm_W_Stock::Com_W_JangBu_Delete_Click()
{
    // Needs a valid date in the box and a stored entry with a number. A new entry has no stamp, so
    // the button does nothing and shows no message.
    if (!isLedgerDate(digitsOf(Mask_W_JangBu[0]->text())) || !m_shown || m_shown->num == 0)
        return;
    if (!askYesNo("거래처 정보를 삭제합니다.", "삭제"))
        return;
    const QString code = Text_W_JangBu[2]->text();
    const LedgerWrite w = deleteLedgerEntry(*m_shown, code);
    if (!Msg::show(w.verdict))
        return;
    m_shown = w.stamp;
    if (!code.trimmed().isEmpty())
        MsgBox(u8(kRecomputed));
    if (inListDates(m_shown->ymd))
        Com_W_JangBu_Open_Click();
}

void frm_W_Stock::Com_W_JangBu_Open_Click()
{
    // Emptied before the read, so a failed read leaves an empty list and not the rows of an
    // earlier search.
    Sp_W_JangBuList.setMaxRows(0);
    // An unticked box means no condition at all. A ticked one passes its text as it is, even an
    // empty one, which is not the same as no condition.
    const auto filter = [](const QCheckBox *on, const QLineEdit *box) {
        return on->isChecked() ? std::optional<QString>(box->text()) : std::nullopt;
    };
    const std::optional<QList<LedgerEntry>> rows =
        readLedger(ymdOf(Date_W_JangBuSer[0]), ymdOf(Date_W_JangBuSer[1]),
                   filter(Chk_W_JangBuSer[0], Text_W_JangBuSer[0]), filter(Chk_W_JangBuSer[1], Text_W_JangBuSer[1]));
    if (!rows)
        return void(Msg::show(Verdict::dbError(programDb().Errors)));
    QList<QStringList> cells;
    // The cells follow kLedgerHeadings. The last four, columns 17 to 20, matter beyond display: a
    // double click builds the entry's stamp and the check of its kind from them.
    for (const LedgerEntry &e : *rows)
        cells << QStringList{e.ymd,
                             e.officeCode,
                             e.officeNm,
                             e.mediCode,
                             e.mediNm,
                             amountText(e.inDos),
                             amountText(e.inDanGa),
                             amountText(e.inPrice),
                             amountText(e.inVat),
                             amountText(e.inTotPrice),
                             amountText(e.outPrice),
                             amountText(e.inService),
                             amountText(e.inTotDos),
                             amountText(e.outTotDos),
                             e.jobYmd,
                             e.jobNm,
                             e.jobTme,
                             e.jobId,
                             QString::number(e.num),
                             QString::number(e.sw)};
    fillRows(Sp_W_JangBuList, cells);
}

void frm_W_Stock::Sp_W_JangBuList_DblClick(int row)
{
    if (row < 1 || row > Sp_W_JangBuList.MaxRows())
        return;
    const auto cell = [this, row](int c) { return Sp_W_JangBuList.text(row, c); };
    // Column 20 is the entry's kind. The check comes before the first box is written, so a refused
    // entry leaves the form untouched.
    if (!Msg::show(ledgerLoadVerdict(cell(20).toInt())))
        return;
    // The list holds the bare digits and the box's input mask adds the dashes: 20240131 shows as
    // 2024-01-31.
    Mask_W_JangBu[0]->setText(cell(1));
    Text_W_JangBu[0]->setText(cell(2));
    Text_W_JangBu[1]->setText(cell(3));
    Text_W_JangBu[2]->setText(cell(4));
    Text_W_JangBu[3]->setText(cell(5));
    // List columns for boxes 1 to 8. Column 11 is skipped because it holds the payment, which
    // belongs to box 10: box 5 takes column 10, but box 6 takes column 12.
    const int fromCol[] = {6, 7, 8, 9, 10, 12, 13, 14};
    for (int i = 0; i < 8; ++i)
        Mask_W_JangBu.at(i + 1)->setText(ledgerBoxDisplay(i + 1, cell(fromCol[i])));
    Mask_W_JangBu[10]->setText(ledgerBoxDisplay(10, cell(11)));
    Mask_W_JangBu[9]->setText(cell(15));
    Text_W_JangBu[4]->setText(cell(16));
    // Taken from the list row and not from the boxes, so the stamp keeps naming the stored entry
    // after the user edits the date or the drug code in the form.
    m_shown = LedgerStamp{cell(1), cell(19).toInt(), cell(4), cell(15), cell(17), cell(18)};
    Sp_W_JangBu.setText(kFormRow, kNumberCol, cell(19));
    Sp_W_JangBu.setText(kFormRow, kStateCol, u8(kEditEntry));
    Text_W_JangBu[0]->setFocus(Qt::OtherFocusReason);
}

bool frm_W_Stock::ledgerKey(QWidget *box, int key)
{
    // Returns true when the key has been dealt with. The save button closes the order, so Enter in
    // the last box, at position 15, leads to the button at 16.
    QList<QWidget *> order;
    for (const FormBox &b : kFormOrder)
        order << (b.mask ? Mask_W_JangBu.at(b.index) : Text_W_JangBu.at(b.index));
    order << Com_W_JangBu_Insert;
    const qsizetype at = order.indexOf(box);
    // The button has no successor, so leaving here keeps at + 1 below within the list.
    if (at < 0 || box == Com_W_JangBu_Insert)
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Up) {
        // In the first box Up moves nowhere but still counts as handled.
        if (at > 0)
            order.at(at - 1)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!enter && key != Qt::Key_Down)
        return false;
    // Only Enter looks up names; Down passes through and leaves the name as typed. An unknown code
    // empties the name box.
    if (enter && box == Text_W_JangBu[0])
        Text_W_JangBu[1]->setText(Office_Name_T(Text_W_JangBu[0]->text()));
    if (enter && box == Text_W_JangBu[2])
        Text_W_JangBu[3]->setText(Class_W_Rec_Medi().Find_MediName_T(Clock::todayYmd(), Text_W_JangBu[2]->text().trimmed(),
                                                                     true, true, false));
    // Enter and Down both recalculate, but only from these boxes. Boxes 5 and 7 are results and
    // start no calculation; 3 and 4 can be both, so a typed amount counts as input.
    for (const int arith : {1, 2, 3, 4, 6}) {
        if (box != Mask_W_JangBu.at(arith))
            continue;
        const LedgerBoxes boxes = ledgerArithmetic(arith, ledgerBoxes());
        // A box whose value did not change is not rewritten and keeps its text.
        for (const int i : {3, 4, 5, 7})
            if (boxes.at(i) != Mask_W_JangBu.at(i)->text())
                Mask_W_JangBu.at(i)->setText(ledgerBoxDisplay(i, boxes.at(i)));
    }
    // The focus moves after the calculation. Enter in box 2 first writes box 3 and then enters it,
    // so the user arrives at the new amount.
    order.at(at + 1)->setFocus(Qt::OtherFocusReason);
    return true;
}

void frm_W_Stock::ledgerBoxFocus(QObject *box, bool entering)
{
    // The dates, boxes 0 and 9, have no number format and are left out. A blank box stays blank
    // instead of being turned into a number.
    for (int i = 1; i < 11; ++i) {
        QLineEdit *e = Mask_W_JangBu.at(i);
        if (box != e || i == 9 || e->text().trimmed().isEmpty())
            continue;
        e->setText(entering ? ledgerBoxTypingText(i, e->text()) : ledgerBoxDisplay(i, e->text()));
    }
}

// ---- The usage posting -----------------------------------------------------

void frm_W_Stock::JeGo_List_Read()
{
    Sp_W_JeGoList.setMaxRows(0);
    const std::optional<QList<QStringList>> rows = readStockStatus();
    if (!rows)
        return void(Msg::show(Verdict::dbError(programDb().Errors)));
    fillRows(Sp_W_JeGoList, *rows);
}

void frm_W_Stock::Com_W_AutoCalc_Click()
{
    // The run works on the drugs in the list, so an empty list is read first. The second check
    // ends the click if that read failed or found no drugs.
    if (Sp_W_JeGoList.MaxRows() < 1)
        JeGo_List_Read();
    if (Sp_W_JeGoList.MaxRows() < 1)
        return;
    const QString from = ymdOf(Date_W_AutoCalc[0]);
    const QString to = ymdOf(Date_W_AutoCalc[1]);
    // A reversed range ends here without a message. Equal dates are a run of one day.
    if (from > to)
        return;
    // Off from before the question until the end, so a run cannot be started twice. Each way out
    // below has to switch it on again, as a new early return would too.
    Com_W_AutoCalc->setEnabled(false);
    // The second button, No, is the default: pressing Enter by habit does not start the long run.
    const int answer = MsgBox(u8("사용량을 정리합니다. 많은 시간이 소요될 수도 있습니다."),
                              Msg::YesNo | Msg::Information | Msg::DefaultButton2, u8("사용량 정리(재고정리)"));
    if (answer != Msg::Yes) {
        Com_W_AutoCalc->setEnabled(true);
        return;
    }
    QList<PostingDrug> drugs;
    for (int r = 1; r <= Sp_W_JeGoList.MaxRows(); ++r)
        drugs << PostingDrug{Sp_W_JeGoList.text(r, 2), Sp_W_JeGoList.text(r, 4)};
    // While the run holds the ledger, only painting goes on: no input reaches the window.
    const PostingOutcome o = postUsage(drugs, from, to, UserRec(), [this](int percent) {
        ProgressBar1->setValue(percent);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The outcome's keys are compared with the trimmed, upper-case code. Among neighbouring rows
    // with the same code only the first shows the figure: rows A, A, B get it in rows 1 and 3. A
    // code without usage gets no text.
    QString previous;
    for (int r = 1; r <= Sp_W_JeGoList.MaxRows(); ++r) {
        const QString code = Sp_W_JeGoList.text(r, 2).trimmed().toUpper();
        if (code != previous && o.usage.contains(code))
            Sp_W_JeGoList.setText(r, kUsageCol, QString::number(o.usage.value(code)));
        previous = code;
    }
    Msg::show(o.verdict);
    if (o.verdict.ok) {
        const QString shown = ymdOf(DateCombo_W_Cal);
        if (from <= shown && shown <= to)
            JobDay_Cal_Mark();
        // Shows the stock after the posting. The rows are replaced, including the figures written
        // by the loop above; after a failed run they stay.
        JeGo_List_Read();
    }
    Com_W_AutoCalc->setEnabled(true);
}

// ---- The posting calendar and the run list ---------------------------------

void frm_W_Stock::drawCalendar()
{
    // The month has to be laid out first, because the marking looks for each day's cell in the
    // finished grid.
    Class_W_SubFunction::Calender_Sp_Set(DateCombo_W_Cal->date().toString(QStringLiteral("yyyy-MM-dd")), Sp_W_Cal);
    JobDay_Cal_Mark();
}

void frm_W_Stock::JobDay_Cal_Mark()
{
    // The first six digits are the month to read. Of each posted day, digits 7 and 8 give the day
    // number: 20240315 marks the cell of 15.
    const QString own = ymdOf(DateCombo_W_Cal);
    const std::optional<QStringList> days = readPostedDays(own.left(6));
    if (!days) {
        Msg::show(Verdict::dbError(programDb().Errors));
    } else {
        const QColor marked = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);
        for (const QString &day : *days) {
            int col = 0, row = 0;
            if (Class_W_SubFunction::Calender_Day_Cell(Sp_W_Cal, day.mid(6, 2).toInt(), col, row))
                Sp_W_Cal.setBackColor(row, col, marked);
        }
    }
    // Runs after a failed read too, so the calendar still shows its chosen day, only without
    // marks.
    Class_W_SubFunction::Calender_Sp_Position(own, Sp_W_Cal);
    Sp_W_CalView->applyLayout();
}

void frm_W_Stock::DateCombo_W_Cal_Change()
{
    const QString ymd = ymdOf(DateCombo_W_Cal);
    // Drawing reads the database, so it happens only when the month changes: from 31 January to 5
    // January only the position moves. Before the window's first activation nothing is drawn and
    // m_calMonth stays as it is.
    if (!m_firstActivation && ymd.left(6) != m_calMonth) {
        m_calMonth = ymd.left(6);
        drawCalendar();
    }
    Class_W_SubFunction::Calender_Sp_Position(ymd, Sp_W_Cal);
    Sp_W_CalView->applyLayout();
}

void frm_W_Stock::Command_W_Cal_Click(int index)
{
    const QDate d = DateCombo_W_Cal->date();
    QDate next;
    // Moves from the first of the month, so the result is also a first: 31 March goes back to 1
    // February.
    if (index == 0)
        next = QDate(d.year(), d.month(), 1).addMonths(-1);
    else if (index == 2)
        next = QDate(d.year(), d.month(), 1).addMonths(1);
    else
        next = Clock::today();
    // The redraw comes through the dateChanged signal. If the date is already the chosen one,
    // there is no signal and nothing is drawn.
    DateCombo_W_Cal->setDate(next);
}

void frm_W_Stock::Sp_W_Cal_DblClick(int col, int row)
{
    // Row 1 holds the weekday names.
    if (row <= 1 || col < 1 || col > 7)
        return;
    // The day number stands in the first two characters; the trim removes the blank beside a
    // single digit, and any text after it is ignored.
    const QString day = Sp_W_Cal.text(row, col).left(2).trimmed();
    if (day.isEmpty())
        return;
    const QDate shown = DateCombo_W_Cal->date();
    // The cell gives only the day; year and month come from the date box. A text that is no number
    // becomes day 0, which makes the date invalid and ends the click.
    const QDate picked(shown.year(), shown.month(), day.toInt());
    if (!picked.isValid())
        return;
    // Sets both ends to the picked day but starts no run; that still takes the button.
    Date_W_AutoCalc[0]->setDate(picked);
    Date_W_AutoCalc[1]->setDate(picked);
}

void frm_W_Stock::Com_W_JobList_Click()
{
    // As in the other lists, the old rows go before the read, so a failure does not leave them
    // under the new dates.
    Sp_W_JobList.setMaxRows(0);
    const std::optional<QList<QStringList>> rows =
        readPostingRuns(ymdOf(Date_W_AutoCalcList[0]), ymdOf(Date_W_AutoCalcList[1]));
    if (!rows)
        return void(Msg::show(Verdict::dbError(programDb().Errors)));
    fillRows(Sp_W_JobList, *rows);
}
