#pragma once
#include "claimfiles/edi040/edi040values.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The records of a claim file in forms 040 and 050, byte for byte: the
// cover and per statement its general, treatment-line, prescription and
// memo records, each without its CR LF.
namespace orv::claimfiles::edi040 {

constexpr int kCover040Bytes = 2018;
constexpr int kCover050Bytes = 2026;
constexpr int kGeneralBytes = 1115;
constexpr int kTreatmentBytes = 2406;
constexpr int kPrescriptionBytes = 89;
constexpr int kMemoBytes = 1796;

// The category (1-23) of a statement line by its item and sub-item, with
// the item and sub-item it is written under. `category` is 0 for an item
// that is no treatment line ("MO", "PD", ...); `outside` is set for the
// pairs of items "03", "08", "09" and "10" whose sub-item the table lacks.
struct LineCategory {
    int category = 0;
    QString hang;
    QString mok;
    bool outside = false;
};
LineCategory categoryOf(const QString &hang_t, const QString &mok_t);

// A line outside the category table: it has no line group; the writer
// names it to the clerk.
struct OutsideLine {
    QString chartNo;
    int myuNo = 0;
    QString hang;
    QString mok;
};

// One statement's records in file order and what the claim takes from it.
struct Edi040Built {
    QList<QByteArray> records;
    // The amounts of its lines in categories 1 and 2 (consultations).
    qint64 consultation = 0;
    QList<OutsideLine> outside;
    // The captions of its fields holding a character code page 949 lacks.
    QStringList unwritable;
};
// `serial`: the statement's number in the claim (1 on).
Edi040Built statementRecords(const Edi040Claim &claim, const Edi040Settings &settings, int serial,
                             const Edi040Statement &statement);

// The claim's count and totals (sums of whole won).
struct Edi040Totals {
    int count = 0;
    qint64 Price_Tot_S = 0;
    qint64 Price_BuDam_S = 0;
    qint64 Price_Chong_S = 0;
    qint64 Price_Jang_S = 0;
    void add(const Class_W_Rec_Ask_Head &head);
};

// The differential-fee figures of an insurance-outpatient claim: 진료일수,
// 차등지수 and 차등수가청구액 as the figures grid holds them.
struct Edi040Figures {
    QString days;
    QString index;
    QString amount;
};

// The cover: form 050 when the settings' EdiVer_I is 1, else 040;
// `figures` only for an insurance-outpatient claim that has a 차등지수. The
// captions of its fields holding a character code page 949 lacks go to
// `unwritable` when given.
QByteArray coverRecord(const Edi040Claim &claim, const Edi040Settings &settings, const Edi040Totals &totals,
                       const Edi040Figures *figures, QStringList *unwritable = nullptr);

// The file name: kind prefix ("", "RE", "AD", "DR"), YYMM, four-digit
// claim number and ".B01", ".B02", ".C01" or ".C02"; empty for a statement
// kind outside 1 to 4.
QString fileName(const Edi040Claim &claim);

// Whether a 차등지수 text reduces anything: a number above 0 and below 1
// (a blank or 0 reduces nothing).
bool reducesFees(const QString &index);
// Whether a 차등지수 text is a number above 0 (the cover then carries the
// figures).
bool hasIndex(const QString &index);
// consultation × (1 − index) rounded half up to whole won, on the index's
// decimal digits; 0 when the index reduces nothing.
qint64 differentialReduction(qint64 consultation, const QString &index);

} // namespace orv::claimfiles::edi040
