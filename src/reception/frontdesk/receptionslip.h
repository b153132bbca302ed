#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace orv::reception {
struct RegistrationPanel;
} // namespace orv::reception

// The reception slip (접수증): its items, the workstation's choice of printed
// items and printer in `접수증설정.ini`, and the plain bytes for a receipt
// printer.
namespace orv::reception {

inline constexpr int kSlipItems = 25;

// Labels of the items, rows 1 to 25, then row 26 "프린터위치".
const QStringList &slipLabels();

// One item: its label, value and print mark (a text whose leading number,
// when not 0, prints the item).
struct SlipItem {
    QString label;
    QString value;
    QString mark;
};

// A coded list item "NN.name" (or "N.name") shown without its code and
// point; an item with no point is empty past its third character.
QString codedItemText(const QString &item);
// Card grid column 7 and 8 as printed: the listed codes, else empty.
QString relationText(const QString &cell);
QString insurerClassText(const QString &cell);

// The values of rows 1 to 25 from the registration panel: `comboItems` are
// the texts of the selected items of `Combo_W_In` 0 to 5 (empty when none);
// the card values come from the card grid's first row.
QStringList slipValues(const RegistrationPanel &panel, const QStringList &comboItems);

struct SlipSettings {
    QStringList marks; // rows 1 to 25, trimmed
    QString destination;
};
QString slipSettingsFile();
// The file's 26 lines; a missing file gives no marks and no destination
// (`exists` false). Lines after the 26th are ignored.
SlipSettings readSlipSettings(bool *exists = nullptr);
bool writeSlipSettings(const SlipSettings &s);

// Where the slip goes: the trimmed destination, or "LPT1." when blank.
QString slipDestination(const QString &destination);

// The end of a receipt-printer slip: six empty lines, the cut ESC "P" NUL
// and `lineSkip` feed lines (4 when 0), lines ended by CR LF.
QByteArray slipTail(int lineSkip);

// Writes the slip for `items` (rows 1 to 25 in order) in CP949; `lineSkip`
// is the user's feed-line option (0 means 4).
void Print_Reception_Slip(QIODevice &out, const QList<SlipItem> &items, int lineSkip);

} // namespace orv::reception
