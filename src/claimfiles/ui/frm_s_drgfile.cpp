/*
 * Runs the dialog that copies a DRG claim's files to the transmission client. Data flows in one
 * direction: the four choices taken over from the DRG tab give the claim numbers, the chosen
 * number gives the file list, and the copy takes its file names from that list. Changing a choice
 * refreshes only the numbers; the files are listed again when the open button calls ReadFileList.
 * SetupIndex decides the client folder and sender ID, so it must be set before a copy.
 */
#include "claimfiles/ui/frm_s_drgfile.h"

#include "app/base/orvpaths.h"
#include "app/settings/setup_rec.h"
#include "app/ui/formhelpers.h"
#include "claimfiles/drg/drgfilecopy.h"
#include "claimfiles/handover/handover.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

using namespace orv::app;

namespace orv::claimfiles {

namespace {

// Position of the claim-number combo, right after the four copied ones. The grid is laid out from
// it too: the open button sits in column 4 + 1 = 5, and the wide rows span 4 + 2 = 6 columns.
constexpr int kNumberCombo = 4;
const char *const kFileButtons[] = {"복사", "닫기"};

} // namespace

frm_S_DrgFile::frm_S_DrgFile(QWidget *parent, const std::array<const QComboBox *, 4> &from, QString claimFolder)
    : QDialog(parent), m_claimFolder(std::move(claimFolder))
{
    setObjectName(QStringLiteral("frm_S_DrgFile"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < int(CmbFile.size()); ++i) {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("CmbFile_%1").arg(i));
        grid->addWidget(c, 0, i);
        CmbFile[std::size_t(i)] = c;
    }
    CmdOpen = new QPushButton(QStringLiteral("열기"), this);
    CmdOpen->setObjectName(QStringLiteral("CmdOpen"));
    grid->addWidget(CmdOpen, 0, kNumberCombo + 1);
    LstFile = new QListWidget(this);
    LstFile->setObjectName(QStringLiteral("LstFile"));
    grid->addWidget(LstFile, 1, 0, 1, kNumberCombo + 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(kFileButtons[i]), this);
        b->setObjectName(QStringLiteral("CmdFile_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { CmdFile_Click(i); });
        buttons->addWidget(b);
        CmdFile[std::size_t(i)] = b;
    }
    grid->addLayout(buttons, 2, 0, 1, kNumberCombo + 2);
    connect(CmdOpen, &QPushButton::clicked, this, &frm_S_DrgFile::ReadFileList);

    // The choices and the chosen items of the DRG tab's combos.
    for (std::size_t i = 0; i < from.size(); ++i) {
        // A combo the tab does not have leaves its counterpart here empty.
        if (!from[i])
            continue;
        for (int item = 0; item < from[i]->count(); ++item)
            CmbFile[i]->addItem(from[i]->itemText(item));
        CmbFile[i]->setCurrentIndex(from[i]->currentIndex());
    }
    // Connected only after the copying above; otherwise each filled combo would read the claim
    // folder with half-set choices.
    for (std::size_t i = 0; i < from.size(); ++i)
        connect(CmbFile[i], &QComboBox::currentIndexChanged, this, &frm_S_DrgFile::ListAskNumbers);
    // The order matters: ReadFileList uses the number that ListAskNumbers selects.
    ListAskNumbers();
    ReadFileList();
}

void frm_S_DrgFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Class_W_SubFunction::Form_Center(this);
}

drg::DrgFileChoice frm_S_DrgFile::choice() const
{
    drg::DrgFileChoice c;
    c.yearItem = CmbFile[0]->currentText();
    c.monthItem = CmbFile[1]->currentText();
    c.groupItem = CmbFile[2]->currentText();
    c.kindItem = CmbFile[3]->currentText();
    // The first kind item is the ordinary claim; any later position counts as supplementary.
    c.supplementary = CmbFile[3]->currentIndex() > 0;
    return c;
}

void frm_S_DrgFile::ListAskNumbers()
{
    QComboBox *numbers = CmbFile[kNumberCombo];
    numbers->clear();
    numbers->addItems(drg::drgClaimNumbers(m_claimFolder, choice()));
    // Preselects the last number. With no numbers the index is -1, which leaves the combo without
    // a selection and the number text empty.
    numbers->setCurrentIndex(numbers->count() - 1);
}

void frm_S_DrgFile::ReadFileList()
{
    const QString number = CmbFile[kNumberCombo]->currentText().left(3);
    LstFile->clear();
    // A file whose name yields no list entry is left out, and so is not copied either.
    for (const QString &name : drg::drgClaimFiles(m_claimFolder, choice(), number))
        if (const QString entry = drg::drgListEntry(name); !entry.isEmpty())
            LstFile->addItem(entry);
    setWindowTitle(drg::drgCopyCaption(choice(), number));
}

void frm_S_DrgFile::CmdFile_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // With nothing listed the copy button does nothing and shows no message.
    if (LstFile->count() == 0)
        return;
    const Class_W_Setup_Public_Ask &ask = Setup_Rec().Kwa(SetupIndex).Ask;
    drg::DrgCopy copy;
    copy.clientRoot = OrvPaths::map(handover::Path_KtEdi_T(ask.AskGroup_I));
    copy.claimFolder = m_claimFolder;
    // The whole list is copied, whatever is selected in it; fileOfEntry turns each entry back into
    // its file name.
    for (int i = 0; i < LstFile->count(); ++i)
        copy.fileNames << drg::fileOfEntry(LstFile->item(i)->text());
    copy.ediId = ask.EdiID_T;
    copy.description = drg::drgLogDescription(choice());
    Msg::show(drg::copyDrgClaim(copy));
}

} // namespace orv::claimfiles
