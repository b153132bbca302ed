/*
 * Hosts the registration panel as a window with two buttons and the Insert and F7 keys. Buttons
 * and keys end in the same panel calls, and the panel does the checking, saving and messages
 * itself.
 */
#include "reception/ui/registrationhost.h"

#include "reception/ui/registrationpanelwidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

RegistrationHost::RegistrationHost(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_W_Person_Main"));
    setWindowTitle(QStringLiteral("환자 등록"));
    m_panel = new RegistrationPanelWidget(this);
    auto *save = new QPushButton(QStringLiteral("저장+접수(Ins)"), this);
    save->setObjectName(QStringLiteral("Com_W_Save"));
    auto *saveOnly = new QPushButton(QStringLiteral("저  장  만"), this);
    saveOnly->setObjectName(QStringLiteral("Com_W_SaveOnly"));
    // Without focus on a click, the buttons leave the cursor in the box being edited.
    for (QPushButton *b : {save, saveOnly})
        b->setFocusPolicy(Qt::NoFocus);
    connect(save, &QPushButton::clicked, this, &RegistrationHost::saveAndReceive);
    connect(saveOnly, &QPushButton::clicked, this, [this] { m_panel->Save_Patient(false); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(saveOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    resize(900, 640);
}

void RegistrationHost::saveAndReceive()
{
    // The message is built from the boxes, and a completed save clears them, so it has to go
    // first.
    m_panel->Send_Ins1();
    m_panel->Save_Patient(true);
}

void RegistrationHost::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert) {
        saveAndReceive();
        return;
    }
    // F7 depends on the numbering: under automatic numbering it fetches a chart number, otherwise
    // it falls to the next test and saves without reception.
    if (event->key() == Qt::Key_F7 && m_panel->autoChartNumbers()) {
        m_panel->Com_W_ChartNo_Click();
        return;
    }
    if (event->key() == Qt::Key_F7) {
        m_panel->Save_Patient(false);
        return;
    }
    QWidget::keyPressEvent(event);
}
