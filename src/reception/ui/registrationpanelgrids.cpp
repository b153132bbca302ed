// The insurance-card grid, the family grid and the family menu of the
// registration panel.
#include "reception/ui/registrationpanelwidget.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "reception/records/chartnumbers.h"
#include "reception/registration/familycommands.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/registration/patientload.h"
#include "reception/ui/frontdesk/programdb.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::reception;

namespace {

// The column counts size the header and width tables below; a new column needs an entry in each,
// and the fixed column numbers in the row readers and writers must follow.
constexpr int kCardCols = 8;
constexpr int kFamilyCols = 11;
constexpr int kFamilySearchRows = 50;
constexpr int kRooms = 20;
// Sizes of the splitter's first pane (the card grid), in pixels: the
// family grid's share while it has the focus, and otherwise.
constexpr int kCardPaneSmall = 145; // 2174.74 twips
constexpr int kCardPaneLarge = 717; // 10755.21 twips

const char *const kCardHeaders[kCardCols] = {"자격취득일", "조합기호", "조합명칭", "증 번호",
                                             "피보험자",   "피보험자주민번호", "관계", "보험"};
const char *const kFamilyHeaders[kFamilyCols] = {
    "관계", "챠트번호 (가계도등록 -> Head Click)", "수진자", "주민번호", "직장전화", "핸드폰",
    "챠트번호", "진료과", "진료실", "전달사항", "메모"};

// Gives 37 items for the codes 0 to 36, so an item's position in the list equals its code.
QStringList allDepartmentItems()
{
    QStringList items;
    for (short i = 0; i <= 36; ++i)
        items << Class_W_Const::Item_Kwa_T(i);
    return items;
}

// Gives the rooms 0 to 19 in order. familyRow turns a room text back into its number by its
// position in this list, so the order must stay.
QStringList roomItems()
{
    QStringList items;
    for (short i = 0; i < kRooms; ++i)
        items << Class_W_Const::Item_PersonJinRouSilBun_T(i, 1);
    return items;
}

// Row 0 of the model is the header and columns count from 1, so headers[0] lands in column 1.
void setHeaders(SpreadModel *m, const char *const *headers, int n)
{
    for (int c = 1; c <= n; ++c)
        m->setText(0, c, QString::fromUtf8(headers[c - 1]));
}

} // namespace

// Builds both grids and stacks them in a splitter under the boxes. buildBoxes must have run,
// because the splitter is added to the layout made there.
void RegistrationPanelWidget::buildGrids()
{
    m_cards = new SpreadModel(kJoHapClearRows, kCardCols, this);
    setHeaders(m_cards, kCardHeaders, kCardCols);
    const int cardWidths[kCardCols] = {10, 9, 14, 14, 9, 14, 4, 4};
    for (int c = 1; c <= kCardCols; ++c)
        m_cards->setColumnWidth(c, cardWidths[c - 1]);
    Sp_W_JoHap = new SpreadView(m_cards, this);
    Sp_W_JoHap->setObjectName(QStringLiteral("Sp_W_JoHap"));

    m_family = new SpreadModel(0, kFamilyCols, this);
    setHeaders(m_family, kFamilyHeaders, kFamilyCols);
    const int familyWidths[kFamilyCols] = {4, 24, 8, 14, 10, 10, 9, 10, 10, 12, 12};
    for (int c = 1; c <= kFamilyCols; ++c)
        m_family->setColumnWidth(c, familyWidths[c - 1]);
    Sp_W_Family = new SpreadView(m_family, this);
    Sp_W_Family->setObjectName(QStringLiteral("Sp_W_Family"));
    Sp_W_Family->setContextMenuPolicy(Qt::CustomContextMenu);

    Pan_W_Person = new QSplitter(Qt::Vertical, this);
    Pan_W_Person->setObjectName(QStringLiteral("Pan_W_Person"));
    Pan_W_Person->addWidget(Sp_W_JoHap);
    Pan_W_Person->addWidget(Sp_W_Family);
    // Equal sizes only set the proportion: the splitter scales them to its real height, so both
    // grids start with half.
    Pan_W_Person->setSizes({kCardPaneLarge, kCardPaneLarge});
    static_cast<QVBoxLayout *>(layout())->addWidget(Pan_W_Person, 1);

    orv::app::watchEvents(Sp_W_JoHap, this);
    orv::app::watchEvents(Sp_W_Family, this);
    connect(Sp_W_Family->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { familyHeaderClicked(); });
    // The view counts rows from 0 and the model's own calls from 1, hence the + 1.
    connect(Sp_W_Family, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { familyDoubleClicked(i.row() + 1); });
    connect(Sp_W_Family, &QWidget::customContextMenuRequested, this, &RegistrationPanelWidget::familyContextMenu);
    // Brings the flag, the selection and the edit triggers into step from the start; it needs
    // Sp_W_Family to exist.
    setRegistrationMode(false);
}

