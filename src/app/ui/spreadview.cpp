#include "spreadview.h"

#include "app/spreadhelpers.h"
#include "app/spreadmodel.h"

#include <QHeaderView>

SpreadView::SpreadView(QWidget *parent) : QTableView(parent)
{
    setModel(new SpreadModel(this));
    m_model = static_cast<SpreadModel *>(model());
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

SpreadView::SpreadView(SpreadModel *model, QWidget *parent) : QTableView(parent) { setGrid(model); }

void SpreadView::setGrid(SpreadModel *model)
{
    m_model = model;
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &SpreadView::applyLayout);
    applyLayout();
}

void SpreadView::applyLayout()
{
    if (!m_model)
        return;
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 1; c <= m_model->MaxCols(); ++c) {
        setColumnWidth(c - 1, m_model->columnWidth(c) * charWidth + 8);
        setColumnHidden(c - 1, m_model->columnHidden(c));
    }
    if (m_model->activeRow() >= 1 && m_model->activeCol() >= 1)
        setCurrentIndex(m_model->index(m_model->activeRow() - 1, m_model->activeCol() - 1));
}

namespace Class_W_SubFunction {

void Spread_Clear(SpreadView *SpCtl, int Col, int Row, int Col2, int Row2, int Act, int MaxRow, int sc, int SR,
                  bool NotVisible)
{
    if (!SpCtl || !SpCtl->grid())
        return;
    SpCtl->setVisible(false);
    Spread_Clear(*SpCtl->grid(), Col, Row, Col2, Row2, static_cast<SpreadAction>(Act), MaxRow, sc, SR);
    SpCtl->applyLayout();
    if (!NotVisible)
        SpCtl->setVisible(true);
}

} // namespace Class_W_SubFunction
