/*
 * Builds one complete set of inputs for the desk's printed documents in memory, without a
 * database. The constructor fills the chart, the hospital and the user first, creates the document
 * inputs from them, and then sets the values that belong to the inputs alone. Date and time are
 * fixed, so the output does not depend on the day a test runs.
 */
#pragma once
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "billing/deskprint/doclines.h"
#include "chart/records/chartrec.h"
#include "support/cases.h"

#include <memory>

// A priced outpatient visit with a drug, an injection, a laboratory, an
// x-ray, a surgery and a symptom line, and the desk values the documents
// read; each case changes what it shows.
namespace orvtest {

// The inputs are declared last, so they are destroyed before the chart, user and hospital they
// were built from. The unique_ptr also makes the fixture impossible to copy.
struct DeskDocFixture {
    ChartRecord chart;
    Class_W_Setup_User user;
    Class_W_Setup_Public_Hos hos;
    std::unique_ptr<orv::billing::DeskDocInputs> in;

    // Fills one slip line. The dose goes into both Dos_S and PS_TuYak_S, and Sw_I and PS_HeSu_S
    // are always 3, so a line needing other values must be changed after the call.
    static void line(Class_W_Rec_Chart_Slip &l, const char *code, const char *name, short b, short g, double dos,
                     double days, const char *yb, short ps)
    {
        l.Sw_I = 3;
        l.Code_T = QString::fromLatin1(code);
        l.Nm_T = u(name);
        l.BunBoHum_I = b;
        l.BunILBan_I = g;
        l.Dos_S = dos;
        l.PS_TuYak_S = dos;
        l.PS_HeSu_S = 3;
        l.Day_S = days;
        l.YB_T = QString::fromLatin1(yb);
        l.Ps_I = ps;
    }

    DeskDocFixture()
    {
        ChartRecord &c = chart;
        // Head and List both hold the visit's key fields, so each is assigned to both at once to
        // keep them equal.
        c.Head.ChartNo_T = c.List.ChartNo_T = QStringLiteral("12345");
        c.Head.Ymd_t = c.List.Ymd_t = QStringLiteral("20050610");
        c.Head.Kwa_I = c.List.Kwa_I = 1;
        c.Head.JinRouKwa_I = 1;
        c.Head.Sil_I = 2;
        c.Head.IpWe_I = c.List.IpWe_I = 1;
        c.Head.JuMin_T = QStringLiteral("650312-1234567");
        c.Head.PiName_T = u("홍길동");
        c.Head.TelHome_T = QStringLiteral("02-123-4567");
        c.Head.DrName_T = u("김의사");
        c.Head.DrMunHer_T = QStringLiteral("12345");
        c.List.Nm_T = u("홍길동");
        c.List.Age_T = QStringLiteral("40");
        c.List.JohapNo_T = QStringLiteral("1234567");
        c.List.JungNo_T = QStringLiteral("98765");
        c.List.BunBoHum_I = 1;
        c.List.BunChoJeJin_I = 2;
        c.List.Number_Order_I = 7;
        c.List.Number_PS_I = 37;
        c.List.Price_S_SuNap_S = 12300;
        c.Dis(1).Code_T = QStringLiteral("J00");
        c.Dis(1).NmE_T = QStringLiteral("Acute nasopharyngitis");
        c.Dis(2).Code_T = QStringLiteral("R05");
        c.Dis(2).NmE_T = QStringLiteral("Cough");
        line(c.Slip(1), "", "기침 가래", 0, 0, 0, 0, "", 0);
        // Must follow the call above, which sets Sw_I to 3.
        c.Slip(1).Sw_I = 0;
        // The only line with the usage code 3FA, which usageText below answers with text.
        line(c.Slip(2), "643500120", "X코대원정에스시럽시럽액제", 12, 0, 0.5, 3, "3FA", -1);
        line(c.Slip(3), "INJ01", "A린코마이신주사액", 16, 0, 1, 1, "", 0);
        line(c.Slip(4), "B1010", "일반혈액검사", 30, 0, 1, 1, "", 0);
        line(c.Slip(5), "G2101", "흉부 촬영", 1, 16, 1, 1, "01", 0);
        line(c.Slip(6), "S0101", "단순처치", 1, 10, 1, 1, "", 0);
        line(c.Slip(7), "NOTE", "주의사항", 56, 0, 1, 1, "", 0);
        hos.NumberYouYang_T = QStringLiteral("11223344");
        hos.NameHospital_T = u("오르브의원");
        hos.NumberTel_T = QStringLiteral("02-555-1234");
        hos.NumberFax_T = QStringLiteral("02-555-1235");
        hos.NumberOffice_T = QStringLiteral("123-45-67890");
        hos.Addr1_T = u("서울시 중구");
        hos.Addr2_T = u("1층");
        hos.NameCEO_T = u("박원장");
        user.User_Kwa_I = 1;
        // Differs from the chart's Sil_I of 2, so a document shows which of the two it read.
        user.User_JinRouSil_I = 3;
        user.User_DrName_T = u("김의사");
        user.User_Email_T = QStringLiteral("a@b.kr");
        in = std::make_unique<orv::billing::DeskDocInputs>(chart, short(7), user, hos);
        // Number_PS_I, 37, padded to five digits by hand; change both together.
        in->psNumber = QStringLiteral("00037");
        in->validDays = QStringLiteral("3");
        // These four values agree with the single drug, injection, laboratory and x-ray lines in
        // slips 2 to 5.
        in->drugs = 1;
        in->injections = 1;
        in->lab = 1;
        in->xray = 1;
        // The same day as the visit, 20050610.
        in->today = QDate(2005, 6, 10);
        in->now = QTime(9, 5);
        // Any code other than 3FA, including an empty one, gives a null string.
        in->usageText = [](const Class_W_Rec_Chart_Slip &l) {
            return l.YB_T == QStringLiteral("3FA") ? u(" 투여횟수: 3회 식후 30분") : QString();
        };
    }
};

} // namespace orvtest
