#pragma once
#include "masterdata/usage/usagecompose.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orv::masterdata {

// Tab 2 "수술, 처치, 캐스트" of the usage dialog: the treatment area
// `Spin_W_Area`, the surgery ticks `Check_W_Susul_0..1`, the surcharge
// options `Option_W_SimYa_0..2`, the site list `List_W_BuYee` (the detail
// entries 41 to 181, several selectable), the DRG ticks `Check_W_Drg_0..2`
// and "챠트슬립에 적용" `Command_W_Proc`, which emits chosen() with the code.
class YbProcedureTab : public QWidget
{
    Q_OBJECT
public:
    explicit YbProcedureTab(QWidget *parent = nullptr);

    QSpinBox *Spin_W_Area = nullptr;
    std::array<QCheckBox *, 2> Check_W_Susul{};
    std::array<QRadioButton *, 3> Option_W_SimYa{};
    QListWidget *List_W_BuYee = nullptr;
    std::array<QCheckBox *, 3> Check_W_Drg{};
    QPushButton *Command_W_Proc = nullptr;

    // Opening: area 0, no ticks, no surcharge ("산정 않함"), no site.
    void reset();
    // Shows the choice `code` opens with (procedurePreselection).
    void preselect(const QString &code);
    // What the tab shows now.
    ProcedureChoice choice() const;

signals:
    void chosen(const QString &code);
};

} // namespace orv::masterdata
