/*
 * Builds a two-tab entry window in which tab index 0 pairs a month-and-day mask box with a name
 * box, and index 1 pairs a full date box with another. The same index picks the name box, grid
 * model and view, so these arrays must stay parallel. Save and delete first turn the shown tab's
 * date into a key, then check the name, and only then call the holiday functions; reading both
 * lists again brings the grids in line with the stored rows. A click on a list row goes the other
 * way and fills the entry boxes.
 */
#include "frm_w_data_holiday.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "masterdata/holiday/holidaydesk.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::masterdata;

namespace {
constexpr int kWidth = 460;
constexpr int kHeight = 560;
constexpr int kFixed = 0;
constexpr int kMovable = 1;

// Grid rows count from 1 and the list from 0, so grid row 1 takes rows.at(0). The row count is set
// first; an empty list gives a grid without rows and the loop does not run.
void showRows(SpreadModel &grid, const QList<HolidayRow> &rows)
{
    grid.setMaxRows(static_cast<int>(rows.size()));
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        grid.setText(r, 1, rows.at(r - 1).date);
        grid.setText(r, 2, rows.at(r - 1).name);
    }
}
} // namespace

frm_W_Data_Holiday::frm_W_Data_Holiday(QWidget *parent)
    : MasterWindow(QStringLiteral("frm_W_Data_Holiday"), QStringLiteral("공휴일 등록"), parent)
{
    auto *layout = new QVBoxLayout(this);
    Tab_W_Holiday = new QTabWidget(this);
    Tab_W_Holiday->setObjectName(QStringLiteral("Tab_W_Holiday"));
    layout->addWidget(Tab_W_Holiday, 1);
    layout->addWidget(commandButtons());

    Mask_W_In = new QLineEdit(this);
    Mask_W_In->setObjectName(QStringLiteral("Mask_W_In"));
    // In a Qt input mask a 0 permits a digit without requiring it, so a half-typed date can leave
    // this box and has to be caught when the key is made.
    Mask_W_In->setInputMask(QStringLiteral("00-00;_"));
    watchEntryBox(Mask_W_In);
    DateCombo_W_Holiday = new QDateEdit(Clock::today(), this);
    DateCombo_W_Holiday->setObjectName(QStringLiteral("DateCombo_W_Holiday"));
    DateCombo_W_Holiday->setCalendarPopup(true);
    DateCombo_W_Holiday->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    QWidget *dateBoxes[] = {Mask_W_In, DateCombo_W_Holiday};
    const char *const captions[] = {"고정 공휴일 등록", "유동 공휴일 등록"};
    for (int tab = 0; tab < 2; ++tab) {
        auto *page = new QWidget(Tab_W_Holiday);
        auto *g = new QGridLayout(page);
        Text_W_In[tab] = new QLineEdit(page);
        Text_W_In[tab]->setObjectName(QStringLiteral("Text_W_In_%1").arg(tab));
        limitToColumn(Text_W_In[tab], kHolidayNameBytes);
        watchEntryBox(Text_W_In[tab]);
        // Both date boxes were created with the window as parent, before the pages existed; here
        // each one moves to the page of its own tab.
        dateBoxes[tab]->setParent(page);
        g->addWidget(new QLabel(QStringLiteral("공휴 일자"), page), 0, 0);
        g->addWidget(dateBoxes[tab], 0, 1);
        g->addWidget(new QLabel(QStringLiteral("공휴 명칭"), page), 1, 0);
        g->addWidget(Text_W_In[tab], 1, 1);
        Sp_W_Holiday[tab] = new SpreadModel(this);
        m_lists[tab] = new SpreadView(Sp_W_Holiday[tab], page);
        m_lists[tab]->setObjectName(QStringLiteral("Sp_W_Holiday_%1").arg(tab));
        m_lists[tab]->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_lists[tab]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->addWidget(m_lists[tab], 2, 0, 1, 2);
        // The view counts rows from 0 and rowOfList from 1, hence the + 1. The tab is captured by
        // value because the loop variable is gone when a click arrives.
        connect(m_lists[tab], &QAbstractItemView::clicked, this,
                [this, tab](const QModelIndex &i) { rowOfList(tab, i.row() + 1); });
        Tab_W_Holiday->addTab(page, QString::fromUtf8(captions[tab]));
    }
    placeAtDesignSize(kWidth, kHeight);
}

