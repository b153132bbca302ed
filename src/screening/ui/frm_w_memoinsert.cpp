/*
 * A modal dialog that loads, saves and deletes memo templates, each with a code, a name and a
 * text. The constructor builds the widgets, the first show fills both lists, and the buttons pass
 * the fields to the record functions, whose verdicts go to Msg::show. m_totLab goes along with
 * each of these calls, so it must be set before the dialog is shown; closing sets it back to
 * false.
 */
#include "screening/ui/frm_w_memoinsert.h"

#include "app/base/msgservice.h"
#include "app/db/schema.h"
#include "app/ui/formhelpers.h"
#include "app/ui/textboxes.h"
#include "app/ui/titlebuttons.h"
#include "screening/records/recordtables.h"
#include "screening/records/templates.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::screening;

frm_W_MemoInsert::frm_W_MemoInsert(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_MemoInsert"));
    // The dialog deletes itself when closed, so it must be created with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::FramelessWindowHint);
    setModal(true);
    resize(520, 380);

    auto *outer = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    auto *panel = new QLabel(QStringLiteral("[ Report Memo ]"), this);
    panel->setObjectName(QStringLiteral("Panel_W_Title"));
    title->addWidget(panel, 1);
    makeTitleButtons(Ribbon_W_HeadCom, this);
    for (int i = 0; i < 3; ++i) {
        title->addWidget(Ribbon_W_HeadCom[i]);
        connect(Ribbon_W_HeadCom[i], &QAbstractButton::clicked, this, [this, i] {
            if (titleButtonClicked(this, i, QStringLiteral("OrvSql2002 리포트메모를 종료합니다.")))
                close();
        });
    }
    outer->addLayout(title);

    auto *fields = new QGridLayout;
    const QString labels[2] = {QStringLiteral("Report Memo Code :"), QStringLiteral("Report Memo Name :")};
    for (int i = 0; i < 2; ++i) {
        Combo_W_Slip[i] = new QComboBox(this);
        Combo_W_Slip[i]->setObjectName(QStringLiteral("Combo_W_Slip_%1").arg(i));
        Combo_W_Slip[i]->setEditable(true);
        // Typed text stays in the edit field and is not added to the list on Enter.
        Combo_W_Slip[i]->setInsertPolicy(QComboBox::NoInsert);
        // The limit comes from the table's column definition, so a changed column width carries
        // over to the field.
        limitToColumn(Combo_W_Slip[i], Schema::textBytes(orv::screening::memoColumns(),
                                                         QLatin1String(i == 0 ? "code_t" : "nm_t")));
        fields->addWidget(new QLabel(labels[i], this), i, 0);
        fields->addWidget(Combo_W_Slip[i], i, 1);
    }
    outer->addLayout(fields);
    Text_W_ReportMemo = new QPlainTextEdit(this);
    Text_W_ReportMemo->setObjectName(QStringLiteral("Text_W_ReportMemo"));
    outer->addWidget(Text_W_ReportMemo, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[3] = {QStringLiteral("종료 (Esc)"), QStringLiteral("저  장"), QStringLiteral("삭  제")};
    // This is the order on screen; the index, not the position, picks caption and action: 0
    // closes, 1 saves, 2 deletes.
    for (int i : {1, 2, 0}) {
        Ribbon_W_Command[i] = commandButton(QStringLiteral("Ribbon_W_Command_%1").arg(i), captions[i], this);
        Ribbon_W_Command[i]->setCheckable(true);
        buttons->addWidget(Ribbon_W_Command[i]);
        connect(Ribbon_W_Command[i], &QPushButton::clicked, this, [this, i] {
            if (!Ribbon_W_Command[i]->isEnabled() || !Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command[i]))
                return;
            switch (i) {
            case 0: close(); break;
            case 1: MemoInsert_Save(); break;
            default: MemoInsert_Delete(); break;
            }
        });
    }
    outer->addLayout(buttons);
    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
}

QString frm_W_MemoInsert::reportMemo() const { return Text_W_ReportMemo->toPlainText(); }

void frm_W_MemoInsert::setReportMemo(const QString &text) { Text_W_ReportMemo->setPlainText(text); }

void frm_W_MemoInsert::MemoInsert_LoadList()
{
    QStringList codes, names;
    // The namespace must be written out, as the bare name would find this method itself.
    Msg::show(orv::screening::MemoInsert_LoadList(m_totLab, codes, names));
    for (int i = 0; i < 2; ++i) {
        Combo_W_Slip[i]->clear();
        Combo_W_Slip[i]->addItems(i == 0 ? codes : names);
        // Filling a combo selects its first entry; undoing that keeps a save or delete from acting
        // on a template nobody chose.
        Combo_W_Slip[i]->setCurrentIndex(-1);
        Combo_W_Slip[i]->setEditText(QString());
    }
}

void frm_W_MemoInsert::MemoInsert_Save()
{
    Msg::show(orv::screening::MemoInsert_Save(m_totLab, Combo_W_Slip[0]->currentText(), Combo_W_Slip[1]->currentText(),
                                              reportMemo()));
}

void frm_W_MemoInsert::MemoInsert_Delete()
{
    Msg::show(orv::screening::MemoInsert_Delete(m_totLab, Combo_W_Slip[0]->currentText(), Combo_W_Slip[1]->currentText()));
}

void frm_W_MemoInsert::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance on restoring a minimised
    // window; loading then would wipe a code and name already typed.
    if (!event->spontaneous())
        MemoInsert_LoadList();
}

void frm_W_MemoInsert::closeEvent(QCloseEvent *event)
{
    m_totLab = false;
    QDialog::closeEvent(event);
}

// Esc ends the dialog through reject() and done() rather than starting at close(), so the flag is
// reset here as well.
void frm_W_MemoInsert::done(int result)
{
    m_totLab = false;
    QDialog::done(result);
}
