// The controls of the drug and fee master window.
#include "frm_w_data_medi.h"

#include "app/ui/eventwatch.h"
#include "app/ui/textboxes.h"
#include "celltooltips.h"
#include "drugsearchpanel.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "masterdata/medi/medidesk.h"
#include "masterdata/search/medilist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::masterdata;

namespace {

// The band grid gets its twenty rows when it is built in buildBandPanel, one per age or weight
// limit.
constexpr int kBandRows = 20;
const char *const kRatioTip = "[ Ex) '>1'반올림, '>=1'수렴 ]";
// Headings of the band grid: column c takes entry c - 1, so the order here must follow the column
// order, and there must be one entry for each of the five columns.
const char *const kBandCaptions[] = {"나이, 체중 (까지)", "1일투약", "투여일수", "용법", "Ps  "};

// The rows the search list shows at least.
constexpr int kSearchRowsShown = 5;

// As high as its panels need (their lists at their least height) where the
// window has the room; less, and it scrolls.
class EditingArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // Until setWidget has run there is nothing to measure, so the ordinary scroll-area hint is
        // given.
        if (!widget())
            return QScrollArea::sizeHint();
        // The frame takes room on both sides. With QFrame::NoFrame, as buildEditingArea sets it,
        // the width is 0 and nothing is added.
        const int frame = 2 * frameWidth();
        return QSize(widget()->sizeHint().width(), widget()->minimumSizeHint().height()) + QSize(frame, frame);
    }
};

// Label and box in the next row of a two-column grid.
void addRow(QGridLayout *g, const char *label, QWidget *box, int col = 0)
{
    // The row is read once and kept, because adding the label makes rowCount() grow: a second call
    // would put the box one row lower. An empty QGridLayout already reports one row, so the first
    // pair in a new grid lands in row 1, while in buildItemPanel row 0 is taken by the date box.
    const int row = g->rowCount();
    g->addWidget(new QLabel(QString::fromUtf8(label), box->parentWidget()), row, col);
    g->addWidget(box, row, col + 1);
}

// The object name matters: the key handling asks for the dose grid by the text "Sp_W_In", so a
// name changed here must be changed there too.
SpreadView *gridView(SpreadModel *grid, const char *name, QWidget *parent)
{
    auto *view = new SpreadView(grid, parent);
    view->setObjectName(QLatin1String(name));
    return view;
}

// For grids that are read and not typed into: a click marks the whole row, and no key or click
// opens a cell editor.
SpreadView *listView(SpreadModel *grid, const char *name, QWidget *parent)
{
    SpreadView *view = gridView(grid, name, parent);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

} // namespace

// Creates the box and stores it under its index. That index is its identity in the whole window:
// the field order for Enter, Down and Up counts in it, so two calls must not share one. A
// columnBytes of 0 leaves the length unlimited, as for the price boxes.
QLineEdit *frm_W_Data_Medi::textBox(int index, QWidget *parent, int columnBytes)
{
    Text_W_In[index] = new QLineEdit(parent);
    Text_W_In[index]->setObjectName(QStringLiteral("Text_W_In_%1").arg(index));
    if (columnBytes > 0)
        limitToColumn(Text_W_In[index], columnBytes);
    watchEntryBox(Text_W_In[index]);
    return Text_W_In[index];
}

// Works like textBox, with an index range of its own. The length limit applies to editable lists
// alone, since a fixed list has no line edit to type into.
QComboBox *frm_W_Data_Medi::comboBox(int index, QWidget *parent, bool editable, int columnBytes)
{
    Combo_W_In[index] = new QComboBox(parent);
    Combo_W_In[index]->setObjectName(QStringLiteral("Combo_W_In_%1").arg(index));
    Combo_W_In[index]->setEditable(editable);
    // By default an editable QComboBox adds the typed text to its list on Enter. Enter moves to
    // the next field here, so without this each typed value could end up as a new entry.
    if (editable)
        Combo_W_In[index]->setInsertPolicy(QComboBox::NoInsert);
    if (editable && columnBytes > 0)
        limitToColumn(Combo_W_In[index], columnBytes);
    return Combo_W_In[index];
}

