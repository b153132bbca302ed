/*
 * Prints a patient card, a cover sheet and a position ruler through one helper and checks that
 * each gives a PDF of exactly one page.
 */
#include "reception/ui/slips/pageprints.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::reception;

namespace {

QByteArray printedPdf(const std::function<bool(QPrinter &)> &print)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(print(printer));
    QFile f(path);
    // The bytes are returned because the folder is deleted with `dir`; an unreadable file gives an
    // empty array, which fails the caller's %PDF check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PagePrints, PagesReachTheFile)
{
    const CardLayout card = cardLayout(QStringLiteral("1234"), QStringLiteral("홍길동"),
                                       QStringLiteral("8001011234567"), orv::app::kCardPosDefaults);
    const QList<CoverText> texts = {{10, 3, 12, true, QStringLiteral("홍길동")}};
    for (const auto &print : std::initializer_list<std::function<bool(QPrinter &)>>{
             [&](QPrinter &p) { return printPatientCard(p, card); },
             [&](QPrinter &p) { return printCoverSheet(p, texts); }, [](QPrinter &p) { return printPositionRuler(p); }}) {
        const QByteArray pdf = printedPdf(print);
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        // The character after "Page" is part of each pattern so that the page tree's "/Type
        // /Pages" is not counted as a page.
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1)
            << "one page";
    }
}

} // namespace
