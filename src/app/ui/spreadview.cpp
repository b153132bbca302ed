#include "app/ui/spreadview.h"

#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

using namespace orv::app;

namespace {

// Edits a cell that carries a drop-down list with a combo box of its items.
class ComboCellDelegate : public QStyledItemDelegate
{
public:
    explicit ComboCellDelegate(SpreadView *view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const SpreadModel::Cell *cl = comboCell(index);
        if (!cl)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setEditable(cl->itemsEditable);
        box->addItems(cl->items);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QComboBox *>(editor);
        if (!box)
            return QStyledItemDelegate::setEditorData(editor, index);
        const QString text = index.data(Qt::EditRole).toString();
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentIndex(box->findText(text));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QComboBox *>(editor);
        if (!box)
            return QStyledItemDelegate::setModelData(editor, model, index);
        model->setData(index, box->currentText(), Qt::EditRole);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant state = index.data(Qt::CheckStateRole);
        const QPixmap &picture = m_view->checkPicture(state.toInt() == Qt::Checked);
        if (!state.isValid() || picture.isNull())
            return QStyledItemDelegate::paint(painter, option, index);
        if (const QVariant back = index.data(Qt::BackgroundRole); back.canConvert<QColor>())
            painter->fillRect(option.rect, back.value<QColor>());
        QRect target(QPoint(), picture.size().boundedTo(option.rect.size()));
        target.moveCenter(option.rect.center());
        painter->drawPixmap(target, picture);
    }

private:
    const SpreadModel::Cell *comboCell(const QModelIndex &index) const
    {
        const SpreadModel *grid = m_view->grid();
        if (!grid)
            return nullptr;
        const SpreadModel::Cell &cl = grid->cell(index.row() + 1, index.column() + 1);
        return cl.items.isEmpty() ? nullptr : &cl;
    }
    SpreadView *m_view;
};

} // namespace

SpreadView::SpreadView(QWidget *parent) : QTableView(parent)
{
    setModel(new SpreadModel(this));
    m_model = static_cast<SpreadModel *>(model());
    setItemDelegate(new ComboCellDelegate(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

SpreadView::SpreadView(SpreadModel *model, QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new ComboCellDelegate(this));
    setGrid(model);
}

void SpreadView::setCheckPictures(const QPixmap &off, const QPixmap &on)
{
    m_checkOff = off;
    m_checkOn = on;
    viewport()->update();
}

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

void SpreadView::fitColumns()
{
    const int rowHeaders = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    setMinimumWidth(horizontalHeader()->length() + rowHeaders + verticalScrollBar()->sizeHint().width()
                    + 2 * frameWidth());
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
