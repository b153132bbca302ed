#pragma once
#include "claimfiles/edi060/edi060records.h"
#include "claimfiles/edi060/edi060values.h"
#include "claims/master/masterbuild.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>
#include <tuple>

class QIODevice;

namespace orv::app {
class SpreadModel;
}

// The form-060 writer's run: the chosen statements in list order, one
// claim file per file type (payer and care setting), a claim number per
// file recorded in `ediaskno`, progress and stop.
namespace orv::claimfiles::edi060 {

// A row of the chosen statement list.
struct ChosenRow {
    QString chartNo;  // column 1
    QString name;     // column 2
    short askSw = 0;  // column 4: statement type
    short yulYek1 = 0;
    short yulYek2 = 0;
    QString days;     // column 10: visit days, "dd,dd", trimmed
    QString startYmd; // column 13
    QString endYmd;   // column 14
    int myuNo = 0;    // column 15
};
QList<ChosenRow> chosenRows(const orv::app::SpreadModel &list);

// The statements a run has written, by what a row's statement is read by
// (statement type, statement number, chart number): a row chosen twice is
// written once.
class WrittenStatements
{
public:
    bool contains(const ChosenRow &row) const;
    void add(const ChosenRow &row);

private:
    std::set<std::tuple<short, int, QString>> m_keys;
};

// A row named in a run's message: `label`, chart number, name and the
// statement number in brackets ("명세서 없음: C2 홍길동 (2)").
QString rowNote(const QString &label, const ChosenRow &row);

// What a run reads.
class Edi060Source
{
public:
    virtual ~Edi060Source() = default;
    enum class Found { Yes, Gone, Failed };
    // The statement's data of `row` (serial left to the writer).
    virtual Found statement(const ChosenRow &row, short fileType, Edi060Statement *out) = 0;
};

// Where the files go: a device by file name, committed when complete, and
// the run's committed files published together once the last is committed.
class Edi060Sink
{
public:
    virtual ~Edi060Sink() = default;
    // The open device for `name`, nullptr when it cannot be created.
    virtual QIODevice *open(const QString &name) = 0;
    // Whether a file `name` is there already (by default none is).
    virtual bool exists(const QString &name) const
    {
        Q_UNUSED(name);
        return false;
    }
    // Completes the open file; false when it could not be written.
    virtual bool commit() = 0;
    // Gives the committed files `names` their names, in that order. False,
    // with the name that could not be put in place in `failed`, when one
    // could not: then every file under those names is as it was before.
    virtual bool publish(const QStringList &names, QString *failed) = 0;
    // Drops the files committed and not published (a run that failed).
    virtual void discard() {}
};

// The run's values besides the rows: the first file's run (claim month,
// week, kind, date, settings, figures; number and file type are the
// writer's), the connection `ediaskno` is written on, and the clock.
struct Edi060Job {
    Edi060Run run;
    short firstNumber = 0;
    orv::app::AdoConnection *db = nullptr;
    std::function<int()> secondsNow;
};

// The question before a run writes over claim files of its numbers that
// are there already (`paths`, named one a line; title "청구파일 확인"): true
// for Yes, and at once when there are none.
bool confirmReplacing(const QStringList &paths, orv::claims::master::MasterRunContext &run);

// Writes the rows (steps of the run after the clerk's claim number): the
// desk's stop flag is cleared at the start and set at the end. The chosen
// statements are read first, each into the file of its type; each file's
// header counts and totals the statements that file holds. When the sink
// holds files of the run's names already, confirmReplacing asks first, and
// a No ends the run with nothing written or recorded. The closing message
// "EDI청구완료" shows also after a stop (the statements read until then are
// written) and names the rows whose statement is gone or was already
// written in the run (those get no serial) and the texts written with '?'
// for a character the code page lacks (the patient and the field). A statement that could not be
// read ends the run before anything is written; a file that holds no
// statement, could not be written or put in place, or whose claim number
// could not be recorded (checked before its file is opened) ends it with a
// message naming it; the files are published together after the last, so
// then none is put in place and every earlier file of their names stays as
// it was (numbers recorded before stay recorded).
void writeClaimFiles(const QList<ChosenRow> &rows, const Edi060Job &job, Edi060Source &source, Edi060Sink &sink,
                     orv::claims::master::MasterRunContext &run);

} // namespace orv::claimfiles::edi060
