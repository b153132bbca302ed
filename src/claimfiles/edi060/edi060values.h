#pragma once
#include "claims/master/askrec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The plain values a form-060 claim file is written from: the run's values
// (one file) and one statement's data, as the writer reads them from the
// claim master, the diagnoses and the chart. Nothing here reads a database.
namespace orv::claimfiles::edi060 {

// The settings of the claim group's slot the records carry, and the two
// diagnosis options of the logged-in user.
struct Edi060Settings {
    QString EDI_T;              // the claim group's EDI folder, without a trailing "\"
    QString NumberYouYang_T;    // institution number
    short HospitalGuBun_I = 0;  // institution class
    QString NameCEO_T;
    QString DiskMakerName_T;
    QString DiskMakerJumin_T;
    QString DeHengID_T;
    QString Ask_SW_Approval_No; // the claim software's certification number
    bool DisBonKwaJukyoung_B = false;
    short Dis_KwaRule_I = 0;      // the user's diagnosis option (3: own short codes)
    bool DisJungyekUse_B = false; // the user's diagnosis-split option
    // With Dis_KwaRule_I 3: the master code of an institution's own short
    // code, empty when the master has none.
    std::function<QString(const QString &ownCode)> ownDiseaseCode;
};

// One file's run.
struct Edi060Run {
    QString ym;         // claim month YYYYMM
    int number = 0;     // claim number of the file
    QString week;       // claim-week code: "0" monthly, "9" the month week by week, else the week number
    short kind = 0;     // claim kind 0 (일반) to 3 (누락)
    short fileType = 0; // 1 to 4
    QString today;      // YYYYMMDD
    Edi060Settings settings;
    // Differential-fee figures of the EDI tab's panel, as their decimal
    // texts: 진료일수, 차등지수, 차등수가청구액.
    QString figureDays;
    QString figureIndex;
    QString figureAmount;
};

// The header's totals over the file's statements.
struct Edi060Totals {
    int count = 0;
    double Price_Tot_S = 0;
    double Price_BuDam_S = 0;
    double Price_Excess_S = 0;
    double Price_Chong_S = 0;
    double Price_Jang_S = 0;
};

// The first diagnosis row of the month of the claim department (`chart_dis`).
struct Edi060FirstDiagnosis {
    bool found = false;
    short in_i = 0;
    short ipin_i = 0;
    short kulga_i = 0;
};

// A diagnosis row of the statement (`chart_dis`), in the writer's order.
struct Edi060Diagnosis {
    short kwa_i = 0;
    QString code_t;
    QString nmk_t;
    QString tukjung_t;
    QString sanghe_t;
    short diskwa_i = 0;
    QString disymd_t;
    short yulyek_i = 0;
};

// A claim memo (`ask_memo`).
struct Edi060Memo {
    QString memocode_t;
    QString memo1_t;
    QString memo2_t;
    QString memo3_t;
};

// A chart line of the statement's visits with its visit's prescription
// number (`chart_slip` and `list`), in the order visit date, prescription
// number, line row.
struct Edi060PrescriptionRow {
    QString visitYmd;
    int Number_PS_I = 0;
    QString Hang_T;
    QString Code_T;
    QString CodeY_T;
    short Ps_I = 0;
    short BunChongGu_I = 0;
    float DosAsk_S = 0;
    float PS_TuYak_S = 0;
    float PS_HeSu_S = 0;
    float Day_S = 0;
};

// A statement line (`ask_slip`) with its claim memos of kind J.
struct Edi060Line {
    Class_W_Rec_Ask_Myu line;
    QList<Edi060Memo> memosJ;
};

} // namespace orv::claimfiles::edi060

// Every member moves as its bytes, so a growing list of lines moves them
// without copying each text.
Q_DECLARE_TYPEINFO(orv::claimfiles::edi060::Edi060Line, Q_RELOCATABLE_TYPE);

namespace orv::claimfiles::edi060 {

// One statement.
struct Edi060Statement {
    int serial = 0; // 1 for the file's first statement
    Class_W_Rec_Ask_Head head;
    Edi060FirstDiagnosis first;
    QList<Edi060Diagnosis> diagnoses;
    QStringList memoLines; // `nm_t` of the statement's "MO" lines, by row
    QList<Edi060Memo> memosM;
    QList<Edi060PrescriptionRow> prescriptions;
    QList<Edi060Line> lines;
};

} // namespace orv::claimfiles::edi060
