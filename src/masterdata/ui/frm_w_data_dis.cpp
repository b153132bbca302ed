#include "frm_w_data_dis.h"

#include "app/ui/textboxes.h"
#include "celltooltips.h"

#include "app/text/trimspaces.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/combofillers.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/dis/dischaptertree.h"
#include "masterdata/dis/disdesk.h"

#include <QCheckBox>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>

using namespace orv::app;

using namespace orv::masterdata;

namespace {
constexpr short kPickerMode = 99;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 680;
} // namespace

frm_W_Data_Dis::frm_W_Data_Dis(QWidget *parent)
    : MasterWindow(QStringLiteral("frm_W_Data_Dis"), QStringLiteral("병명 등록"), parent)
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(buildSearch(), 0, 0, 2, 1);
    grid->addWidget(buildEntry(), 0, 1);
    grid->addWidget(buildTree(), 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(1, 1);
    placeAtDesignSize(kWindowWidth, kWindowHeight);
}

QWidget *frm_W_Data_Dis::buildSearch()
{
    auto *box = new QGroupBox(QStringLiteral("[ 병명 색인 ]"), this);
    auto *g = new QGridLayout(box);
    const char *const labels[] = {"국제코드", "자기코드", "영문명칭", "한글명칭"};
    for (int i = 0; i < 4; ++i) {
        Text_W_Search[i] = new QLineEdit(box);
        Text_W_Search[i]->setObjectName(QStringLiteral("Text_W_Search_%1").arg(i));
        g->addWidget(new QLabel(QString::fromUtf8(labels[i]), box), 0, i);
        g->addWidget(Text_W_Search[i], 1, i);
        watchSearchBox(Text_W_Search[i], [this, i] { Search_Enter(i); });
    }
    Combo_W_Search = new QComboBox(box);
    Combo_W_Search->setObjectName(QStringLiteral("Combo_W_Search"));
    Check_W_Search = new QCheckBox(QStringLiteral("복합조건"), box);
    Check_W_Search->setObjectName(QStringLiteral("Check_W_Search"));
    g->addWidget(new QLabel(QStringLiteral("만성질환"), box), 2, 0);
    g->addWidget(Combo_W_Search, 2, 1, 1, 2);
    g->addWidget(Check_W_Search, 2, 3);
    Sp_W_DisList = new SpreadModel(this);
    m_list = new SpreadView(Sp_W_DisList, box);
    m_list->setObjectName(QStringLiteral("Sp_W_DisList"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->addWidget(m_list, 3, 0, 1, 4);
    watchList(m_list);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { List_Choose(i.row() + 1); });
    setCellToolTips(m_list, DisListTip);
    return box;
}

QWidget *frm_W_Data_Dis::buildEntry()
{
    auto *box = new QGroupBox(QStringLiteral("[ 병명 등록 ]"), this);
    auto *g = new QGridLayout(box);
    const char *const labels[] = {"국제분류코드", "병명 영문명칭", "병명 한글명칭", "평균 진 료 비", "자 기 코 드"};
    for (int i = 0; i < 5; ++i) {
        Text_W_In[i] = new QLineEdit(box);
        Text_W_In[i]->setObjectName(QStringLiteral("Text_W_In_%1").arg(i));
        g->addWidget(new QLabel(QString::fromUtf8(labels[i]), box), i, 0);
        g->addWidget(Text_W_In[i], i, 1);
        watchEntryBox(Text_W_In[i]);
    }
    // The columns of `dis`: code, English and Korean names, own code.
    const std::pair<int, int> widths[] = {{0, Class_W_Rec_Dis::kCodeBytes}, {1, 100}, {2, 100}, {4, 10}};
    for (const auto &[box, bytes] : widths)
        limitToColumn(Text_W_In[box], bytes);
    const char *const combos[] = {"병명 진료과", "만 성 질 환"};
    for (int i = 0; i < 2; ++i) {
        Combo_W_In[i] = new QComboBox(box);
        Combo_W_In[i]->setObjectName(QStringLiteral("Combo_W_In_%1").arg(i));
        g->addWidget(new QLabel(QString::fromUtf8(combos[i]), box), 5 + i, 0);
        g->addWidget(Combo_W_In[i], 5 + i, 1);
    }
    g->addWidget(commandButtons(), 7, 0, 1, 2);
    return box;
}

QWidget *frm_W_Data_Dis::buildTree()
{
    auto *box = new QGroupBox(QStringLiteral("[ 병명 분류 ]"), this);
    auto *g = new QGridLayout(box);
    Tree_W_Dis = new QTreeWidget(box);
    Tree_W_Dis->setObjectName(QStringLiteral("Tree_W_Dis"));
    Tree_W_Dis->setHeaderHidden(true);
    g->addWidget(Tree_W_Dis);
    connect(Tree_W_Dis, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { Tree_Choose(node); });
    return box;
}

void frm_W_Data_Dis::firstActivation()
{
    Class_W_SubFunction::Combo_Item_In_Kwa(Combo_W_In[0]);
    Class_W_SubFunction::Combo_Item_In_DisManSung(Combo_W_In[1]);
    Class_W_SubFunction::Combo_Item_In_DisManSung(Combo_W_Search);
    Combo_W_In[0]->setCurrentIndex(0);
    Combo_W_In[1]->setCurrentIndex(0);
    buildChapterTree();
    setupList(*Sp_W_DisList, disListColumns());
    m_list->applyLayout();
}

void frm_W_Data_Dis::buildChapterTree()
{
    Tree_W_Dis->clear();
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const DisTreeNode &n : disChapterTree(disDirPath())) {
        QTreeWidgetItem *parent = byKey.value(n.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_W_Dis);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        byKey.insert(n.key, item);
    }
}

