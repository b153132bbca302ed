#pragma once
#include "claims/desk/claimfileservices.h"
#include "claims/ui/claimdeskpages.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QListWidget;
class QPushButton;

namespace orv::app {
class SpreadView;
}

namespace orv::claimfiles {

// The EDI tab's part that the claim files subsystem adds to the claims
// desk: the totals grid, the differential-fee figures, the claim-file list
// and the hand-over buttons.
class EdiPage : public QWidget
{
    Q_OBJECT
public:
    EdiPage(QWidget *parent, const orv::claims::ui::EdiPageHost &host);

    const orv::claims::ui::EdiPageHost &host() const { return m_host; }

    orv::app::SpreadView *Sp_M_SumView = nullptr;
    orv::app::SpreadView *Sp_M_ChaView = nullptr;
    QListWidget *ListEDI = nullptr;
    std::array<QPushButton *, 4> CmdEDI{};

    // Whether the user's own settings slot writes form 060.
    static bool form060();
    // The claim files of the ComboEDI choices in ListEDI; nothing while the
    // desk's set-up runs.
    void fillFileList(bool setupRunning);

    // The page of the desk open now, if any.
    static EdiPage *current();

    // CmdEDI: 0 hands the first selected claim file over to the
    // transmission client, 1 to 3 start the client's programs.
    void CmdEDI_Click(int index);
    // What goes in front of the client's programs (empty: none).
    QStringList launcher;

private:
    orv::claims::ui::EdiPageHost m_host;
    void comboClicked(int index);
};

// The claim-file operations the desk starts, on the page of the desk open
// now; those not built yet keep the built-in form.
class EdiDeskServices : public orv::claims::desk::ClaimFileServices
{
public:
    // Writes the chosen statements as claim files of forms 040 or 050 (the
    // claim group's slot chooses) into the EDI folder of that slot; an
    // insurance-outpatient claim writes its 차등수가청구액 into the figures.
    void Edi_Askin(orv::app::SpreadModel &ediList, orv::claims::master::MasterRunContext &run, const QString &ym,
                   short kind, short group) override;
    // Writes the chosen statements as form-060 claim files into the EDI
    // folder of the claim group's settings slot.
    void Edi_Askin060(orv::app::SpreadModel &ediList, orv::claims::master::MasterRunContext &run, const QString &ym,
                      const QString &weekItem, short kind, short group) override;
    void Edi_OpenMaster(orv::app::SpreadModel &statements, orv::app::SpreadModel &sums,
                        orv::claims::master::MasterRunContext &run, const QString &ym, short kind, short group,
                        short mode) override;
    void Edi_OpenMaster060(orv::app::SpreadModel &statements, orv::app::SpreadModel &sums,
                           orv::claims::master::MasterRunContext &run, const QString &ym, const QString &weekItem,
                           short kind, short group, short mode) override;
    void Edi_ChaDung(orv::app::SpreadModel &cha, const QString &ym, short kind, short group) override;
    void Edi_ChaDung060(orv::app::SpreadModel &cha, const QString &ym, const QString &weekItem, short kind,
                        short group) override;
    void Edi_FileList(bool setupRunning) override;
    void Edi_FileList060(bool setupRunning) override;
    // The form-060 viewer's claim files, on the tab "EDI화면보기" being chosen.
    void EdiView_FileList060(bool setupRunning) override;
};

} // namespace orv::claimfiles
