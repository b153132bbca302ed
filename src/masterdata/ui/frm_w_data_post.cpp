/*
 * Lets the user find, enter, save and delete postal addresses, and doubles as a picker for other
 * windows. Searches turn one search box into a query that fills the list; a clicked row or a
 * looked-up code fills the entry boxes, and from these the save and delete handlers take their
 * values. The shared Public_Dim() carries the address fragment in and the chosen code out, and its
 * Program_I decides the mode, so a caller must set both before the window is shown.
 */
#include "frm_w_data_post.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "masterdata/post/class_w_rec_post.h"
#include "masterdata/post/postdesk.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace orv::app;
using namespace orv::masterdata;

namespace {
constexpr short kPostPickerMode = 99;
constexpr int kPostWidth = 820;
constexpr int kPostHeight = 600;
// Position of the address 1 box in Text_W_Search, the box the picker searches with.
constexpr int kAddressSearch = 2;
} // namespace

frm_W_Data_Post::frm_W_Data_Post(QWidget *parent)
    : MasterWindow(QStringLiteral("frm_W_Data_Post"), QStringLiteral("우편번호 등록"), parent)
{
    auto *grid = new QGridLayout(this);
    const char *const searchLabels[] = {"우편번호", "자기코드", "주소 1", "주소 2"};
    for (int i = 0; i < 4; ++i) {
        Text_W_Search[i] = new QLineEdit(this);
        Text_W_Search[i]->setObjectName(QStringLiteral("Text_W_Search_%1").arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8(searchLabels[i]), this), 0, i);
        grid->addWidget(Text_W_Search[i], 1, i);
        // The index is captured by value, so each box keeps its own number after the loop has
        // ended.
        watchSearchBox(Text_W_Search[i], [this, i] { Search_Enter(i); });
    }
    fpSp_W_PostList = new SpreadModel(this);
    m_list = new SpreadView(fpSp_W_PostList, this);
    m_list->setObjectName(QStringLiteral("fpSp_W_PostList"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(m_list, 2, 0, 1, 4);
    watchList(m_list);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { List_Choose(i.row() + 1); });

    auto *entry = new QGroupBox(this);
    auto *g = new QGridLayout(entry);
    Mask_W_In = new QLineEdit(entry);
    Mask_W_In->setObjectName(QStringLiteral("Mask_W_In"));
    // In this mask 0 allows a digit without demanding one, so a part-typed code is accepted. The
    // hyphen is part of the text even when no digit is typed.
    Mask_W_In->setInputMask(QStringLiteral("000-000;_"));
    g->addWidget(new QLabel(QStringLiteral("우편번호 :"), entry), 0, 0);
    g->addWidget(Mask_W_In, 0, 1);
    const char *const labels[] = {"주    소 :", "", "자기코드 :"};
    const int widths[] = {kPostAddrWidth, kPostAddrWidth, kPostOwnCodeWidth};
    for (int i = 0; i < 3; ++i) {
        Text_W_In[i] = new QLineEdit(entry);
        Text_W_In[i]->setObjectName(QStringLiteral("Text_W_In_%1").arg(i));
        limitToColumn(Text_W_In[i], widths[i]);
        g->addWidget(new QLabel(QString::fromUtf8(labels[i]), entry), i + 1, 0);
        g->addWidget(Text_W_In[i], i + 1, 1);
        watchEntryBox(Text_W_In[i]);
    }
    g->addWidget(commandButtons(), 4, 0, 1, 2);
    grid->addWidget(entry, 3, 0, 1, 4);
    grid->setRowStretch(2, 1);
    placeAtDesignSize(kPostWidth, kPostHeight);
}

bool frm_W_Data_Post::pickerMode() const { return Public_Dim().Program_I == kPostPickerMode; }

// An untouched mask box reads "-", and "123-456" becomes "123456". Taking the hyphen out is what
// makes the isEmpty() tests in the callers work.
QString frm_W_Data_Post::postalCode() const { return trimSpaces(Mask_W_In->text().remove(QLatin1Char('-'))); }

void frm_W_Data_Post::firstActivation()
{
    setupList(*fpSp_W_PostList, postListColumns());
    m_list->applyLayout();
}

void frm_W_Data_Post::showEvent(QShowEvent *event)
{
    MasterWindow::showEvent(event);
    if (pickerMode())
        pickerStart();
}

// The order counts: the fragment is copied to the search box before the search reads it, and
// Code_T is emptied afterwards so that closing without a choice hands back a blank. The first hit
// becomes current, so Enter can choose it at once.
void frm_W_Data_Post::pickerStart()
{
    Text_W_Search[kAddressSearch]->setText(Public_Dim().Code_T);
    Text_W_Search[kAddressSearch]->setFocus();
    Search_Enter(kAddressSearch);
    Public_Dim().Code_T.clear();
    if (fpSp_W_PostList->MaxRows() > 0)
        m_list->setCurrentIndex(fpSp_W_PostList->index(0, 0));
    // The focus moves to the list once the event loop runs again, after the show event is
    // finished. The list is the timer's context, so nothing happens if it is gone by then.
    QTimer::singleShot(0, m_list, [list = m_list] { list->setFocus(); });
}

