/*
 * Runs a window with a search list above and an entry group below, each side having three boxes in
 * the order code, class, name. A search replaces the list's rows, and a click on a row copies its
 * columns into the entry boxes. Enter in the code box looks the code up through the shared record
 * from JoHapRec(), and saving refills that same record from the boxes before inserting it. A
 * completed save or delete empties the class and name and returns the focus to the code box.
 */
#include "frm_w_data_johap.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "masterdata/johap/class_w_rec_johap.h"
#include "masterdata/johap/johapdesk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

using namespace orv::app;
using namespace orv::masterdata;

namespace {
constexpr int kJohapWidth = 760;
constexpr int kJohapHeight = 560;
constexpr int kBoxes = 3;
} // namespace

frm_W_Data_JoHap::frm_W_Data_JoHap(QWidget *parent)
    : MasterWindow(QStringLiteral("frm_W_Data_JoHap"), QStringLiteral(" 조합자료 등록"), parent)
{
    auto *grid = new QGridLayout(this);
    const char *const searchLabels[] = {"조합기호", "조합분류", "조합명칭"};
    for (int i = 0; i < kBoxes; ++i) {
        Text_W_Search[i] = new QLineEdit(this);
        Text_W_Search[i]->setObjectName(QStringLiteral("Text_W_Search_%1").arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8(searchLabels[i]), this), 0, i);
        grid->addWidget(Text_W_Search[i], 1, i);
        // The box number is captured by value, so each search box keeps its own index after the
        // loop has ended.
        watchSearchBox(Text_W_Search[i], [this, i] { Search_Enter(i); });
    }
    Sp_W_JoHapList = new SpreadModel(this);
    m_list = new SpreadView(Sp_W_JoHapList, this);
    m_list->setObjectName(QStringLiteral("Sp_W_JoHapList"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(m_list, 2, 0, 1, kBoxes);
    watchList(m_list);

    auto *entry = new QGroupBox(this);
    auto *g = new QGridLayout(entry);
    const char *const labels[] = {"조합기호 :", "조합분류 :", "조합명칭 :"};
    for (int i = 0; i < kBoxes; ++i) {
        Text_W_In[i] = new QLineEdit(entry);
        Text_W_In[i]->setObjectName(QStringLiteral("Text_W_In_%1").arg(i));
        g->addWidget(new QLabel(QString::fromUtf8(labels[i]), entry), i, 0);
        g->addWidget(Text_W_In[i], i, 1);
        watchEntryBox(Text_W_In[i]);
    }
    limitToColumn(Text_W_In[0], 15); // johap's code and name
    limitToColumn(Text_W_In[2], 50);
    Label_W_Legend = new QLabel(joHapClassLegend(), entry);
    Label_W_Legend->setObjectName(QStringLiteral("Label_W_Legend"));
    g->addWidget(Label_W_Legend, 1, 2);
    g->addWidget(commandButtons(), kBoxes, 0, 1, 3);
    grid->addWidget(entry, 3, 0, 1, kBoxes);
    grid->setRowStretch(2, 1);
    placeAtDesignSize(kJohapWidth, kJohapHeight);
}

void frm_W_Data_JoHap::firstActivation()
{
    setupList(*Sp_W_JoHapList, joHapListColumns());
    m_list->applyLayout();
}

void frm_W_Data_JoHap::Search_Enter(int box)
{
    // The old rows go before the query is built, so a search that yields no query leaves an empty
    // list and not the previous result.
    Sp_W_JoHapList->setMaxRows(0);
    if (const std::optional<Sql> q = JoHapSearchQuery(box, Text_W_Search[box]->text()))
        fillList(*Sp_W_JoHapList, *q);
}

// The code box is left alone, so a code that was not found stays in place while its class and name
// are typed.
void frm_W_Data_JoHap::emptyEntry()
{
    Text_W_In[1]->clear();
    Text_W_In[2]->clear();
}

void frm_W_Data_JoHap::Code_Enter()
{
    // The focus moves before the lookup, so it lands in the class box whether or not the code is
    // found.
    Text_W_In[1]->setFocus();
    Class_W_Rec_JoHap &rec = JoHapRec();
    // A blank code is tested first and never reaches Find_B. The boxes are filled from the record
    // only after the lookup has succeeded.
    if (trimSpaces(Text_W_In[0]->text()).isEmpty() || !rec.Find_B(Text_W_In[0]->text())) {
        emptyEntry();
        return;
    }
    Text_W_In[0]->setText(rec.Code_T);
    Text_W_In[1]->setText(QString::number(rec.Bun_I));
    Text_W_In[2]->setText(rec.Nm_T);
}

void frm_W_Data_JoHap::rowClicked(int row)
{
    const SpreadModel &l = *Sp_W_JoHapList;
    if (trimSpaces(l.text(row, 1)).isEmpty())
        return;
    // Entry boxes 0 to 2 take grid columns 1 to 3, so the list's first three columns must stay in
    // the order code, class, name.
    for (int i = 0; i < kBoxes; ++i)
        Text_W_In[i]->setText(trimSpaces(l.text(row, i + 1)));
    Text_W_In[1]->setFocus();
}

bool frm_W_Data_JoHap::keyInWindow(QWidget *target, QKeyEvent *event)
{
    // For a widget that is not an entry box, std::find returns the end of the array, which makes
    // box 3, equal to kBoxes, and the key is left to others.
    const int box = static_cast<int>(std::find(std::begin(Text_W_In), std::end(Text_W_In), target) - Text_W_In);
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (box >= kBoxes || (!enter && key != Qt::Key_Down && key != Qt::Key_Up))
        return false;
    // Enter in the code box must be tested before the general forward step, or it would move on
    // without a lookup. Down in box 1 goes to box 2; Up in box 0 and Down in box 2 stay where they
    // are, yet the key still counts as handled.
    if (box == 0 && enter)
        Code_Enter();
    else if (key == Qt::Key_Up)
        Text_W_In[std::max(box - 1, 0)]->setFocus();
    else if (box + 1 < kBoxes)
        Text_W_In[box + 1]->setFocus();
    return true;
}

void frm_W_Data_JoHap::Save_Click()
{
    if (!Msg::show(JoHapSaveCheck(Text_W_In[0]->text(), Text_W_In[1]->text(), Text_W_In[2]->text())))
        return;
    // The class is converted before the shared record is cleared, so a refused number leaves both
    // the record and the boxes untouched.
    const TypedNumber bun = JoHapBun_I(Text_W_In[1]->text());
    if (!bun.ok()) {
        tellRefusedBox(Text_W_In[1], bun.verdict());
        return;
    }
    Class_W_Rec_JoHap &rec = JoHapRec();
    // An earlier lookup may have left another insurer in this shared record, so it is cleared
    // before the three fields are set.
    rec.Clear();
    rec.Code_T = trimSpaces(Text_W_In[0]->text());
    rec.Bun_I = short(bun.value);
    rec.Nm_T = trimSpaces(Text_W_In[2]->text());
    // When the insert is refused the boxes keep their text, so the entry can be corrected and
    // saved again.
    if (!Msg::show(rec.Insert_B()))
        return;
    emptyEntry();
    Text_W_In[0]->setFocus();
}

void frm_W_Data_JoHap::Delete_Click()
{
    const QString code = trimSpaces(Text_W_In[0]->text());
    // With a blank code there is nothing to delete, so class and name are emptied without a
    // question.
    if (code.isEmpty()) {
        emptyEntry();
        return;
    }
    if (MsgBox(QStringLiteral("삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    if (!Msg::show(JoHapDelete(code)))
        return;
    emptyEntry();
    Text_W_In[0]->setFocus();
}

void frm_W_Data_JoHap::Clear_Click() { emptyEntry(); }