void frm_W_Data_Holiday::firstActivation()
{
    for (int tab = 0; tab < 2; ++tab) {
        SpreadModel &grid = *Sp_W_Holiday[tab];
        grid.setMaxCols(2);
        grid.setText(0, 1, QStringLiteral("일  자"));
        grid.setText(0, 2, QStringLiteral("공 휴 명"));
        grid.setColumnWidth(1, tab == kFixed ? 8 : 10);
        grid.setColumnWidth(2, 30);
        m_lists[tab]->applyLayout();
    }
    Lists_Read();
}

void frm_W_Data_Holiday::Lists_Read()
{
    const HolidayLists lists = HolidayListsRead();
    showRows(*Sp_W_Holiday[kFixed], lists.fixed);
    showRows(*Sp_W_Holiday[kMovable], lists.movable);
}

// A full box reading 12-25 gives 1225. With nothing typed the masked text is just the hyphen, so
// the result is empty.
QString frm_W_Data_Holiday::fixedDate() const { return trimSpaces(Mask_W_In->text().remove(QLatin1Char('-'))); }

bool frm_W_Data_Holiday::fixedTab() const { return Tab_W_Holiday->currentIndex() == kFixed; }

std::optional<QString> frm_W_Data_Holiday::key(Verdict &refused) const
{
    if (fixedTab())
        return HolidayFixedKey(fixedDate(), refused);
    // The movable branch does not touch `refused`; only the fixed date check can write a message
    // into it.
    return HolidayMovableKey(DateCombo_W_Holiday->date());
}

void frm_W_Data_Holiday::Save_Click()
{
    Verdict refused;
    const std::optional<QString> k = key(refused);
    if (!k) {
        Msg::show(refused);
        return;
    }
    const QString name = Text_W_In[Tab_W_Holiday->currentIndex()]->text();
    // The || stops at the first refusal: a name that fails the check never reaches HolidaySave,
    // and after either refusal the lists are not read again.
    if (!Msg::show(HolidayNameCheck(name)) || !Msg::show(HolidaySave(*k, name)))
        return;
    Lists_Read();
}

void frm_W_Data_Holiday::Delete_Click()
{
    Verdict refused;
    const std::optional<QString> k = key(refused);
    if (!k) {
        Msg::show(refused);
        return;
    }
    // Deleting asks the same of the name box as saving does, although only the key is passed on to
    // HolidayDelete.
    if (!Msg::show(HolidayNameCheck(Text_W_In[Tab_W_Holiday->currentIndex()]->text())))
        return;
    Msg::show(HolidayDelete(*k));
    Lists_Read();
}

void frm_W_Data_Holiday::Clear_Click()
{
    // On the movable tab the date box keeps its date and only the name is emptied.
    if (fixedTab())
        Mask_W_In->clear();
    Text_W_In[Tab_W_Holiday->currentIndex()]->clear();
}

void frm_W_Data_Holiday::rowOfList(int tab, int row)
{
    const SpreadModel &grid = *Sp_W_Holiday[tab];
    if (row < 1 || row > grid.MaxRows())
        return;
    if (tab == kFixed) {
        // The mask supplies the hyphen, so a row text of 0101 would appear as 01-01.
        Mask_W_In->setText(grid.text(row, 1));
        Text_W_In[kFixed]->setText(grid.text(row, 2));
        return;
    }
    const QDate date = QDate::fromString(grid.text(row, 1), QStringLiteral("yyyyMMdd"));
    // A date text that does not parse, such as 20241301 with its month 13, leaves both boxes as
    // they were, so the row's name is not paired with an older date.
    if (!date.isValid())
        return;
    DateCombo_W_Holiday->setDate(date);
    Text_W_In[kMovable]->setText(grid.text(row, 2));
}
