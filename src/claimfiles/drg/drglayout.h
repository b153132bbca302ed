#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The DRG record layouts: one table of field entries per record kind, by
// which every DRG line (the work list's master file, the grouper's input,
// the claim files) is cut and built.
namespace orv::claimfiles::drg {

// Record kinds of the table.
enum DrgKind : int {
    kWorkListKind = 2,  // a work-list row, a master-file line
    kGrouperKind = 3,   // the grouper's input line
    kHeaderKind = 6,    // H010
    kGeneralKind = 7,   // D020.1
    kDiagnosisKind = 8, // D020.2
    kTreatmentKind = 9, // D020.3
    kDetailKind = 10,   // D020.4 (version 2 only)
};

// One field: type '9' (a number: zeros on the left) or 'X' (a text: blanks
// on the right), and its width in bytes of code page 949.
struct DrgField {
    char type = 'X';
    int width = 0;
};

// The table: entries "9,8" or "X,13" by record kind 2 to 10 and field 1 to
// 100; the fields of a kind are its entries up to the first empty one.
class DrgLayout
{
public:
    static constexpr int kFirstKind = 2;
    static constexpr int kLastKind = 10;
    static constexpr int kMaxFields = 100;

    // 1 or 2; 0 before a load.
    int version() const { return m_version; }
    // Entry `field` of `kind` ("" outside the table or when empty).
    QString entry(int kind, int field) const;
    // The fields of `kind`, in order.
    QList<DrgField> fields(int kind) const;
    // Bytes of a line of `kind` (the sum of its widths).
    int lineLength(int kind) const;

    // Empties kinds 2 to 9 (version 1) or 2 to 10 (version 2), then fills
    // them with that version's layouts.
    void load(int version);

private:
    int m_version = 0;
    std::array<std::array<QString, kMaxFields + 1>, kLastKind + 1> m_entries{};
};

// The process-wide table, loaded by the DRG tab's set-up.
DrgLayout &Drg_Layout();
// The grouper's result texts 0 to 9 (empty before a load).
QStringList &Drg_ResultText();
// Loads version 1 (Drg_LayoutDef) or version 2 (Drg_LayoutDef060) of the
// process-wide table, and the result texts.
void Drg_LayoutDef();
void Drg_LayoutDef060();
// Empties the process-wide table and texts.
void resetDrgLayout();

// A record line and the field texts as the line carries them.
struct DrgLine {
    QByteArray line;      // code page 949, no line end
    QStringList padded;   // one text per field
};

// Builds a record line of `fields` from `texts` (text i for field i + 1;
// missing texts are empty). A '9' field of width w takes the last w
// characters of w zeros followed by the text (1234567 in 9,5 gives 34567, ""
// gives 00000, a blank in 9,1 stays a blank); an 'X' field is the text
// followed by blanks, cut to w bytes (a two-byte character the cut would
// split is left out and a blank takes its byte). The line is always the sum
// of the widths long.
DrgLine Drg_MakeSam(const QList<DrgField> &fields, const QStringList &texts);

// The maximum text length of each field of `kind`: its width, by field
// number (index 0 unused).
QList<int> Drg_SpDef(const DrgLayout &layout, int kind);

// The texts of the fields of `kind` cut from `line` by their byte
// positions, untrimmed; fields beyond the end of a short line are empty.
QStringList cutFields(const QList<DrgField> &fields, const QByteArray &line);

} // namespace orv::claimfiles::drg
