#include "app/ui/numberboxes.h"

#include "app/base/verdict.h"
#include "app/grid/cellnumbers.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/deferredbox.h"
#include "app/ui/spreadview.h"

#include <QLineEdit>

namespace orv::app {

double BoxNumbers::read(QLineEdit *box, const NumberField &field)
{
    const TypedNumber n = readTypedNumber(box->text(), field);
    if (m_numbers.keep(n))
        m_refused = box;
    return n.value;
}

bool BoxNumbers::tell() const
{
    if (ok())
        return true;
    tellRefusedBox(m_refused, m_numbers.verdict());
    return false;
}

void tellRefusedBox(QLineEdit *box, const Verdict &refusal)
{
    tellRefusal(box, refusal, [box] {
        box->setFocus();
        box->selectAll();
    });
}

bool tellRefusedCell(SpreadView *view, const CellNumbers &cells)
{
    if (cells.ok())
        return true;
    tellRefusal(view, cells.verdict(), [view, row = cells.row(), col = cells.col()] {
        if (!view->grid())
            return;
        view->setCurrentIndex(view->grid()->index(row - 1, col - 1));
        view->setFocus();
    });
    return false;
}

std::optional<double> boxNumber(QLineEdit *box, const NumberField &field)
{
    BoxNumbers n;
    const double v = n.read(box, field);
    if (!n.tell())
        return std::nullopt;
    return v;
}

} // namespace orv::app
