#include "reception/ui/frontdesk/registrationtab.h"

#include "app/settings/setup_rec.h"
#include "reception/registration/patientload.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace orv::reception {

namespace {
RegistrationTabFactory &factory()
{
    static RegistrationTabFactory f;
    return f;
}
} // namespace

void setRegistrationTabFactory(RegistrationTabFactory f) { factory() = std::move(f); }

RegistrationTab *createRegistrationTab(QWidget *parent)
{
    if (factory())
        return factory()(parent);
    return new StandInRegistrationTab(parent);
}

StandInRegistrationTab::StandInRegistrationTab(QWidget *parent) : RegistrationTab(parent)
{
    setObjectName(QStringLiteral("Pan_W_Person"));
    auto *form = new QFormLayout(this);
    for (int i = 0; i < 2; ++i) {
        Mask_W_In[i] = new QLineEdit(this);
        Mask_W_In[i]->setObjectName(QStringLiteral("Mask_W_In_%1").arg(i));
    }
    Text_W_In_0 = new QLineEdit(this);
    Text_W_In_0->setObjectName(QStringLiteral("Text_W_In_0"));
    Panel_W_Age = new QLabel(this);
    Panel_W_Age->setObjectName(QStringLiteral("Panel_W_Age"));
    Panel_W_Sex = new QLabel(this);
    Panel_W_Sex->setObjectName(QStringLiteral("Panel_W_Sex"));
    SSPanel10 = new QLabel(QStringLiteral("챠트번호"), this);
    SSPanel10->setObjectName(QStringLiteral("SSPanel10"));
    SSPanel10->setToolTip(QStringLiteral("더블클릭 -> 등록환자 정보"));
    SSPanel10->installEventFilter(this);
    form->addRow(SSPanel10, Mask_W_In[0]);
    form->addRow(QStringLiteral("수진자명"), Text_W_In_0);
    form->addRow(QStringLiteral("주민번호"), Mask_W_In[1]);
    form->addRow(QStringLiteral("나이"), Panel_W_Age);
    form->addRow(QStringLiteral("성별"), Panel_W_Sex);
    Mask_W_In[0]->installEventFilter(this);
}

bool StandInRegistrationTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SSPanel10 && event->type() == QEvent::MouseButtonDblClick) {
        emit patientCountAsked();
        return true;
    }
    if (watched == Mask_W_In[0] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openChartNo(Mask_W_In[0]->text());
            return true;
        }
    }
    return RegistrationTab::eventFilter(watched, event);
}

QString StandInRegistrationTab::chartNo() const { return Mask_W_In[0]->text().trimmed(); }
QString StandInRegistrationTab::name() const { return Text_W_In_0->text().trimmed(); }
QString StandInRegistrationTab::juMin() const { return Mask_W_In[1]->text().trimmed(); }
QString StandInRegistrationTab::age() const { return Panel_W_Age->text(); }
QString StandInRegistrationTab::sex() const { return Panel_W_Sex->text(); }

void StandInRegistrationTab::openChartNo(const QString &chartNo)
{
    RegistrationPanel p;
    p.mask[0] = chartNo.trimmed();
    p.workingDate = m_ymd;
    loadPatient(p, false, Setup_Rec(), QDate::fromString(m_ymd, QStringLiteral("yyyyMMdd")));
    Mask_W_In[0]->setText(p.mask[0]);
    Mask_W_In[1]->setText(p.mask[1]);
    Text_W_In_0->setText(p.text[0]);
    Panel_W_Age->setText(p.age);
    Panel_W_Sex->setText(p.sex);
    m_ymdStart = p.ymdStart;
}

void StandInRegistrationTab::emptyChartNo() { Mask_W_In[0]->clear(); }
void StandInRegistrationTab::focusChartNo() { Mask_W_In[0]->setFocus(); }

void StandInRegistrationTab::clearPanel()
{
    Mask_W_In[1]->clear();
    Text_W_In_0->clear();
    Panel_W_Age->clear();
    Panel_W_Sex->clear();
    m_ymdStart.clear();
}

void StandInRegistrationTab::newPatient()
{
    Mask_W_In[0]->clear();
    clearPanel();
    focusChartNo();
}

} // namespace orv::reception
