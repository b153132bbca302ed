#pragma once
#include <QString>
#include <QStringList>

namespace orv::app {

// A grid print's header or footer written in the print codes, as printed on
// page `page`: /n a new line, /c centred, /p the page number, /fz"n" the
// font size n, /fb1 bold, // a slash; any other text as it stands.
struct PrintCodeText {
    QStringList lines;
    bool centred = false;
    bool bold = false;
    int pointSize = 0; // 0: the grid's own size
    bool operator==(const PrintCodeText &) const = default;
};
PrintCodeText printCodeText(const QString &codes, int page);

} // namespace orv::app
