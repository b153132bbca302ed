#pragma once
#include "app/db/class_adoengine.h"
#include "claimfiles/edi060/edi060writer.h"

#include <memory>

// The form-060 writer's reads from the claim master and the chart: per
// statement, its `ask_head` row with the claim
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

// The statements are read with a few set reads of the whole master, each
// in the order the per-statement reads give, on the first statement asked
// for; each statement is then taken from them by its key.
class Edi060Reads : public Edi060Source
{
public:
    explicit Edi060Reads(const Edi060Master &master, orv::app::AdoConnection &db = orv::app::programDb());
    ~Edi060Reads() override;
    // Fills the statement's head (found by its key and the row's chart
    // number), first diagnosis, diagnoses, memo lines ("MO" lines with a
    // text, by row), outside-prescription rows of the row's visit days,
    // lines (by item, sub-item and row, an 08/03 line read as 04/99) and
    // claim memos of kinds M and J of the claim department.
    Found statement(const ChosenRow &row, short fileType, Edi060Statement *out) override;

private:
    struct Master;
    bool load();
    bool readHeads();
    bool readLines();
    bool readDiagnoses();
    bool readPrescriptions();
    bool readMemos();

    Edi060Master m_master;
    orv::app::AdoConnection &m_db;
    std::unique_ptr<Master> m_read;
    bool m_failed = false;
};

} // namespace orv::claimfiles::edi060
