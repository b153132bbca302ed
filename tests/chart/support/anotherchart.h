#pragma once
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "chart/services/class_w_chartmodule.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace orvtest {

// Another workstation's chart on a patient's date: on a connection of its
// own it reads the order paper of desk `kind` as opening the patient does,
// changes it by `edit` and sends it (department 1, room 1).
inline void sendFromAnotherChart(const orv::app::ConnectionSettings &db, short kind, const QString &chartNo,
                                 const QString &ymd, const std::function<void(orv::app::SpreadModel &paper)> &edit)
{
    orv::app::AdoConnection chart;
    ASSERT_TRUE(chart.Open(db, 5));
    orv::app::SpreadModel history, paper;
    const QString name = QString::fromUtf8("홍길동");
    ASSERT_TRUE(ChartModule().Lab_List_Search_B(history, paper, chartNo, name, ymd, 0, kind, chart));
    edit(paper);
    ASSERT_EQ(ChartModule().Lab_Order_Insert(paper, chartNo, ymd, name, kind, 1, 1, chart), orv::app::Verdict::done());
    chart.Close();
}

// The paper's lines laid out anew from `lines`, one a line: "2" line 2 as
// read, "2=X" line 2 changed in place to the item named `X`, "X" a new
// line of that item; lines left out are deleted. An item `X` is group "G",
// number `X`, code "C" + `X` (and on an x-ray paper usage "00"), ordered by
// doctor "Dr".
inline void layOutPaper(orv::app::SpreadModel &paper, short kind, const QList<const char *> &lines)
{
    const bool xray = kind == Class_W_ChartModule::Desk_Xray_I;
    const int first = xray ? 2 : 1;
    const auto item = [&](int row, const QString &n) {
        paper.setText(row, 0, QStringLiteral("Dr"));
        paper.setText(row, first, QStringLiteral("G"));
        paper.setText(row, first + 1, n);
        paper.setText(row, first + 2, QLatin1Char('C') + n);
        if (xray)
            paper.setText(row, 13, QStringLiteral("00"));
        else if (kind == Class_W_ChartModule::Desk_Physic_I)
            paper.setText(row, 4, QLatin1Char('T') + n);
    };
    std::vector<int> order;
    for (const char *line : lines) {
        const QString l = QLatin1String(line);
        const int row = l.section(u'=', 0, 0).toInt();
        if (row > 0) {
            order.push_back(row - 1);
            if (l.contains(u'='))
                item(row, l.section(u'=', 1));
        } else {
            paper.setMaxRows(paper.MaxRows() + 1);
            item(paper.MaxRows(), l);
            order.push_back(paper.MaxRows() - 1);
        }
    }
    const int kept = int(order.size());
    for (int r = 0; r < paper.MaxRows(); ++r)
        if (std::find(order.begin(), order.end(), r) == order.end())
            order.push_back(r);
    paper.reorderRows(1, order);
    paper.setMaxRows(kept);
}

} // namespace orvtest
