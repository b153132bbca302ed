// Order lines of a visit as a clinic works them: the doctor's chart orders
// through its papers' commands on the patient it opened, the desks store
// their work from the lines they read earlier, and the two go on in turn.
// A result stays on the line it was stored on, whatever the chart sends
// after; a desk's write from a row read earlier lands on its own line or is
// refused.
#include "chart/support/chartdb.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "chartwin/ui/paperwindow.h"
#include "examdesks/deskwrites.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"

#include <QPushButton>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orv::examdesks::DeskLine;
using orv::examdesks::DeskLineWrite;
using orvtest::u;

namespace {

const QString kChartNo = QStringLiteral("100");
const QString kYmd = QStringLiteral("20050610");

// One order paper of the doctor's chart and the ribbon elements of its
// commands.
struct DeskPaper {
    const char *name;
    short kind;
    const char *page, *catalogue, *paper;
    int orderOnly;  // "지 시 만", "촬영지시만"
    int lineDelete; // "라인삭제"
    const char *table;
};

const DeskPaper kLab{"laboratory", Class_W_ChartModule::Desk_Lab_I, "Page_Lab", "Sp_W_LabSetup", "Sp_W_LabOrderPaper",
                     22, 19, "lab_list"};
const DeskPaper kPhysic{"physiotherapy", Class_W_ChartModule::Desk_Physic_I, "Page_Physic", "Sp_W_PhysicSetup",
                        "Sp_W_PhysicOrderPaper", 30, 27, "physic_list"};
const DeskPaper kXray{"xray", Class_W_ChartModule::Desk_Xray_I, "Page_Xray", "Sp_W_Xray", "Sp_W_XrayOrderPaper",
                      13, 8, "xray_list"};

class OrderLineStories : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        orvtest::paperCatalogues([this](const Sql &q) { exec(q); });
        Setup_Rec().User.User_DrName_T = u("김의사");
    }
    // The doctor's chart open on the fixture's visit, on the page of `p`.
    ChartWindow &openOn(const DeskPaper &p)
    {
        ChartWindow &w = open(ChartVariant::Doctor);
        openVisit(w);
        orvtest::showPage(w, p.page);
        return w;
    }
    // "지 시 만" with catalogue line `row` the only one marked, or
    // "촬영지시만" with the x-ray projection ticked; marks and ticks stay.
    static void order(ChartWindow &w, const DeskPaper &p, int row = 2)
    {
        if (p.kind != Class_W_ChartModule::Desk_Xray_I)
            markOnly(w, p, row);
        else if (w.screen().Sp_W_Xray.value(2, 6) == 0)
            orvtest::tickXray(w);
        w.Ribbon_W_Command[p.orderOnly]->click();
    }
    static void markOnly(ChartWindow &w, const DeskPaper &p, int row)
    {
        const SpreadModel &cat = p.kind == Class_W_ChartModule::Desk_Lab_I ? w.screen().Sp_W_LabSetup
                                                                          : w.screen().Sp_W_PhysicSetup;
        const QColor marked = WinColor_To_QColor(Class_W_Const::Color_Pinc);
        for (int r = 2; r <= 5; ++r)
            if ((cat.cell(r, 4).back == marked) != (r == row))
                orvtest::markLine(w, p.catalogue, r);
    }
    // "라인삭제" on paper line `row`, answered Yes.
    void deleteLine(ChartWindow &w, const DeskPaper &p, int row)
    {
        orvtest::clickPaperRow(w.grids.value(QLatin1String(p.paper)), row);
        msgs->answer(Msg::Yes);
        w.Ribbon_W_Command[p.lineDelete]->click();
    }
    // The visit's stored lines: "number|item|result".
    static QStringList lines(const DeskPaper &p)
    {
        return orvtest::rows(Sql(QStringLiteral("SELECT listrow_i, n_t, value_t FROM %1 WHERE chartno_t = ? AND ymd_t = ? "
                                                "ORDER BY listrow_i")
                                     .arg(QLatin1String(p.table)),
                                 {kChartNo, kYmd}));
    }
    // The desk's save of `result` on line `listRow` of what it read, which
    // then knows the line as it wrote it.
    static void deskStores(const DeskPaper &p, QList<DeskLine> &read, int listRow, const QString &result)
    {
        const DeskLineWrite w = orvtest::deskWrite(p.kind, kChartNo, kYmd, read, listRow, result);
        ASSERT_TRUE(w.verdict.ok) << w.verdict.text.toStdString();
        ASSERT_TRUE(w.written.has_value());
        orv::examdesks::keepWritten(read, *w.written);
    }
    // The laboratory desk's result of an item as its result grid holds it:
    // the catalogue's group, number and code now; `listRow` 0 for an item
    // without a line of the date.
    static orv::examdesks::LabSaveOutcome labDeskStores(const QList<DeskLine> &read, int listRow, const QString &n,
                                                       const QString &code, const QString &result, bool ordered)
    {
        orv::examdesks::LabResultEntry e;
        e.chartNo = kChartNo;
        e.ymd = kYmd;
        e.read = read;
        e.listRow = listRow;
        e.highestLine = int(read.size());
        e.g = QStringLiteral("A");
        e.n = n;
        e.code = code;
        e.value = result;
        e.ordered = ordered;
        e.userName = u("검사자");
        return orv::examdesks::labResultSave(e);
    }
};

} // namespace

