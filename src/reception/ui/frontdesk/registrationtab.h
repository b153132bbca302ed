#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class RegistrationPanelWidget;

// The registration tab "등록F2" of the front desk: the registration panel,
// with what the front desk reads of it for the hand-over and the commands
// its keys, buttons and lists run on it.
namespace orv::reception {

class RegistrationTab : public QWidget
{
    Q_OBJECT
public:
    explicit RegistrationTab(QWidget *parent = nullptr);

    RegistrationPanelWidget *panel() const { return m_panel; }

    // The boxes and captions the hand-over reads (boxes trimmed).
    QString chartNo() const;
    QString name() const;
    QString juMin() const;
    QString age() const;
    QString sex() const;
    QString ymdStart() const;

    // Puts the number into the chart-number box and loads the patient as
    // Enter in that box does.
    void openChartNo(const QString &chartNo);
    // Selects the department item of code `kwa` and the room `room`.
    void setDepartmentRoom(short kwa, short room);
    void emptyChartNo();
    void focusChartNo();
    // Clear_Person_Panel.
    void clearPanel();
    // "저장+접수(Ins)": the display message "Ins1", then the save and reception.
    void saveAndReceive();
    void saveOnly();
    // The chart-number button Com_W_ChartNo.
    void allocateChartNo();
    bool autoChartNumbers() const;
    // "접수 (J)": reception of a listed patient.
    void receiveListed(const QString &chartNo);
    // "수정 (E)": loads the listed patient and focuses the name box.
    void editListed(const QString &chartNo);
    // "신규 (N)" and "화면지우기": a cleared panel, the focus in the
    // chart-number box with what its focus-in gives (the next number under
    // automatic numbering).
    void newPatient();
    void setWorkingDate(const QString &ymd);

signals:
    // A double click on the "챠트번호" or "수진자명" label.
    void patientCountAsked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RegistrationPanelWidget *m_panel;
};

} // namespace orv::reception
