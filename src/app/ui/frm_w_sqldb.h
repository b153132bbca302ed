#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Sql Server 설정": server and database of the connection, tested and saved
// to "OrvSql_Server.ini".
class frm_W_SqlDb : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_SqlDb(QWidget *parent = nullptr);

    void Save_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_text[2];
    QPushButton *m_command[2];
};
