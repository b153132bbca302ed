/*
 * Builds the additional-order window in code and connects its grids to the order and bundle
 * functions. Data is read into spread models, shown by their views, and copied on clicks from the
 * history and bundle grids into free rows of the visit's grid or the bundle editor. Saving first
 * ends an open cell edit, then checks the counts, then writes the grid's lines under a key taken
 * from the window's own boxes. Bundle lines follow the active row of their head grid, so that row
 * has to be set before they are loaded. Spread rows and columns count from 1, view indexes from 0.
 */
#include "treatment/ui/frm_w_addorder.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/schema.h"
#include "app/rules/class_w_const.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "treatment/orders/orderbundles.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::treatment;

namespace {

// Row 0 of a spread model holds the headings, so they survive when the data rows are emptied. The
// first heading goes to column 1.
void setHeadings(SpreadModel &grid, std::initializer_list<const char *> headings)
{
    int c = 1;
    for (const char *h : headings)
        grid.setText(0, c++, QString::fromUtf8(h));
}

// A grid view over `model`.
SpreadView *addOrderGridView(SpreadModel &model, const char *name, QWidget *parent)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(QString::fromLatin1(name));
    v->verticalHeader()->setDefaultSectionSize(20);
    model.setNumberField(-1, 3, orderCountField());
    return v;
}

// Push buttons in a QDialog are auto-default unless told otherwise: Enter pressed in a text box
// could then click one, for example a save or a delete. Turning that off leaves Enter to the box
// being edited.
QPushButton *addOrderButton(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QDateEdit *addOrderDateBox(const char *name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

// Going down to 0 rows first drops the old rows with their contents; setting the spare count
// directly would keep the text of the rows that remain. The result is a grid of blank rows ready
// for typing or for copied lines.
void emptyRows(SpreadModel &grid)
{
    grid.setMaxRows(0);
    grid.setMaxRows(kSpareOrderRows);
}

// The bundle lines a line grid shows: code, name, count and description.
QList<OrderLine> bundleGridLines(const SpreadModel &grid)
{
    // Doctor and nurse names are blanked in the result, so a whole bundle copied into a visit, or
    // saved from the editor, does not carry the names of an earlier use. Blank rows are not
    // filtered out here; the list has one entry per grid row.
    QList<OrderLine> out;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        OrderLine l = lineAt(grid, r);
        l.drName.clear();
        l.nurseName.clear();
        out << l;
    }
    return out;
}

} // namespace

