#pragma once
#include "support/dbtest.h"

#include "app/db/adoconnection.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/chartwindow.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace orvtest {

// The laboratory and physiotherapy catalogues (row 1 the heading A "혈액",
// rows 2-5 A/1 WBC C1, A/2 CRP C2, A/3 GLU C3, A/4 Hb C4), x-ray item A/1
// "Chest" (G001) with one usage set, and the laboratory fee codes.
inline void paperCatalogues(const std::function<void(const orv::app::Sql &)> &exec)
{
    using orv::app::Sql;
    const QStringList cols{QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"),
                           QStringLiteral("nm_t"), QStringLiteral("row_i")};
    const char *const items[][3] = {{"*", " ", "혈액"}, {"1", "C1", "WBC"}, {"2", "C2", "CRP"}, {"3", "C3", "GLU"}, {"4", "C4", "Hb"}};
    for (const char *t : {"lab_setup", "physic_setup"})
        for (int r = 0; r < 5; ++r)
            exec(Sql::insert(QLatin1String(t), cols,
                             {QStringLiteral("A"), QLatin1String(items[r][0]), QLatin1String(items[r][1]),
                              QString::fromUtf8(items[r][2]), r + 1}));
    exec(Sql::insert(QStringLiteral("xray_setup"), cols,
                     {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("G001"), QStringLiteral("Chest"), 1}));
    exec(Sql::insert(QStringLiteral("xray_ybsetup"),
                     {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"), QStringLiteral("ybname_t")},
                     {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("P1"), QStringLiteral("PA")}));
    for (int r = 1; r < 5; ++r)
        exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, bunilban_i, priceje_s) "
                 "VALUES ('20050101', ?, ?, ?, ?, 12, 3, 100)",
                 {QLatin1String(items[r][1]), QLatin1String(items[r][1]), QLatin1String(items[r][2]),
                  QLatin1String(items[r][2])}));
}

// The window's page `page` ("Page_Lab", "Page_Physic", "Page_Xray") shown.
inline void showPage(orv::chartwin::ChartWindow &w, const char *page)
{
    QWidget *p = w.findChild<QWidget *>(QLatin1String(page));
    if (w.variant == orv::chart::ChartVariant::Doctor)
        w.SSTab_W_Chart[1]->setCurrentWidget(p);
    else
        w.Tab_W_Slip->setCurrentWidget(p);
    QApplication::processEvents();
}

// A click on the name of catalogue line `row` (it marks or unmarks the line).
inline void markLine(orv::chartwin::ChartWindow &w, const char *catalogue, int row)
{
    orv::app::SpreadView *view = w.grids.value(QLatin1String(catalogue));
    ASSERT_TRUE(view);
    emit view->clicked(view->grid()->index(row - 1, 3));
}

// Space on "Non" of the x-ray item's usage set: the projection ticked.
inline void tickXray(orv::chartwin::ChartWindow &w)
{
    orv::app::SpreadView *catalogue = w.grids.value(QStringLiteral("Sp_W_Xray"));
    ASSERT_TRUE(catalogue);
    catalogue->setFocus();
    catalogue->setCurrentIndex(catalogue->grid()->index(1, 5));
    QTest::keyClick(catalogue, Qt::Key_Space);
}

// A click on the group cell of paper line `row`.
inline void clickPaperRow(orv::app::SpreadView *view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->grid()->index(row - 1, 1)).center());
}

} // namespace orvtest
