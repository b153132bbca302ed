#include "app/ui/spreadview.h"

#include "app/base/verdict.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/deferredbox.h"
#include "app/ui/eventwatch.h"
#include "app/ui/headingredraw.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <utility>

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
        if (!cl) {
            QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
            // The column's mask with every digit optional, so that a part
            // of it (a time of three digits) is committed too, and its
            // other characters as they are.
            if (auto *line = qobject_cast<QLineEdit *>(editor); line && m_view->grid())
                if (const QString mask = m_view->grid()->columnMask(index.column() + 1); !mask.isEmpty())
                    line->setInputMask(editorInputMask(mask));
            return editor;
        }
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

// Set on a window while it asks whether it closes (closingConfirmed).
constexpr const char *kAskingToClose = "orvAskingToClose";

bool isEnter(const QKeyEvent &key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

bool isTab(const QKeyEvent &key) { return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab; }

QString editorText(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->currentText();
    return {};
}

// Whether a line editor's text may be committed, after its validator's
// fixup, as the delegate checks it before it ends an edit on Enter.
bool acceptableInput(QWidget *editor)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || line->hasAcceptableInput())
        return true;
    if (const QValidator *validator = line->validator()) {
        QString text = line->text();
        validator->fixup(text);
        line->setText(text);
    }
    return line->hasAcceptableInput();
}

} // namespace

// Watches one cell editor; installed after the delegate's own filter, so it
// sees the editor's events first. Enter ends the edit (endEditByEnter). A
// number its cell's field refuses stays in the open editor: Enter and Tab
// tell the refusal, and so does the focus leaving the editor for another
// control; the delegate then never sees the focus leave, so it neither
// commits the text nor closes the editor. The focus taken by another
// window (the refusal's box) comes back to the editor with its window. The
// focus taken as the editor's own window goes cancels the edit, and the
// focus taken by the question whether its window closes leaves the edit as
// it is (closingConfirmed).
class SpreadView::EditorEnterFilter : public QObject
{
public:
    EditorEnterFilter(SpreadView *view, const QModelIndex &at, QWidget *editor)
        : QObject(editor), m_view(view), m_at(at)
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char *kName = "SpreadViewEnterFilter";
    const QPersistentModelIndex &at() const { return m_at; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent())
            return false;
        auto *editor = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::FocusOut && editor->window()->isHidden()) {
            m_view->cancelEdit();
            return true;
        }
        if (event->type() == QEvent::FocusOut && editor->window()->property(kAskingToClose).toBool())
            return true;
        if (event->type() == QEvent::FocusOut)
            return keptAfterFocusOut(editor, static_cast<const QFocusEvent &>(*event));
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((isEnter(*key) || isTab(*key)) && m_view->tellRefused(editor, m_at))
            return true;
        return isEnter(*key) && m_view->endEditByEnter(editor, m_at, *key);
    }

private:
    bool keptAfterFocusOut(QWidget *editor, const QFocusEvent &out)
    {
        for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == editor)
                return false;
        if (m_view->refusal(editor, m_at).ok)
            return false;
        if (out.reason() != Qt::ActiveWindowFocusReason && out.reason() != Qt::PopupFocusReason)
            m_view->tellRefused(editor, m_at);
        return true;
    }

    SpreadView *m_view;
    QPersistentModelIndex m_at;
};

namespace {

// Cancels the open cell edits of a window as it goes (closed, or hidden to
// be shown again): the window leaves no edit behind, and one shown again
// comes back with its cells as they were. An editor whose window takes its
// focus as it goes is cancelled the same way (EditorEnterFilter). A window
// only minimised keeps its edits.
class WindowGoingWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow())
            cancelCellEdits(window);
        return false;
    }
};

// Installed on the application by the first grid made.
void watchWindowsGoing()
{
    static QPointer<WindowGoingWatch> installed;
    QCoreApplication *app = QCoreApplication::instance();
    if (installed || !app)
        return;
    installed = new WindowGoingWatch(app);
    orv::app::watchEvents(app, installed);
}

} // namespace

