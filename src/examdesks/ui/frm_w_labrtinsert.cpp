/*
 * Saves a copy of an order paper as a named routine. The constructor fixes the mode and builds the
 * controls; the first show fills the code and name lists and copies the paper, so the orderPaper
 * property must be set before then. Saving takes the two typed or chosen texts and this dialog's
 * own grid, not the paper it was copied from.
 */
#include "examdesks/ui/frm_w_labrtinsert.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/rules/class_w_const.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "app/ui/titlebuttons.h"
#include "examdesks/catalogue/catalogue.h"
#include "examdesks/ui/saveexitribbon.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

// The mode is settled here for the dialog's lifetime: Program_I 3 selects mode 3, and other
// values, such as 0 or 2, select mode 1. m_mode is a reference, so the object catalogueMode
// returns must outlive the dialog. The grid starts with no rows and the seven columns headed
// below.
frm_W_LabRtInsert::frm_W_LabRtInsert(QWidget *parent)
    : QDialog(parent), Sp_W_LabRtList(0, 7), m_mode(catalogueMode(Public_Dim().Program_I == 3 ? 3 : 1))
{
    setObjectName(QStringLiteral("frm_W_LabRtInsert"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    Panel_W_Inf = new QLabel(this);
    Panel_W_Inf->setObjectName(QStringLiteral("Panel_W_Inf"));
    head->addWidget(Panel_W_Inf, 1);
    makeTitleButtons(Ribbon_W_HeadCom, this);
    for (QAbstractButton *b : Ribbon_W_HeadCom)
        head->addWidget(b);
    outer->addLayout(head);
    auto *form = new QGridLayout;
    Combo_W_RtCode = new QComboBox(this);
    Combo_W_RtCode->setObjectName(QStringLiteral("Combo_W_RtCode"));
    Combo_W_RtCode->setEditable(true);
    Combo_W_RtNm = new QComboBox(this);
    Combo_W_RtNm->setObjectName(QStringLiteral("Combo_W_RtNm"));
    Combo_W_RtNm->setEditable(true);
    limitToColumn(Combo_W_RtCode, 13); // the routine's code in its chart number, its name in value_t
    limitToColumn(Combo_W_RtNm, 50);
    form->addWidget(new QLabel(QStringLiteral("루틴 코드 :"), this), 0, 0);
    form->addWidget(Combo_W_RtCode, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("루틴 명칭 :"), this), 1, 0);
    form->addWidget(Combo_W_RtNm, 1, 1);
    outer->addLayout(form);
    auto *view = new SpreadView(&Sp_W_LabRtList, this);
    view->setObjectName(QStringLiteral("Sp_W_LabRtList"));
    outer->addWidget(view, 1);
    auto *bar = new QHBoxLayout;
    addSaveExitRibbon(this, bar, Ribbon_W_Command, [this] { LabRt_Save(); });
    outer->addLayout(bar);
    connect(Ribbon_W_HeadCom[0], &QAbstractButton::clicked, this, [this] { minimiseUnlessModal(this); });
    connect(Ribbon_W_HeadCom[1], &QAbstractButton::clicked, this, &QWidget::showMaximized);
    connect(Ribbon_W_HeadCom[2], &QAbstractButton::clicked, this, &QWidget::close);
    const QStringList headers{QStringLiteral("Group"), QStringLiteral("Number"), QStringLiteral("Code"),
                              m_mode.mode == 3 ? QStringLiteral("Physic") : QStringLiteral("Laboratory"),
                              QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Result")};
    for (int c = 1; c <= 7; ++c)
        Sp_W_LabRtList.setText(0, c, headers.at(c - 1));
    Class_W_SubFunction::LoadAllPictures(this);
    resize(640, 520);
}

void frm_W_LabRtInsert::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs once, so showing the window again does not wipe the code and name being typed or copy
    // the paper a second time.
    if (!m_firstActivationPending)
        return;
    m_firstActivationPending = false;
    LabRt_Combo_Read();
    copyOrderPaper();
}

void frm_W_LabRtInsert::LabRt_Combo_Read()
{
    Combo_W_RtCode->clear();
    Combo_W_RtNm->clear();
    Panel_W_Inf->setText(m_mode.mode == 3 ? QStringLiteral("[ 물리치료 루틴 저장 ]") : QStringLiteral("[ 병리검사 루틴 저장 ]"));
    // Both lists are filled in the same order, so an entry's code and name stand at the same
    // position.
    for (const RoutineHead &h : routineHeads(m_mode)) {
        Combo_W_RtCode->addItem(h.code);
        Combo_W_RtNm->addItem(h.name);
    }
    // Adding the first item to an empty combo box selects it. Setting -1 undoes that and leaves
    // both edit fields blank, so the first routine's code is not offered as if it had been chosen.
    Combo_W_RtCode->setCurrentIndex(-1);
    Combo_W_RtNm->setCurrentIndex(-1);
}

void frm_W_LabRtInsert::copyOrderPaper()
{
    // The cast gives null when the property is missing or holds another type of object; rows is
    // then 0, and the grid stays empty without reading the paper.
    const auto *paper = qobject_cast<const SpreadModel *>(property("orderPaper").value<QObject *>());
    const int rows = paper ? paper->MaxRows() : 0;
    Sp_W_LabRtList.setMaxRows(rows);
    const QColor navy = WinColor_To_QColor(Class_W_Const::Color_BlackBlue);
    for (int r = 1; r <= rows; ++r) {
        // A star in column 2, with or without spaces around it, marks a group heading, shown bold,
        // italic and navy. Columns 1 to 4 are copied; Min, Max and Result are not taken from the
        // paper.
        const bool heading = paper->text(r, 2).trimmed() == QStringLiteral("*");
        for (int c = 1; c <= 4; ++c) {
            Sp_W_LabRtList.setText(r, c, paper->text(r, c));
            if (heading) {
                Sp_W_LabRtList.setBold(r, c, true);
                Sp_W_LabRtList.setItalic(r, c, true);
                Sp_W_LabRtList.setForeColor(r, c, navy);
            }
        }
    }
}

// The texts are passed as typed, and the verdict is shown whether or not the save succeeded. The
// dialog stays open afterwards.
void frm_W_LabRtInsert::LabRt_Save()
{
    Msg::show(labRtSave(m_mode, Combo_W_RtCode->currentText(), Combo_W_RtNm->currentText(), Sp_W_LabRtList));
}

} // namespace orv::examdesks
