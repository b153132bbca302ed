/*
 * Runs the modal vaccination window, whose grids and tree show one shared VaccinationScreen,
 * m_screen. The constructor builds the tabs first, because load then fills the panels, the screen
 * and the tree and computes the due doses. A double click on a dose cell makes it the active cell
 * and opens frm_W_VaccineOrder, which edits that cell in m_screen directly; the due doses are
 * recomputed once it closes. Edits stay in m_screen until a command button saves them, and a
 * command that succeeds closes the window. View signals count rows and columns from 0, while the
 * handlers and the sheets count from 1.
 */
#include "treatment/ui/frm_w_vaccine.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "treatment/ui/frm_w_vaccineorder.h"
#include "treatment/ui/vaccinationorders.h"
#include "treatment/vaccination/dosesave.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::treatment;

namespace {

// The interval cells of the catalogue grid: the stored digits "MMDD" shown
// and typed under the mask "99M99D".
class TermDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the painted text is masked; the model keeps the bare digits.
    QString displayText(const QVariant &value, const QLocale &) const override { return maskedTerm(value.toString()); }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(parent);
        // In Qt's mask syntax a bare D stands for a digit from 1 to 9, not for the letter, so
        // "99M99D" cannot go to the editor as it is. The suffix ";_" shows unfilled positions as
        // underscores.
        e->setInputMask(editorInputMask(QStringLiteral("99M99D")) + QStringLiteral(";_"));
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(maskedTerm(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // With a mask set, QLineEdit::text() leaves out the unfilled positions but keeps the
        // letters, so termFromMasked gets "MD" from an editor left blank.
        model->setData(index, termFromMasked(static_cast<QLineEdit *>(editor)->text()), Qt::EditRole);
    }
};

// Adding the content to the layout makes it a child of the group box, so it lives and dies with
// the page that owns the box.
QWidget *framed(const QString &caption, QWidget *content, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(content);
    return box;
}

SpreadView *gridView(SpreadModel &model, const char *name, QWidget *parent)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(QString::fromLatin1(name));
    v->verticalHeader()->setDefaultSectionSize(22);
    return v;
}

// Qt reports the main Return key and the keypad's Enter as different keys, so both count. The type
// is tested first because the cast to QKeyEvent is valid only for key events.
bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Twips (1/1440 inch) of a distance in device-independent pixels.
float twipsOf(int pixels, const QWidget *w) { return float(pixels) * 1440.0f / float(w->logicalDpiX()); }

} // namespace

frm_W_Vaccine::frm_W_Vaccine(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Vaccine"));
    setWindowTitle(QStringLiteral("백신 처방 (예방접종)"));
    // Qt deletes the window when it closes, so it must be created with new and not touched by the
    // caller afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    Dialog_M_Vac = [this](const QColor &preset) { return QColorDialog::getColor(preset, this); };

    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("챠트번호 :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    head->addWidget(Label1);
    for (int i = 0; i < 4; ++i) {
        Panel_M_Vac[i] = new QLabel(this);
        Panel_M_Vac[i]->setObjectName(QStringLiteral("Panel_M_Vac_%1").arg(i));
        Panel_M_Vac[i]->setFrameShape(QFrame::Panel);
        Panel_M_Vac[i]->setFrameShadow(QFrame::Sunken);
        Panel_M_Vac[i]->setMinimumWidth(i < 2 ? 120 : 60);
        head->addWidget(Panel_M_Vac[i]);
    }
    head->addStretch();
    top->addLayout(head);
    Tab_M_Vac = new QTabWidget(this);
    Tab_M_Vac->setObjectName(QStringLiteral("Tab_M_Vac"));
    top->addWidget(Tab_M_Vac);
    buildOrderTab();
    buildListTab();
    buildSettingTab();
    Tab_M_Vac->addTab(new QWidget(Tab_M_Vac), QStringLiteral("E x i t"));
    // Connected only after all tabs exist. The first addTab makes index 0 current while count() is
    // 1, so an earlier connection would take that page for the exit tab and reject at once.
    connect(Tab_M_Vac, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == Tab_M_Vac->count() - 1)
            reject();
    });
    // The exit tab's index is fixed here, so a tab added after this call would leave it pointing
    // at the wrong page.
    orv::app::cancelCellEditsOnExitTab(Tab_M_Vac->tabBar(), Tab_M_Vac->count() - 1);
    resize(1340, 640);
    load();
    // Centring comes last because it depends on the size set by resize.
    Class_W_SubFunction::Form_Center(this);
}