// The child widgets are owned by the window through Qt's parent links, while the grid models are
// plain members. The lambdas connected below hold `this` or pointers to those models, which live
// as long as the window.
frm_W_AddOrder::frm_W_AddOrder(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_AddOrder"));
    setWindowTitle(QStringLiteral("추가 Order 정보"));
    // The window deletes itself when it closes, also through reject(), so it has to be created
    // with new, and a caller must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("챠트번호 :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("주민번호 :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("작업일자 :"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // The index fixes what a panel shows: 0 name, 1 resident number, 2 sex, 3 age, 4 chart number,
    // as firstActivation fills them. Chart number 4 is laid out first. The widths follow from the
    // index: 120 for 1, 50 for 2 and 3, 90 for 0 and 4.
    for (int i = 0; i < 5; ++i) {
        Panel_W_Inf[i] = new QLabel(this);
        Panel_W_Inf[i]->setObjectName(QStringLiteral("Panel_W_Inf_%1").arg(i));
        Panel_W_Inf[i]->setFrameShape(QFrame::Panel);
        Panel_W_Inf[i]->setFrameShadow(QFrame::Sunken);
        Panel_W_Inf[i]->setMinimumWidth(i == 1 ? 120 : i >= 2 && i <= 3 ? 50 : 90);
    }
    DateCombo_W_Slip = addOrderDateBox("DateCombo_W_Slip", this);
    Panel_W_Kwa = new QLabel(this);
    Panel_W_Kwa->setObjectName(QStringLiteral("Panel_W_Kwa"));
    Panel_W_Kwa->setFrameShape(QFrame::Panel);
    Panel_W_Kwa->setFrameShadow(QFrame::Sunken);
    Panel_W_Kwa->setMinimumWidth(110);
    head->addWidget(Label1);
    head->addWidget(Panel_W_Inf[4]);
    head->addWidget(Panel_W_Inf[0]);
    head->addWidget(Label2);
    head->addWidget(Panel_W_Inf[1]);
    head->addWidget(Panel_W_Inf[2]);
    head->addWidget(Panel_W_Inf[3]);
    head->addWidget(Label3);
    head->addWidget(DateCombo_W_Slip);
    head->addWidget(Panel_W_Kwa);
    head->addStretch();
    top->addLayout(head);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    emptyRows(Sp_W_AddOrder);
    setHeadings(Sp_W_AddOrder, {"코드", "Order", "횟수", "설명", "Dr.", "Nurse"});
    // One set of widths serves the visit's grid and the history grid, which have the same six
    // columns. Arrays count from 0 and grid columns from 1, so column 2 takes orderWidths[1],
    // which is 26.
    const int orderWidths[] = {9, 26, 5, 16, 8, 8};
    for (int c = 1; c <= 6; ++c) {
        Sp_W_AddOrder.setColumnWidth(c, orderWidths[c - 1]);
        Sp_W_AddOrderOld.setColumnWidth(c, orderWidths[c - 1]);
    }
    Sp_W_AddOrderView = addOrderGridView(Sp_W_AddOrder, "Sp_W_AddOrder", this);
    Sp_W_AddOrderView->applyLayout();
    left->addWidget(Sp_W_AddOrderView, 1);
    auto *buttons = new QHBoxLayout;
    Com_W_Insert = addOrderButton("Com_W_Insert", "저  장", this);
    Com_W_Del = addOrderButton("Com_W_Del", "삭  제", this);
    Com_W_Clear = addOrderButton("Com_W_Clear", "Clear", this);
    Com_W_Exit = addOrderButton("Com_W_Exit", "종  료", this);
    buttons->addStretch();
    for (QPushButton *b : {Com_W_Insert, Com_W_Del, Com_W_Clear, Com_W_Exit})
        buttons->addWidget(b);
    left->addLayout(buttons);
    body->addLayout(left, 1);

    Tab_W_Sel = new QTabWidget(this);
    Tab_W_Sel->setObjectName(QStringLiteral("Tab_W_Sel"));
    body->addWidget(Tab_W_Sel, 1);
    top->addLayout(body, 1);

    // "과거 오더 리스트"
    auto *past = new QWidget(Tab_W_Sel);
    auto *pastLayout = new QVBoxLayout(past);
    auto *filter = new QHBoxLayout;
    auto *kwaLabel = new QLabel(QStringLiteral("진료과"), past);
    Combo_W_Kwa = new QComboBox(past);
    Combo_W_Kwa->setObjectName(QStringLiteral("Combo_W_Kwa"));
    Date_W_OldSt = addOrderDateBox("Date_W_OldSt", past);
    Date_W_OldEnd = addOrderDateBox("Date_W_OldEnd", past);
    Com_W_Open_Old = addOrderButton("Com_W_Open_Old", "Open", past);
    filter->addWidget(kwaLabel);
    filter->addWidget(Combo_W_Kwa);
    filter->addWidget(Date_W_OldSt);
    filter->addWidget(Date_W_OldEnd);
    filter->addWidget(Com_W_Open_Old);
    filter->addStretch();
    pastLayout->addLayout(filter);
    setHeadings(Sp_W_AddOrderOld, {"코드", "Order", "횟수", "설명", "Dr.", "Nurse"});
    Sp_W_AddOrderOldView = addOrderGridView(Sp_W_AddOrderOld, "Sp_W_AddOrderOld", past);
    // The history is only a source to copy from: a click on a row sends its lines to the visit's
    // grid, so no cell may open for typing.
    Sp_W_AddOrderOldView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_AddOrderOldView->applyLayout();
    pastLayout->addWidget(Sp_W_AddOrderOldView, 1);
    Tab_W_Sel->addTab(past, QStringLiteral("과거 오더 리스트"));

    // "묶음 오더 리스트"
    const int headWidths[] = {5, 5, 9, 24};
    const int lineWidths[] = {9, 24, 5, 14, 6};
    // The browse tab and the compose tab each have their own head grid and line grid, filled with
    // the same bundles. Separate models let each tab keep its own active row.
    for (SpreadModel *g : {&Sp_W_RtHead, &Sp_W_Rt2}) {
        setHeadings(*g, {"그릅", "순서", "묶음코드", "묶음명칭"});
        for (int c = 1; c <= 4; ++c)
            g->setColumnWidth(c, headWidths[c - 1]);
    }
    for (SpreadModel *g : {&Sp_W_RtList, &Sp_W_RtList2, &Sp_W_RtList_In}) {
        setHeadings(*g, {"코드", "Order", "횟수", "설명", "Dr."});
        for (int c = 1; c <= 5; ++c)
            g->setColumnWidth(c, lineWidths[c - 1]);
    }
    auto *browse = new QWidget(Tab_W_Sel);
    auto *browseLayout = new QVBoxLayout(browse);
    Sp_W_RtHeadView = addOrderGridView(Sp_W_RtHead, "Sp_W_RtHead", browse);
    Sp_W_RtListView = addOrderGridView(Sp_W_RtList, "Sp_W_RtList", browse);
    for (SpreadView *v : {Sp_W_RtHeadView, Sp_W_RtListView}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->applyLayout();
        browseLayout->addWidget(v, 1);
    }
    Tab_W_Sel->addTab(browse, QStringLiteral("묶음 오더 리스트"));

    // "묶음 오더 저장"
    auto *compose = new QWidget(Tab_W_Sel);
    auto *composeLayout = new QHBoxLayout(compose);
    auto *pick = new QVBoxLayout;
    Sp_W_Rt2View = addOrderGridView(Sp_W_Rt2, "Sp_W_Rt2", compose);
    Sp_W_RtList2View = addOrderGridView(Sp_W_RtList2, "Sp_W_RtList2", compose);
    for (SpreadView *v : {Sp_W_Rt2View, Sp_W_RtList2View}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->applyLayout();
        pick->addWidget(v, 1);
    }
    composeLayout->addLayout(pick, 1);
    auto *edit = new QVBoxLayout;
    auto *texts = new QGridLayout;
    const char *textLabels[] = {"그릅", "순서", "묶음번호", "묶음명칭"};
    // The order of these boxes is a contract: 0 to 2 are the key parts that editedBundle reads, 3
    // is the name, and Sp_W_Rt2_DblClick fills box i from head column i + 1. The length limit of a
    // box comes from its column in the bundle head table, so a change of the column's size carries
    // over to the box.
    for (int i = 0; i < 4; ++i) {
        Text_W_Rt[i] = new QLineEdit(compose);
        Text_W_Rt[i]->setObjectName(QStringLiteral("Text_W_Rt_%1").arg(i));
        static const char *const kColumns[] = {"ltitlecode_t", "stitlecode_t", "rtcode_t", "titlenm_t"};
        limitToColumn(Text_W_Rt[i], Schema::textBytes(bundleHeadTable().columns(), QLatin1String(kColumns[i])));
        texts->addWidget(new QLabel(QString::fromUtf8(textLabels[i]), compose), i, 0);
        texts->addWidget(Text_W_Rt[i], i, 1);
    }
    edit->addLayout(texts);
    Sp_W_RtList_InView = addOrderGridView(Sp_W_RtList_In, "Sp_W_RtList_In", compose);
    Sp_W_RtList_InView->applyLayout();
    edit->addWidget(Sp_W_RtList_InView, 1);
    auto *rtButtons = new QHBoxLayout;
    Com_W_Insert_Rt = addOrderButton("Com_W_Insert_Rt", "저 장", compose);
    Com_W_Del_Rt = addOrderButton("Com_W_Del_Rt", "삭 제", compose);
    Com_W_Clear_Rt = addOrderButton("Com_W_Clear_Rt", "Clear", compose);
    rtButtons->addStretch();
    for (QPushButton *b : {Com_W_Insert_Rt, Com_W_Del_Rt, Com_W_Clear_Rt})
        rtButtons->addWidget(b);
    edit->addLayout(rtButtons);
    composeLayout->addLayout(edit, 1);
    Tab_W_Sel->addTab(compose, QStringLiteral("묶음 오더 저장"));

    // A code typed into column 1 of the visit's grid or the bundle editor is
    // looked up when its editor closes on a changed code.
    for (auto [view, grid] : {std::pair{Sp_W_AddOrderView, &Sp_W_AddOrder},
                              std::pair{Sp_W_RtList_InView, &Sp_W_RtList_In}}) {
        // The callback receives the column first and the row second, the reverse of the order used
        // by SpreadModel::text.
        watchCommittedCellEdits(view, [this, grid](int col, int row) {
            if (col == 1)
                codeEntered(*grid, row);
        });
    }
    // The history is read again even when the save was refused, because SaveAdditionalOrders
    // reports no result. A saved visit shows up there if its date and department fall within the
    // filter.
    connect(Com_W_Insert, &QPushButton::clicked, this, [this] {
        SaveAdditionalOrders();
        LoadAdditionalOrderHistory();
    });
    connect(Com_W_Del, &QPushButton::clicked, this, [this] { deleteAdditionalOrders(); });
    // Clearing touches only the grid on screen; the stored orders stay until a save or a delete.
    connect(Com_W_Clear, &QPushButton::clicked, this, [this] { emptyRows(Sp_W_AddOrder); });
    connect(Com_W_Exit, &QPushButton::clicked, this, &QDialog::reject);
    // "종  료" leaves an open cell edit (and the look-up of a code typed
    // there) to the window's going, which cancels it.
    Com_W_Exit->setFocusPolicy(Qt::NoFocus);
    connect(Com_W_Open_Old, &QPushButton::clicked, this, [this] { LoadAdditionalOrderHistory(); });
    // A view's first row is 0 and the grid's is 1, hence the + 1 here and in the connections
    // below.
    connect(Sp_W_AddOrderOldView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_AddOrderOld_Click(i.row() + 1); });
    connect(Sp_W_RtHeadView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_RtHead_DblClick(i.row() + 1); });
    connect(Sp_W_RtListView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_RtList_Click(i.row() + 1); });
    connect(Sp_W_Rt2View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_W_Rt2_DblClick(i.row() + 1); });
    connect(Sp_W_RtList2View, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_RtList2_Click(i.row() + 1); });
    for (auto [view, heads, lines] : {std::tuple{Sp_W_RtHeadView, &Sp_W_RtHead, &Sp_W_RtList},
                                      std::tuple{Sp_W_Rt2View, &Sp_W_Rt2, &Sp_W_RtList2}}) {
        // This reacts to keyboard moves as well as to the mouse. The new index only tells that a
        // row is current; LoadBundleLines takes the row from the head grid's activeRow(). The link
        // is to the selection model the view has now: a later setModel on the view would replace
        // that object and the lines would stop following.
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, heads, lines](const QModelIndex &cur) {
                    if (cur.isValid())
                        LoadBundleLines(*heads, *lines);
                });
    }
    connect(Com_W_Insert_Rt, &QPushButton::clicked, this, [this] { SaveOrderBundle(); });
    connect(Com_W_Del_Rt, &QPushButton::clicked, this, [this] { deleteOrderBundle(); });
    connect(Com_W_Clear_Rt, &QPushButton::clicked, this, [this] { clearBundleEditor(); });

    // LoadAdditionalOrderHistory reads the first two characters of the chosen item as the
    // department number, so "00.All" gives 0. Items have to keep their two-digit prefix.
    Combo_W_Kwa->addItems(Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.All")));
    Combo_W_Kwa->setCurrentIndex(0);
    resize(1280, 640);
    Class_W_SubFunction::Form_Center(this);
}

