#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace orvtest {

// Collects Qt's warnings while it lives, in place of printing them.
class QtWarnings
{
public:
    QtWarnings() : m_previous(qInstallMessageHandler(&QtWarnings::collect)) { s_seen = &m_seen; }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_seen = nullptr;
    }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;
    const QStringList &seen() const { return m_seen; }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_seen)
            *s_seen << text;
    }
    static inline QStringList *s_seen = nullptr;
    QtMessageHandler m_previous;
    QStringList m_seen;
};

// Types `text` into a focused widget as a person does: ASCII key by key,
// any other text (Hangul, full-width digits) as a Korean input method
// commits it.
inline void typeText(QWidget *w, const QString &text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(w, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(w, &commit);
}

// Types `text` key by key as a person does, each key going to the widget
// that has the focus when it is pressed: the first key typed on a grid's
// cell opens its editor, the next ones go into that editor.
inline void typeAtFocus(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Types `text` into the grid's cell (`row`, `col`, from 1) as a user
// does: the cell made current, its editor opened with F2, the text typed into
// the editor key by key, then Enter (with `mods`) pressed in the editor.
// Returns the Qt warnings printed meanwhile.
inline QStringList typeIntoCell(QAbstractItemView *view, int row, int col, const QString &text,
                                Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QtWarnings warnings;
    QWidget *window = view->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row - 1, col - 1));
    QTest::keyClick(view, Qt::Key_F2);
    QWidget *editor = view->indexWidget(view->currentIndex());
    if (!editor) {
        ADD_FAILURE() << "F2 opened no editor in row " << row << ", column " << col;
        return warnings.seen();
    }
    EXPECT_EQ(QApplication::focusWidget(), editor);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return, mods);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return warnings.seen();
}

// Opens the editor of the grid's cell `at` with F2, as a user does, and
// types `text` over what it holds, leaving the editor open; the editor, or
// null when F2 opened none.
inline QPointer<QLineEdit> typeIntoOpenCell(QAbstractItemView *view, const QModelIndex &at, const QString &text)
{
    view->setFocus();
    view->setCurrentIndex(at);
    QTest::keyClick(view, Qt::Key_F2);
    const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(view->indexWidget(at));
    if (!editor)
        return editor;
    editor->selectAll();
    typeText(editor, text);
    return editor;
}

// Clicks the check box of the grid's check cell (`row`, `col`, from 1) with
// the mouse, as a user does, also when the cell is the current one already.
inline void clickCheckBox(QAbstractItemView *view, int row, int col)
{
    const QModelIndex at = view->model()->index(row - 1, col - 1);
    view->scrollTo(at);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(at);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = Qt::CheckState(at.data(Qt::CheckStateRole).toInt());
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    QApplication::processEvents();
}

} // namespace orvtest