void frm_W_Vaccine::buildOrderTab()
{
    auto *page = new QWidget(Tab_M_Vac);
    auto *l = new QVBoxLayout(page);
    SpreadModel &list = m_screen.Sp_M_VacList;
    const int widths[] = {4, 4, 6, 14, 3, 4};
    // Six descriptive columns stand before the doses. frm_W_VaccineOrder relies on this when it
    // takes the dose number as column minus 6.
    for (int c = 1; c <= 6; ++c)
        list.setColumnWidth(c, widths[c - 1]);
    for (int c = VacCol::FirstDose; c <= VacCol::LastDose; ++c)
        list.setColumnWidth(c, 13);
    Sp_M_VacListView = gridView(list, "Sp_M_VacList", page);
    Sp_M_VacListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_M_VacListView->applyLayout();
    // Mouse events of an item view arrive at its viewport, so that is what eventFilter has to
    // watch for the press position.
    orv::app::watchEvents(Sp_M_VacListView->viewport(), this);
    connect(Sp_M_VacListView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Sp_M_VacList_DblClick(i.row() + 1, i.column() + 1); });
    l->addWidget(framed(QStringLiteral(" [ Vaccine Order Paper ]"), Sp_M_VacListView, page));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *captions[] = {"저장+오더", "저 장 만", "오 더 만"};
    for (int i = 1; i <= 3; ++i) {
        Ribbon_W_Command[i] = new QPushButton(QString::fromUtf8(captions[i - 1]), page);
        Ribbon_W_Command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger a save or an order.
        Ribbon_W_Command[i]->setAutoDefault(false);
        connect(Ribbon_W_Command[i], &QPushButton::clicked, this, [this, i] { Ribbon_W_Command_Click(i); });
        buttons->addWidget(Ribbon_W_Command[i]);
    }
    l->addLayout(buttons);
    Tab_M_Vac->addTab(page, QStringLiteral("Vaccine Order"));
}

void frm_W_Vaccine::buildListTab()
{
    auto *page = new QWidget(Tab_M_Vac);
    auto *l = new QHBoxLayout(page);
    SpreadModel &list = m_screen.Sp_M_List;
    list.setColumnWidth(1, 10);
    list.setColumnWidth(2, 24);
    list.setColumnWidth(3, 12);
    Sp_M_ListView = gridView(list, "Sp_M_List", page);
    Sp_M_ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_M_ListView->applyLayout();
    QHeaderView *header = Sp_M_ListView->horizontalHeader();
    // A header emits sectionClicked only while its sections are clickable; the custom context menu
    // policy turns the right click into a signal as well.
    header->setSectionsClickable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::sectionClicked, this, [this](int s) { Sp_M_List_HeaderClick(s + 1, false); });
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        const int s = header->logicalIndexAt(pos);
        // logicalIndexAt gives -1 to the right of the last column.
        if (s >= 0)
            Sp_M_List_HeaderClick(s + 1, true);
    });
    Tree_M_List = new QTreeWidget(page);
    Tree_M_List->setObjectName(QStringLiteral("Tree_M_List"));
    Tree_M_List->setHeaderHidden(true);
    l->addWidget(framed(QStringLiteral(" [ List Type ]"), Sp_M_ListView, page), 1);
    l->addWidget(framed(QStringLiteral(" [ Tree Type ]"), Tree_M_List, page), 1);
    Tab_M_Vac->addTab(page, QStringLiteral("Vaccine List"));
}

