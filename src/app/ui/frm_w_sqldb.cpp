/*
 * Lets the user edit the server and database names, starting from those AdoEngine holds. Saving
 * passes the trimmed names to AdoEngine, opens the connection with them, copies them to DimPublic
 * and writes the settings file before the dialog closes as accepted. Cancelling closes it without
 * changing either object.
 */
#include "app/ui/frm_w_sqldb.h"

#include "app/db/class_adoengine.h"
#include "app/db/class_w_dimpublic.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace orv::app;

frm_W_SqlDb::frm_W_SqlDb(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_SqlDb"));
    setWindowTitle(QStringLiteral("Sql Server 설정"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    const QString captions[2] = {QStringLiteral("DataBase Server Name"), QStringLiteral("DataBase Name")};
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(new QLabel(captions[i], this));
        m_text[i] = new QLineEdit(this);
        m_text[i]->setObjectName(QStringLiteral("Text_W_Db_%1").arg(i));
        orv::app::watchEvents(m_text[i], this);
        layout->addWidget(m_text[i]);
    }
    auto *buttons = new QHBoxLayout;
    const QString commands[2] = {QStringLiteral("저    장"), QStringLiteral("취  소 (Esc)")};
    for (int i = 0; i < 2; ++i) {
        m_command[i] = new QPushButton(commands[i], this);
        m_command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        // Keeps Enter in a text box from pressing one of these buttons through QDialog's default
        // button handling.
        m_command[i]->setAutoDefault(false);
        buttons->addWidget(m_command[i]);
    }
    layout->addLayout(buttons);
    connect(m_command[0], &QPushButton::clicked, this, &frm_W_SqlDb::Save_Click);
    connect(m_command[1], &QPushButton::clicked, this, &QDialog::reject);

    m_text[0]->setText(AdoEngine().ServerName_T());
    m_text[1]->setText(AdoEngine().Dbname_T());
    resize(360, sizeHint().height());
    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
}

bool frm_W_SqlDb::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, because the mouse press that
        // brought the focus would place the cursor afterwards and undo it. Passing `edit` as
        // context drops the call if the box is gone by then.
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void frm_W_SqlDb::Save_Click()
{
    DimPublic().Temp_B = Class_W_SubFunction::Ribbon_Click_B(m_command[0]);
    if (!DimPublic().Temp_B)
        return;
    const QString server = m_text[0]->text().trimmed();
    const QString db = m_text[1]->text().trimmed();
    AdoEngine().setServerName_T(server);
    AdoEngine().setDbname_T(db);
    AdoEngine().Open_Db_B(10);
    // DimPublic must hold the new names before SqlServer_Ini_Write, which is given none as
    // arguments.
    DimPublic().ServerName_T = server;
    DimPublic().Dbname_T = db;
    Msg::show(DimPublic().SqlServer_Ini_Write());
    accept();
}
