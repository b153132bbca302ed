/*
 * Wraps one registration panel as a tab page and passes the front desk's commands on to it. The
 * tab keeps no patient data of its own: the getters read the panel's boxes at the time of the
 * call, and the commands write a box or call a panel method. Focus arriving in the chart-number
 * box makes the panel clear itself, so openChartNo and editListed write the number without
 * focusing that box.
 */
#include "reception/ui/frontdesk/registrationtab.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/eventwatch.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::reception {

RegistrationTab::RegistrationTab(QWidget *parent) : QWidget(parent), m_panel(new RegistrationPanelWidget(this))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_panel);
    // The name caption shows the patient counts on a double click.
    for (QLabel *l : m_panel->findChildren<QLabel *>())
        if (l->text().remove(QLatin1Char(' ')) == QStringLiteral("성명")) {
            // The panel spells this caption with spaces between the syllables, hence the
            // comparison without them; eventFilter knows the label by this object name.
            l->setObjectName(QStringLiteral("SSPanel11"));
            l->setToolTip(QStringLiteral("더블클릭 -> 등록환자 정보"));
            orv::app::watchEvents(l, this);
        }
}

bool RegistrationTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("SSPanel11")) {
        emit patientCountAsked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString RegistrationTab::chartNo() const { return m_panel->Mask_W_In[0]->text().trimmed(); }
QString RegistrationTab::name() const { return m_panel->Text_W_In[0]->text().trimmed(); }
QString RegistrationTab::juMin() const { return m_panel->Mask_W_In[1]->text().trimmed(); }
QString RegistrationTab::age() const { return m_panel->Panel_W_Age->text(); }
QString RegistrationTab::sex() const { return m_panel->Panel_W_Sex->text(); }
QString RegistrationTab::ymdStart() const { return m_panel->YmdStart_T(); }

void RegistrationTab::openChartNo(const QString &chartNo)
{
    QLineEdit *box = m_panel->Mask_W_In[0];
    box->setText(chartNo);
    // sendEvent runs the panel's event filter before it returns, so the Enter handling is finished
    // when this call ends and the event can live on the stack.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
}

void RegistrationTab::setDepartmentRoom(short kwa, short room)
{
    QComboBox *kwaBox = m_panel->Combo_W_In[4];
    // The code is read from the first two characters of an item, so an item that begins with 12
    // answers to kwa 12; without a match the selection stays.
    for (int i = 0; i < kwaBox->count(); ++i)
        if (orv::app::leadingNumber(kwaBox->itemText(i).left(2)) == kwa) {
            kwaBox->setCurrentIndex(i);
            break;
        }
    // The room is a position in the list; one outside it, such as -1, leaves the choice alone.
    QComboBox *roomBox = m_panel->Combo_W_In[5];
    if (room >= 0 && room < roomBox->count())
        roomBox->setCurrentIndex(room);
}

void RegistrationTab::emptyChartNo() { m_panel->Mask_W_In[0]->clear(); }
void RegistrationTab::focusChartNo() { m_panel->Mask_W_In[0]->setFocus(); }
void RegistrationTab::clearPanel() { m_panel->Clear_Person_Panel(false); }

void RegistrationTab::saveAndReceive()
{
    m_panel->Send_Ins1();
    m_panel->Save_Patient(true);
}

void RegistrationTab::saveOnly() { m_panel->Save_Patient(false); }
void RegistrationTab::allocateChartNo() { m_panel->Com_W_ChartNo_Click(); }
bool RegistrationTab::autoChartNumbers() const { return m_panel->autoChartNumbers(); }
void RegistrationTab::receiveListed(const QString &chartNo) { m_panel->Receive_Selected_Patient(chartNo); }

void RegistrationTab::editListed(const QString &chartNo)
{
    m_panel->Mask_W_In[0]->setText(chartNo);
    m_panel->Load_Patient(false);
    m_panel->Text_W_In[0]->setFocus();
}

void RegistrationTab::newPatient()
{
    m_panel->Clear_Person_Panel(false);
    // A plain setFocus would do nothing while the box already has the focus; this call makes sure
    // the focus-in work runs.
    m_panel->focusChartNumberBox();
}

void RegistrationTab::setWorkingDate(const QString &ymd) { m_panel->setWorkingDate(ymd); }

} // namespace orv::reception