SpreadView::SpreadView(QWidget *parent) : QTableView(parent)
{
    watchWindowsGoing();
    {
        const QScopedValueRollback taking(m_takingGrid, true);
        setModel(new SpreadModel(this));
    }
    m_model = static_cast<SpreadModel *>(model());
    connect(m_model, &SpreadModel::activeCellSet, this, &SpreadView::showActiveCell);
    setItemDelegate(new ComboCellDelegate(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

SpreadView::SpreadView(SpreadModel *model, QWidget *parent) : QTableView(parent)
{
    watchWindowsGoing();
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
    {
        const QScopedValueRollback taking(m_takingGrid, true);
        setModel(model);
    }
    connect(model, &QAbstractItemModel::modelReset, this, &SpreadView::applyLayout);
    connect(model, &SpreadModel::activeCellSet, this, &SpreadView::showActiveCell);
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o == Qt::Horizontal)
            widenToHeadings(first, last);
    });
    applyLayout();
}

void SpreadView::applyLayout()
{
    if (!m_model)
        return;
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 1; c <= m_model->MaxCols(); ++c) {
        const int chars = m_model->columnWidth(c);
        setColumnWidth(c - 1, chars > 0 ? std::max(chars * charWidth + 8, headingWidth(c - 1)) : 8);
        setColumnHidden(c - 1, m_model->columnHidden(c));
    }
    if (m_model->activeRow() >= 1 && m_model->activeCol() >= 1)
        setCurrentIndex(m_model->index(m_model->activeRow() - 1, m_model->activeCol() - 1));
}

QModelIndex SpreadView::activeIndex() const
{
    return m_model ? m_model->index(m_model->activeRow() - 1, m_model->activeCol() - 1) : QModelIndex();
}

void SpreadView::showActiveCell()
{
    // An open edit stays as it is, on its cell; the move is shown once it has
    // ended (closeEditor).
    if (!m_model || !selectionModel() || m_committing || m_viewMoving || openEditor().first)
        return;
    const QModelIndex target = activeIndex();
    const QModelIndex left = currentIndex();
    if (left == target)
        return;
    const QItemSelection before = selectionModel()->selection();
    {
        const QSignalBlocker quiet(selectionModel());
        selectionModel()->setCurrentIndex(target, target.isValid() ? selectionCommand(target)
                                                                   : QItemSelectionModel::Clear);
    }
    // What the view itself does on a move of its current cell (scrolls to
    // it, now or once shown, and redraws it), but opens no editor there; no
    // editor is open on the cell left. Rows a rebuild of the grid just made
    // are laid out first, so that the scroll reaches them.
    if (isVisible())
        executeDelayedItemsLayout();
    const EditTriggers triggers = editTriggers();
    setEditTriggers(triggers & ~CurrentChanged);
    QTableView::currentChanged(target, QModelIndex());
    setEditTriggers(triggers);
    redrawMove(left, target, before);
    emit activeCellShown();
}

void SpreadView::redrawMove(const QModelIndex &left, const QModelIndex &entered, const QItemSelection &before)
{
    if (!isVisible())
        return;
    const QItemSelection after = selectionModel()->selection();
    if (left.isValid())
        update(left);
    QTableView::selectionChanged(after, before);
    redrawHeadings(horizontalHeader(), left, entered, before, after);
    redrawHeadings(verticalHeader(), left, entered, before, after);
}

void SpreadView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    {
        // The user's move stands over one a rule made as the cell left was
        // committed.
        const QScopedValueRollback moving(m_viewMoving, true);
        QTableView::currentChanged(current, previous);
    }
    // A view left without a current cell leaves the grid without an active
    // row; a view just given its grid has none yet and changes nothing.
    if (!m_model || m_takingGrid)
        return;
    const QModelIndex now = currentIndex();
    if (now.isValid() && now.model() == m_model)
        m_model->setActiveCell(now.column() + 1, now.row() + 1);
    else if (!now.isValid())
        m_model->setActiveCell(m_model->activeCol(), 0);
}