void RegistrationPanelWidget::buildFamilyMenu()
{
    Menu_Family = new QMenu(QStringLiteral("Family"), this);
    Menu_Family->setObjectName(QStringLiteral("Menu_Family"));
    // The position in this table is the command number given to familyMenuItem and the index into
    // Menu_Family_Insert. The null entries 3 and 5 become separators, which keep their place in
    // the numbering but get no handler.
    const char *items[7] = {"신상만 저장", "신상 저장 후 접수", "대기자 등록(접수)", nullptr, "챠트 일련번호 부여", nullptr,
                            "모두 조합자료 변경"};
    for (int i = 0; i < 7; ++i) {
        QAction *a = items[i] ? Menu_Family->addAction(QString::fromUtf8(items[i])) : Menu_Family->addSeparator();
        a->setObjectName(QStringLiteral("Menu_Family_Insert_%1").arg(i));
        Menu_Family_Insert[i] = a;
        if (items[i])
            connect(a, &QAction::triggered, this, [this, i] { familyMenuItem(i); });
    }
}

// Moves the divider and leaves the total height as it is. With 900 pixels in all, the card grid
// gets 145 and the family grid 755 while the family has the focus, and 717 and 183 otherwise.
void RegistrationPanelWidget::setPaneForFamily(bool family)
{
    const QList<int> now = Pan_W_Person->sizes();
    const int total = now.value(0) + now.value(1);
    const int first = family ? kCardPaneSmall : kCardPaneLarge;
    // A total below the wanted first size would make the second one negative, so it stops at 0.
    Pan_W_Person->setSizes({first, std::max(total - first, 0)});
}

// Reads the card grid as it stands, blank rows included and cells untrimmed. The column order must
// match the one in showCards, since rows are read, changed and written back through this pair.
QList<JoHapCardRow> RegistrationPanelWidget::cardRows() const
{
    QList<JoHapCardRow> rows;
    for (int r = 1; r <= m_cards->MaxRows(); ++r) {
        const auto t = [this, r](int c) { return m_cards->text(r, c); };
        rows.append({t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)});
    }
    return rows;
}

void RegistrationPanelWidget::showCards(const QList<JoHapCardRow> &rows)
{
    // The grid takes exactly the length of the list, so an empty list leaves no card rows.
    m_cards->setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r) {
        const JoHapCardRow &c = rows[r - 1];
        const QString cells[kCardCols] = {c.ymd, c.code, c.name, c.jungNo, c.piName, c.piJuMin, c.family, c.bun};
        for (int col = 1; col <= kCardCols; ++col)
            m_cards->setText(r, col, cells[col - 1]);
    }
}

// Reads one family row, counted from 1. Department and room are shown as texts but kept as
// numbers: the department is worked out from its item, the room is the position of its text in the
// cell's own list.
FamilyRow RegistrationPanelWidget::familyRow(int row) const
{
    const auto t = [this, row](int c) { return m_family->text(row, c).trimmed(); };
    // A room text that is not in the list gives -1 from indexOf and is taken as room 0.
    const short sil = short(std::max<qsizetype>(m_family->cell(row, 9).items.indexOf(m_family->text(row, 9)), 0));
    return {t(1), t(2), t(3), t(4), t(5), t(6), t(7), kwaOfItem(t(8)), sil, t(10), t(11)};
}