// The same item ordered twice; the desk stores R1 on line 1 and R2 on line
// 2. The doctor deletes the first line and orders the item once more: line
// 1 is R2's line, line 2 new. The desk, still showing its earlier list,
// types on the row of the line deleted: refused, nothing written; R2 stays.
TEST_P(OrderLineStories, ADeskTypingOnTheRowOfADeletedTwinIsRefused)
{
    for (const DeskPaper &p : {kLab, kPhysic, kXray}) {
        SCOPED_TRACE(p.name);
        exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(p.table))));
        msgs->clear();
        ChartWindow &w = openOn(p);
        order(w, p);
        order(w, p);
        ASSERT_EQ(lines(p), QStringList({"1|1| ", "2|1| "}));
        QList<DeskLine> desk = orvtest::deskRead(p.kind, kChartNo, kYmd);
        deskStores(p, desk, 1, QStringLiteral("R1"));
        deskStores(p, desk, 2, QStringLiteral("R2"));

        deleteLine(w, p, 1);
        order(w, p);
        ASSERT_EQ(lines(p), QStringList({"1|1|R2", "2|1| "}));

        const DeskLineWrite late = orvtest::deskWrite(p.kind, kChartNo, kYmd, desk, 1, QStringLiteral("LATE"));
        EXPECT_TRUE(late.moved);
        EXPECT_FALSE(late.written.has_value());
        EXPECT_EQ(lines(p), QStringList({"1|1|R2", "2|1| "})) << "R2, the result of the test still ordered, stays";
        EXPECT_EQ(msgs->shown().size(), 1) << "the line delete's question only";
    }
}

