#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"

#include <QList>
#include <QString>

#include <array>

// Reading reports (`xray_report`): one row per report of a patient's x-ray
// date, numbered from 1 (key `chartno_t`, `ymd_t`, `no_i`), with the
// reading date and radiologist, the requesting department, room and
// doctor, six diagnoses and the finding.
namespace orv::examdesks {

inline constexpr int kReportDiagnoses = 6;

struct XrayReport {
    QString chartNo, ymd;
    short no = 0;
    QString reportYmd, xrayDrName;
    short kwa = 0, sil = 0;
    QString drName;
    std::array<QString, kReportDiagnoses> disCode, disName;
    QString finding;
};

// The table's definition for the schema place.
orv::app::Schema::Table xrayReportTable();

struct XrayReportRead {
    orv::app::Verdict verdict;
    bool found = false;
    XrayReport report;
    // The reports of the patient's x-ray date (with `no` 0), or of that
    // number (1 when found).
    int count = 0;
};
// Report `no` of the patient's x-ray date, or the highest-numbered one for
// 0. Nothing found is no failure.
XrayReportRead xrayReportLoad(const QString &chartNo, const QString &ymd, int no,
                              orv::app::AdoConnection &db = orv::app::programDb());

// Writes the report as the row of its key in one transaction, replacing a
// report of the same number (never renumbering): texts trimmed and cut to
// their widths without splitting a Hangul character, a blank one stored as
// " ", the finding as typed. "저장 완료" after the commit; the database's
// error after a rollback.
orv::app::Verdict xrayReportSave(const XrayReport &report, orv::app::AdoConnection &db = orv::app::programDb());

// Deletes report `no` of the patient's x-ray date: "삭제 완료", or a
// failure with nothing to show.
orv::app::Verdict xrayReportDelete(const QString &chartNo, const QString &ymd, int no,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// A row of the report list.
struct XrayReportListRow {
    QString reportYmd, chartNo;
    int no = 0;
    QString name, ageSex, ymd, xrayDrName, drName, disName1, finding;
};
struct XrayReportList {
    orv::app::Verdict verdict;
    QList<XrayReportListRow> rows;
};
// The reports read from `from` to `to` (YYYYMMDD), of `chartNo` only when
// it is not blank: newest reading date first, then by chart and number.
XrayReportList xrayReportList(const QString &from, const QString &to, const QString &chartNo,
                              orv::app::AdoConnection &db = orv::app::programDb());

// "나이/성별": the age when above 0, then "/남" for a seventh digit 1 or 3,
// "/여" for 2 or 4.
QString xrayAgeSex(const QString &age, const QString &jumin);

} // namespace orv::examdesks