void frm_W_Vaccine::buildSettingTab()
{
    auto *page = new QWidget(Tab_M_Vac);
    auto *l = new QHBoxLayout(page);
    SpreadModel &setup = m_screen.Sp_M_VacSetup0;
    const int widths[] = {5, 5, 8, 18};
    for (int c = 1; c <= 4; ++c)
        setup.setColumnWidth(c, widths[c - 1]);
    for (int c = 5; c <= 14; ++c)
        setup.setColumnWidth(c, 7);
    SpreadModel &marks = m_screen.Sp_M_VacSetup1;
    marks.setColumnWidth(1, 5);
    marks.setColumnWidth(2, 12);
    marks.setColumnWidth(3, 6);
    marks.setLocked(3, true);
    Sp_M_VacSetupView[0] = gridView(setup, "Sp_M_VacSetup_0", page);
    Sp_M_VacSetupView[1] = gridView(marks, "Sp_M_VacSetup_1", page);
    // One delegate serves the ten interval columns, sheet columns 5 to 14, which are view columns
    // 4 to 13. The view does not take ownership of column delegates, so the delegate is given the
    // view as its parent.
    auto *terms = new TermDelegate(Sp_M_VacSetupView[0]);
    for (int c = 5; c <= 14; ++c)
        Sp_M_VacSetupView[0]->setItemDelegateForColumn(c - 1, terms);
    for (SpreadView *v : Sp_M_VacSetupView) {
        v->applyLayout();
        orv::app::watchEvents(v, this);
        orv::app::watchEvents(v->viewport(), this);
    }
    connect(Sp_M_VacSetupView[1], &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_M_VacSetup1_Click(i.row() + 1, i.column() + 1); });
    auto *side = new QVBoxLayout;
    side->addWidget(framed(QStringLiteral(" [ Order Color ]"), Sp_M_VacSetupView[1], page), 1);
    Ribbon_W_Command[0] = new QPushButton(QStringLiteral("설 정  저 장"), page);
    Ribbon_W_Command[0]->setObjectName(QStringLiteral("Ribbon_W_Command_0"));
    Ribbon_W_Command[0]->setAutoDefault(false);
    connect(Ribbon_W_Command[0], &QPushButton::clicked, this, [this] { Ribbon_W_Command_Click(0); });
    side->addWidget(framed(QStringLiteral(" [ Command ]"), Ribbon_W_Command[0], page));
    l->addWidget(framed(QStringLiteral(" [ Vaccine List ]"), Sp_M_VacSetupView[0], page), 3);
    l->addLayout(side, 1);
    Tab_M_Vac->addTab(page, QStringLiteral("Setting"));
}

// A failed load is reported but does not stop the others, so the window still opens with whatever
// could be read.
void frm_W_Vaccine::load()
{
    const PublicDimRecord &dim = Public_Dim();
    Panel_M_Vac[0]->setText(chartNumberShown(dim.ChartNo_T.trimmed()));
    Panel_M_Vac[1]->setText(dim.Nm_T);
    Panel_M_Vac[2]->setText(dim.Sex_T);
    Panel_M_Vac[3]->setText(dim.Age_T);
    const Verdict setup = LoadVaccineSetup(m_screen);
    if (!setup.ok)
        Msg::show(setup);
    const Verdict history = LoadVaccinationHistory(m_screen, dim.ChartNo_T);
    if (!history.ok)
        Msg::show(history);
    // Needs the catalogue and the history in m_screen, so it follows both loads. Zero for row and
    // column means no single cell was edited, unlike the call after a double click.
    ComputeScheduledDoses(m_screen, 0, 0, scheduleRules());
    showTree();
    syncViews();
}

// Builds two levels, vaccines with their doses below, and keeps each node's key in Qt::UserRole.
// Only load calls it, so editing a dose in the grid does not rebuild the tree.
void frm_W_Vaccine::showTree()
{
    Tree_M_List->clear();
    for (const DoseTreeNode &v : m_screen.Tree_M_List) {
        auto *top = new QTreeWidgetItem(Tree_M_List, {v.text});
        top->setData(0, Qt::UserRole, v.key);
        for (const DoseTreeNode &d : v.doses) {
            auto *dose = new QTreeWidgetItem(top, {d.text});
            dose->setData(0, Qt::UserRole, d.key);
            dose->setForeground(0, WinColor_To_QColor(d.color));
        }
        top->setExpanded(true);
    }
}

void frm_W_Vaccine::syncViews()
{
    for (SpreadView *v : {Sp_M_VacListView, Sp_M_ListView, Sp_M_VacSetupView[0], Sp_M_VacSetupView[1]})
        v->applyLayout();
}

// Asks for today's date and the Saturday setting at each call, so a recomputation uses the values
// of that moment and not those of the opening.
ScheduleRules frm_W_Vaccine::scheduleRules() const
{
    return {Clock::today(), Setup_Rec().User.Etc_VaccineExceptSaturday_B};
}

bool frm_W_Vaccine::saveDoses()
{
    const PublicDimRecord &dim = Public_Dim();
    const DoseSaveOutcome out =
        SaveVaccinationList(m_screen, {dim.ChartNo_T, dim.Ymd_T, dim.Kwa_I, Setup_Rec().User.User_DrName_T});
    if (!out.verdict.ok) {
        Msg::show(out.verdict);
        return false;
    }
    // An empty code leaves the patient's current Code_T in place.
    if (!out.returnedCode.isEmpty())
        Public_Dim().Code_T = out.returnedCode;
    return true;
}

