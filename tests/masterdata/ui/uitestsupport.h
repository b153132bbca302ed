#pragma once
#include "masterdata/masterdatatest.h"

#include "app/base/publicstate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>

// A master-data fixture with one window of type `W`, made and shown by
// open() and closed before the database goes.
template <typename Base, typename W>
class WindowFixture : public MasterdataFixture<Base>
{
protected:
    void TearDown() override
    {
        w.reset();
        MasterdataFixture<Base>::TearDown();
    }
    W &open();
    std::unique_ptr<W> w;
};

namespace uitest {

// A key press as the user makes it: through the application, so that
// windows that look at keys before their controls see it.
inline void press(QWidget *target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
}

inline void mouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button)
{
    QMouseEvent e(type, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

// A double click on row `row` (from 0) of a list.
inline void doubleClickRow(QAbstractItemView *view, int row)
{
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QWidget *vp = view->viewport();
    mouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// A single click on row `row` (from 0) of a list.
inline void clickRow(QAbstractItemView *view, int row)
{
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    mouse(view->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// Shows a window and gives it the focus, as the user's click would.
inline void showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
}

// A code box of ten bytes, as the code columns hold: typing past them and
// a Korean text through the input method keep what fits (a Korean
// character counts two). The box is left empty.
inline void expectCodeBoxHoldsTenBytes(QLineEdit *box)
{
    box->clear();
    QTest::keyClicks(box, QStringLiteral("A123456789B"));
    EXPECT_EQ(box->text(), QStringLiteral("A123456789")) << "the code box takes what the code's column holds";
    box->clear();
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8("가나다라마바"));
    QApplication::sendEvent(box, &typed);
    EXPECT_EQ(box->text(), QString::fromUtf8("가나다라마")) << "counted in bytes, a Korean character two";
    box->clear();
}

// Screenshots for the documentation when ORVSQL_SHOTS_DIR names a folder.
inline void shot(QWidget *w, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}

} // namespace uitest

// A new window at the first call, shown and active at every call.
template <typename Base, typename W>
W &WindowFixture<Base, W>::open()
{
    if (!w)
        w = std::make_unique<W>();
    uitest::showActive(w.get());
    return *w;
}
