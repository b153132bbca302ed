/*
 * Edits the screening catalogue held in `screen`, whose models the seven grids show directly; the
 * package list, price box, page menu and field tree are copies that `showLoaded` and `showTree`
 * refresh. A button press goes through the lambda in `makeButton` to `runCommand`, which first
 * ends open cell edits, then calls the matching method of `screen` and shows its verdict. Combo,
 * tree and page menu have handlers of their own, and Enter in the detailed-test grid goes from
 * `eventFilter` to `detailedEnter`. The constructor loads last, because showing the result needs
 * the widgets to exist.
 */
#include "screening/ui/frm_w_setting_totlab.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/text/trimspaces.h"
#include "screening/reports/charsurface.h"
#include "screening/ui/calibrationprint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::screening;

namespace {

// Qt reports the main key as Return and the keypad's as Enter.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Row 0 of a grid is its header row and columns count from 1, so `headers.at(0)` lands in column
// 1. A column without a given width gets 9.
void setHeaders(SpreadModel &grid, const QStringList &headers, const QList<int> &widths)
{
    for (int c = 1; c <= headers.size(); ++c) {
        grid.setText(0, c, headers.at(c - 1));
        grid.setColumnWidth(c, widths.value(c - 1, 9));
    }
}

// Shared by the package grid and the price grid. Cells are addressed by the `kItem...` column
// numbers, so the order here must agree with them.
const QStringList &itemHeaders()
{
    static const QStringList h = {QStringLiteral("대분류명"), QStringLiteral("유무"),  QStringLiteral("검 사 명"),
                                  QStringLiteral("LabSw"),   QStringLiteral("Row_I"), QStringLiteral("단가")};
    return h;
}

QLabel *panel(const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    return l;
}

} // namespace