// Stacks the window in four rows: window buttons, editing area, search list, commands. Row 2 alone
// has a stretch, so extra height goes to the search list. The panels built here create the boxes
// that the key handling later reaches by index without a null check, so all indexes must be filled
// before keys arrive.
void frm_W_Data_Medi::buildControls()
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(buildHeadButtons(), 0, 0, 1, 3);
    layout->addWidget(buildEditingArea(), 1, 0, 1, 3);
    layout->addWidget(buildSearchPanel(), 2, 0, 1, 3);
    auto *commands = commandButtons();
    Ribbon_W_Command4 = new QPushButton(QStringLiteral("병용금기약품"), commands);
    Ribbon_W_Command4->setObjectName(QStringLiteral("Ribbon_W_Command_4"));
    // In a QDialog an auto-default button can be pressed by Enter, which is a movement key in the
    // fields here.
    Ribbon_W_Command4->setAutoDefault(false);
    // Without focus of its own the button leaves the cursor in the box the user was in when it is
    // clicked.
    Ribbon_W_Command4->setFocusPolicy(Qt::NoFocus);
    commands->layout()->addWidget(Ribbon_W_Command4);
    layout->addWidget(commands, 3, 0, 1, 3);
    layout->setRowStretch(2, 1);
}

// The item's panels above the search list. On a low screen they scroll, so
// that the list keeps the room of a few rows; the box Enter moves to comes
// into view.
QWidget *frm_W_Data_Medi::buildEditingArea()
{
    auto *area = new EditingArea(this);
    area->setObjectName(QStringLiteral("Area_W_Edit"));
    // The panels follow the area's size. Without this they would stay at their own size hint and
    // leave a gap in a wide window.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // A scroll area expands by default and would compete with the search list for spare height.
    // Preferred keeps it near the hint that EditingArea computes.
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *panels = new QWidget(area);
    auto *row = new QGridLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildItemPanel(), 0, 0);
    auto *middle = new QVBoxLayout;
    middle->addWidget(buildClassPanel());
    // The stretch of 1 hands spare height in this column to the version list, and the class panel
    // above keeps its natural height. The right column does the same with the band panel.
    middle->addWidget(buildVersionPanel(), 1);
    row->addLayout(middle, 0, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(buildLinkPanel());
    side->addWidget(buildBandPanel(), 1);
    row->addLayout(side, 0, 2);
    area->setWidget(panels);
    // Focus changes are watched for the whole application, so the test for panels filters out
    // boxes elsewhere. `now` is null when the application loses the focus, hence the check before
    // it is used. With `area` as context the connection ends when the area is destroyed.
    connect(qApp, &QApplication::focusChanged, area, [area, panels](QWidget *, QWidget *now) {
        if (now && panels->isAncestorOf(now))
            area->ensureWidgetVisible(now);
    });
    return area;
}

