/*
 * Shows pairs of ingredients that must not be combined and lists the drugs concerned by
 * ingredient, by age limit or by a chosen drug. Each opening runs startFresh, which reads the
 * pairs into m_pairs; these fill the left grid and both ingredient lists, and later serve to find
 * the partners of a chosen drug. The tabs each turn their boxes into an optional query, and
 * showDrugs puts its result into the tab's grid. On the drug tab a search comes first, then
 * Medi_Choose takes a row of its result.
 */
#include "frm_w_durlist.h"

#include "app/ui/eventwatch.h"
#include "drugsearchpanel.h"

#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "masterdata/medi/medidesk.h"

#include <QCheckBox>
#include <QComboBox>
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
using namespace orv::masterdata;

namespace {
constexpr int kDurWidth = 1200;
constexpr int kDurHeight = 720;
// The pair grid hides its real header and draws the captions in its own second row, so the pairs
// begin in row 3.
constexpr int kHeadingRows = 2;
// Index of the tab that closes the window. It must stay equal to that tab's place in the order of
// the addTab calls.
constexpr int kDurCloseTab = 3;
// These captions belong to grid columns 2 to 6; column 1 is a narrow blank margin.
const char *const kPairCaptions[] = {"순서", "금기주성분1", "금기주성분2", "금기주성분1 명칭", "금기주성분2 명칭"};
const char *const kChosenCaptions[] = {"약품코드", "연합코드", "한글명칭", "성분코드"};

// The type is tested before the cast, because the event filter hands in events of all kinds and
// only a key event may be read as QKeyEvent. Both the main Enter key and the one on the number pad
// count.
bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QCheckBox *lastVersionBox(const QString &name, QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("마지막적용일"), parent);
    box->setObjectName(name);
    return box;
}
} // namespace

frm_W_DurList::frm_W_DurList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_DurList"));
    setWindowTitle(QStringLiteral("병용금기약품 리스트"));
    setModal(true);
    auto *layout = new QHBoxLayout(this);

    Sp_W_DurList = new SpreadModel(this);
    m_pairView = new SpreadView(Sp_W_DurList, this);
    m_pairView->setObjectName(QStringLiteral("Sp_W_DurList"));
    m_pairView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pairView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pairView->horizontalHeader()->hide();
    layout->addWidget(m_pairView, 2);

    Tab_W_Dur = new QTabWidget(this);
    Tab_W_Dur->setObjectName(QStringLiteral("Tab_W_Dur"));
    Tab_W_Dur->addTab(buildIngredientTab(), QStringLiteral("주성분별 금기약품리스트"));
    Tab_W_Dur->addTab(buildAgeTab(), QStringLiteral("나이별 금기약품리스트"));
    Tab_W_Dur->addTab(buildDrugTab(), QStringLiteral("약품별 금기약품리스트"));
    Tab_W_Dur->addTab(new QWidget(Tab_W_Dur), QStringLiteral("작 업 종 료"));
    // The last tab is empty and acts as a button: choosing it closes the dialog, which then still
    // has that tab selected until startFresh resets it.
    connect(Tab_W_Dur, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kDurCloseTab)
            close();
    });
    layout->addWidget(Tab_W_Dur, 5);

    // The age lists can be filled only now, since buildAgeTab creates them. Ages 0 to 20 are
    // offered, and the box is editable, so another can be typed.
    Combo_W_Age->addItems([] {
        QStringList ages;
        for (int age = 0; age <= 20; ++age)
            ages << QString::number(age);
        return ages;
    }());
    Combo_W_AgeBun->addItems(MediAgeLimitUnits());
    Combo_W_AgeBun->setCurrentIndex(0);
    Class_W_SubFunction::Form_Center(this, kDurWidth, kDurHeight);
}

