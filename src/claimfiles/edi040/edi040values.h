#pragma once
#include "claims/master/askrec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The plain values a claim file of forms 040 and 050 is written from: the
// claim group's settings, the claim and one statement's data as the writer
// reads them. Nothing here reads a database.
namespace orv::claimfiles::edi040 {

// The claim group's settings slot and the logged-in user's diagnosis option.
struct Edi040Settings {
    short EdiVer_I = 0;         // 1: cover form 050, else 040
    QString EDI_T;              // the claim group's EDI folder
    QString NumberYouYang_T;    // institution number
    short HospitalGuBun_I = 0;  // institution class
    QString DeHengID_T;         // claim agent (form 050)
    QString DiskAskName_T;
    QString DiskMakerName_T;
    QString DiskMakerJumin_T;
    bool DisBonKwaJukyoung_B = false;
    short Dis_KwaRule_I = 0; // the user's diagnosis option (3: own short codes)
    // With Dis_KwaRule_I 3: the master code of an own short code, empty
    // when the master has none.
    std::function<QString(const QString &ownCode)> ownDiseaseCode;
};

// One claim (one file).
struct Edi040Claim {
    QString ym;        // claim month YYYYMM
    int number = 0;    // claim number 1-9999
    short kind = 0;    // claim kind 0 (일반) to 3 (누락)
    short fileKind = 0; // statement kind 1 to 4
    QString today;     // YYYYMMDD
};

// A diagnosis row of the statement (`chart_dis`), in the writer's order.
struct Edi040Diagnosis {
    short kwa_i = 0;
    QString code_t;
    QString nmk_t;
    QString tukjung_t;
    QString sanghe_t;
    short susul_i = 0;
    short diskwa_i = 0;
    QString disymd_t;
    short in_i = 0;
    short ipin_i = 0;
    short kulga_i = 0;
};

// A chart line of the statement's visits that is a prescribed drug or a
// full-pay line ("*" code), with its visit's prescription number.
struct Edi040ChartLine {
    QString visitYmd;
    int Number_PS_I = 0;
    short Ps_I = 0;
    short BunChongGu_I = 0;
    QString Code_T;
    QString CodeY_T;
    QString Nm_T;
    float DosAsk_S = 0;
    float PS_TuYak_S = 0;
    float PS_HeSu_S = 0;
    float Day_S = 0;
};

// One statement.
struct Edi040Statement {
    QString startYmd; // the chosen row's first and last dates
    QString endYmd;
    Class_W_Rec_Ask_Head head;
    QList<Edi040Diagnosis> diagnoses;
    QStringList defDays; // the visits' `defday_t` texts longer than 10, ordered
    QList<Class_W_Rec_Ask_Myu> lines; // `ask_slip`, by row
    QList<Edi040ChartLine> chartLines;
};

} // namespace orv::claimfiles::edi040