void frm_W_Data_Post::Search_Enter(int box)
{
    fpSp_W_PostList->setMaxRows(0);
    // Lets the emptied list be drawn before the query holds up the window. If no query results,
    // the list stays empty.
    QCoreApplication::processEvents();
    if (const std::optional<Sql> q = PostSearchQuery(box, Text_W_Search[box]->text()))
        fillList(*fpSp_W_PostList, *q);
}

// The postal-code box is left alone, so the code is still there after a save, delete or clear.
void frm_W_Data_Post::emptyEntry()
{
    for (QLineEdit *box : Text_W_In)
        box->clear();
}

// An unknown code empties the address boxes, so that the address of an earlier code is not left
// standing beside the new one. With no code typed the boxes keep their content and just the focus
// moves.
void frm_W_Data_Post::Code_Enter()
{
    const QString code = postalCode();
    if (!code.isEmpty()) {
        Class_W_Rec_Post &rec = PostRec();
        if (rec.Find_B(code, true)) {
            Text_W_In[0]->setText(rec.Nm_T);
            Text_W_In[1]->setText(rec.MyNm_T);
            Text_W_In[2]->setText(rec.MyCode_T);
        } else {
            emptyEntry();
        }
    }
    Text_W_In[0]->setFocus();
}

// List columns and boxes are ordered differently: column 2 is the own code for box 2, while
// columns 3 and 4 are the addresses for boxes 0 and 1.
void frm_W_Data_Post::rowClicked(int row)
{
    const SpreadModel &l = *fpSp_W_PostList;
    Mask_W_In->setText(l.text(row, kPostListCodeCol));
    Text_W_In[2]->setText(l.text(row, 2));
    Text_W_In[0]->setText(l.text(row, 3));
    Text_W_In[1]->setText(l.text(row, 4));
}

void frm_W_Data_Post::List_Choose(int row)
{
    // Outside picker mode a double click must not overwrite Code_T or close the window. Rows count
    // from 1, so 0 means no row.
    if (!pickerMode() || row < 1 || row > fpSp_W_PostList->MaxRows())
        return;
    Public_Dim().Code_T = fpSp_W_PostList->text(row, kPostListCodeCol);
    close();
}

bool frm_W_Data_Post::keyInWindow(QWidget *target, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = isEnterKey(key);
    if (target == m_list && enter) {
        List_Choose(fpSp_W_PostList->activeRowInGrid());
        return pickerMode();
    }
    if (target == Mask_W_In) {
        if (enter)
            Code_Enter();
        else if (key == Qt::Key_Down)
            Text_W_In[0]->setFocus();
        // Up is passed on here, since no entry field comes before the postal code.
        return enter || key == Qt::Key_Down;
    }
    const int box = target == Text_W_In[0] ? 0 : target == Text_W_In[1] ? 1 : target == Text_W_In[2] ? 2 : -1;
    if (box < 0 || (!enter && key != Qt::Key_Down && key != Qt::Key_Up))
        return false;
    if (key == Qt::Key_Up)
        box == 0 ? Mask_W_In->setFocus() : Text_W_In[box - 1]->setFocus();
    else if (box < 2)
        Text_W_In[box + 1]->setFocus();
    return true;
}

// The postal-code box selects its digits and one more character when it
// takes the focus.
bool frm_W_Data_Post::eventFilter(QObject *watched, QEvent *event)
{
    // The zero timer puts the selection after the line edit's own handling of the focus, which
    // could otherwise change it again. The event itself still goes on to the base class.
    if (watched == Mask_W_In && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Mask_W_In, [box = Mask_W_In] { Class_W_SubFunction::Text_Block(box, false, 1); });
    return MasterWindow::eventFilter(watched, event);
}

void frm_W_Data_Post::Save_Click()
{
    const PostEntry entry{postalCode(), Text_W_In[0]->text(), Text_W_In[1]->text(), Text_W_In[2]->text()};
    // Code and first address are required; the second address and the own code may be blank.
    if (trimSpaces(entry.code).isEmpty() || trimSpaces(entry.addr1).isEmpty())
        return;
    // On failure the boxes keep their content, so the user can correct it and try again.
    if (!Msg::show(PostSave(entry)))
        return;
    emptyEntry();
    Mask_W_In->setFocus();
}

void frm_W_Data_Post::Delete_Click()
{
    const QString code = postalCode();
    if (code.isEmpty() || trimSpaces(Text_W_In[0]->text()).isEmpty())
        return;
    // The second button is the default, so a hasty Enter does not delete.
    if (MsgBox(QStringLiteral("삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
               QStringLiteral("우편번호 삭제"))
        != Msg::Yes)
        return;
    if (!Msg::show(PostDelete(code, Text_W_In[0]->text())))
        return;
    emptyEntry();
    Mask_W_In->setFocus();
}

void frm_W_Data_Post::Clear_Click()
{
    emptyEntry();
    Mask_W_In->setFocus();
}

void frm_W_Data_Post::Close_Click()
{
    Class_W_SubFunction::Public_Dim_Clear();
    close();
}

void frm_W_Data_Post::closeEvent(QCloseEvent *event)
{
    // Reset here and not in Close_Click, because the title bar and List_Choose also close the
    // window. A leftover 99 would make the next ordinary opening start as a picker.
    Public_Dim().Program_I = 0;
    MasterWindow::closeEvent(event);
}