// The grid pointer is passed by reference, so the call sets the caller's member as well as
// returning the view for the layout. The columns are set up before applyLayout, which needs them.
// The dialog owns the model and the page owns the view.
SpreadView *frm_W_DurList::drugList(SpreadModel *&grid, const char *name, QWidget *parent)
{
    grid = new SpreadModel(this);
    setupList(*grid, durDrugListColumns());
    auto *view = new SpreadView(grid, parent);
    view->setObjectName(QLatin1String(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->applyLayout();
    return view;
}

QWidget *frm_W_DurList::buildIngredientTab()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout(page);
    Combo_W_SungBun = new QComboBox(page);
    Combo_W_SungBun->setObjectName(QStringLiteral("Combo_W_SungBun"));
    Check_W_DurSw = new QCheckBox(QStringLiteral("병용금기약품"), page);
    Check_W_DurSw->setObjectName(QStringLiteral("Check_W_DurSw"));
    Check_W_Last[0] = lastVersionBox(QStringLiteral("Check_W_Last_0"), page);
    g->addWidget(new QLabel(QStringLiteral("금기주성분"), page), 0, 0);
    g->addWidget(Combo_W_SungBun, 0, 1);
    g->addWidget(Check_W_DurSw, 0, 2);
    g->addWidget(Check_W_Last[0], 0, 3);
    g->addWidget(drugList(Sp_W_List, "Sp_W_List", page), 1, 0, 1, 5);
    g->setColumnStretch(4, 1);
    // The two ticks are read at the moment an ingredient is chosen; they have no connection of
    // their own.
    connect(Combo_W_SungBun, &QComboBox::currentIndexChanged, this, [this] { SungBun_Choose(); });
    return page;
}

QWidget *frm_W_DurList::buildAgeTab()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout(page);
    Combo_W_Age = new QComboBox(page);
    Combo_W_Age->setObjectName(QStringLiteral("Combo_W_Age"));
    Combo_W_Age->setEditable(true);
    Combo_W_AgeBun = new QComboBox(page);
    Combo_W_AgeBun->setObjectName(QStringLiteral("Combo_W_AgeBun"));
    Command_W_Open = new QPushButton(QStringLiteral("O p e n"), page);
    Command_W_Open->setObjectName(QStringLiteral("Command_W_Open"));
    // Keeps Enter in the age box from pressing this button as the dialog's auto-default.
    Command_W_Open->setAutoDefault(false);
    Check_W_Last[1] = lastVersionBox(QStringLiteral("Check_W_Last_1"), page);
    g->addWidget(new QLabel(QStringLiteral("연령금기나이"), page), 0, 0);
    g->addWidget(Combo_W_Age, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("연령금기구분"), page), 0, 2);
    g->addWidget(Combo_W_AgeBun, 0, 3);
    g->addWidget(Command_W_Open, 0, 4);
    g->addWidget(Check_W_Last[1], 0, 5);
    g->addWidget(drugList(Sp_W_List2, "Sp_W_List2", page), 1, 0, 1, 7);
    g->setColumnStretch(6, 1);
    connect(Command_W_Open, &QPushButton::clicked, this, &frm_W_DurList::Age_Open);
    return page;
}

