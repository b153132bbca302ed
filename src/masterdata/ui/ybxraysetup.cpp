/*
 * Maintains the films used by each method of taking an x-ray, through four linked grids. Control
 * runs downwards: a new current item row refills the methods grid, its first method becomes
 * current, and that loads the film table. Row changes made by the user arrive through
 * currentRowChanged and join the same path as calls from code. Films are read by running the
 * search on the shared Yb() object and then copying its slots into the grid. Saving and deleting
 * act on the current item and method rows and then rebuild the list of every method.
 */
#include "masterdata/ui/ybxraysetup.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/labsetupread.h"
#include "masterdata/usage/xrayusagesets.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::masterdata {

namespace {
constexpr short kXrayCatalogue = 2;
// One hidden row plus the film slots in rows 2 to 13, six sites for each of two age groups.
constexpr int kFilmRows = 13;
// The name of a code sits one column to its right, in 5 and 8; filmCodeEntered() relies on that.
constexpr int kFilmCodeCols[] = {4, 7};

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Adding the content to the layout makes the box its parent, so the box owns it from then on.
QGroupBox *framed(const char *caption, QWidget *content, QWidget *parent)
{
    auto *box = new QGroupBox(QString::fromUtf8(caption), parent);
    auto *l = new QVBoxLayout(box);
    l->addWidget(content);
    return box;
}
} // namespace

YbXraySetup::YbXraySetup(QWidget *parent) : QWidget(parent)
{
    auto *g = new QGridLayout(this);
    m_items = addGrid(Sp_W_XraySetup, "Sp_W_XraySetup",
                      {{"Group", 6}, {"Number", 7}, {"Code", 8}, {"Xrays", 24}, {"Min", 5}, {"Max", 5}, {"Result", 6}});
    m_methods = addGrid(Sp_W_XrayYbSetup, "Sp_W_XrayYbSetup", {{"Code", 8}, {"촬영 방법", 24}});
    m_list = addGrid(Sp_W_XrayYbList, "Sp_W_XrayYbList", {{"Group", 6}, {"Number", 7}, {"Code", 8}, {"촬영 방법", 24}});
    m_films = addGrid(Sp_W_XrayFilmSetup, "Sp_W_XrayFilmSetup",
                      {{"구분", 7}, {"부위", 6}, {"촬영매수", 7}, {"필름코드", 9}, {"필름명칭", 20}, {"필름매수", 7},
                       {"추가코드", 9}, {"추가명칭", 20}, {"추가매수", 7}});
    // The methods grid stays unlocked, since save() takes the code and name of a new method from
    // it.
    for (SpreadModel *grid : {Sp_W_XraySetup, Sp_W_XrayYbList})
        for (int c = 1; c <= grid->MaxCols(); ++c)
            grid->setLocked(c, true);
    for (SpreadView *v : {m_items, m_methods, m_list})
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
    Sp_W_XrayFilmSetup->setLocked(1, true);
    Sp_W_XrayFilmSetup->setLocked(2, true);
    orv::app::watchEvents(m_films, this);

    g->addWidget(framed(" 방사선 명칭", m_items, this), 0, 0, 2, 1);
    g->addWidget(framed(" 촬영 방법", m_methods, this), 0, 1);
    g->addWidget(framed(" 촬영 방법 리스트", m_list, this), 1, 1);
    g->addWidget(framed(" 필 름", m_films, this), 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    const char *const captions[] = {"저  장", "삭  제"};
    for (int i = 0; i < 2; ++i) {
        Command_W_XraySetup[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command_W_XraySetup[i]->setObjectName(QStringLiteral("Command_W_XraySetup_%1").arg(i));
        // Otherwise Enter in a surrounding dialog could press one of these buttons while codes are
        // being entered.
        Command_W_XraySetup[i]->setAutoDefault(false);
        buttons->addWidget(Command_W_XraySetup[i]);
    }
    g->addLayout(buttons, 3, 1);
    g->setRowStretch(0, 1);
    g->setRowStretch(1, 1);
    g->setRowStretch(2, 2);
    connect(Command_W_XraySetup[0], &QPushButton::clicked, this, &YbXraySetup::save);
    connect(Command_W_XraySetup[1], &QPushButton::clicked, this, &YbXraySetup::remove);
    // Model indexes count rows from 0, the grid from 1. A move within the same row or a cleared
    // current index reloads nothing.
    connect(m_items->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (now.isValid() && now.row() != before.row())
                    chooseItem(now.row() + 1);
            });
    connect(m_methods->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (now.isValid() && now.row() != before.row())
                    loadFilms(now.row() + 1);
            });
    reset();
}

