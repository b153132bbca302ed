#include "celltooltips.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace orv::app;

namespace orv::masterdata {

namespace {

class CellTipFilter : public QObject
{
public:
    CellTipFilter(SpreadView *list, CellTip tipOf) : QObject(list), m_list(list), m_tipOf(std::move(tipOf)) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = m_list->indexAt(help->pos());
        const QString tip =
            at.isValid() && m_list->grid()
                ? m_tipOf(at.column() + 1, m_list->grid()->text(at.row() + 1, at.column() + 1))
                : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, m_list->viewport());
        return true;
    }

private:
    SpreadView *m_list;
    CellTip m_tipOf;
};

} // namespace

void setCellToolTips(SpreadView *list, CellTip tipOf)
{
    orv::app::watchEvents(list->viewport(), new CellTipFilter(list, std::move(tipOf)));
}

} // namespace orv::masterdata
