/*
 * Provides the process-wide chart module and interim-total record, plus chart helpers that work
 * without a database: emptying a chart record, resetting the calendar and fee summary grids,
 * choosing a subtotal row and recognising the weight item. Both shared objects are built on first
 * call and last until the program ends. Callers of IpCalc_Record() share one record, so a new
 * calculation overwrites the last one's totals.
 */
#include "chart/services/class_w_chartmodule.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/records/chartrec.h"

using namespace orv::app;

Class_W_ChartModule &ChartModule()
{
    static Class_W_ChartModule module;
    return module;
}

IpCalcRecord &IpCalc_Record()
{
    static IpCalcRecord rec;
    return rec;
}

namespace orv::chart {

bool isWeightItemName(const QString &name)
{
    static const QStringList kWeight = {QStringLiteral("체중"), QStringLiteral("몸무게"), QStringLiteral("WT"),
                                        QStringLiteral("W.T"),  QStringLiteral("W.T."),   QStringLiteral("WT.")};
    // The whole name has to match after trimming and capitals: " wt. " is accepted, "WT(kg)" is
    // not.
    return kWeight.contains(trimSpaces(name).toUpper());
}

} // namespace orv::chart

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

void Class_W_ChartModule::Clear(ChartRecord &rec) const
{
    rec.Head.Clear();
    rec.List.Clear();
    rec.ListStored.Clear();
    rec.ListSet.clear();
    rec.Person.Clear();
    for (int n = 1; n <= ChartRecord::kDiagnoses; ++n)
        rec.Dis(n).Clear();
    for (int n = 1; n <= ChartRecord::kOrderLines; ++n)
        rec.Slip(n).Clear();
    rec.Month.Clear();
}

void Class_W_ChartModule::Clear() const { Clear(ChartRec()); }

void Class_W_ChartModule::MonthSpread_Clear(SpreadModel &MonthSp, const QString &Y) const
{
    const int year = trimSpaces(Y).toInt();
    const QColor white = WinColor_To_QColor(Class_W_Const::Color_White);
    const QColor grey = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);
    const QColor black = WinColor_To_QColor(Class_W_Const::Color_Black);
    for (int row = 1; row <= 10; ++row) {
        // With Y 2024, row 1 shows 2024 and row 10 shows 2015.
        MonthSp.setText(row, 1, QString::number(year - (row - 1)));
        MonthSp.setForeColor(row, 1, white);
        MonthSp.setBackColor(row, 1, grey);
        for (int col = 2; col <= 13; ++col)
            MonthSp.setForeColor(row, col, black);
    }
    MonthSp.setActiveCell(1, 1);
}

short Class_W_ChartModule::MediBun_To_HangMok_SumRow(const QString &Code, short MediBun, short ILBanBun, short SlipRow,
                                                     QString &Hang, QString &Mok) const
{
    if (trimSpaces(Code).isEmpty()) {
        Hang = QStringLiteral("00");
        Mok = twoDigits(SlipRow);
        return 1;
    }
    if (MediBun > 1)
        return 0;
    Hang = QStringLiteral("X0");
    // Class 7 gives Mok "07" and row 57. Classes 0 and 29 share Mok "99" and row 79, which is also
    // 50 + 29.
    if (ILBanBun != 0 && ILBanBun != 29) {
        Mok = twoDigits(ILBanBun);
        return short(50 + ILBanBun);
    }
    Mok = QStringLiteral("99");
    return 79;
}

void Class_W_ChartModule::Sp_SumPrice_Clear(SpreadModel &Sp_Sum) const
{
    const int last = Sp_Sum.MaxRows();
    // clearText takes the column before the row, unlike setText; -1 stands for the last column.
    Sp_Sum.clearText(4, 1, 5, 10);
    Sp_Sum.clearText(3, 12, 5, last);
    Sp_Sum.clearText(6, 2, -1, last);
}
