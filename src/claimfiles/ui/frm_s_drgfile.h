#pragma once
#include "claimfiles/drg/drgmasterfile.h"

#include <QDialog>

#include <array>

class QComboBox;
class QListWidget;
class QPushButton;

namespace orv::claimfiles {

// The DRG claim-file copy dialog: the claim month, group, kind and number
// are picked, the claim's files listed and copied into the transmission
// client's inbox with their send log.
class frm_S_DrgFile : public QDialog
{
    Q_OBJECT
public:
    // `from` are the DRG tab's year, month, claim-group and claim-kind
    // selections, whose items and choices the dialog copies; `claimFolder`
    // the DRG claim folder (a local folder).
    frm_S_DrgFile(QWidget *parent, const std::array<const QComboBox *, 4> &from, QString claimFolder);

    // The settings slot of the tab's claim group; set before the dialog is
    // shown.
    short SetupIndex = 1;

    std::array<QComboBox *, 5> CmbFile{};
    QListWidget *LstFile = nullptr;
    QPushButton *CmdOpen = nullptr;
    std::array<QPushButton *, 2> CmdFile{};

    void ReadFileList();
    void ListAskNumbers();
    void CmdFile_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    drg::DrgFileChoice choice() const;

    QString m_claimFolder;
};

} // namespace orv::claimfiles
