#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

// The registration tab "등록F2" as the front desk hosts it. The front desk
// reads the panel's patient for the hand-over and drives it from its keys,
// buttons and lists; the panel itself does the work.
namespace orv::reception {

class RegistrationTab : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Boxes and captions (trimmed where the hand-over trims).
    virtual QString chartNo() const = 0;
    virtual QString name() const = 0;
    virtual QString juMin() const = 0;
    virtual QString age() const = 0;
    virtual QString sex() const = 0;
    virtual QString ymdStart() const = 0;

    // Puts the number into the chart-number box and loads the patient as
    // Enter in that box does.
    virtual void openChartNo(const QString &chartNo) = 0;
    // Selects the department item of `kwa` and the room `room`.
    virtual void setDepartmentRoom(short kwa, short room) = 0;
    virtual void emptyChartNo() = 0;
    virtual void focusChartNo() = 0;
    // Clear_Person_Panel.
    virtual void clearPanel() = 0;
    // Save and receive (Insert, "저장+접수(Ins)": the display message "Ins1",
    // then the save), save only, chart-number allocation (Com_W_ChartNo).
    virtual void saveAndReceive() = 0;
    virtual void saveOnly() = 0;
    virtual void allocateChartNo() = 0;
    // The index list's buttons on a listed chart number.
    virtual void receiveListed(const QString &chartNo) = 0;
    virtual void editListed(const QString &chartNo) = 0;
    virtual void newPatient() = 0;
    // The front desk's working date "YYYYMMDD" and its department list.
    virtual void setWorkingDate(const QString &ymd) = 0;
    virtual void setDepartmentItems(const QStringList &items) = 0;

signals:
    // A double click on the "챠트번호" or "수진자명" label panel.
    void patientCountAsked();
};

using RegistrationTabFactory = std::function<RegistrationTab *(QWidget *parent)>;
// The panel the front desk hosts; a plain stand-in until one is installed.
void setRegistrationTabFactory(RegistrationTabFactory f);
RegistrationTab *createRegistrationTab(QWidget *parent);

// The stand-in: the chart-number, name and resident-number boxes and the
// age and sex captions, loaded from the patient records.
class StandInRegistrationTab : public RegistrationTab
{
    Q_OBJECT
public:
    explicit StandInRegistrationTab(QWidget *parent = nullptr);

    QLineEdit *Mask_W_In[2] = {};
    QLineEdit *Text_W_In_0 = nullptr;
    QLabel *Panel_W_Age = nullptr;
    QLabel *Panel_W_Sex = nullptr;
    QLabel *SSPanel10 = nullptr;
    short kwa = 0;
    short room = 0;

    QString chartNo() const override;
    QString name() const override;
    QString juMin() const override;
    QString age() const override;
    QString sex() const override;
    QString ymdStart() const override { return m_ymdStart; }
    void openChartNo(const QString &chartNo) override;
    void setDepartmentRoom(short k, short r) override { kwa = k; room = r; }
    void emptyChartNo() override;
    void focusChartNo() override;
    void clearPanel() override;
    void saveAndReceive() override {}
    void saveOnly() override {}
    void allocateChartNo() override {}
    void receiveListed(const QString &) override {}
    void editListed(const QString &chartNo) override { openChartNo(chartNo); }
    void newPatient() override;
    void setWorkingDate(const QString &ymd) override { m_ymd = ymd; }
    void setDepartmentItems(const QStringList &) override {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_ymd;
    QString m_ymdStart;
};

} // namespace orv::reception
