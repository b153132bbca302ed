#pragma once
#include <QString>
#include <QStringList>

// The three examination desks share one worklist shell; this is where they
// differ. Everything a desk shows or writes differently is a value here, so
// the shell and the rules carry no per-desk branches of their own.
namespace orv::examdesks {

enum class Desk { Lab, Xray, Physic };

struct DeskVariant {
    Desk desk;
    const char *window;      // the desk's registered name
    const char *caption;
    const char *switchCol;   // the desk's status switch in `list`
    const char *timeCol;     // the time shown and sorted by
    QChar letter;            // of the status mark: "L>", "X<", ...
    bool markFirst;          // status text: mark then waiting word (laboratory)
    bool paintsPaid;         // paid rows blue with yellow text
    bool reversible;         // "역순" may reverse the times within a date
    bool countsInCorner;     // the listed rows in the grid's corner cell
    int reloadTicks;         // reload when the shared tick counter reaches it
    bool resetsTicks;        // a list load sets the shared tick counter to 0
    int confirmIndex;        // ribbon index of the confirm command
    QString completeCaption, confirmCaption;
    QString exitCaption, searchCaption;
    QString outpatientCaption, inpatientCaption;
    QStringList menuTexts;   // the waiting-state menu, items 0..3
    QStringList filterTexts; // the waiting-state filter, indexes 0..7
    QStringList headers;     // worklist columns 1..9
    // Worklist columns of the visit key.
    int chartCol, ipweCol, timeColumn;
    bool ipweAsWord;         // "입"/"외" instead of the number
    QString completeMissing; // complete on a visit that is not there
};

const DeskVariant &deskVariant(Desk desk);

// The waiting word of `SW_Degi_I`: 1 "대기", 2 "보류", 3 "삭제", 9 "완료",
// other values none.
QString waitingWord(int swDegi);
// The desk's mark of its switch: 1 ">", 2 "-", 3 "<", 9 "*" after the
// desk's letter; none for other values.
QString deskMark(const DeskVariant &v, int deskSwitch);
// The worklist's status column: mark then word on the laboratory desk, word
// then mark on the others.
QString statusText(const DeskVariant &v, int deskSwitch, int swDegi);

// The message shown when a confirm finds no visit row (every desk).
QString confirmMissingText();

} // namespace orv::examdesks
