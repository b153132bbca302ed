/*
 * Shows a grid read from a temporary file and deletes that file on closing. The path is taken from
 * the gridFile property at the first show, so the caller must set it between construction and
 * showing. Header clicks, double clicks and right clicks call reject, which QDialog passes to
 * done, where the file is removed before the dialog finishes.
 */
#include "examdesks/ui/frm_w_labfull.h"

#include "app/grid/gridfile.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

frm_W_LabFull::frm_W_LabFull(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_LabFull"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Labratory"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Sp_W_LabSetup_View = new SpreadView(&Sp_W_LabSetup, this);
    Sp_W_LabSetup_View->setObjectName(QStringLiteral("Sp_W_LabSetup"));
    Sp_W_LabSetup_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Sp_W_LabSetup_View, 1);
    Chk_M_Chamgo = new QCheckBox(QStringLiteral("참고치"), this);
    Chk_M_Chamgo->setObjectName(QStringLiteral("Chk_M_Chamgo"));
    Chk_M_Chamgo->hide();
    orv::app::watchEvents(Sp_W_LabSetup_View->viewport(), this);
    connect(Sp_W_LabSetup_View->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { reject(); });
    connect(Sp_W_LabSetup_View, &QAbstractItemView::doubleClicked, this, [this] { reject(); });
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frm_W_LabFull::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show keeps the grid already loaded. If the property was empty, m_file is still empty
    // and the next show tries again.
    if (!m_file.isEmpty())
        return;
    m_file = property("gridFile").toString();
    if (m_file.isEmpty() || !GridFile::load(m_file, Sp_W_LabSetup))
        Sp_W_LabSetup.setMaxRows(0);
    Sp_W_LabSetup_View->applyLayout();
}

// The path is empty when the dialog was never shown or received no file; then there is nothing to
// delete.
void frm_W_LabFull::removeFile()
{
    if (!m_file.isEmpty())
        QFile::remove(m_file);
}

void frm_W_LabFull::done(int result)
{
    removeFile();
    QDialog::done(result);
}

bool frm_W_LabFull::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Sp_W_LabSetup_View->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orv::examdesks