int SpreadView::headingWidth(int col) const
{
    const QHeaderView *h = horizontalHeader();
    if (!model() || h->isHidden())
        return 0;
    const QString text = model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty())
        return 0;
    // The current column's heading is drawn bold.
    QFont font = h->font();
    font.setBold(font.bold() || h->highlightSections());
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
}

void SpreadView::widenToHeadings(int first, int last)
{
    if (!m_model)
        return;
    for (int c = std::max(0, first); c <= last && c < m_model->MaxCols(); ++c)
        if (m_model->columnWidth(c + 1) > 0 && columnWidth(c) < headingWidth(c))
            setColumnWidth(c, headingWidth(c));
}

void SpreadView::widenToTexts(int col, int row, int col2, int row2)
{
    if (!m_model)
        return;
    // A cell's text stands inside the focus frame's margin on each side.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = std::max(1, col); c <= std::min(col2, m_model->MaxCols()); ++c) {
        if (m_model->columnWidth(c) <= 0)
            continue;
        int widest = 0;
        for (int r = std::max(1, row); r <= std::min(row2, m_model->MaxRows()); ++r) {
            const QModelIndex at = m_model->index(r - 1, c - 1);
            QFont font = this->font();
            if (const QVariant f = m_model->data(at, Qt::FontRole); f.isValid())
                font = f.value<QFont>();
            const QString text = m_model->data(at, Qt::DisplayRole).toString();
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(text));
        }
        // The grid keeps the width, in its characters, for every later layout.
        const int chars = (widest + margin - 8 + charWidth - 1) / charWidth;
        if (widest > 0 && m_model->columnWidth(c) < chars) {
            m_model->setColumnWidth(c, chars);
            setColumnWidth(c - 1, std::max(chars * charWidth + 8, headingWidth(c - 1)));
        }
    }
}