frm_W_Setting_TotLab::frm_W_Setting_TotLab(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Setting_TotLab"));
    setWindowTitle(QStringLiteral("종합검진 설정"));
    setModal(true);
    resize(1260, 720);

    setHeaders(screen.Sp_W_LabSetup_Add,
               {QStringLiteral("그릅"), QStringLiteral("순서"), QStringLiteral("코드"), QStringLiteral("검 사 명")},
               {6, 6, 10, 50});
    setHeaders(screen.Sp_W_LabSetup_List,
               {QStringLiteral("그릅"), QStringLiteral("순서"), QStringLiteral("코드"), QStringLiteral("검  사  명"),
                QStringLiteral("참고치1(~)"), QStringLiteral("(~)참고치1"), QStringLiteral("참고치2(~)"),
                QStringLiteral("(~)참고치2"), QStringLiteral("단위"), QStringLiteral("관 련 질 환")},
               {6, 6, 10, 30, 9, 9, 9, 9, 8, 30});
    setHeaders(screen.Sp_W_SetupList, itemHeaders(), {10, 5, 40, 6, 6, 10});
    setHeaders(screen.Sp_W_LabPrice, itemHeaders(), {10, 5, 40, 6, 6, 10});
    // Only the package grid ticks its items; the price grid has the same headers, but its mark
    // column is not made a check cell.
    screen.Sp_W_SetupList.setCellType(kItemMark, SpreadModel::CellType::Check);
    setHeaders(screen.Sp_W_LabSetup_Name, {QStringLiteral("종검명")}, {40});
    setHeaders(screen.Sp_W_PageName, {QStringLiteral("Page 명칭")}, {20});
    setHeaders(screen.Sp_W_PageXY,
               {QStringLiteral("검진종류"), QStringLiteral("그릅"), QStringLiteral("순서"), QStringLiteral("코드"),
                QStringLiteral("검 진 병 칭"), QStringLiteral("Pa ge"), QStringLiteral("X 축"), QStringLiteral("Y 축"),
                QStringLiteral("명칭출력"), QStringLiteral("참고출력"), QStringLiteral("이전결과")},
               {6, 5, 5, 4, 20, 4, 4, 4, 6, 6, 6});
    // Category, name, kind and row are locked in both grids, which leaves the mark and the price
    // of the six columns open to typing.
    for (int c : {kItemCategory, kItemName, kItemKind, kItemRow}) {
        screen.Sp_W_SetupList.setLocked(c, true);
        screen.Sp_W_LabPrice.setLocked(c, true);
    }

    // A view starts as a child of the dialog; adding it to a page's layout makes that page its
    // parent.
    const auto makeView = [this](SpreadModel &model, const char *name) {
        auto *v = new SpreadView(&model, this);
        v->setObjectName(QLatin1String(name));
        return v;
    };
    // `index` is at once the slot in `Ribbon_W_Command`, the end of the object name and the
    // command number for `runCommand`, so it must be unique and within 0 to 9. The press runs
    // nothing when `Ribbon_Click_B` returns false.
    const auto makeButton = [this](int index, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(index));
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, b, index] {
            if (b->isEnabled() && Class_W_SubFunction::Ribbon_Click_B(b))
                runCommand(index);
        });
        Ribbon_W_Command[index] = b;
        return b;
    };
    const auto buttonRow = [](QVBoxLayout *box, std::initializer_list<QPushButton *> buttons) {
        auto *row = new QHBoxLayout;
        row->addStretch();
        for (QPushButton *b : buttons)
            row->addWidget(b);
        box->addLayout(row);
    };

    Tab_W_Setting = new QTabWidget(this);
    Tab_W_Setting->setObjectName(QStringLiteral("Tab_W_Setting"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Tab_W_Setting);

    // Additional tests.
    auto *addPage = new QWidget;
    auto *addBox = new QVBoxLayout(addPage);
    Sp_W_LabSetup_Add = makeView(screen.Sp_W_LabSetup_Add, "Sp_W_LabSetup_Add");
    addBox->addWidget(Sp_W_LabSetup_Add);
    buttonRow(addBox, {makeButton(0, QStringLiteral("저  장 (Ins)"))});
    Tab_W_Setting->addTab(addPage, QStringLiteral("추가검사 설정"));

    // Detailed tests.
    auto *listPage = new QWidget;
    auto *listBox = new QVBoxLayout(listPage);
    Sp_W_LabSetup_List = makeView(screen.Sp_W_LabSetup_List, "Sp_W_LabSetup_List");
    orv::app::watchEvents(Sp_W_LabSetup_List, this);
    listBox->addWidget(Sp_W_LabSetup_List);
    buttonRow(listBox, {makeButton(1, QStringLiteral("저  장 (Ins)"))});
    Tab_W_Setting->addTab(listPage, QStringLiteral("세부검사 설정"));

    // Packages.
    auto *packagePage = new QWidget;
    auto *packageBox = new QVBoxLayout(packagePage);
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(QStringLiteral("검진종류 선택"), packagePage));
    Combo_W_TotLab = new QComboBox(packagePage);
    Combo_W_TotLab->setObjectName(QStringLiteral("Combo_W_TotLab"));
    Combo_W_TotLab->setMinimumContentsLength(20);
    chooser->addWidget(Combo_W_TotLab);
    chooser->addWidget(new QLabel(QStringLiteral("검진 가격"), packagePage));
    Text_W_TotLab = new QLineEdit(packagePage);
    Text_W_TotLab->setObjectName(QStringLiteral("Text_W_TotLab"));
    chooser->addWidget(Text_W_TotLab);
    chooser->addStretch();
    packageBox->addLayout(chooser);
    Sp_W_SetupList = makeView(screen.Sp_W_SetupList, "Sp_W_SetupList");
    packageBox->addWidget(Sp_W_SetupList);
    buttonRow(packageBox, {makeButton(2, QStringLiteral("저    장")), makeButton(3, QStringLiteral("삭    제"))});
    Tab_W_Setting->addTab(packagePage, QStringLiteral("종합검진종류 설정"));
    // `activated` fires for the user's choice only, not for the `setCurrentIndex` in `showLoaded`.
    connect(Combo_W_TotLab, &QComboBox::activated, this, &frm_W_Setting_TotLab::packageChosen);
    // Each keystroke reaches `screen`, so saving a package needs no separate reading of the box.
    // `setText` does not raise `textEdited`, so showing a price does not write it back.
    connect(Text_W_TotLab, &QLineEdit::textEdited, this, [this](const QString &t) { screen.Text_W_TotLab = t; });

    // Package names.
    auto *namePage = new QWidget;
    auto *nameBox = new QVBoxLayout(namePage);
    Sp_W_LabSetup_Name = makeView(screen.Sp_W_LabSetup_Name, "Sp_W_LabSetup_Name");
    nameBox->addWidget(Sp_W_LabSetup_Name);
    buttonRow(nameBox, {makeButton(4, QStringLiteral("저  장 (Ins)"))});
    Tab_W_Setting->addTab(namePage, QStringLiteral("검진종류 명칭 설정"));

    // Unit prices.
    auto *pricePage = new QWidget;
    auto *priceBox = new QVBoxLayout(pricePage);
    Sp_W_LabPrice = makeView(screen.Sp_W_LabPrice, "Sp_W_LabPrice");
    priceBox->addWidget(Sp_W_LabPrice);
    buttonRow(priceBox, {makeButton(5, QStringLiteral("저    장"))});
    Tab_W_Setting->addTab(pricePage, QStringLiteral("단 가 설 정"));

    // Report layout.
    auto *layoutPage = new QWidget;
    auto *layoutGrid = new QGridLayout(layoutPage);
    layoutGrid->addWidget(panel(QStringLiteral(" Page명칭 등록"), layoutPage), 0, 0);
    layoutGrid->addWidget(panel(QStringLiteral(" 출력 Page 및 위치 등록 (해당검사를 더블클릭 -> 삭제)"), layoutPage), 0, 1);
    layoutGrid->addWidget(panel(QStringLiteral(" 검진 종류 (클릭 -> 추가)"), layoutPage), 0, 2);
    Sp_W_PageName = makeView(screen.Sp_W_PageName, "Sp_W_PageName");
    Sp_W_PageXY = makeView(screen.Sp_W_PageXY, "Sp_W_PageXY");
    Tree_W_Lab = new QTreeWidget(layoutPage);
    Tree_W_Lab->setObjectName(QStringLiteral("Tree_W_Lab"));
    Tree_W_Lab->setHeaderHidden(true);
    layoutGrid->addWidget(Sp_W_PageName, 1, 0);
    layoutGrid->addWidget(Sp_W_PageXY, 1, 1);
    layoutGrid->addWidget(Tree_W_Lab, 1, 2);
    layoutGrid->setColumnStretch(0, 2);
    layoutGrid->setColumnStretch(1, 7);
    layoutGrid->setColumnStretch(2, 3);
    auto *layoutButtons = new QHBoxLayout;
    layoutButtons->addWidget(makeButton(6, QStringLiteral("저    장")));
    layoutButtons->addStretch();
    layoutButtons->addWidget(makeButton(7, QStringLiteral("좌표 출력")));
    layoutButtons->addWidget(makeButton(8, QStringLiteral("Sample 출력")));
    layoutButtons->addWidget(makeButton(9, QStringLiteral("설정 저장")));
    layoutGrid->addLayout(layoutButtons, 2, 0, 1, 3);
    Tab_W_Setting->addTab(layoutPage, QStringLiteral("인쇄용지용 설정"));
    connect(Tree_W_Lab, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { Tree_W_Lab_Click(item->data(0, Qt::UserRole).toString()); });
    // The question has No as its default button. The view's row counts from 0 and the placement's
    // from 1, so the fifth line shown, row 4, is deleted as placement 5.
    connect(Sp_W_PageXY, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.isValid() && at.row() + 1 <= screen.Sp_W_PageXY.MaxRows()
            && MsgBox(QStringLiteral("해당줄의 검사를 삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                      QStringLiteral("삭제"))
                   == Msg::Yes)
            screen.deletePlacement(at.row() + 1);
    });

    Menu_Page = new QMenu(this);
    Menu_Page->setObjectName(QStringLiteral("Menu_Page"));
    // Entry `i` prints page `i + 1`: the menu counts from 0, the pages from 1.
    for (int i = 0; i < kPageCount; ++i) {
        Menu_Page_Sel[i] = Menu_Page->addAction(QString());
        Menu_Page_Sel[i]->setObjectName(QStringLiteral("Menu_Page_Sel_%1").arg(i));
        connect(Menu_Page_Sel[i], &QAction::triggered, this, [this, i] { printSample(i + 1); });
    }

    Tab_W_Setting->addTab(new QWidget, QStringLiteral("작 업 종 료"));
    // The exit tab is recognised by being the last one. A tab added behind it would take over the
    // closing.
    connect(Tab_W_Setting, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == Tab_W_Setting->count() - 1)
            close();
    });
    // Stands after the last `addTab`, because the exit tab's index is worked out from the count at
    // this moment.
    orv::app::cancelCellEditsOnExitTab(Tab_W_Setting->tabBar(), Tab_W_Setting->count() - 1);

    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
    // Both loads report their verdicts, and the widgets are filled whatever these say, so after a
    // failure the window shows what `screen` then holds.
    Msg::show(screen.TotLabSetup_Load());
    Msg::show(screen.TotLabSetup_BuildFieldTree());
    showLoaded();
    showTree();
}

