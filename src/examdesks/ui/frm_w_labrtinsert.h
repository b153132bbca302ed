#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/catalogue/cataloguemode.h"

#include <QDialog>

class QAbstractButton;
class QComboBox;
class QLabel;

namespace orv::examdesks {

// The routine dialog (`frm_W_LabRtInsert`) in the mode of
// `Public_Dim.Program_I` (1 laboratory, 3 physiotherapy): the chart's order
// paper, handed over as the `orderPaper` property (a SpreadModel), saved as
// a routine under the code and name typed or chosen.
class frm_W_LabRtInsert : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_LabRtInsert(QWidget *parent = nullptr);

    QLabel *Panel_W_Inf = nullptr;
    QComboBox *Combo_W_RtCode = nullptr;
    QComboBox *Combo_W_RtNm = nullptr;
    orv::app::SpreadModel Sp_W_LabRtList;
    QAbstractButton *Ribbon_W_Command[2] = {};
    QAbstractButton *Ribbon_W_HeadCom[3] = {};

    // The routine lists of the mode, the captions, and the order paper copied.
    void LabRt_Combo_Read();
    void LabRt_Save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void copyOrderPaper();

    const CatalogueMode &m_mode;
    bool m_firstActivationPending = true;
};

} // namespace orv::examdesks
