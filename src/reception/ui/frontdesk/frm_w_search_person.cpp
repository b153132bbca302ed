/*
 * Lets the user find a patient and hands the choice back through the program-wide Public_Dim. The
 * dialog wraps a PatientSearchPanel: its picked signal ends in pick(), which stores the chart
 * number and name and accepts, while the ways of leaving empty the chart number. A caller
 * therefore reads ChartNo_T after the dialog has ended to see whether a patient was chosen.
 */
#include "reception/ui/frontdesk/frm_w_search_person.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/formhelpers.h"
#include "app/ui/titlebuttons.h"
#include "reception/ui/frontdesk/patientsearchpanel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::reception;

frm_W_Search_Person::frm_W_Search_Person(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Search_Person"));
    setWindowTitle(QStringLiteral("환자 색인"));
    auto *v = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *board = new QWidget(this);
    board->setObjectName(QStringLiteral("Panel_W_Board"));
    head->addWidget(board, 1);
    static const char *const kHead[3] = {"_", "□", "X"};
    for (int i = 0; i < 3; ++i) {
        Ribbon_W_HeadCom[i] = new QPushButton(QString::fromUtf8(kHead[i]), this);
        Ribbon_W_HeadCom[i]->setObjectName(QStringLiteral("Ribbon_W_HeadCom_%1").arg(i));
        head->addWidget(Ribbon_W_HeadCom[i]);
    }
    v->addLayout(head);
    search = new PatientSearchPanel(true, this);
    v->addWidget(search, 1);
    Ribbon_W_Command_0 = new QPushButton(QStringLiteral("종료 (Esc)"), this);
    Ribbon_W_Command_0->setObjectName(QStringLiteral("Ribbon_W_Command_0"));
    v->addWidget(Ribbon_W_Command_0, 0, Qt::AlignRight);
    connect(search, &PatientSearchPanel::picked, this, &frm_W_Search_Person::pick);
    connect(Ribbon_W_Command_0, &QPushButton::clicked, this, &frm_W_Search_Person::leave);
    connect(Ribbon_W_HeadCom[2], &QPushButton::clicked, this, &frm_W_Search_Person::leave);
    connect(Ribbon_W_HeadCom[0], &QPushButton::clicked, this, [this] { orv::app::minimiseUnlessModal(this); });
    connect(Ribbon_W_HeadCom[1], &QPushButton::clicked, this,
            [this] { isMaximized() ? showNormal() : showMaximized(); });
    Class_W_SubFunction::Form_Center(this, 900, 560);
    Class_W_SubFunction::LoadAllPictures(this);
}

void frm_W_Search_Person::pick(int row)
{
    // Rows count from 1; row 0 is the heading and also stands for no active row.
    if (row < 1 || row > search->Sp_W_PersonList->MaxRows())
        return;
    Public_Dim().ChartNo_T = search->cell(row, 1);
    Public_Dim().Nm_T = search->cell(row, 2);
    accept();
}

// Only the chart number is emptied; Nm_T keeps its former value, so it means nothing without
// ChartNo_T.
void frm_W_Search_Person::leave()
{
    Public_Dim().ChartNo_T.clear();
    reject();
}

void frm_W_Search_Person::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    search->Text_W_Search[1]->setFocus(Qt::OtherFocusReason);
}

void frm_W_Search_Person::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own Escape handling would reject without emptying ChartNo_T, so the key is taken
    // first.
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_W_Search_Person::closeEvent(QCloseEvent *event)
{
    // Closing through the window frame does not pass through leave(), so the number is emptied
    // here too.
    Public_Dim().ChartNo_T.clear();
    QDialog::closeEvent(event);
}