void frm_W_Data_Dis::showEvent(QShowEvent *event)
{
    MasterWindow::showEvent(event);
    if (pickerMode())
        QTimer::singleShot(0, Text_W_Search[2], [box = Text_W_Search[2]] { box->setFocus(); });
}

void frm_W_Data_Dis::closeEvent(QCloseEvent *event)
{
    Public_Dim().Program_I = 0;
    MasterWindow::closeEvent(event);
}

bool frm_W_Data_Dis::pickerMode() const { return Public_Dim().Program_I == kPickerMode; }

void frm_W_Data_Dis::showList(const Sql &q)
{
    if (fillList(*Sp_W_DisList, q) > 0) {
        m_list->setCurrentIndex(Sp_W_DisList->index(0, 0));
        m_list->setFocus();
    }
}

void frm_W_Data_Dis::Search_Enter(int box)
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = Text_W_Search[i]->text();
    if (const auto q = DisSearchQuery(box, texts, Check_W_Search->isChecked(), Combo_W_Search->currentIndex()))
        showList(*q);
}

void frm_W_Data_Dis::Chronic_Enter()
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = Text_W_Search[i]->text();
    showList(DisChronicSearchQuery(Combo_W_Search->currentIndex(), texts, Check_W_Search->isChecked()));
}

void frm_W_Data_Dis::Tree_Choose(QTreeWidgetItem *node)
{
    if (!node)
        return;
    if (const auto q = DisRangeQuery(node->text(0)))
        fillList(*Sp_W_DisList, *q);
}

void frm_W_Data_Dis::emptyEntry()
{
    for (int i = 1; i < 5; ++i)
        Text_W_In[i]->clear();
    Combo_W_In[0]->setCurrentIndex(0);
    Combo_W_In[1]->setCurrentIndex(0);
}

void frm_W_Data_Dis::Code_Enter()
{
    Text_W_In[1]->setFocus();
    Class_W_Rec_Dis &rec = DisRec();
    if (trimSpaces(Text_W_In[0]->text()).isEmpty() || !rec.Find_B(Text_W_In[0]->text(), false)) {
        emptyEntry();
        return;
    }
    Text_W_In[0]->setText(rec.Code_T);
    Text_W_In[4]->setText(rec.CodeMy_T);
    Combo_W_In[0]->setCurrentIndex(rec.Kwa_I);
    Combo_W_In[1]->setCurrentIndex(rec.Mansung_I);
    Text_W_In[1]->setText(rec.NmE_T);
    Text_W_In[2]->setText(rec.NmK_T);
    Text_W_In[3]->setText(rec.Price_L == 0 ? QString() : QString::number(rec.Price_L));
}