// Sets the caller's member through the reference, then builds the view on it. Row 0 takes the
// headings; grid columns count from 1, the list from 0.
SpreadView *YbXraySetup::addGrid(SpreadModel *&grid, const char *name, const QList<std::pair<const char *, int>> &columns)
{
    grid = new SpreadModel(0, static_cast<int>(columns.size()), this);
    for (int c = 1; c <= columns.size(); ++c) {
        grid->setText(0, c, QString::fromUtf8(columns.at(c - 1).first));
        grid->setColumnWidth(c, columns.at(c - 1).second);
    }
    auto *view = new SpreadView(grid, this);
    view->setObjectName(QString::fromUtf8(name));
    return view;
}

void YbXraySetup::reset()
{
    for (SpreadModel *grid : {Sp_W_XraySetup, Sp_W_XrayYbSetup, Sp_W_XrayYbList})
        grid->setMaxRows(0);
    // Going through 0 rows drops the old cells, so the labels have to be written again below.
    Sp_W_XrayFilmSetup->setMaxRows(0);
    Sp_W_XrayFilmSetup->setMaxRows(kFilmRows);
    // Slots 0 to 5 are adults, the later ones under 8 years. Slot 7, for example, goes to row 9
    // with site 7 % 6 = 1.
    for (int slot = 0; slot < Class_W_Yb::kXraySlots; ++slot) {
        const int row = slot + kFirstFilmRow;
        Sp_W_XrayFilmSetup->setText(row, 1, slot < 6 ? QStringLiteral("성인") : QStringLiteral("8세 미만"));
        Sp_W_XrayFilmSetup->setText(row, 2, QString::fromUtf8(kXraySites[slot % 6]));
    }
    // View row 0 is grid row 1, the unused row above the first film slot.
    m_films->setRowHidden(0, true);
}

void YbXraySetup::loadLists()
{
    Lab_Setup_Read(*Sp_W_XraySetup, kXrayCatalogue, false);
    loadAllMethods();
    chooseItem(1);
}

void YbXraySetup::loadAllMethods()
{
    const QList<XrayMethod> all = allXrayMethods();
    Sp_W_XrayYbList->setMaxRows(0);
    Sp_W_XrayYbList->setMaxRows(static_cast<int>(all.size()));
    for (int r = 1; r <= all.size(); ++r) {
        const XrayMethod &m = all.at(r - 1);
        const QString cells[] = {m.g, m.n, m.code, m.name};
        for (int c = 1; c <= 4; ++c)
            Sp_W_XrayYbList->setText(r, c, cells[c - 1]);
    }
}

void YbXraySetup::chooseItem(int row)
{
    const QList<XrayMethod> methods =
        xrayMethodsOf(Sp_W_XraySetup->text(row, 1), Sp_W_XraySetup->text(row, 2));
    Sp_W_XrayYbSetup->setMaxRows(0);
    // With three methods the grid gets 103 rows: 1 to 3 are filled below, the others stay blank
    // for new entries.
    Sp_W_XrayYbSetup->setMaxRows(static_cast<int>(methods.size()) + kNewMethodRows);
    for (int r = 1; r <= methods.size(); ++r) {
        Sp_W_XrayYbSetup->setText(r, 1, methods.at(r - 1).code);
        Sp_W_XrayYbSetup->setText(r, 2, methods.at(r - 1).name);
    }
    // This fires currentRowChanged, which calls chooseItem() again. The nested call finds the row
    // already current and does not set it again, so the recursion ends there.
    if (m_items->currentIndex().row() != row - 1)
        m_items->setCurrentIndex(Sp_W_XraySetup->index(row - 1, 0));
    chooseMethod(1);
}

// A move to another row loads the films through currentRowChanged. If the row is already current
// no signal comes, so the films are loaded directly.
void YbXraySetup::chooseMethod(int row)
{
    if (m_methods->currentIndex().row() != row - 1)
        m_methods->setCurrentIndex(Sp_W_XrayYbSetup->index(row - 1, 0));
    else
        loadFilms(row);
}

