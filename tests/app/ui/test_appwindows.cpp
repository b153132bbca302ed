#include "support/dbtest.h"

#include "app/session/loginsequence.h"
#include "app/ui/appwindows.h"
#include "app/ui/deskregistry.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/rules/class_w_const.h"

#include <QApplication>
#include <QPalette>

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv::app;

TEST(AppWindows, RegistersTheDesksAndTheCertificationSteps)
{
    orv::app::registerWindows();
    EXPECT_TRUE(DeskRegistry::has(QStringLiteral("frm_W_User")));
    EXPECT_TRUE(DeskRegistry::has(QStringLiteral("Frm_J_Backup")));
    EXPECT_TRUE(Login_Hooks().certificationColour);
    EXPECT_TRUE(frm_W_OrvSqlMain::hooks().certificationLabelClick);
}

TEST(AppWindows, SettingsWindowIsLoadedAtEachOpening)
{
    orvtest::TempHome home;
    orv::app::registerWindows();
    QPointer<QWidget> first = DeskRegistry::instance(QStringLiteral("frm_W_Setup"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("frm_W_Setup"));
    EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose)) << "unloaded when it closes";
    delete first;
    EXPECT_NE(DeskRegistry::instance(QStringLiteral("frm_W_Setup")), nullptr) << "a new one at the next opening";
    delete DeskRegistry::instance(QStringLiteral("frm_W_Setup"));
}

TEST(AppWindows, OpenInstanceIsOnlyADeskAlreadyShown)
{
    int built = 0;
    DeskRegistry::add(QStringLiteral("Test_Open_Desk"), [&built] {
        ++built;
        return new QWidget;
    });
    EXPECT_EQ(DeskRegistry::openInstance(QStringLiteral("Test_Open_Desk")), nullptr);
    EXPECT_EQ(built, 0) << "never built by the look-up";
    QWidget *w = DeskRegistry::instance(QStringLiteral("Test_Open_Desk"));
    EXPECT_EQ(DeskRegistry::openInstance(QStringLiteral("Test_Open_Desk")), nullptr) << "built, not shown";
    w->show();
    EXPECT_EQ(DeskRegistry::openInstance(QStringLiteral("Test_Open_Desk")), w);
    w->hide();
    EXPECT_EQ(DeskRegistry::openInstance(QStringLiteral("Test_Open_Desk")), nullptr) << "closed";
    EXPECT_EQ(DeskRegistry::openInstance(QStringLiteral("No_Such_Desk")), nullptr);
    delete w;
    DeskRegistry::remove(QStringLiteral("Test_Open_Desk"));
    EXPECT_EQ(built, 1);
}

TEST(AppWindows, SystemColourNumbersReadThroughThePalette)
{
    const QPalette before = QApplication::palette();
    QPalette p = before;
    p.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
    p.setColor(QPalette::Active, QPalette::Base, QColor(200, 210, 220));
    QApplication::setPalette(p);
    EXPECT_EQ(WinColor_To_QColor(Class_W_Const::Color_Black), QColor(10, 20, 30)) << "window text";
    EXPECT_EQ(WinColor_To_QColor(WinColor(0x80000005)), QColor(200, 210, 220)) << "window";
    EXPECT_EQ(WinColor_To_QColor(WinColor(0x80000063)), QColor(Qt::black)) << "an index the palette lacks";
    QApplication::setPalette(before);
}