QList<FamilyRow> RegistrationPanelWidget::familyRows() const
{
    QList<FamilyRow> rows;
    for (int r = 1; r <= m_family->MaxRows(); ++r)
        rows.append(familyRow(r));
    return rows;
}

// Writes one family row; the reverse of familyRow. The cells of columns 8 and 9 must already have
// their item lists, because the texts are picked from them.
void RegistrationPanelWidget::setFamilyRow(int row, const FamilyRow &f)
{
    const QString texts[7] = {f.family, f.chartNo, f.name, f.juMin, f.telOffice, f.telHp, f.storedChartNo};
    for (int c = 1; c <= 7; ++c)
        m_family->setText(row, c, texts[c - 1]);
    const QStringList kwas = m_family->cell(row, 8).items;
    const short at = Class_W_SubFunction::Kwa_To_Listindex_I(kwas, f.kwa);
    // A position outside the list gives an empty text here and for the room below.
    m_family->setText(row, 8, kwas.value(at));
    m_family->setText(row, 9, m_family->cell(row, 9).items.value(f.sil));
    m_family->setText(row, 10, f.memoSend);
    m_family->setText(row, 11, f.memo);
}

// Replaces the family rows. With fillLists the department and room lists are set up first, then
// the grid is cut to the rows found: for 3 rows, 50 are prepared and 3 stay. Without it the lists
// are left alone, which suits the callers that pass no rows to empty the grid.
void RegistrationPanelWidget::showFamily(const QList<FamilyRow> &rows, bool fillLists)
{
    if (fillLists) {
        m_family->setMaxRows(0);
        m_family->setMaxRows(kFamilySearchRows);
        const QStringList kwas = allDepartmentItems();
        const QStringList rooms = roomItems();
        for (int r = 1; r <= kFamilySearchRows; ++r) {
            m_family->setComboList(r, 8, kwas, false);
            m_family->setComboList(r, 9, rooms, false);
        }
    }
    m_family->setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        setFamilyRow(r, rows[r - 1]);
}