void frm_W_Setting_TotLab::showLoaded()
{
    m_showing = true;
    Combo_W_TotLab->clear();
    Combo_W_TotLab->addItems(screen.Combo_W_TotLab);
    // Filling an empty combo selects its first entry, so the index is set after the items.
    // `m_showing` keeps `packageChosen` from acting meanwhile.
    Combo_W_TotLab->setCurrentIndex(screen.packageIndex);
    Text_W_TotLab->setText(screen.Text_W_TotLab);
    m_showing = false;
    for (SpreadView *v : {Sp_W_LabSetup_Add, Sp_W_LabSetup_List, Sp_W_SetupList, Sp_W_LabSetup_Name, Sp_W_LabPrice,
                          Sp_W_PageName, Sp_W_PageXY})
        v->applyLayout();
    showPageMenu();
}

// Hidden entries keep their index, so with entry 1 hidden, entry 2 still prints page 3.
void frm_W_Setting_TotLab::showPageMenu()
{
    for (int i = 0; i < kPageCount; ++i) {
        Menu_Page_Sel[i]->setText(screen.Menu_Page_Sel[size_t(i)].caption);
        Menu_Page_Sel[i]->setVisible(screen.Menu_Page_Sel[size_t(i)].visible);
    }
}

// Builds the tree in one pass, so a parent must come before its children in `screen.Tree_W_Lab`: a
// node whose parent key is not yet in `items` becomes a top-level one. The key stored under
// `Qt::UserRole` is what a click hands to `Tree_W_Lab_Click`.
void frm_W_Setting_TotLab::showTree()
{
    Tree_W_Lab->clear();
    QHash<QString, QTreeWidgetItem *> items;
    for (const FieldNode &n : screen.Tree_W_Lab) {
        QTreeWidgetItem *parentItem = items.value(n.parent);
        auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(Tree_W_Lab);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        items.insert(n.key, item);
    }
}

