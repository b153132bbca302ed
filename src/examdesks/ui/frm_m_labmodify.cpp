/*
 * Lets the user give a catalogue item a new group and number in a small form laid out on a grid.
 * The constructor writes the labels and locks the cells that are not typed, setItem fills in the
 * current values, and the first button reads the grid back through LabModify_Save. The dialog is
 * accepted only when that succeeds; otherwise it stays open with the typed values.
 */
#include "examdesks/ui/frm_m_labmodify.h"

#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"
#include "examdesks/catalogue/catalogue.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::examdesks {

// The mode is kept by reference, so it must outlive the dialog.
Frm_M_LabModify::Frm_M_LabModify(const CatalogueMode &mode, QWidget *parent)
    : QDialog(parent), Sp_LabModify(8, 3), m_mode(mode)
{
    setObjectName(QStringLiteral("Frm_M_LabModify"));
    setWindowTitle(mode.modifyCaption);
    const QStringList labels{QStringLiteral("Code"), mode.word, QStringLiteral("변경 전 Group"),
                             QStringLiteral("변경 전 Number"), QStringLiteral("변경 후 Group"),
                             QStringLiteral("변경 후 Number"), QStringLiteral("결과 리스트 변경")};
    // The seven labels go to rows 2 to 8: index r - 2 puts the mode's word, label 1, on row 3. Row
    // 1 and column 1 stay empty.
    for (int r = 2; r <= 8; ++r) {
        Sp_LabModify.setText(r, 2, labels.at(r - 2));
        Sp_LabModify.cellRef(r, 2).locked = true;
    }
    for (int r = 2; r <= 5; ++r)
        Sp_LabModify.cellRef(r, 3).locked = true;
    Sp_LabModify.cellRef(8, 3).type = SpreadModel::CellType::Check;
    Sp_LabModify.setChecked(8, 3, true);
    Sp_LabModify.setColumnWidth(2, 16);
    Sp_LabModify.setColumnWidth(3, 24);
    auto *outer = new QVBoxLayout(this);
    auto *view = new SpreadView(&Sp_LabModify, this);
    view->setObjectName(QStringLiteral("Sp_LabModify"));
    outer->addWidget(view, 1);
    auto *buttons = new QHBoxLayout;
    const char *captions[] = {"확인(&O)", "취소(&C)"};
    for (int i = 0; i < 2; ++i) {
        Cmd_LabModify[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Cmd_LabModify[i]->setObjectName(QStringLiteral("Cmd_LabModify_%1").arg(i));
        // Push buttons in a QDialog are auto-default, so Enter could press one; with this off,
        // Enter stays with the grid.
        Cmd_LabModify[i]->setAutoDefault(false);
        buttons->addWidget(Cmd_LabModify[i]);
    }
    outer->addLayout(buttons);
    connect(Cmd_LabModify[0], &QPushButton::clicked, this, [this] {
        if (LabModify_Save())
            accept();
    });
    connect(Cmd_LabModify[1], &QPushButton::clicked, this, &QDialog::reject);
    // "취소(&C)" leaves an open cell edit to the window's going, which cancels it.
    Cmd_LabModify[1]->setFocusPolicy(Qt::NoFocus);
    Sp_LabModify.setActiveCell(3, 6);
    resize(420, 300);
}

// Rows 6 and 7 are left alone, so a second call keeps a new group and number already typed.
void Frm_M_LabModify::setItem(const QString &code, const QString &name, const QString &group, const QString &number)
{
    Sp_LabModify.setText(2, 3, code);
    Sp_LabModify.setText(3, 3, name);
    Sp_LabModify.setText(4, 3, group);
    Sp_LabModify.setText(5, 3, number);
}

// The old group and number come from locked rows 4 and 5, so setItem has to run first. The order
// in the braces matters: old pair, new pair, then the tick of row 8.
bool Frm_M_LabModify::LabModify_Save()
{
    const ItemRename rename{Sp_LabModify.text(4, 3), Sp_LabModify.text(5, 3), Sp_LabModify.text(6, 3),
                            Sp_LabModify.text(7, 3), Sp_LabModify.checked(8, 3)};
    return Msg::show(labModifySave(m_mode, rename));
}

} // namespace orv::examdesks
