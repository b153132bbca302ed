#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

// What helps the radiologist fill a report: the clinic's reading-text
// templates (`xray_reportmemo`, kept by the template dialog) and the
// two-level phrase list of diagnoses (`select_item`, list 2) as grids and
// as a tree.
namespace orv::examdesks {

// The templates in `Sp_W_ReportHead` (1 code, 2 name, 3 text), by code.
// The template table comes with the template dialog: until it exists the
// grid stays empty without a message (the catalogue is asked once per
// run). The database's error when the templates could not be read.
orv::app::Verdict xrayTemplatesLoad(orv::app::SpreadModel &templates,
                                    orv::app::AdoConnection &db = orv::app::programDb());
// Forgets what the catalogue said (the subsystem's reset).
void resetXrayTemplateCheck();

// The preview of an earlier report: "[" date as shown, number "]", CR LF,
// the finding.
QString xrayReportPreview(const QString &ymd, const QString &no, const QString &finding);
// The finding with `text` copied in: the text alone when the finding is
// blank, else appended after CR LF.
QString xrayFindingWith(const QString &finding, const QString &text);

// Empty rows after a load of the phrase grids.
inline constexpr int kPhraseSpareRows = 38;
// The phrase list `listNo`, only the large group `largeGroup` when it is
// not blank (Cho_KwaSelect_T): the group rows into `head` (1 large code,
// 2 small code, 3 title, 4 and 5 the codes again), every row into `entries`
// (1 large, 2 small, 3 entry code, 4 text, 5 to 7 the codes again), both by
// key with the codes written white, large groups grey and (entries) small
// groups light grey on black text, then 38 empty rows. The database's error
// when a list could not be read (its grid then holds the empty rows).
orv::app::Verdict xrayPhrasesLoad(orv::app::SpreadModel &head, orv::app::SpreadModel &entries, short listNo,
                                  const QString &largeGroup, orv::app::AdoConnection &db = orv::app::programDb());

// A node of the phrase tree.
struct PhraseNode {
    QString parent, key, text;
    bool entry = false;
    bool operator==(const PhraseNode &) const = default;
};
// The tree of an entry grid, a node per filled row in grid order: key L,
// L^S or L^S^C; an entry under the node L^S, a small group under L, each at
// the top level when no earlier node has that key; an entry's text its code
// padded or cut to 10 characters and its text, a group's its title.
QList<PhraseNode> phraseTree(const orv::app::SpreadModel &entries);

// The entry-grid row to bring to the top for heading row `headRow`: the
// first with the same large and small codes, else 1.
int phraseGroupRow(const orv::app::SpreadModel &head, int headRow, const orv::app::SpreadModel &entries);

} // namespace orv::examdesks
