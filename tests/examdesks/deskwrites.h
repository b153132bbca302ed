#pragma once
#include "app/grid/spreadmodel.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/lab/labresults.h"
#include "examdesks/worklist/desklines.h"
#include "examdesks/worklist/physicdesk.h"
#include "examdesks/xray/xrayfilms.h"

#include <QString>

namespace orvtest {

// The lines of patient `chartNo`'s date `ymd` as the desk of `kind`
// (Class_W_ChartModule::Desk_Lab_I, Desk_Xray_I, Desk_Physic_I) reads them
// when it opens the patient.
inline QList<orv::examdesks::DeskLine> deskRead(short kind, const QString &chartNo, const QString &ymd)
{
    using namespace orv::examdesks;
    switch (kind) {
    case Class_W_ChartModule::Desk_Lab_I: {
        orv::app::SpreadModel grid;
        return fillLabHistory(labHistoryRead(chartNo).lines, ymd, 0, grid).deskLines;
    }
    case Class_W_ChartModule::Desk_Xray_I: return xrayDeskLines(xrayHistoryRead(chartNo).lines, ymd);
    default: return physicDeskLines(physicHistoryRead(chartNo).lines, ymd);
    }
}

// The desk's own save of `result` typed on the row of line `listRow` of
// `read` (the date's lines as it read them): the laboratory's result of an
// ordered item, the x-ray room's result, the physiotherapy room's result
// with the line's times as read.
inline orv::examdesks::DeskLineWrite deskWrite(short kind, const QString &chartNo, const QString &ymd,
                                               const QList<orv::examdesks::DeskLine> &read, int listRow,
                                               const QString &result)
{
    using namespace orv::examdesks;
    const DeskLine line = lineNumbered(read, listRow).value_or(DeskLine{});
    switch (kind) {
    case Class_W_ChartModule::Desk_Lab_I: {
        LabResultEntry e;
        e.chartNo = chartNo;
        e.ymd = ymd;
        e.read = read;
        e.listRow = listRow;
        e.highestLine = int(read.size());
        e.g = line.identity.value(1);
        e.n = line.identity.value(2);
        e.code = line.identity.value(3);
        e.value = result;
        e.ordered = true;
        e.userName = QString::fromUtf8("검사자");
        return labResultSave(e);
    }
    case Class_W_ChartModule::Desk_Xray_I: {
        XrayExposure e;
        e.chartNo = chartNo;
        e.ymd = ymd;
        e.read = read;
        e.listRow = listRow;
        e.result = result;
        return xrayExposureSave(e, QString::fromUtf8("방사선사"));
    }
    default: {
        PhysicLineEntry e{chartNo, ymd, read, listRow, line.desk.value(2), line.desk.value(3), result};
        return physicLineSave(e, QString::fromUtf8("물리사"));
    }
    }
}

} // namespace orvtest