void SpreadView::fitColumns(int columns)
{
    int length = horizontalHeader()->length();
    if (columns >= 0) {
        length = 0;
        for (int c = 0; c < columns && c < horizontalHeader()->count(); ++c)
            length += isColumnHidden(c) ? 0 : columnWidth(c);
    }
    const int rowHeaders = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    setMinimumWidth(length + rowHeaders + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

void SpreadView::fitRows(int rows)
{
    const QHeaderView *h = horizontalHeader();
    int heading = 0;
    if (!h->isHidden()) {
        // A grid whose columns come later is as high as one line of heading.
        QStyleOptionHeader line;
        line.initFrom(h);
        line.orientation = Qt::Horizontal;
        line.text = QStringLiteral("0");
        heading = std::max(h->sizeHint().height(), h->style()->sizeFromContents(QStyle::CT_HeaderSection, &line, QSize(), h).height());
    }
    setMinimumHeight(heading + rows * verticalHeader()->defaultSectionSize()
                     + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth());
}

bool SpreadView::isCellEditor(const QObject *o) const
{
    while (o && o->parent() != viewport())
        o = o->parent();
    return o && editing();
}

bool SpreadView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    const QModelIndex at = model()->buddy(index);
    QWidget *editor = indexWidget(at);
    // A widget shown in a cell for good (setIndexWidget) is no edit.
    if (editing() && editor
        && !editor->findChild<QObject *>(QLatin1String(EditorEnterFilter::kName), Qt::FindDirectChildrenOnly))
        orv::app::watchEvents(editor, new EditorEnterFilter(this, at, editor));
    return true;
}

Verdict SpreadView::refusal(QWidget *editor, const QPersistentModelIndex &at) const
{
    if (!m_model || !editor || at.model() != m_model || indexWidget(at) != editor)
        return Verdict::done();
    if (const NumberField *field = m_model->numberField(at.row() + 1, at.column() + 1))
        if (Verdict read = readTypedNumber(editorText(editor), *field).verdict(); !read.ok)
            return read;
    return m_cellCheck ? m_cellCheck(at.row() + 1, at.column() + 1, editorText(editor)) : Verdict::done();
}

bool SpreadView::tellRefused(QWidget *editor, const QPersistentModelIndex &at)
{
    const Verdict refused = refusal(editor, at);
    if (refused.ok)
        return false;
    tellRefusal(editor, refused, [view = QPointer<SpreadView>(this), editor, at] {
        if (!view || !at.isValid() || view->indexWidget(at) != editor)
            return;
        if (at != view->currentIndex())
            view->setCurrentIndex(at);
        editor->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
    });
    return true;
}

QPersistentModelIndex SpreadView::cellOf(QWidget *editor) const
{
    const QObject *filter =
        editor ? editor->findChild<QObject *>(QLatin1String(EditorEnterFilter::kName), Qt::FindDirectChildrenOnly)
               : nullptr;
    return filter ? static_cast<const EditorEnterFilter *>(filter)->at() : QPersistentModelIndex();
}

void SpreadView::commitData(QWidget *editor)
{
    if (editor == m_committing || !refusal(editor, cellOf(editor)).ok)
        return;
    {
        const QScopedValueRollback<QPointer<QWidget>> committing(m_committing, editor);
        QTableView::commitData(editor);
        emit committed(qobject_cast<QAbstractItemDelegate *>(sender()));
    }
    showActiveCell();
}

void SpreadView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_committing)
        return;
    if (hint != QAbstractItemDelegate::RevertModelCache && !refusal(editor, cellOf(editor)).ok)
        return;
    // Closed while a box has the activation, the editor still its window's
    // focus: the grid takes it, as from an editor closed with the focus.
    if (editor && !editor->hasFocus() && window()->focusWidget() == editor)
        setFocus();
    // Tab goes on from the cell typed into, unless the change moved the cursor.
    const bool moved = m_model && currentIndex() != activeIndex();
    if (moved && (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem))
        hint = QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, hint);
    showActiveCell();
}

bool SpreadView::endEditByEnter(QWidget *editor, const QPersistentModelIndex &at, const QKeyEvent &key)
{
    if (qobject_cast<QTextEdit *>(editor) || qobject_cast<QPlainTextEdit *>(editor))
        return false;
    if (!at.isValid() || indexWidget(at) != editor)
        return false;
    // Kept apart from `at`, which belongs to the editor: the Enter's work may delete the editor.
    const QPersistentModelIndex cell = at;
    if (!commitEditor(editor, cell))
        return true;
    enterAfterEdit(key);
    moveDownAfterEnter(cell);
    return true;
}

void SpreadView::moveDownAfterEnter(const QPersistentModelIndex &from)
{
    if (!from.isValid() || !m_enterMovesDown.contains(from.column() + 1) || editing())
        return;
    if (currentIndex() != from || activeIndex() != from)
        return;
    // The next cell that takes typing: a locked cell between passes, or what
    // is typed next would search the grid instead of going into a cell.
    QModelIndex next = from.sibling(from.row() + 1, from.column());
    for (QModelIndex i = next; i.isValid(); i = i.sibling(i.row() + 1, i.column()))
        if (i.flags().testFlag(Qt::ItemIsEditable)) {
            next = i;
            break;
        }
    if (next.isValid())
        setCurrentIndex(next);
}

bool SpreadView::commitEditor(QWidget *editor, const QPersistentModelIndex &at)
{
    if (!acceptableInput(editor))
        return false;
    // The cell typed into is the active one while its text goes in: a window
    // that redraws the grid on the change puts the cursor back there.
    if (m_model && at.model() == m_model)
        m_model->setActiveCell(at.column() + 1, at.row() + 1);
    QAbstractItemDelegate *delegate = itemDelegateForIndex(at);
    emit delegate->commitData(editor);
    // A window that moved the cursor on the change has closed the editor already.
    if (at.isValid() && indexWidget(at) == editor)
        emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    return true;
}

