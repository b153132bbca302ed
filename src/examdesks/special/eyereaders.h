#pragma once
#include <QString>
#include <QStringList>

// The eye-measurement readers beside the program: `orvsql_w_ark700.exe`
// and `orvsql_w_nt2000.exe`.
namespace orv::examdesks::special {

// The readers of command button 3 (ARK-700), 4 (NT-2000) or 5 (both, the
// ARK-700 first); none for any other.
QStringList eyeReadersOf(int button);

// Starts each reader present in the program folder, detached, in that
// folder, with two arguments: an empty one (where the reader once took a
// password: none is ever passed) and the chart number. A missing reader is
// passed over. Returns the paths started.
QStringList startEyeReaders(int button, const QString &chartNo);

} // namespace orv::examdesks::special