// The key is built afresh at each call, so a save or delete goes to the date shown at that moment.
// The date 5 March 2024 becomes "20240305", and a department panel starting with "03" gives 3.
// Panel text that does not start with a number gives department 0.
VisitKey frm_W_AddOrder::visit() const
{
    return {Panel_W_Inf[4]->text().trimmed(), DateCombo_W_Slip->date().toString(QStringLiteral("yyyyMMdd")),
            short(Panel_W_Kwa->text().left(2).toInt())};
}

// A show event can come again, for example when the window is restored after being minimized. The
// flag keeps such an event from loading anew and wiping lines typed but not saved. It is set
// before the loading starts, so a show event arriving during the loading does not start a second
// one.
void frm_W_AddOrder::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        firstActivation();
    }
}

// The panels and dates are filled before anything is read, because the loaders take the visit key
// and the history range from these widgets and not from Public_Dim.
void frm_W_AddOrder::firstActivation()
{
    const PublicDimRecord &p = Public_Dim();
    Panel_W_Inf[4]->setText(p.ChartNo_T);
    Panel_W_Inf[0]->setText(p.Nm_T);
    Panel_W_Inf[1]->setText(p.JuMin_T);
    Panel_W_Inf[2]->setText(p.Sex_T);
    Panel_W_Inf[3]->setText(p.Age_T);
    // The item text has to start with the two-digit department number, since visit() reads it back
    // from the panel.
    Panel_W_Kwa->setText(Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(p.Kwa_I)));
    // Only the first eight characters count as the date; whatever follows them is ignored. If they
    // form no valid date, the three date boxes keep the values they had.
    const QDate date = QDate::fromString(p.Ymd_T.left(8), QStringLiteral("yyyyMMdd"));
    if (date.isValid()) {
        DateCombo_W_Slip->setDate(date);
        Date_W_OldSt->setDate(QDate(date.year(), 1, 10));
        Date_W_OldEnd->setDate(date);
    }
    LoadAdditionalOrders();
    LoadAdditionalOrderHistory();
    emptyRows(Sp_W_RtList_In);
    LoadBundleHeads();
}

