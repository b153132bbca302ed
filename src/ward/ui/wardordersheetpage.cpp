/*
 * Ties the two order sheet grids of the screen to the routines that load, save and delete a sheet.
 * The patient comes from Public_Dim and the date from the picker, both read when an action runs,
 * so picking another date changes nothing until then. What a load records in readOrderSheet is
 * handed on to the save and the delete.
 */
#include "ward/ui/wardordersheetpage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/ui/spreadview.h"
#include "chart/screen/chartscreen.h"
#include "ward/ordersheet/ordersheet.h"
#include "ward/ui/adminordersheet.h"

#include <QAbstractItemDelegate>
#include <QBoxLayout>
#include <QDateEdit>
#include <QWidget>

using namespace orv::app;

namespace orv::ward {

WardOrderSheetPage::WardOrderSheetPage(orv::chart::ChartScreen &screen, QWidget *page, QBoxLayout *buttons)
    : QObject(page), m_screen(screen)
{
    setUpOrderSheetGrid(screen.Sp_W_OrderSheetOld, true);
    setUpOrderSheetGrid(screen.Sp_W_OrderSheet);
    DateCombo_W_Slip = new QDateEdit(Clock::today(), page);
    DateCombo_W_Slip->setObjectName(QStringLiteral("DateCombo_W_Slip"));
    DateCombo_W_Slip->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateCombo_W_Slip->setCalendarPopup(true);
    buttons->insertWidget(0, DateCombo_W_Slip);
    buttons->insertStretch(1);
    // The view is found by its object name below the page, so it must exist before this
    // constructor runs; otherwise typed codes are not followed.
    if (auto *view = page->findChild<SpreadView *>(QStringLiteral("Sp_W_OrderSheet")))
        watchUserCellChanges(view, [this](int col, int row) {
            orderSheetCellChanged(m_screen.Sp_W_OrderSheet, col, row, Public_Dim().Ymd_T);
        });
}

QString WardOrderSheetPage::sheetYmd() const { return DateCombo_W_Slip->date().toString(QStringLiteral("yyyyMMdd")); }

void WardOrderSheetPage::load()
{
    Msg::show(OrderSheet_Load(m_screen.Sp_W_OrderSheet, m_screen.Sp_W_OrderSheetOld, m_screen.OrderSheet_Loaded_B,
                              Public_Dim().ChartNo_T, sheetYmd(), programDb(), &m_screen.readOrderSheet));
}

void WardOrderSheetPage::pageShown()
{
    // A name of blanks counts as no patient.
    if (!Public_Dim().Nm_T.trimmed().isEmpty())
        load();
}

void WardOrderSheetPage::open()
{
    // With the flag left set, the load could take the sheet as already shown; clearing it forces a
    // fresh read.
    m_screen.OrderSheet_Loaded_B = false;
    load();
}

void WardOrderSheetPage::save()
{
    const SheetSave saved =
        OrderSheet_Save_Read(m_screen.Sp_W_OrderSheet, Public_Dim().ChartNo_T, sheetYmd(), m_screen.readOrderSheet);
    // Shown before a reopen, so the result of the save comes ahead of any message from the load.
    Msg::show(saved.verdict);
    if (saved.reopen)
        open();
}

void WardOrderSheetPage::remove()
{
    Msg::show(OrderSheet_Delete(m_screen.Sp_W_OrderSheet, Public_Dim().ChartNo_T, sheetYmd(), askOrderSheetDelete,
                                &m_screen.readOrderSheet));
}

} // namespace orv::ward