// Button 0 saves the setup, 1 saves the doses and runs the order step, 2 only saves and 3 only
// runs the order step. A failed save returns before accept, so the window stays open with the
// edits still in it.
void frm_W_Vaccine::Ribbon_W_Command_Click(int index)
{
    // A cell still being edited has not reached m_screen yet; if its edit cannot be ended, nothing
    // is saved and the window stays.
    if (!orv::app::endCellEdits(this))
        return;
    switch (index) {
    case 0: {
        const Verdict v = SaveVaccineSetup(m_screen);
        if (!v.ok) {
            Msg::show(v);
            return;
        }
        break;
    }
    case 1:
        // The order step must not run for doses that could not be saved.
        if (!saveDoses())
            return;
        runOrderStep(m_screen);
        break;
    case 2:
        if (!saveDoses())
            return;
        break;
    case 3: runOrderStep(m_screen); break;
    default: return;
    }
    accept();
}

// Cells outside the dose columns are ignored, since the calendar dialog would write its date into
// whichever cell is active.
void frm_W_Vaccine::Sp_M_VacList_DblClick(int row, int col)
{
    if (row < 1 || row > m_screen.Sp_M_VacList.MaxRows() || col < VacCol::FirstDose || col > VacCol::LastDose)
        return;
    // setActiveCell takes the column first, whereas setText and text take the row first. The
    // calendar dialog finds its target through this active cell, so it has to be set before the
    // dialog is created.
    m_screen.Sp_M_VacList.setActiveCell(col, row);
    {
        frm_W_VaccineOrder calendar(*this);
        // The result is not read: after a cancel the cell is unchanged and the recomputation below
        // runs all the same.
        calendar.exec();
    }
    // Clearing comes before computing, so that dates derived from the cell's former content do not
    // remain beside the new ones.
    clearScheduledAfter(m_screen, row, col);
    ComputeScheduledDoses(m_screen, row, col, scheduleRules());
    syncViews();
}

// In the mark grid Enter acts only on the colour column, 3. In the catalogue it acts only on
// column 3, whose text is looked up as of today to fill the name in column 4, replacing what stood
// there.
void frm_W_Vaccine::Sp_M_VacSetup_Enter(int index)
{
    if (index == 1) {
        if (m_screen.Sp_M_VacSetup1.activeCol() == 3)
            chooseColour(m_screen.Sp_M_VacSetup1.activeRow());
        return;
    }
    SpreadModel &setup = m_screen.Sp_M_VacSetup0;
    if (setup.activeCol() != 3)
        return;
    const int row = setup.activeRow();
    setup.setText(row, 4, vaccineNameAt(setup.text(row, 3), Clock::todayYmd()));
}

void frm_W_Vaccine::Sp_M_VacSetup1_Click(int row, int col)
{
    if (col == 3 && row >= 1)
        chooseColour(row);
}

// Changes only the mark grid in m_screen. The calendar dialog copies its marks from there, so a
// new colour is offered at once, even before button 0 saves the setup.
void frm_W_Vaccine::chooseColour(int row)
{
    if (row < 1 || row > m_screen.Sp_M_VacSetup1.MaxRows())
        return;
    const QColor chosen = Dialog_M_Vac(QColor(Qt::black));
    // A cancelled dialog gives an invalid colour. Black has the Windows colour number 0 and is not
    // taken either, so confirming the black preset leaves the cell as it was.
    if (chosen.isValid() && QColor_To_WinColor(chosen, 0) > 0)
        m_screen.Sp_M_VacSetup1.setBackColor(row, 3, chosen);
}

void frm_W_Vaccine::Sp_M_List_HeaderClick(int col, bool descending)
{
    SpreadModel &list = m_screen.Sp_M_List;
    if (col < 1 || list.MaxRows() < 1)
        return;
    // The block spans all columns, so each row moves as a whole and a dose keeps its own date and
    // name.
    list.sortBlock(1, 1, list.MaxCols(), list.MaxRows(), col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool frm_W_Vaccine::eventFilter(QObject *watched, QEvent *event)
{
    // The view pointers stay null until their tab is built, and events can arrive before that.
    if (Sp_M_VacListView && watched == Sp_M_VacListView->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Stored in twips for frm_W_VaccineOrder::place; at 96 dpi a press 100 pixels from the
        // left gives 1500. In a double click the press comes first, so the position is ready when
        // the calendar opens.
        M_X = twipsOf(at.x(), Sp_M_VacListView);
        M_Y = twipsOf(at.y(), Sp_M_VacListView);
        // Returning false lets the grid handle the press itself, which it needs for selecting the
        // cell and for the double click.
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        SpreadView *v = Sp_M_VacSetupView[i];
        // While a cell editor is open Enter belongs to the editor. Otherwise it is consumed here,
        // so neither the grid nor the dialog reacts to it a second time.
        if (v && (watched == v || watched == v->viewport()) && isEnter(event) && !v->editing()) {
            Sp_M_VacSetup_Enter(i);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