// The grid is emptied before the read, so when the read yields no result the blank spare rows stay
// and no lines of another visit are left standing.
void frm_W_AddOrder::LoadAdditionalOrders()
{
    emptyRows(Sp_W_AddOrder);
    if (const auto lines = readAddedOrders(visit()))
        fillOrderGrid(Sp_W_AddOrder, *lines);
}

void frm_W_AddOrder::SaveAdditionalOrders()
{
    // The order matters: ending the cell edit brings the text still in the editor into the grid,
    // so that the check and the save see it. If the edit cannot be ended or the count check does
    // not pass, the chain stops and nothing is written.
    if (orv::app::endCellEdits(this) && Msg::show(orderCountsCheck(Sp_W_AddOrder)))
        Msg::show(saveAddedOrders(visit(), gridLines(Sp_W_AddOrder)));
}

void frm_W_AddOrder::deleteAdditionalOrders()
{
    // The second button, No, is the default, so a hasty Enter does not delete.
    if (Msg::service().show(QStringLiteral("추가 Order를 삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                            QStringLiteral("삭제")) != Msg::Yes)
        return;
    // What is deleted depends on the visit key alone, not on the lines in the grid. The visit's
    // grid is left as it is, and the history is read again only after a successful delete.
    if (Msg::show(deleteAddedOrders(visit())))
        LoadAdditionalOrderHistory();
}

void frm_W_AddOrder::LoadAdditionalOrderHistory()
{
    // Old rows go first, so a read without result leaves an empty history and not the rows of the
    // previous filter.
    Sp_W_AddOrderOld.setMaxRows(0);
    const short kwa = short(Combo_W_Kwa->currentText().left(2).toInt());
    const auto rows = readAddedOrderHistory(visit().chartNo, Date_W_OldSt->date().toString(QStringLiteral("yyyyMMdd")),
                                            Date_W_OldEnd->date().toString(QStringLiteral("yyyyMMdd")), kwa);
    if (rows)
        fillHistoryGrid(Sp_W_AddOrderOld, *rows);
}

void frm_W_AddOrder::codeEntered(SpreadModel &grid, int row)
{
    // The edited row may no longer exist when the callback arrives, for instance after the grid
    // has been emptied, so its number is checked first.
    if (row < 1 || row > grid.MaxRows())
        return;
    QString code = grid.text(row, 1).trimmed();
    // Removing the code takes the whole row with it: name, count, description and, in the visit's
    // grid, the doctor and nurse names, so no remains stand without a code.
    if (code.isEmpty()) {
        for (int c = 1; c <= grid.MaxCols(); ++c)
            grid.setText(row, c, QString());
        return;
    }
    if (code == QLatin1String("?")) {
        // The search window hands its choice back through Public_Dim().Code_T. Clearing the field
        // first keeps a code left from earlier use from passing as the choice when the search is
        // closed without one. The field is read right after open(), so this relies on open()
        // returning only once the search is finished.
        Public_Dim().Code_T.clear();
        DeskRegistry::open(QStringLiteral("frm_W_Search_Medi"), true);
        const QString chosen = Public_Dim().Code_T.trimmed();
        if (!chosen.isEmpty()) {
            code = chosen;
            grid.setText(row, 1, code);
        }
    }
    // The name is looked up for the visit date, not for today, and replaces whatever stood in
    // column 2.
    grid.setText(row, 2, Class_W_Rec_Medi().Find_MediName_T(visit().ymd, code, true, true, false));
}

void frm_W_AddOrder::Sp_W_AddOrderOld_Click(int row)
{
    // The clicked row is passed on without a range check here; the copied lines go into free rows,
    // so lines already entered are kept.
    copyIntoFreeRows(Sp_W_AddOrder, historyLinesAt(Sp_W_AddOrderOld, row));
}

// One read fills both head grids, so the browse and compose tabs cannot show different lists. List
// entry 0 goes to grid row 1. A read without result leaves both grids empty.
void frm_W_AddOrder::LoadBundleHeads()
{
    Sp_W_RtHead.setMaxRows(0);
    Sp_W_Rt2.setMaxRows(0);
    if (const auto heads = readBundleHeads()) {
        for (SpreadModel *g : {&Sp_W_RtHead, &Sp_W_Rt2}) {
            g->setMaxRows(int(heads->size()));
            for (int i = 0; i < heads->size(); ++i) {
                const BundleHead &h = heads->at(i);
                g->setText(i + 1, 1, h.key.group);
                g->setText(i + 1, 2, h.key.seq);
                g->setText(i + 1, 3, h.key.code);
                g->setText(i + 1, 4, h.name);
            }
        }
    }
    // After a save the active row can be the same while its lines have changed, and then no row
    // change would trigger a reload, so both line grids are refreshed explicitly.
    LoadBundleLines(Sp_W_RtHead, Sp_W_RtList);
    LoadBundleLines(Sp_W_Rt2, Sp_W_RtList2);
}

void frm_W_AddOrder::LoadBundleLines(SpreadModel &heads, SpreadModel &lines)
{
    // Without an active head row the line grid is left untouched. Otherwise it is emptied before
    // the read, so a read without result never shows the lines of one bundle under the head of
    // another.
    const int row = heads.activeRow();
    if (row < 1)
        return;
    lines.setMaxRows(0);
    const BundleKey key = bundleKey(heads.text(row, 1), heads.text(row, 2), heads.text(row, 3));
    if (const auto read = readBundleLines(key)) {
        lines.setMaxRows(int(read->size()));
        for (int i = 0; i < read->size(); ++i)
            putLine(lines, i + 1, read->at(i), false);
    }
}

void frm_W_AddOrder::Sp_W_RtHead_DblClick(int row)
{
    if (row < 1)
        return;
    // setActiveCell takes the column first, then the row. It has to come before LoadBundleLines,
    // which reads the active row to find the bundle. The lines are read again here, so the copy
    // below takes the bundle as it is stored now.
    Sp_W_RtHead.setActiveCell(1, row);
    LoadBundleLines(Sp_W_RtHead, Sp_W_RtList);
    copyIntoFreeRows(Sp_W_AddOrder, bundleGridLines(Sp_W_RtList));
}

void frm_W_AddOrder::Sp_W_RtList_Click(int row)
{
    // Copies just the clicked line, where a double click on the bundle's head copies the whole
    // bundle.
    if (row >= 1 && row <= Sp_W_RtList.MaxRows())
        copyIntoFreeRows(Sp_W_AddOrder, {lineAt(Sp_W_RtList, row)});
}

void frm_W_AddOrder::Sp_W_Rt2_DblClick(int row)
{
    if (row < 1 || row > Sp_W_Rt2.MaxRows())
        return;
    Sp_W_Rt2.setActiveCell(1, row);
    LoadBundleLines(Sp_W_Rt2, Sp_W_RtList2);
    // The boxes take the key and name of the chosen bundle, so a save without changes to them goes
    // back to that same bundle.
    for (int i = 0; i < 4; ++i)
        Text_W_Rt[i]->setText(Sp_W_Rt2.text(row, i + 1).trimmed());
    // The editor's old content is replaced, not added to. It keeps at least kSpareOrderRows rows
    // so that lines can be added, and grows only for a longer bundle: with kSpareOrderRows + 3
    // lines it gets exactly that many rows, and without the growth the last 3 would have no row to
    // go to.
    emptyRows(Sp_W_RtList_In);
    if (Sp_W_RtList2.MaxRows() > Sp_W_RtList_In.MaxRows())
        Sp_W_RtList_In.setMaxRows(Sp_W_RtList2.MaxRows());
    for (int r = 1; r <= Sp_W_RtList2.MaxRows(); ++r)
        for (int c = 1; c <= Sp_W_RtList2.MaxCols(); ++c)
            Sp_W_RtList_In.setText(r, c, Sp_W_RtList2.text(r, c));
}

void frm_W_AddOrder::Sp_W_RtList2_Click(int row)
{
    // The line is added to the editor's free rows, so a new bundle can be put together from lines
    // of several stored ones.
    if (row >= 1 && row <= Sp_W_RtList2.MaxRows())
        copyIntoFreeRows(Sp_W_RtList_In, {lineAt(Sp_W_RtList2, row)});
}

BundleKey frm_W_AddOrder::editedBundle() const
{
    // Typed keys and keys read from the head grids both go through bundleKey, so the same texts
    // lead to the same bundle.
    return bundleKey(Text_W_Rt[0]->text(), Text_W_Rt[1]->text(), Text_W_Rt[2]->text());
}

void frm_W_AddOrder::SaveOrderBundle()
{
    if (!orv::app::endCellEdits(this))
        return;
    const BundleKey key = editedBundle();
    // A bundle without a code is not saved, and no message says so here. The count check shows its
    // own message when it fails.
    if (key.code.isEmpty() || !Msg::show(orderCountsCheck(Sp_W_RtList_In)))
        return;
    // The key boxes alone decide where the lines go: a code changed after a double click saves
    // under the new key. The heads are read again whether or not the save succeeded.
    Msg::show(saveOrderBundle(key, Text_W_Rt[3]->text().trimmed(), bundleGridLines(Sp_W_RtList_In)));
    LoadBundleHeads();
}

void frm_W_AddOrder::deleteOrderBundle()
{
    // The bundle to delete is the one named in the key boxes, not the row selected in a head grid.
    const BundleKey key = editedBundle();
    if (key.code.isEmpty())
        return;
    if (Msg::service().show(QStringLiteral("묶음 Order를 삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                            QStringLiteral("삭제")) != Msg::Yes)
        return;
    // The full qualification is needed: inside the class the bare name finds this member function,
    // which takes no key. After a successful delete both line grids are read again for their
    // active rows.
    if (Msg::show(orv::treatment::deleteOrderBundle(key))) {
        LoadBundleLines(Sp_W_RtHead, Sp_W_RtList);
        LoadBundleLines(Sp_W_Rt2, Sp_W_RtList2);
    }
}

// Empties only the editor; stored bundles are not touched. With the key boxes blank, a following
// save or delete stops at its check for an empty code.
void frm_W_AddOrder::clearBundleEditor()
{
    for (QLineEdit *t : Text_W_Rt)
        t->clear();
    emptyRows(Sp_W_RtList_In);
}
