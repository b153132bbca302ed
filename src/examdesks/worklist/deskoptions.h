#pragma once
#include <QString>

#include <optional>

// The desks' one-line option files of the workstation, under the program
// folder: the value of a check box, -1 ticked and 0 not.
namespace orv::examdesks::DeskOptions {

// "ini/labstd.ini": the laboratory's reference-values box (shared with the
// chart windows), and "ini/phychart.ini": the physiotherapy desk's
// "챠트확인".
QString labStdFile();
QString physicChartFile();

// The leading number of the file's first line; none when the file is missing.
std::optional<int> read(const QString &path);
// Replaces the file by one line holding `value`; false when it could not be written.
bool write(const QString &path, int value);

} // namespace orv::examdesks::DeskOptions