QWidget *frm_W_Data_Medi::buildHeadButtons()
{
    auto *strip = new QWidget(this);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    // The leading stretch pushes the three buttons to the right edge.
    row->addStretch(1);
    const char *const captions[] = {"_", "□", "X"};
    for (int i = 0; i < 3; ++i) {
        Ribbon_W_HeadCom[i] = new QPushButton(QString::fromUtf8(captions[i]), strip);
        Ribbon_W_HeadCom[i]->setObjectName(QStringLiteral("Ribbon_W_HeadCom_%1").arg(i));
        Ribbon_W_HeadCom[i]->setFocusPolicy(Qt::NoFocus);
        Ribbon_W_HeadCom[i]->setAutoDefault(false);
        row->addWidget(Ribbon_W_HeadCom[i]);
    }
    connect(Ribbon_W_HeadCom[0], &QPushButton::clicked, this, [this] { minimiseUnlessModal(this); });
    // One button serves both ways: the state is read at the click, so a window maximised by other
    // means is also restored properly.
    connect(Ribbon_W_HeadCom[1], &QPushButton::clicked, this,
            [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(Ribbon_W_HeadCom[2], &QPushButton::clicked, this, &QWidget::close);
    return strip;
}

// Fills text boxes 0 to 6, lists 0 to 4 and ticks 0 to 2. Rows are appended in the order of the
// calls, so moving a call moves the field on screen, but not in the Enter order, which is kept
// apart in the key handling.
QWidget *frm_W_Data_Medi::buildItemPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("약품/수가코드"), this);
    auto *g = new QGridLayout(panel);
    DateCombo_W_In = new QDateEdit(panel);
    DateCombo_W_In->setObjectName(QStringLiteral("DateCombo_W_In"));
    DateCombo_W_In->setCalendarPopup(true);
    DateCombo_W_In->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    g->addWidget(DateCombo_W_In, 0, 1);
    addRow(g, "약품/수가 코드", textBox(0, panel, Class_W_Rec_Medi::kCodeBytes));
    addRow(g, "연합(청구)코드", textBox(1, panel, 10));
    addRow(g, "영문명칭", textBox(2, panel, 100));
    addRow(g, "한글명칭", textBox(3, panel, 100));
    addRow(g, "효능분류", comboBox(0, panel, true));
    addRow(g, "성분코드", comboBox(1, panel, true, 10));
    // Starts with no rows and one column; row 0 is the heading row, which is why the caption goes
    // to (0, 1).
    Sp_W_SungBun = new SpreadModel(0, 1, this);
    Sp_W_SungBun->setText(0, 1, QStringLiteral("성분"));
    Sp_W_SungBun->setColumnWidth(1, 30);
    SpreadView *ingredients = listView(Sp_W_SungBun, "Sp_W_SungBun", panel);
    // The cap keeps the ingredient list to a few lines, so that it does not push the fields below
    // it out of sight.
    ingredients->setMaximumHeight(90);
    ingredients->applyLayout();
    // rowCount() gives the next free row, and the list spans both the label and the box column.
    g->addWidget(ingredients, g->rowCount(), 0, 1, 2);
    addRow(g, "제약수탁", comboBox(2, panel, true, 30));
    addRow(g, "단위매약", comboBox(3, panel, true, 15));
    addRow(g, "단위조제", comboBox(4, panel, true, 15));
    addRow(g, "조제비율", textBox(4, panel, 10));
    addRow(g, "청구비율", textBox(5, panel, 10));
    addRow(g, "적정재고량", textBox(6, panel));
    Text_W_In[4]->setToolTip(QString::fromUtf8(kRatioTip));
    Text_W_In[5]->setToolTip(QString::fromUtf8(kRatioTip));
    const char *const ticks[] = {"대체가능", "전문의약", "자기수가만들기"};
    auto *tickRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Check_W_In[i] = new QCheckBox(QString::fromUtf8(ticks[i]), panel);
        Check_W_In[i]->setObjectName(QStringLiteral("Check_W_In_%1").arg(i));
        tickRow->addWidget(Check_W_In[i]);
    }
    g->addLayout(tickRow, g->rowCount(), 0, 1, 2);
    return panel;
}

