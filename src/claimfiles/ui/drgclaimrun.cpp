/*
 * Writes the DRG claim from the tab's list and opens the file copy dialog. For a claim, the tab's
 * choice, its settings and today's date fill one request, the asked number goes beside it, and a
 * folder sink receives the files. The outcome then leads either to its verdict's message or to the
 * totals grid and the closing message.
 */
#include "claimfiles/ui/drgclaimrun.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "claimfiles/drg/drgclaimfiles.h"
#include "claimfiles/drg/drgfoldersink.h"
#include "claimfiles/ui/drgpage.h"
#include "claimfiles/ui/frm_s_drgfile.h"

#include <QComboBox>

using namespace orv::app;

namespace orv::claimfiles {

void askDrgClaim(DrgPage &tab)
{
    const drg::DrgTabChoice c = tab.choice();
    const QString folder = OrvPaths::map(tab.claimFolder);
    // The answer has no value after Cancel. It is passed on unchecked, so the claim function
    // decides on a missing or unusable number and reports through its outcome.
    const std::optional<QString> answer =
        Msg::service().ask(QStringLiteral("청구번호를 입력하세요.\n청구번호는 1~999까지 입력가능합니다. "),
                           QStringLiteral("청구번호입력"), drg::Drg_NextAskNo(c.ym, folder));
    drg::DrgClaimRequest request;
    request.ym = c.ym;
    request.choice = c.file;
    request.department = c.department;
    request.settings = drg::claimSettings(c.slot);
    request.today = Clock::today();
    drg::DrgFolderSink sink(folder);
    const drg::DrgClaimOutcome outcome = c.version == 2
                                             ? drg::Drg_Askin060(tab.list.rows, request, answer, sink)
                                             : drg::Drg_Askin(tab.list.rows, request, answer, sink);
    if (!outcome.written) {
        Msg::show(outcome.verdict);
        return;
    }
    const drg::DrgClaimTotals &t = outcome.totals;
    // The order is the grid's row order: row 1 takes the count, row 4 the claimed amount.
    const qint64 values[] = {t.count, t.totalCost, t.patientShare, t.claimAmount};
    for (int r = 1; r <= 4; ++r)
        tab.SpHead->setText(r, 1, QString::number(values[r - 1]));
    QString done = QStringLiteral("저장완료");
    if (!outcome.notes.isEmpty())
        done += QStringLiteral("\n\n") + outcome.notes.join(QLatin1Char('\n'));
    MsgBox(done, Msg::Information, QStringLiteral("확인"));
}

void openDrgFileDialog(DrgPage &tab, short slot)
{
    frm_S_DrgFile dialog(&tab, {tab.Combo_S_YY, tab.Combo_S_MM, tab.Combo_S_Kwa, tab.Combo_S_BoHum},
                         OrvPaths::map(tab.claimFolder));
    // The slot has to be set before exec, which blocks until the dialog closes.
    dialog.SetupIndex = slot;
    dialog.exec();
}

} // namespace orv::claimfiles
