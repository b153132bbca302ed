#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/catalogue/cataloguemode.h"

#include <QDialog>

class QPushButton;

namespace orv::examdesks {

// The item renaming dialog (`Frm_M_LabModify`): the item's code, name and
// current group and number, the new group and number typed in column 3 of
// rows 6 and 7, and "결과 리스트 변경" (row 8, ticked as it opens).
class Frm_M_LabModify : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_M_LabModify(const CatalogueMode &mode, QWidget *parent = nullptr);

    orv::app::SpreadModel Sp_LabModify;
    QPushButton *Cmd_LabModify[2] = {};

    void setItem(const QString &code, const QString &name, const QString &group, const QString &number);
    // Renames as the grid says; true when committed. A refusal or error is shown.
    bool LabModify_Save();

private:
    const CatalogueMode &m_mode;
};

} // namespace orv::examdesks
