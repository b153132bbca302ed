#pragma once
#include "support/dbtest.h"

#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/setup/frm_w_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <memory>

namespace setuptest {

// The printers the tests install.
inline QStringList printers() { return {QStringLiteral("HP LaserJet"), QStringLiteral("Label")}; }

// A settings window on an empty record, nobody logged in, the test printers installed.
inline std::unique_ptr<frm_W_Setup> makeWindow()
{
    auto w = std::make_unique<frm_W_Setup>();
    w->printerNames = printers;
    return w;
}

template <class T>
T *control(const QWidget *w, const QString &name)
{
    auto *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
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

} // namespace setuptest

// The window without a database: a data folder of its own and a scripted
// message service (the process starts every test afresh: an empty settings
// record, nobody logged in).
class SetupWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgs = &orvtest::installAnswers();
        w = setuptest::makeWindow();
        // Set up as after the first activation: these tests have no database.
        w->FirstActivate_B = false;
    }

    orvtest::TempHome home;
    orv::app::Msg::Scripted *msgs = nullptr;
    std::unique_ptr<frm_W_Setup> w;
};
