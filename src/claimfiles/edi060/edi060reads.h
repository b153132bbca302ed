#pragma once
#include "app/db/class_adoengine.h"
#include "claimfiles/edi060/edi060writer.h"

// The form-060 writer's reads from the claim master and the chart: the
// header's totals and, per statement, its `ask_head` row with the claim
// department's first diagnosis of the month, its memo lines, its lines and
// its claim memos.
namespace orv::claimfiles::edi060 {

// The master a run reads: claim month, claim-week code, master key
// (group × 10 + kind), the claim department and the claim group.
struct Edi060Master {
    QString ym;
    short week = 0;
    short masterBun = 0;
    short claimKwa = 0;
    short group = 0;
};

class Edi060Reads : public Edi060Source
{
public:
    explicit Edi060Reads(const Edi060Master &master, orv::app::AdoConnection &db = orv::app::programDb())
        : m_master(master), m_db(db)
    {
    }
    std::optional<Edi060Totals> totals(short fileType) override;
    // Fills the statement's head (found by its key and the row's chart
    // number), first diagnosis, diagnoses, memo lines ("MO" lines with a
    // text, by row), outside-prescription rows, lines (by item, sub-item
    // and row, an 08/03 line read as 04/99) and claim memos of kinds M and
    // J of the claim department.
    Found statement(const ChosenRow &row, short fileType, Edi060Statement *out) override;

private:
    bool readDiagnoses(const ChosenRow &row, Edi060Statement *out);
    bool readPrescriptions(const ChosenRow &row, Edi060Statement *out);
    // The claim memos of kind M of the statement's period, and those of
    // kind J of each line's visit days and chart rows.
    bool readMemosM(Edi060Statement *out);
    bool readMemosJ(Edi060Statement *out);

    Edi060Master m_master;
    orv::app::AdoConnection &m_db;
};

} // namespace orv::claimfiles::edi060