void frm_W_Setting_TotLab::packageChosen(int index)
{
    if (m_showing)
        return;
    Msg::show(screen.choosePackage(index));
    // The price box is a copy and has to be refreshed by hand; the package's grid sits on the
    // model.
    Text_W_TotLab->setText(screen.Text_W_TotLab);
}

void frm_W_Setting_TotLab::runCommand(int index)
{
    // A value still in a cell editor has to reach the model before a save reads it. If an edit
    // cannot be ended, the command is dropped.
    if (!orv::app::endCellEdits(this))
        return;
    // Buttons that save one kind of setting map to that kind; -1 sends the button to the switch
    // below. Button 4, for instance, saves the package names under `kKindPackage`, while button 2
    // saves the chosen package itself.
    static constexpr short kKindOfButton[10] = {kKindAdditional, kKindDetailed, -1, -1, kKindPackage, -1, kKindPageName,
                                                -1, -1, kKindPlacement};
    if (kKindOfButton[index] >= 0) {
        const Verdict v = screen.TotLabSetup_SaveKind(kKindOfButton[index]);
        // Shown before the message, so that the window behind the box already has the state after
        // the save.
        showLoaded();
        Msg::show(v);
        return;
    }
    switch (index) {
    case 2: Msg::show(screen.TotLabSetup_SavePackage(screen.packageIndex)); break;
    // The package check comes before the question, so with no package chosen the user is not asked
    // at all.
    case 3:
        if (!TotLabSetupScreen::isPackage(screen.packageIndex)
            || MsgBox(QStringLiteral("설정을 삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                      QStringLiteral("삭제"))
                   != Msg::Yes)
            break;
        Msg::show(screen.TotLabSetup_DeletePackage(screen.packageIndex));
        showLoaded();
        break;
    case 5: Msg::show(screen.TotLabSetup_SavePrices()); break;
    case 7: Msg::show(printOnePage([](CharSurface &page) { TotLabSetup_PrintRuler(page); })); break;
    // Only opens the page menu under the button; the printing starts in `printSample` when an
    // entry is chosen.
    case 8: Menu_Page->popup(Ribbon_W_Command[8]->mapToGlobal(QPoint(0, Ribbon_W_Command[8]->height()))); break;
    default: break;
    }
}

void frm_W_Setting_TotLab::printSample(int page)
{
    // Without placements there is nothing to put on the sample, so nothing is sent to the printer.
    if (screen.Sp_W_PageXY.MaxRows() == 0)
        return;
    Msg::show(printOnePage([this, page](CharSurface &surface) { TotLabSetup_PrintSample(surface, screen.Sp_W_PageXY, page); }));
}

// `pickField` returns the line of the placement, or 0 when the node gives none. The cursor then
// goes to the page column, the next thing to type.
void frm_W_Setting_TotLab::Tree_W_Lab_Click(const QString &key)
{
    const int row = screen.pickField(key);
    if (row == 0)
        return;
    Sp_W_PageXY->setCurrentIndex(screen.Sp_W_PageXY.index(row - 1, kPlacePage - 1));
    Sp_W_PageXY->setFocus();
}

void frm_W_Setting_TotLab::moveRight(SpreadView *view, int row, int col)
{
    // `col` counts from 1 and the index from 0, so passing `col` unchanged already means the next
    // column: from column 3, index 3 is column 4. In the last column the cursor stays.
    if (col < view->grid()->MaxCols())
        view->setCurrentIndex(view->grid()->index(row - 1, col));
}

// Returns true when Enter has been dealt with. False, for a cell outside the grid or a column
// without a rule here, leaves the key to the grid itself.
bool frm_W_Setting_TotLab::detailedEnter(bool ctrl)
{
    const SpreadModel &list = screen.Sp_W_LabSetup_List;
    const int row = list.activeRowInGrid(), col = list.activeCol();
    if (row < 1 || col < 1 || col > list.MaxCols())
        return false;
    if (ctrl) {
        screen.insertTestRow(row);
        return true;
    }
    switch (col) {
    case kListGroup:
    case kListOrder:
        // A refused group or order keeps the cursor in the cell.
        if (screen.groupOrderEntered(row))
            moveRight(Sp_W_LabSetup_List, row, col);
        return true;
    case kListCode:
        // A lone "?" asks for the code search. `Code_T` is cleared first, so leaving the search
        // without a choice gives a blank code and not one from an earlier search. The code found
        // then runs through `codeEntered` like a typed one.
        if (trimSpaces(screen.Sp_W_LabSetup_List.text(row, kListCode)) == QLatin1String("?")) {
            Public_Dim().Code_T.clear();
            DeskRegistry::open(QStringLiteral("frm_W_Search_Medi"), true);
            screen.Sp_W_LabSetup_List.setText(row, kListCode, Public_Dim().Code_T);
        }
        screen.codeEntered(row, Clock::todayYmd());
        moveRight(Sp_W_LabSetup_List, row, col);
        return true;
    default: return false;
    }
}

bool frm_W_Setting_TotLab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Sp_W_LabSetup_List && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter is consumed only if `detailedEnter` took it; other keys go on to the grid.
        if (isEnterKey(key->key()) && detailedEnter(key->modifiers().testFlag(Qt::ControlModifier)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