void YbXraySetup::loadFilms(int methodRow)
{
    const int item = itemRow();
    // Starts at column 3, row 2, so the age and site labels stay in place.
    Sp_W_XrayFilmSetup->clearText(kFirstFilmCol, kFirstFilmRow, -1, -1);
    // Has to run before the loop: workingSetFilm() is given just a slot number and depends on what
    // the search left in the shared object.
    Yb().Xray_Yb_Search(Sp_W_XraySetup->text(item, 1), Sp_W_XraySetup->text(item, 2),
                        Sp_W_XrayYbSetup->text(methodRow, 1));
    for (int slot = 0; slot < Class_W_Yb::kXraySlots; ++slot) {
        const QStringList cells = xrayFilmCells(workingSetFilm(slot));
        for (int i = 0; i < cells.size(); ++i)
            Sp_W_XrayFilmSetup->setText(slot + kFirstFilmRow, kFirstFilmCol + i, cells.at(i));
    }
}

int YbXraySetup::itemRow() const { return Sp_W_XraySetup->activeRowInGrid(); }

int YbXraySetup::methodRow() const { return Sp_W_XrayYbSetup->activeRowInGrid(); }

void YbXraySetup::filmCodeEntered(int row, int col)
{
    if (trimSpaces(Sp_W_XrayFilmSetup->text(row, col)) == QLatin1String("?")) {
        // Emptied first, so that a code left by an earlier search cannot end up in the cell.
        Public_Dim().Code_T.clear();
        DeskRegistry::open(QStringLiteral("frm_W_Search_Medi"), true);
        Sp_W_XrayFilmSetup->setText(row, col, Public_Dim().Code_T);
    }
    // Read again because the search may have replaced the "?".
    const QString code = trimSpaces(Sp_W_XrayFilmSetup->text(row, col));
    Sp_W_XrayFilmSetup->setText(row, col + 1,
                                code.isEmpty() ? QString()
                                               : MediRec().Find_MediName_T(Clock::todayYmd(), code, true, true, false));
    // index() counts from 0, so col means the next grid column here: code column 4 leads to name
    // column 5.
    m_films->setCurrentIndex(Sp_W_XrayFilmSetup->index(row - 1, col));
}

void YbXraySetup::save()
{
    const int item = itemRow(), method = methodRow();
    // Row 0 stands for no current row; there is nothing to save then.
    if (item == 0 || method == 0)
        return;
    const XrayMethod m{Sp_W_XraySetup->text(item, 1), Sp_W_XraySetup->text(item, 2), Sp_W_XrayYbSetup->text(method, 1),
                       Sp_W_XrayYbSetup->text(method, 2)};
    XrayFilmTable films;
    for (int slot = 0; slot < Class_W_Yb::kXraySlots; ++slot) {
        QStringList cells;
        // Reads columns 3 to 9 in the order in which loadFilms() filled them; both must follow the
        // same cell order.
        for (int c = kFirstFilmCol; c < kFirstFilmCol + 7; ++c)
            cells << Sp_W_XrayFilmSetup->text(slot + kFirstFilmRow, c);
        films[slot] = xrayFilmOfCells(cells);
    }
    const Verdict v = SaveXrayUsageSet(m, films);
    // A failure without text ends silently. Any other verdict is shown, and the method list is
    // read again.
    if (!v.ok && v.text.isEmpty())
        return;
    Msg::show(v);
    loadAllMethods();
}

void YbXraySetup::remove()
{
    const int item = itemRow(), method = methodRow();
    if (item == 0 || method == 0)
        return;
    const Verdict v = DeleteXrayUsageSet(Sp_W_XraySetup->text(item, 1), Sp_W_XraySetup->text(item, 2),
                                         Sp_W_XrayYbSetup->text(method, 1));
    // The result of showing the verdict decides whether the row is taken out of the grid.
    if (!Msg::show(v))
        return;
    Sp_W_XrayYbSetup->deleteRowAt(method);
    // With no current row, chooseMethod(1) has to move, and that move loads the films of the
    // method now in row 1.
    m_methods->setCurrentIndex({});
    chooseMethod(1);
    loadAllMethods();
}

bool YbXraySetup::enterInFilms()
{
    const int row = Sp_W_XrayFilmSetup->activeRowInGrid(), col = Sp_W_XrayFilmSetup->activeCol();
    // Other cells return false, which leaves Enter to the grid's normal handling.
    if (row < kFirstFilmRow || std::ranges::find(kFilmCodeCols, col) == std::ranges::end(kFilmCodeCols))
        return false;
    filmCodeEntered(row, col);
    return true;
}

// Enter on a film-code cell; typed into its editor, it arrives once the code
// is in the cell.
bool YbXraySetup::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key, so the grid does not act on it as well.
    if (watched == m_films && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event)->key())
        && enterInFilms())
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace orv::masterdata