void frm_W_Data_Dis::rowClicked(int row)
{
    const SpreadModel &l = *Sp_W_DisList;
    if (trimSpaces(l.text(row, kDisListCodeCol)).isEmpty())
        return;
    Text_W_In[0]->setText(trimSpaces(l.text(row, 1)));
    Text_W_In[4]->setText(trimSpaces(l.text(row, 2)));
    Text_W_In[1]->setText(trimSpaces(l.text(row, 3)));
    Text_W_In[2]->setText(trimSpaces(l.text(row, 4)));
    Text_W_In[3]->setText(trimSpaces(l.text(row, 6)));
    Combo_W_In[0]->setCurrentIndex(static_cast<int>(l.value(row, kDisListKwaCol)));
    Combo_W_In[1]->setCurrentIndex(static_cast<int>(l.value(row, 7)));
    Text_W_In[1]->setFocus();
}

void frm_W_Data_Dis::List_Choose(int row)
{
    if (!pickerMode() || row < 1 || row > Sp_W_DisList->MaxRows())
        return;
    Public_Dim().Code_T = trimSpaces(Sp_W_DisList->text(row, kDisListCodeCol));
    close();
}

bool frm_W_Data_Dis::keyInWindow(QWidget *target, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = isEnterKey(key);
    if (target == Combo_W_Search && enter) {
        Chronic_Enter();
        return true;
    }
    if (target == m_list && enter) {
        List_Choose(Sp_W_DisList->activeRowInGrid());
        return pickerMode();
    }
    const int box = static_cast<int>(std::find(std::begin(Text_W_In), std::end(Text_W_In), target) - Text_W_In);
    if (box >= 5 || (!enter && key != Qt::Key_Down && key != Qt::Key_Up))
        return false;
    if (box == 0 && enter)
        Code_Enter();
    else if (key == Qt::Key_Up && box > 0)
        Text_W_In[box - 1]->setFocus();
    else if (key != Qt::Key_Up && box == 4)
        Combo_W_In[1]->setFocus();
    else if (key != Qt::Key_Up)
        Text_W_In[box + 1]->setFocus();
    return true;
}

void frm_W_Data_Dis::boxLeft(QLineEdit *box)
{
    if (box == Text_W_In[0])
        box->setText(Dis_Point_T(trimSpaces(box->text()).toUpper()));
}

void frm_W_Data_Dis::Save_Click()
{
    if (!Msg::show(DisSaveCheck(Text_W_In[0]->text(), Text_W_In[1]->text(), Text_W_In[2]->text())))
        return;
    const TypedNumber cost = DisCost_L(Text_W_In[3]->text());
    if (!cost.ok()) {
        tellRefusedBox(Text_W_In[3], cost.verdict());
        return;
    }
    Class_W_Rec_Dis &rec = DisRec();
    rec.Clear();
    rec.Code_T = trimSpaces(Text_W_In[0]->text());
    rec.CodeMy_T = trimSpaces(Text_W_In[4]->text());
    rec.NmE_T = trimSpaces(Text_W_In[1]->text());
    rec.NmK_T = trimSpaces(Text_W_In[2]->text());
    rec.Kwa_I = static_cast<short>(Combo_W_In[0]->currentIndex());
    rec.Mansung_I = static_cast<short>(Combo_W_In[1]->currentIndex());
    rec.Price_L = int(cost.value);
    if (!Msg::show(rec.Insert_B()))
        return;
    emptyEntry();
    Text_W_In[0]->setFocus();
}

void frm_W_Data_Dis::Delete_Click()
{
    const QString code = trimSpaces(Text_W_In[0]->text());
    if (code.isEmpty()) {
        emptyEntry();
        return;
    }
    if (MsgBox(QStringLiteral("삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
               QStringLiteral("병명자료 삭제"))
        != Msg::Yes)
        return;
    if (!Msg::show(DisDelete(code)))
        return;
    emptyEntry();
    Text_W_In[0]->setFocus();
}

void frm_W_Data_Dis::Clear_Click() { emptyEntry(); }

void frm_W_Data_Dis::Close_Click()
{
    Class_W_SubFunction::Public_Dim_Clear();
    close();
}