QWidget *frm_W_DurList::buildDrugTab()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout(page);
    m_search = new DrugSearchPanel({QStringLiteral("유사색인"), QStringLiteral("복합조건"), QStringLiteral("마지막적용일"),
                                    QStringLiteral("자기수가만")},
                                   page);
    // The class lists take part only with a class chosen, and this window
    // offers none: of the lists only the maker searches.
    for (int i = 0; i < 6; ++i)
        m_search->Combo_W_Search[i]->clear();
    connect(m_search, &DrugSearchPanel::searchRequested, this, &frm_W_DurList::runSearch);
    Combo_W_SungBun2 = new QComboBox(page);
    Combo_W_SungBun2->setObjectName(QStringLiteral("Combo_W_SungBun2"));
    // Enter in this list and in the result list below is handled in eventFilter, so both have to
    // be watched.
    orv::app::watchEvents(Combo_W_SungBun2, this);
    g->addWidget(m_search, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("성분코드"), page), 1, 0);
    g->addWidget(Combo_W_SungBun2, 1, 1);
    m_found = drugList(Sp_W_MediList, "Sp_W_MediList", page);
    orv::app::watchEvents(m_found, this);
    connect(m_found, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { Medi_Choose(i.row() + 1); });
    g->addWidget(m_found, 2, 0, 1, 3);

    Sp_W_Medi = new SpreadModel(1, 4, this);
    for (int c = 1; c <= 4; ++c)
        Sp_W_Medi->setText(0, c, QString::fromUtf8(kChosenCaptions[c - 1]));
    Sp_W_Medi->setColumnWidth(3, 24);
    auto *chosen = new SpreadView(Sp_W_Medi, page);
    chosen->setObjectName(QStringLiteral("Sp_W_Medi"));
    chosen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for the heading and a single row plus a few pixels, since this grid shows just the one
    // chosen drug.
    chosen->setMaximumHeight(chosen->horizontalHeader()->sizeHint().height() + chosen->verticalHeader()->defaultSectionSize() + 6);
    chosen->applyLayout();
    Check_W_Last[2] = lastVersionBox(QStringLiteral("Check_W_Last_2"), page);
    g->addWidget(chosen, 3, 0, 1, 2);
    g->addWidget(Check_W_Last[2], 3, 2);
    g->addWidget(drugList(Sp_W_MediList2, "Sp_W_MediList2", page), 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
    // Search result and partner list share the spare height equally.
    g->setRowStretch(2, 1);
    g->setRowStretch(4, 1);
    return page;
}

// Finds a grid by its object name and gives null if no view has that name, so the names set while
// building must stay as they are.
SpreadView *frm_W_DurList::view(const char *name) const { return findChild<SpreadView *>(QLatin1String(name)); }

void frm_W_DurList::showEvent(QShowEvent *event)
{
    // Runs before the base class shows the dialog, so the content of the last opening is not seen
    // first.
    startFresh();
    QDialog::showEvent(event);
}

// Every opening starts as a new window: the pairs read again, the drug
// lists and boxes empty, the first tab shown.
void frm_W_DurList::startFresh()
{
    {
        // The page still changes, as the blocker silences just the tab widget's own signal; the
        // closing handler is not called during the reset.
        const QSignalBlocker block(Tab_W_Dur);
        Tab_W_Dur->setCurrentIndex(0);
    }
    m_search->clear();
    // Empties the six class lists once more after the panel's own clear, to keep the state that
    // buildDrugTab set: no class takes part in a search.
    for (int i = 0; i < 6; ++i)
        m_search->Combo_W_Search[i]->clear();
    for (SpreadModel *grid : {Sp_W_List, Sp_W_List2, Sp_W_MediList, Sp_W_MediList2})
        grid->setMaxRows(0);
    Sp_W_Medi->clearText(-1, 1, -1, 1);
    Combo_W_Age->setCurrentIndex(0);
    Combo_W_AgeBun->setCurrentIndex(0);
    showPairs();
}

// Reads the pairs anew and keeps them in m_pairs, where Medi_Choose needs them later. The
// ingredient lists are derived from the same rows, so grid, lists and partner search agree with
// each other until the next opening.
void frm_W_DurList::showPairs()
{
    m_pairs = DurPairRows();
    SpreadModel &grid = *Sp_W_DurList;
    grid.setMaxCols(6);
    // Three pairs make five rows, with the first pair in row 3.
    grid.setMaxRows(kHeadingRows + static_cast<int>(m_pairs.size()));
    for (int c = 2; c <= 6; ++c) {
        // Captions go to row 2, while the loop below shades both heading rows: column 2 takes
        // entry 0 and column 6 takes entry 4.
        grid.setText(2, c, QString::fromUtf8(kPairCaptions[c - 2]));
        for (int r = 1; r <= kHeadingRows; ++r) {
            grid.setBold(r, c, true);
            grid.setBackColor(r, c, QColor(0xE0, 0xE0, 0xE0));
        }
    }
    grid.setColumnWidth(1, 2);
    grid.setColumnWidth(2, 5);
    grid.setColumnWidth(5, 18);
    grid.setColumnWidth(6, 18);
    int r = kHeadingRows;
    for (const DurPairRow &pair : m_pairs) {
        ++r;
        grid.setText(r, 2, QString::number(pair.id));
        grid.setText(r, 3, pair.sungBun1);
        grid.setText(r, 4, pair.sungBun2);
        grid.setText(r, 5, pair.nm1);
        grid.setText(r, 6, pair.nm2);
    }
    m_pairView->applyLayout();
    // Drops both the current cell and the marking, so no pair looks chosen when the window opens.
    m_pairView->setCurrentIndex(QModelIndex());
    m_pairView->clearSelection();

    const QStringList firsts = DurFirstIngredients(m_pairs);
    for (QComboBox *box : {Combo_W_SungBun, Combo_W_SungBun2}) {
        // Clearing and refilling would change the current index and start a query through
        // SungBun_Choose each time. With the signals held back, the one call at the end of this
        // method does it once.
        const QSignalBlocker block(box);
        box->clear();
        // A blank first entry stands for no ingredient chosen, and it is what both lists start on.
        box->addItem(QStringLiteral(" "));
        box->addItems(firsts);
        box->setCurrentIndex(0);
    }
    SungBun_Choose();
}

