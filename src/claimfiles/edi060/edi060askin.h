#pragma once
#include "app/base/verdict.h"
#include "claimfiles/drg/drgfoldersink.h"
#include "claimfiles/edi060/edi060reads.h"
#include "claimfiles/edi060/edi060writer.h"

#include <functional>
#include <optional>

// "EDI청구" for form 060: the clerk's claim number, then the chosen
// statements written as claim files.
namespace orv::claimfiles::edi060 {

// Claim files in a local folder, each written whole or not at all and put
// in place together at publish(), as the DRG claim's files are.
using FolderSink = drg::DrgFolderSink;

// What the desk chose and shows.
struct Edi060Request {
    QString ym;       // claim month YYYYMM
    QString weekItem; // the claim-week item ("0 : 월단위통합", "2주 : 08~14")
    short kind = 0;
    short group = 1;
    short claimKwa = 0; // the claim department
    QString today;      // YYYYMMDD
    Edi060Settings settings;
    QString figureDays;
    QString figureIndex;
    QString figureAmount;
};

// The clerk's answer to a prompt with a title and a default; nullopt for
// Cancel.
using AskText = std::function<std::optional<QString>(const QString &prompt, const QString &title,
                                                     const QString &defaultText)>;

// The refusal of a claim run whose EDI folder setting `ediFolder` is empty
// or blank ("EDI 청구위치가 설정되어 있지 않습니다.", exclamation, the desk's
// caption as title); done otherwise.
orv::app::Verdict folderRefusal(const QString &ediFolder);

// The refusal of a claim run whose institution number setting
// (요양기관기호, the settings window's page "병원명세") is empty or blank:
// the agency refuses a file without it. Same icon and title as the folder
// refusal; done otherwise.
orv::app::Verdict institutionRefusal(const QString &institution);

// The folder refusal, else the institution refusal, else done: what a claim
// run checks before it asks or writes anything.
orv::app::Verdict claimRunRefusal(const QString &ediFolder, const QString &institution);

// Clears the desk's stop flag; with no rows, or an answer that is no claim
// number from 1 to 9999, sets it again and ends with nothing written and
// nothing shown; with an empty EDI folder or institution number setting
// sets it again and shows claimRunRefusal (through the run's failure)
// before anything is asked, written or recorded; else writes the rows from
// the claim number on.
void askin060(const QList<ChosenRow> &rows, const Edi060Request &request, orv::claims::master::MasterRunContext &run,
              const AskText &ask, Edi060Sink &sink, const std::function<int()> &secondsNow,
              orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::edi060
