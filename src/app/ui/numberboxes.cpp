#include "app/ui/numberboxes.h"

#include "app/base/verdict.h"
#include "app/grid/cellnumbers.h"
#include "app/grid/spreadmodel.h"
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
    Msg::show(m_numbers.verdict());
    if (m_refused) {
        m_refused->setFocus();
        m_refused->selectAll();
    }
    return false;
}

bool tellRefusedCell(SpreadView *view, const CellNumbers &cells)
{
    if (cells.ok())
        return true;
    Msg::show(cells.verdict());
    if (view && view->grid()) {
        view->setCurrentIndex(view->grid()->index(cells.row() - 1, cells.col() - 1));
        view->setFocus();
    }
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