// Switches the family grid between a list of whole rows that cannot be edited and a sheet of
// single editable cells. The rows themselves are not touched; callers add or remove them. The flag
// also decides what a header click, a double click and the menu do.
void RegistrationPanelWidget::setRegistrationMode(bool on)
{
    m_registrationMode = on;
    if (on) {
        Sp_W_Family->setSelectionBehavior(QAbstractItemView::SelectItems);
        Sp_W_Family->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed);
    } else {
        Sp_W_Family->setSelectionBehavior(QAbstractItemView::SelectRows);
        Sp_W_Family->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

// Each header click toggles the registration mode. Entering it appends blank rows for new members
// and offers the departments from the settings instead of all 37; leaving it cuts the grid to the
// count that familyRowsAfterRegistration works out from the rows.
void RegistrationPanelWidget::familyHeaderClicked()
{
    if (!m_registrationMode) {
        const int rows = m_family->MaxRows();
        m_family->setMaxRows(rows + kFamilyRegistrationRows);
        const QStringList kwas = departmentItems(Setup_Rec());
        const QStringList rooms = roomItems();
        for (int r = 1; r <= m_family->MaxRows(); ++r) {
            // The chosen texts are taken before the lists are exchanged and put back after, so the
            // rows already filled keep their department and room.
            const QString kwa = m_family->text(r, 8);
            const QString room = m_family->text(r, 9);
            m_family->setComboList(r, 8, kwas, false);
            m_family->setComboList(r, 9, rooms, false);
            m_family->setText(r, 8, kwa);
            m_family->setText(r, 9, room);
        }
        setRegistrationMode(true);
        return;
    }
    m_family->setMaxRows(familyRowsAfterRegistration(familyRows()));
    setRegistrationMode(false);
}

// Loads the family member of the row clicked. In registration mode a double click starts editing a
// cell instead, and a row without a chart number has nobody to load.
void RegistrationPanelWidget::familyDoubleClicked(int row)
{
    if (m_registrationMode || row < 1 || row > m_family->MaxRows())
        return;
    const QString chartNo = m_family->text(row, 2).trimmed();
    if (chartNo.isEmpty())
        return;
    const SetupRecord &s = Setup_Rec();
    FrontDeskLists &lists = frontDeskLists();
    const short tabKwa = lists.selectedKwa();
    const short tabRoom = lists.selectedRoom();
    // A choice in the front desk's lists wins, and 0 counts as one; only a negative value falls
    // back to the user's own department and room.
    const short kwa = tabKwa >= 0 ? tabKwa : s.User.User_Kwa_Ask_I;
    const short room = tabRoom >= 0 ? tabRoom : s.User.User_JinRouSil_I;
    // The refresh timer rests while the panel changes over. There is no return between stop and
    // start, and one added here would leave the lists without their refresh.
    lists.stopRefreshTimer();
    Mask_W_In[0]->setText(chartNo);
    // The family rows are kept, so the next member can be picked from the same list.
    Load_Patient(true);
    // This has to follow the load, which writes all six lists from the loaded panel.
    Combo_W_In[4]->setCurrentIndex(Class_W_SubFunction::Kwa_To_Listindex_I(departmentItems(s), kwa));
    Combo_W_In[5]->setCurrentIndex(room < Combo_W_In[5]->count() ? room : -1);
    lists.startRefreshTimer();
}

void RegistrationPanelWidget::familyContextMenu(const QPoint &at)
{
    const QModelIndex index = Sp_W_Family->indexAt(at);
    if (!index.isValid())
        return;
    // The clicked row becomes the current one before the menu opens, because familyMenuItem works
    // on the active row.
    Sp_W_Family->setCurrentIndex(index);
    const FamilyMenu enabled = familyMenuEnabled(familyRow(index.row() + 1), m_registrationMode);
    for (int i : {0, 1, 2, 4, 6})
        Menu_Family_Insert[i]->setEnabled(enabled.item[i]);
    Menu_Family->popup(Sp_W_Family->viewport()->mapToGlobal(at));
}

// Runs a menu command on copies of the panel and the family rows, shows its messages in order, and
// then writes the cards and the rows back. Without a database connection nothing happens.
void RegistrationPanelWidget::familyMenuItem(int item)
{
    AdoConnection *db = openProgramDb();
    if (!db)
        return;
    RegistrationPanel p = panel();
    QList<FamilyRow> rows = familyRows();
    // The grid counts from 1 and the list from 0, so no active row becomes -1, which is tested
    // again below.
    int active = m_family->activeRowInGrid() - 1;
    FamilyContext ctx{*db, Setup_Rec(), workstationName(), Clock::todayYmd(), UserRec().UserName_T, Clock::nowHms(),
                      m_registrationMode};
    for (const Verdict &v : runFamilyCommand(item, p, rows, active, ctx))
        Msg::show(v);
    showCards(p.cards);
    for (int r = 1; r <= rows.size(); ++r)
        setFamilyRow(r, rows[r - 1]);
    if (active >= 0)
        Sp_W_Family->setCurrentIndex(m_family->index(active, 1));
}

// Handles Enter in column 4, the resident number, and rewrites the row only if familyResidentEnter
// says so. A false result lets the grid treat the key as usual, which is what happens in the other
// columns.
bool RegistrationPanelWidget::familyEnter()
{
    const int r = m_family->activeRowInGrid();
    if (r < 1 || m_family->activeCol() != 4)
        return false;
    FamilyRow row = familyRow(r);
    if (familyResidentEnter(row))
        setFamilyRow(r, row);
    return true;
}

// Handles Enter in a card cell. The rule gets the row, the column and the whole panel, and the
// grid is then redrawn from the changed list. Without a valid cell the key goes on to the grid.
bool RegistrationPanelWidget::cardEnter()
{
    const int r = m_cards->activeRowInGrid();
    const int col = m_cards->activeCol();
    if (r < 1 || col < 1 || col > m_cards->MaxCols())
        return false;
    QList<JoHapCardRow> rows = cardRows();
    cardGridEnter(rows[r - 1], col, panel());
    showCards(rows);
    return true;
}