// X ordered twice and Y; the laboratory desk stores R1, R2 and RY under the
// catalogue's codes of a new year. The doctor orders Z as well: every
// result stays on its line.
TEST_P(OrderLineStories, ResultsStoredUnderTheCataloguesNewCodesSurviveTheNextSend)
{
    ChartWindow &w = openOn(kLab);
    order(w, kLab, 2);
    order(w, kLab, 2);
    order(w, kLab, 3);
    ASSERT_EQ(lines(kLab), QStringList({"1|1| ", "2|1| ", "3|2| "}));
    QList<DeskLine> desk = orvtest::deskRead(kLab.kind, kChartNo, kYmd);
    for (const auto &[line, code, result] :
         {std::tuple{1, "C1N", "R1"}, std::tuple{2, "C1N", "R2"}, std::tuple{3, "C2N", "RY"}}) {
        const auto saved = labDeskStores(desk, line, QString::number(line == 3 ? 2 : 1), QLatin1String(code),
                                         QLatin1String(result), true);
        ASSERT_TRUE(saved.written.has_value()) << saved.verdict.text.toStdString();
        orv::examdesks::keepWritten(desk, *saved.written);
    }

    order(w, kLab, 4);

    EXPECT_EQ(lines(kLab), QStringList({"1|1|R1", "2|1|R2", "3|2|RY", "4|3| "}));
    EXPECT_EQ(orvtest::rows(Sql("SELECT code_t FROM lab_list ORDER BY listrow_i")),
              QStringList({"C1N", "C1N", "C2N", "C3"}))
        << "the codes the desk stored stay";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

namespace {

// What the doctor's chart, still on the paper it read before the laboratory
// desk added a line, does then.
struct AddedLineCase {
    const char *name;
    bool deletesCrp; // "라인삭제" on CRP; else GLU ordered with "지 시 만"
    QList<const char *> stored;
};

const AddedLineCase kAddedLines[] = {
    {"crp_deleted", true, {"1|1| ", "2|4|13.5"}},
    {"glu_ordered", false, {"1|1| ", "2|2| ", "3|3| ", "4|4|13.5"}},
};

} // namespace

// WBC and CRP ordered; the laboratory desk types a result for Hb, which was
// not ordered: a line of its own. The chart, still on its paper, deletes CRP
// (or orders GLU): the Hb line and its result stay, and the paper shows it.
TEST_P(OrderLineStories, ALineTheLaboratoryAddedStaysWhenThePaperIsSentAndShowsOnIt)
{
    for (const AddedLineCase &c : kAddedLines) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM lab_list"));
        msgs->clear();
        ChartWindow &w = openOn(kLab);
        order(w, kLab, 2);
        order(w, kLab, 3);
        ASSERT_EQ(lines(kLab), QStringList({"1|1| ", "2|2| "}));
        const QList<DeskLine> desk = orvtest::deskRead(kLab.kind, kChartNo, kYmd);
        const auto hb = labDeskStores(desk, 0, QStringLiteral("4"), QStringLiteral("C4"), QStringLiteral("13.5"), false);
        ASSERT_TRUE(hb.written.has_value()) << hb.verdict.text.toStdString();

        if (c.deletesCrp)
            deleteLine(w, kLab, 2);
        else
            order(w, kLab, 4);

        QStringList want;
        for (const char *line : c.stored)
            want << QLatin1String(line);
        EXPECT_EQ(lines(kLab), want);
        const SpreadModel &paper = w.screen().Sp_W_LabOrderPaper;
        ASSERT_EQ(paper.MaxRows(), want.size()) << "the paper shows the desk's line";
        EXPECT_EQ(paper.text(paper.MaxRows(), 2), QStringLiteral("4"));
        EXPECT_EQ(paper.text(paper.MaxRows(), 7), QStringLiteral("13.5"));
        EXPECT_EQ(msgs->shown().size(), c.deletesCrp ? 1 : 0);

        order(w, kLab, 2);
        EXPECT_EQ(lines(kLab).mid(want.size() - 1, 1), QStringList{want.last()})
            << "sent again, the paper keeps the line it now shows";
    }
}

// GLU ordered; the laboratory stores 99. The chart opened on the patient
// again shows 99 in the catalogue's column of the date; GLU ordered once
// more starts without a result, also once the first line is deleted.
TEST_P(OrderLineStories, ARepeatOrderStartsWithoutTheFirstOnesResult)
{
    ChartWindow &w = openOn(kLab);
    order(w, kLab, 4);
    QList<DeskLine> desk = orvtest::deskRead(kLab.kind, kChartNo, kYmd);
    deskStores(kLab, desk, 1, QStringLiteral("99"));
    openVisit(w);
    orvtest::showPage(w, kLab.page);
    ASSERT_EQ(w.screen().Sp_W_LabSetup.text(4, 7), QStringLiteral("99")) << "the date's result in the catalogue";

    order(w, kLab, 4);

    EXPECT_EQ(lines(kLab), QStringList({"1|3|99", "2|3| "}));
    EXPECT_EQ(w.screen().Sp_W_LabOrderPaper.text(2, 7), QString()) << "the new line shows no result";
    deleteLine(w, kLab, 1);
    EXPECT_EQ(lines(kLab), QStringList({"1|3| "}));
}

ORV_DB_TEST_SUITE(OrderLineStories);
