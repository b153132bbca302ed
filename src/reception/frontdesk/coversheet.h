#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The medical-record cover sheet (진료기록부): 28 items placed in character
// units (120 twips across, 240 down) on a pre-printed chart cover, and the
// station's positions, sizes and bold marks in `진료기록부설정.ini`.
namespace orv::reception {

struct RegistrationPanel;

inline constexpr int kCoverRows = 28;
inline constexpr int kCoverDefaultSize = 12;

const QStringList &coverLabels();

// One row as the window holds it (columns 2, 3, 5, 6 as texts).
struct CoverRow {
    QString y;
    QString x;
    QString size = QString::number(kCoverDefaultSize);
    QString bold;
};

// The values of rows 1 to 28: the slip's 25, the age and sex captions, and
// the first-visit date "YYYY-MM-DD" (today when the patient has none).
QStringList coverValues(const RegistrationPanel &panel, const QStringList &comboItems, const QDate &today);

QString coverSettingsFile();
// Rows from the file: each line split at its commas, trimmed; a size that is
// not above 0 keeps 12; parts a short line lacks stay empty. Without the
// file every row has empty positions (`exists` false).
QList<CoverRow> readCoverSettings(bool *exists = nullptr);
// " y, x, size, bold" a line, each part trimmed.
bool writeCoverSettings(const QList<CoverRow> &rows);

// What is printed of a row: nothing unless both positions are above 0.
struct CoverText {
    double x = 0; // character columns
    double y = 0; // character lines
    double size = kCoverDefaultSize; // points
    bool bold = false;
    QString text;
};
QList<CoverText> coverTexts(const QList<CoverRow> &rows, const QStringList &values);

} // namespace orv::reception