// The old rows go first in either case, so input that gives no query leaves an empty list and not
// the result of an earlier choice.
void frm_W_DurList::showDrugs(SpreadModel &grid, const std::optional<Sql> &q)
{
    grid.setMaxRows(0);
    if (q)
        fillList(grid, *q);
}

void frm_W_DurList::SungBun_Choose()
{
    showDrugs(*Sp_W_List, DurIngredientQuery(Combo_W_SungBun->currentText(), Check_W_DurSw->isChecked(),
                                             Check_W_Last[0]->isChecked()));
}

void frm_W_DurList::Age_Open()
{
    // The age is taken as text because it may be typed, the unit as its position in the list.
    showDrugs(*Sp_W_List2, DurAgeQuery(Combo_W_Age->currentText(), Combo_W_AgeBun->currentIndex(),
                                       Check_W_Last[1]->isChecked()));
}

void frm_W_DurList::runSearch(DrugSearchFrom from, int index)
{
    const DrugSearchOptions options{0, Combo_W_SungBun2->currentText()};
    const std::optional<Sql> q = BuildDrugSearchQuery(from, index, m_search->boxes(), options);
    // Without a usable query the method stops before showDrugs, so here the previous result stays
    // on screen and the focus does not move.
    if (!q)
        return;
    showDrugs(*Sp_W_MediList, q);
    // Makes the first hit current, so that Enter in the list chooses it straight away. The model
    // index counts from 0, unlike the grid's rows.
    if (Sp_W_MediList->MaxRows() > 0)
        m_found->setCurrentIndex(Sp_W_MediList->index(0, 0));
    m_found->setFocus();
}

void frm_W_DurList::SungBun2_Enter() { runSearch(DrugSearchFrom::Ingredient, 0); }

void frm_W_DurList::Medi_Choose(int row)
{
    // Grid rows count from 1, so row 0 and rows past the end are turned away before any cell is
    // read.
    if (row < 1 || row > Sp_W_MediList->MaxRows())
        return;
    // Copies four neighbouring columns: c = 1 reads kDurListCodeCol and c = 4 the third column
    // after it. Their order in the drug list must therefore match kChosenCaptions.
    for (int c = 1; c <= 4; ++c)
        Sp_W_Medi->setText(1, c, Sp_W_MediList->text(row, kDurListCodeCol + c - 1));
    // The drug's ingredient code is matched against the pairs read at opening, which gives the
    // drugs it must not be combined with.
    showDrugs(*Sp_W_MediList2, DurPartnerQuery(Sp_W_MediList->text(row, kDurListSungBunCol), m_pairs,
                                               Check_W_Last[2]->isChecked()));
}

bool frm_W_DurList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Combo_W_SungBun2 && isEnter(event)) {
        SungBun2_Enter();
        return true;
    }
    // Keys reach the view itself, so the view is compared here and not its viewport. Enter is used
    // up even when no row is active, which keeps it from going on to the dialog.
    if (watched == m_found && isEnter(event)) {
        if (const int row = Sp_W_MediList->activeRowInGrid(); row > 0)
            Medi_Choose(row);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
