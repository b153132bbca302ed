#pragma once
#include "claimfiles/edi060/edi060values.h"

#include <QList>
#include <QString>

// The rules behind the form-060 fields that are not bytes: file types and
// names, the item-code map, diagnosis codes, departments, start dates and
// which diagnoses get a record.
namespace orv::claimfiles::edi060 {

// A file type: payer and care setting of the statements it holds.
struct FileType {
    short type;
    const char *extension;     // ".B00"
    const char *headerForm;    // "H010"
    const char *statementForm; // "H020"
    const char *careForm;      // 진료형태 "1" inpatient, "2" outpatient
};

// The file type of a statement type `AskSw_I` (its first digit), 0 for a
// statement type no claim file holds (car insurance, industrial accident).
short fileTypeOf(short askSw);
// The row of file type 1 to 4; nullptr for any other.
const FileType *fileType(short type);

// The file's name: kind prefix ("", "RE", "AD", "DR"), YYMM, week code,
// four-digit claim number and extension ("050800012.B01"); empty for a file
// type outside 1 to 4.
QString fileName(const Edi060Run &run);
// The EDI folder, "\" and the file's name, as the settings hold paths.
QString filePath(const Edi060Run &run);

// The EDI item code of a statement line: 항 and 목, both empty when the
// line gets no C record. `outsideMap` is set for the pairs of items "03",
// "08", "09" and "10" whose sub-item the map lacks (the writer names them
// to the clerk); other items without a code ("MO", "PD", ...) are not
// claim lines.
struct ItemCode {
    QString hang;
    QString mok;
    bool outsideMap = false;
    bool isBlank() const { return hang.trimmed().isEmpty() || mok.trimmed().isEmpty(); }
};
ItemCode itemCode(const QString &hang_t, const QString &mok_t);

// "상병분류기호": the trimmed code without a trailing "+", "-" or "*", the
// master's code of an own short code under Dis_KwaRule_I 3, without dots,
// at most 5 characters. `operatorDropped` tells whether an operator went.
struct DiagnosisCode {
    QString code;
    bool operatorDropped = false;
};
DiagnosisCode diagnosisCode(const QString &code_t, const Edi060Settings &settings);

// "진료과목": `kwa_i` under DisBonKwaJukyoung_B, else `diskwa_i` when above 0
// (a dental diagnosis' 26 read as 55), else `kwa_i`.
short department(const Edi060Diagnosis &row, bool bonKwa);

// Whether the statement has a visit day, and its first visit day F: the
// claim month and the two digits of the smallest visited day; the claim
// month alone without one.
bool hasVisitDay(const Class_W_Rec_Ask_Head &head);
QString firstVisitDay(const Class_W_Rec_Ask_Head &head, const QString &ym);

// "요양개시일" of a written diagnosis at `position` (1 for the statement's
// first code).
QString startDate(const Class_W_Rec_Ask_Head &head, const QString &ym, const QString &week,
                  const Edi060Diagnosis &row, int position);

// Per diagnosis row, in order: whether it gets a B record and its position
// in the statement's list of at most 12 distinct stored codes (0 when the
// list was full).
struct DiagnosisChoice {
    bool written = false;
    int position = 0;
};
QList<DiagnosisChoice> chooseDiagnoses(const QList<Edi060Diagnosis> &rows, const Class_W_Rec_Ask_Head &head,
                                       bool disJungyekUse);

} // namespace orv::claimfiles::edi060
