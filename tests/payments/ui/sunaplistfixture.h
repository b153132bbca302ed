#pragma once
#include "payments/lists/listsdb.h"
#include "payments/support/deskdb.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "payments/ui/sunaplist/frm_w_sunaplist.h"
#include "payments/ui/sunaplist/sunaplisthooks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

namespace orvtest {

// The payment list window on a fresh database: a receptionist "kim" of
// reception level 2 and payment level 1, one claim department (01 내과,
// two rooms), today 2005-06-15 09:30; page printers write PDF files into a
// folder of the test and note the printer each job asked for.
template <typename Base>
class SuNapListDb : public ListsDb<Base>
{
protected:
    void SetUp() override
    {
        ListsDb<Base>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        receptionistAtDesk();
        Pass().Pass_Sunap_I = 1;
        orv::app::SetupRecord &rec = Setup_Rec();
        rec.User.AskKwaSu_I = 1;
        rec.User.UserKwaTabIndex = 1;
        rec.Kwa(1).Hos.Kwa_I = 1;
        rec.Kwa(1).Hos.JinRouSilSu_I = 2;
        orv::payments::resetSuNapListHooks();
        orv::payments::suNapListHooks().pagePrinter = [this](const QString &name) {
            printerNames << name;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdfs.filePath(QStringLiteral("job%1.pdf").arg(printerNames.size())));
            return p;
        };
    }
    void TearDown() override
    {
        window.reset();
        orv::payments::resetSuNapListHooks();
        ListsDb<Base>::TearDown();
    }

    frm_W_SuNapList &open()
    {
        window = std::make_unique<frm_W_SuNapList>();
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }

    // Pages printed on page printers, over all jobs.
    int printedPages() const
    {
        int pages = 0;
        for (int n = 1; n <= printerNames.size(); ++n) {
            QFile f(pdfs.filePath(QStringLiteral("job%1.pdf").arg(n)));
            if (f.open(QIODevice::ReadOnly))
                pages += int(QString::fromLatin1(f.readAll()).count(
                    QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
        }
        return pages;
    }

    std::unique_ptr<frm_W_SuNapList> window;
    QTemporaryDir pdfs;
    QStringList printerNames;
};

} // namespace orvtest
