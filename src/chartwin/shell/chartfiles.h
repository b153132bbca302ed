#pragma once
#include <QList>
#include <QString>

#include <optional>

// The chart windows' files of the workstation, under the program folder.
// Reading never reports: a missing or damaged file leaves the design state.
// Writing creates missing folders, saves whole files (a failed save keeps the
// old file) and reports nothing.
namespace orv::chartwin::ChartFiles {

// "ini/chart_button.ini", "ini/Xray_Print.ini", "ini/labstd.ini",
// "ini/chartlist.ini" (the previous-chart viewer's check boxes),
// "ini/chartsplt.slf", "form/sp_w_degi.ss3", "form/sp_w_sunap.ss3",
// "ini/용법추가사항.txt", "ini/조제시참고.txt".
QString buttonFile();
QString xrayPrintFile();
QString labStdFile();
QString chartListFile();
QString splitterFile();
QString degiGridFile();
QString suNapGridFile();
QString ybAddFile();
QString chamJoFile();

// The button-bar entries' check marks read from the text of a button file:
// field by field (a field ends at a comma or a line end), entry = the
// number of its first two characters, flag = its last character. A field
// that cannot be read (its first two characters or its last one not
// digits) repeats the previous field's entry and flag. Entries beyond
// `entries` are ignored; an entry no field names keeps nullopt (its design
// state).
QList<std::optional<bool>> parseButtons(const QString &text, int entries);
// One line per entry: the entry as two digits, a blank and 1 (checked) or 0.
QString formatButtons(const QList<bool> &checked);
QList<std::optional<bool>> readButtons(int entries);
void writeButtons(const QList<bool> &checked);

// Printer box positions: line i sets box i - 1 to the line's number; lines
// beyond `boxes` are ignored. Empty when the file is missing.
QList<int> parsePrinterPositions(const QString &text, int boxes);
QList<int> readPrinterPositions(int boxes);
void writePrinterPositions(const QList<int> &positions);

// A file of one number: the number of the first line; nullopt when the
// file is missing. Written as that one line.
std::optional<int> readNumberFile(const QString &path);
bool writeNumberFile(const QString &path, int value);

// The reference-values box: the number of the first line; nullopt when the file is missing.
std::optional<int> readLabStd();
void writeLabStd(int value);

// The lines of a text file joined with CR LF, the empty lines before the
// first non-empty one left out; "" when the file is missing. Files are CP949.
QString joinTextLines(const QStringList &lines);
QString readJoinedText(const QString &path);

// Writes bytes as a whole file, creating missing folders; false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace orv::chartwin::ChartFiles