void SpreadView::enterAfterEdit(const QKeyEvent &key)
{
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    const QScopedValueRollback ended(m_enterEndedEdit, true);
    QCoreApplication::sendEvent(viewport(), &again);
}

std::pair<QWidget *, QPersistentModelIndex> SpreadView::openEditor() const
{
    if (!editing())
        return {};
    for (QObject *o : viewport()->findChildren<QObject *>(QLatin1String(EditorEnterFilter::kName))) {
        const auto *filter = static_cast<const EditorEnterFilter *>(o);
        auto *editor = static_cast<QWidget *>(filter->parent());
        if (filter->at().isValid() && indexWidget(filter->at()) == editor)
            return {editor, filter->at()};
    }
    return {};
}

SpreadView::OpenEdit SpreadView::openEdit() const
{
    const auto [editor, at] = openEditor();
    if (!editor)
        return {};
    return {at.row() + 1, at.column() + 1, editorText(editor)};
}

bool SpreadView::endEdit(EditEnd how)
{
    const auto [editor, at] = openEditor();
    if (!editor)
        return true;
    const bool multiLine = qobject_cast<QTextEdit *>(editor) || qobject_cast<QPlainTextEdit *>(editor);
    if (tellRefused(editor, at))
        return false;
    if (!commitEditor(editor, at)) {
        editor->setFocus();
        return false;
    }
    if (how == EditEnd::Enter && !multiLine)
        enterAfterEdit(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    return true;
}

void SpreadView::cancelEdit()
{
    const auto [editor, at] = openEditor();
    if (editor)
        emit itemDelegateForIndex(at)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void SpreadView::keyPressEvent(QKeyEvent *event)
{
    // An Enter that ended an edit stops at the grid, as it did while the
    // editor was open; it neither activates the cell nor reaches a dialog's
    // default button.
    if (m_enterEndedEdit && isEnter(*event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SpreadView::focusInEvent(QFocusEvent *event)
{
    if (m_model && selectionModel() && !currentIndex().isValid() && !activeIndex().isValid()) {
        // Setting no current cell through the view marks its current cell
        // as set, so that taking the focus leaves it so.
        const QSignalBlocker quiet(selectionModel());
        QAbstractItemView::setCurrentIndex(QModelIndex());
    }
    QTableView::focusInEvent(event);
}

bool orv::app::endCellEdits(QWidget *window, SpreadView::EditEnd how)
{
    bool ended = true;
    for (SpreadView *view : window->findChildren<SpreadView *>())
        ended = view->endEdit(how) && ended;
    return ended;
}

namespace {

// The text of the cell at `i` as an edit reads it.
QString editText(const QAbstractItemView *view, const QModelIndex &i)
{
    return view->model()->data(i, Qt::EditRole).toString();
}

// The text the current cell of `view` holds while no edit of it is open:
// what an edit begins from, also after the program rewrote the cell.
std::shared_ptr<QString> trackEditStart(QAbstractItemView *view)
{
    auto before = std::make_shared<QString>(editText(view, view->currentIndex()));
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [view, before](const QModelIndex &now) { *before = editText(view, now); });
    if (auto *spread = qobject_cast<SpreadView *>(view))
        QObject::connect(spread, &SpreadView::activeCellShown, view,
                         [view, before] { *before = editText(view, view->currentIndex()); });
    QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view,
                     [view, before](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         const QModelIndex i = view->currentIndex();
                         if (i.isValid() && !view->indexWidget(i)
                             && QItemSelectionRange(topLeft, bottomRight).contains(i))
                             *before = editText(view, i);
                     });
    return before;
}

// The delegates `view` edits with now: its own, then those of its columns
// and rows.
QList<QAbstractItemDelegate *> delegatesOf(const QAbstractItemView *view)
{
    QList<QAbstractItemDelegate *> out{view->itemDelegate()};
    const auto add = [&out](QAbstractItemDelegate *d) {
        if (d && !out.contains(d))
            out << d;
    };
    for (int c = 0; c < view->model()->columnCount(); ++c)
        add(view->itemDelegateForColumn(c));
    for (int r = 0; r < view->model()->rowCount(); ++r)
        add(view->itemDelegateForRow(r));
    return out;
}

} // namespace

void orv::app::cancelCellEdits(QWidget *window)
{
    for (SpreadView *view : window->findChildren<SpreadView *>())
        if (view->window() == window)
            view->cancelEdit();
}

void orv::app::cancelCellEditsOnExitTab(QTabBar *tabs, int exitTab)
{
    QObject::connect(tabs, &QTabBar::tabBarClicked, tabs, [tabs, exitTab](int index) {
        if (index == exitTab)
            cancelCellEdits(tabs->window());
    });
}

bool orv::app::closingConfirmed(QWidget *window, const std::function<bool()> &ask)
{
    const QPointer<QWidget> asking(window);
    const QVariant before = window->property(kAskingToClose);
    window->setProperty(kAskingToClose, true);
    const bool confirmed = ask();
    if (!asking)
        return confirmed;
    window->setProperty(kAskingToClose, before);
    if (confirmed)
        cancelCellEdits(window);
    return confirmed;
}

void orv::app::watchUserCellChanges(QAbstractItemView *view, const std::function<void(int, int)> &changed)
{
    const std::shared_ptr<QString> before = trackEditStart(view);
    auto onCommit = [view = QPointer<QAbstractItemView>(view), before, changed] {
        const QPersistentModelIndex i = view->currentIndex();
        const QString now = editText(view, i);
        if (now == *before)
            return;
        // Taken before `changed` runs: a box it shows takes the focus, and
        // the editor may then commit the same text once more, which is no
        // second change.
        *before = now;
        changed(i.column() + 1, i.row() + 1);
        if (view && i.isValid() && i == view->currentIndex())
            *before = editText(view, i);
    };
    QAbstractItemDelegate *delegate = view->itemDelegate();
    // A grid of ours tells its commits while they run: a box `changed` shows
    // then leaves the editor open until the commit has returned.
    if (auto *spread = qobject_cast<SpreadView *>(view)) {
        QObject::connect(spread, &SpreadView::committed, view,
                         [delegate, onCommit = std::move(onCommit)](QAbstractItemDelegate *by) {
                             if (by == delegate)
                                 onCommit();
                         });
        return;
    }
    QObject::connect(delegate, &QAbstractItemDelegate::commitData, view, std::move(onCommit));
}

void orv::app::watchCommittedCellEdits(QAbstractItemView *view, const std::function<void(int, int)> &changed)
{
    const std::shared_ptr<QString> before = trackEditStart(view);
    // The cell whose committed text differs from where its edit began, and
    // its editor, until that editor closes.
    struct Committed {
        QPointer<QWidget> editor;
        QPoint cell;
    };
    auto committed = std::make_shared<Committed>();
    for (QAbstractItemDelegate *delegate : delegatesOf(view)) {
        QObject::connect(delegate, &QAbstractItemDelegate::commitData, view,
                         [view, before, committed](QWidget *editor) {
                             const QModelIndex i = view->currentIndex();
                             if (i.isValid() && editText(view, i) != *before)
                                 *committed = {editor, {i.column() + 1, i.row() + 1}};
                         });
        QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, view,
                         [view, before, committed, changed](QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
                             const Committed c = std::exchange(*committed, {});
                             if (hint == QAbstractItemDelegate::RevertModelCache || !c.editor || c.editor != editor)
                                 return;
                             *before = editText(view, view->currentIndex());
                             changed(c.cell.x(), c.cell.y());
                         });
    }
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