// Continues the numbering of buildItemPanel: lists 5 to 10 for the classes, boxes 7 to 12 for the
// prices, then tick 3, box 21 and list 11 for the age limit. For example i = 5 makes list 10 and,
// in the second loop, box 12. Boxes 13 to 20 belong to buildLinkPanel.
QWidget *frm_W_Data_Medi::buildClassPanel()
{
    auto *panel = new QGroupBox(this);
    auto *g = new QGridLayout(panel);
    const char *const classes[] = {"보험분류", "확장분류", "적용분류", "청구분류", "일반분류", "마약분류"};
    for (int i = 0; i < 6; ++i)
        addRow(g, classes[i], comboBox(5 + i, panel, false));
    Label2 = new QLabel(panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    g->addWidget(Label2, g->rowCount(), 0, 1, 2);
    const char *const prices[] = {"재료가", "행위가", "일반가", "산재가", "자보가", "관행가"};
    for (int i = 0; i < 6; ++i)
        addRow(g, prices[i], textBox(7 + i, panel));
    Check_W_In[3] = new QCheckBox(QStringLiteral("병용금기약품"), panel);
    Check_W_In[3]->setObjectName(QStringLiteral("Check_W_In_3"));
    g->addWidget(Check_W_In[3], g->rowCount(), 0, 1, 2);
    addRow(g, "연령금기나이", textBox(21, panel));
    addRow(g, "연령금기구분", comboBox(11, panel, false));
    return panel;
}

// Makes boxes 13 to 17 for the links, each with a label beside it, and boxes 18 to 20 for the
// limits below.
QWidget *frm_W_Data_Medi::buildLinkPanel()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *items = new QGroupBox(QStringLiteral("연결수가/약품"), box);
    auto *gi = new QGridLayout(items);
    auto *diseases = new QGroupBox(QStringLiteral("연결병명"), box);
    auto *gd = new QGridLayout(diseases);
    for (int link = 0; link < 5; ++link) {
        QGroupBox *panel = link < 3 ? items : diseases;
        QGridLayout *g = link < 3 ? gi : gd;
        Label_W_In[link] = new QLabel(panel);
        Label_W_In[link]->setObjectName(QStringLiteral("Label_W_In_%1").arg(link));
        // Links 0 to 2 go to the item group and 3 and 4 to the diagnosis group, whose rows start
        // again at 0: link 3 becomes box 16 in row 0, link 4 becomes box 17 in row 1.
        g->addWidget(textBox(13 + link, panel, 10), link < 3 ? link : link - 3, 0);
        g->addWidget(Label_W_In[link], link < 3 ? link : link - 3, 1);
        // The label column takes the spare width, so long names have room and the code boxes stay
        // narrow.
        g->setColumnStretch(1, 1);
    }
    column->addWidget(items);
    column->addWidget(diseases);
    auto *ask = new QGroupBox(box);
    auto *ga = new QGridLayout(ask);
    const char *const asks[] = {"적용유효기간", "1주내", "1개월내 적정"};
    const char *const units[] = {"일", "회", "회"};
    for (int i = 0; i < 3; ++i) {
        ga->addWidget(new QLabel(QString::fromUtf8(asks[i]), ask), i, 0);
        ga->addWidget(textBox(18 + i, ask), i, 1);
        ga->addWidget(new QLabel(QString::fromUtf8(units[i]), ask), i, 2);
    }
    column->addWidget(ask);
    return box;
}

