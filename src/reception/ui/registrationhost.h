#pragma once
#include <QWidget>

class QPushButton;
class RegistrationPanelWidget;

// A window of its own for the registration panel, at today's date, with the
// save-and-receive and save-only commands; the front desk hosts the same
// panel among its lists.
class RegistrationHost : public QWidget
{
    Q_OBJECT
public:
    explicit RegistrationHost(QWidget *parent = nullptr);

    RegistrationPanelWidget *panel() const { return m_panel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void saveAndReceive();

    RegistrationPanelWidget *m_panel = nullptr;
};
