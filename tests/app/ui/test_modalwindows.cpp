#include "support/whenready.h"

#include "app/ui/deskregistry.h"
#include "app/ui/modalwindows.h"
#include "app/ui/titlebuttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// A modal window cannot be minimised, whichever way it opened: the window
// system minimising it all the same (a window manager that offers its own
// button whatever the window asks) finds it back on the screen, and its own
// "_" is hidden while it shows modal.

using namespace orv::app;

namespace {

// A window drawn with its own title buttons, as the settings windows are.
class TitledWindow : public QWidget
{
public:
    explicit TitledWindow(Qt::WindowFlags flags = Qt::Window) : QWidget(nullptr, flags)
    {
        auto *row = new QHBoxLayout(this);
        makeTitleButtons(buttons, this);
        for (QAbstractButton *b : buttons)
            row->addWidget(b);
        connect(buttons[0], &QAbstractButton::clicked, this, [this] { titleButtonClicked(this, 0, QString()); });
    }
    QAbstractButton *buttons[3] = {};
};

// Runs `act` on `window` once it is the active modal window, then closes it;
// false when it never was.
bool whileModal(QWidget *window, const std::function<void()> &act)
{
    bool seen = false;
    orvtest::WhenReady ready([window] { return QApplication::activeModalWidget() == window; },
                             [&] {
                                 seen = QApplication::activeModalWidget() == window;
                                 if (seen)
                                     act();
                                 window->close();
                             });
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->exec();
    else
        DeskRegistry::open(window->objectName(), true);
    return seen;
}

bool backOnScreen(const QWidget *w)
{
    return QTest::qWaitFor([w] { return w->isVisible() && !w->isMinimized(); }, 5000);
}

} // namespace

// A dialog opened modal by itself (not through the desk registry) and a desk
// the registry opens modal, both minimised by the window system while they
// hold the program: each is back on the screen, still modal.
TEST(ModalWindows, AModalWindowMinimisedComesBack)
{
    ModalWindows::install();
    QDialog dialog;
    bool dialogBack = false;
    EXPECT_TRUE(whileModal(&dialog, [&] {
        dialog.showMinimized();
        dialogBack = backOnScreen(&dialog) && QApplication::activeModalWidget() == &dialog;
    }));
    EXPECT_TRUE(dialogBack);

    TitledWindow desk;
    desk.setObjectName(QStringLiteral("Test_Modal_Desk"));
    DeskRegistry::add(desk.objectName(), [&desk] { return &desk; });
    bool deskBack = false;
    EXPECT_TRUE(whileModal(&desk, [&] {
        desk.showMinimized();
        deskBack = backOnScreen(&desk) && QApplication::activeModalWidget() == &desk;
    }));
    EXPECT_TRUE(deskBack);
    DeskRegistry::remove(desk.objectName());
}

// A window shown modeless minimises as its user asks, by its "_" and by the
// window system.
TEST(ModalWindows, AModelessWindowStillMinimises)
{
    ModalWindows::install();
    TitledWindow w;
    w.show();
    ASSERT_TRUE(w.buttons[0]->isVisible());
    QTest::mouseClick(w.buttons[0], Qt::LeftButton);
    EXPECT_TRUE(w.isMinimized());
    QApplication::processEvents();
    EXPECT_TRUE(w.isMinimized()) << "left minimised";
}

// The desk registry opens a desk modal without the window system's
// minimise button and with its own "_" hidden; opened modeless again, the
// desk has its flags and its "_" back.
TEST(ModalWindows, ADeskOpenedModalOffersNoMinimise)
{
    ModalWindows::install();
    TitledWindow desk;
    desk.setObjectName(QStringLiteral("Test_Modal_Desk"));
    DeskRegistry::add(desk.objectName(), [&desk] { return &desk; });
    const Qt::WindowFlags own = desk.windowFlags();
    ASSERT_TRUE(own.testFlag(Qt::WindowMinimizeButtonHint));
    Qt::WindowFlags modalFlags;
    bool ownButtonShown = true, minimisedByIt = true;
    EXPECT_TRUE(whileModal(&desk, [&] {
        modalFlags = desk.windowFlags();
        ownButtonShown = desk.buttons[0]->isVisible();
        titleButtonClicked(&desk, 0, QString());
        minimisedByIt = desk.isMinimized();
    }));
    EXPECT_FALSE(modalFlags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(modalFlags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(ownButtonShown);
    EXPECT_FALSE(minimisedByIt) << "its \"_\" does nothing while it is modal";

    EXPECT_TRUE(DeskRegistry::open(desk.objectName()));
    EXPECT_EQ(desk.windowFlags(), own);
    EXPECT_TRUE(desk.buttons[0]->isVisible());
    desk.close();
    DeskRegistry::remove(desk.objectName());
}