QWidget *frm_W_Data_Medi::buildBandPanel()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *bands = new QGroupBox(QStringLiteral("나이,체중"), box);
    auto *gb = new QVBoxLayout(bands);
    auto *basis = new QHBoxLayout;
    const char *const options[] = {"없음", "나이", "체중"};
    for (int i = 0; i < 3; ++i) {
        Option_W_In[i] = new QRadioButton(QString::fromUtf8(options[i]), bands);
        Option_W_In[i]->setObjectName(QStringLiteral("Option_W_In_%1").arg(i));
        basis->addWidget(Option_W_In[i]);
    }
    gb->addLayout(basis);
    Sp_W_In = new SpreadModel(kBandRows, 5, this);
    for (int c = 1; c <= 5; ++c)
        Sp_W_In->setText(0, c, QString::fromUtf8(kBandCaptions[c - 1]));
    Sp_W_In->setColumnWidth(1, 10);
    // Column 4, the usage column, is left out because it holds text; the other four get the number
    // format that MediBandField gives for their column.
    for (int c : {1, 2, 3, 5})
        Sp_W_In->setNumberField(-1, c, MediBandField(c));
    SpreadView *dose = gridView(Sp_W_In, "Sp_W_In", bands);
    // Editing only once the grid has the focus: a click first takes it.
    dose->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    dose->applyLayout();
    gb->addWidget(dose);
    row->addWidget(bands, 3);

    auto *suTak = new QGroupBox(QStringLiteral("과별 수탁검사 구분"), box);
    suTak->setObjectName(QStringLiteral("Panel_W_Sutak"));
    auto *gs = new QVBoxLayout(suTak);
    Sp_W_Sutak = new SpreadModel(kSuTakRows, 2, this);
    Sp_W_Sutak->setText(0, 1, QStringLiteral("진 료 과"));
    Sp_W_Sutak->setText(0, 2, QStringLiteral("수탁기관기호"));
    Sp_W_Sutak->setColumnWidth(1, 16);
    Sp_W_Sutak->setColumnWidth(2, 12);
    // The department list is fetched once before the loop and reused for the rows.
    const QStringList departments = SuTakKwaItems();
    for (int r = 1; r <= kSuTakRows; ++r)
        Sp_W_Sutak->setComboList(r, 1, departments, false);
    SpreadView *suTakView = gridView(Sp_W_Sutak, "Sp_W_Sutak", suTak);
    suTakView->applyLayout();
    gs->addWidget(suTakView);
    // The bands and the department grid share the width as 3 to 2.
    row->addWidget(suTak, 2);
    return box;
}

QWidget *frm_W_Data_Medi::buildVersionPanel()
{
    auto *versions = new QGroupBox(QStringLiteral("일자별 약가, 수가 변동 사항"), this);
    auto *gv = new QVBoxLayout(versions);
    Sp_W_List = new SpreadModel(this);
    SpreadView *versionView = listView(Sp_W_List, "Sp_W_List", versions);
    gv->addWidget(versionView);
    // The same watching as for the search list, so a click on a dated row here opens that version
    // through List_Open too.
    watchItemList(versionView);
    return versions;
}

QWidget *frm_W_Data_Medi::buildSearchPanel()
{
    auto *found = new QGroupBox(QStringLiteral("약품, 수가금액"), this);
    auto *gf = new QVBoxLayout(found);
    m_search = new DrugSearchPanel({QStringLiteral("유사색인"), QStringLiteral("복합조건"), QStringLiteral("마지막적용일"),
                                    QStringLiteral("자기수가만")},
                                   found);
    gf->addWidget(m_search);
    Sp_W_MediList = new SpreadModel(this);
    m_found = listView(Sp_W_MediList, "Sp_W_MediList", found);
    // Mouse events on a header arrive at its viewport and not at the header itself, so the
    // viewport is what has to be watched.
    orv::app::watchEvents(m_found->horizontalHeader()->viewport(), this);
    m_found->fitRows(kSearchRowsShown);
    gf->addWidget(m_found, 1);
    watchItemList(m_found);
    // Header sections count from 0 and grid columns from 1: a click on the first heading, section
    // 0, sorts column 1. The order passed is ascending at each click.
    connect(m_found->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { Heading_Sort(section + 1, Qt::AscendingOrder); });
    return found;
}

// Class tips on the item lists, and a click on a row opens its version.
void frm_W_Data_Medi::watchItemList(SpreadView *list)
{
    setCellToolTips(list, MediClassTip);
    // The view's rows count from 0 and the grid's from 1, hence the + 1. The list's own grid is
    // passed along, so one handler serves both lists.
    connect(list, &QAbstractItemView::clicked, this,
            [this, list](const QModelIndex &i) { List_Open(*list->grid(), i.row() + 1); });
}
