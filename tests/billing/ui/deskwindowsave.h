#pragma once
#include "billing/support/desksave.h"

#include "billing/ui/frm_w_price.h"

#include <QApplication>

namespace orvtest {

// The doctor's chart save of the opened patient's visit (DeskSaveDb) through
// the cash desk's window, which the save opens modal.
template <typename Base>
class DeskWindowSave : public DeskSaveDb<Base>
{
protected:
    void SetUp() override
    {
        DeskSaveDb<Base>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        orv::billing::installCashDeskWindow();
    }
    static frm_W_Price *openDesk() { return qobject_cast<frm_W_Price *>(QApplication::activeModalWidget()); }
    // "collected|discount" of the stored visit, as numbers.
    static QString storedVisitAmounts()
    {
        QStringList visit;
        for (const QString &v : rows(orv::app::Sql("SELECT price_s_sunap_s, price_s_dc_s FROM list WHERE chartno_t = '100' "
                                                   "AND ymd_t = '20050610' AND ipwe_i = 1"))
                                    .value(0)
                                    .split(u'|'))
            visit << QString::number(v.toDouble());
        return visit.join(u'|');
    }
};

} // namespace orvtest
