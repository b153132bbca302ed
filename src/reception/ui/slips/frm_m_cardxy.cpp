/*
 * Shows the four x/y pairs of M_DefModule::Card_Pos_Dim in a grid and writes them back on OK. The
 * constructor copies the array into the grid, and edits stay there until Cmd_CardXY_Click(0) reads
 * the cells, fills the array and calls Card_Setting_Write. A refused cell ends that path before
 * the shared array is touched.
 */
#include "reception/ui/slips/frm_m_cardxy.h"

#include "app/grid/cellnumbers.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/helpers.h"
#include "app/ui/formhelpers.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;

namespace {
constexpr int kXyFirstRow = 3;
constexpr int kXyLabel = 2;
constexpr int kXyX = 3;
constexpr int kXyY = 4;

// Seven significant digits hide the noise of widening a float to double: 12.3f widens to about
// 12.3000002 and still shows as 12.3.
QString number(float v) { return QString::number(double(v), 'g', 7); }
} // namespace

Frm_M_CardXY::Frm_M_CardXY(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_M_CardXY"));
    setWindowTitle(QStringLiteral("진료카드 출력 설정"));
    auto *layout = new QVBoxLayout(this);
    // The four positions take rows 3 to 6, hence kXyFirstRow + 3 rows; row 2 carries the column
    // headings.
    Sp_CardXY = new SpreadModel(kXyFirstRow + 3, kXyY, this);
    m_view = new SpreadView(Sp_CardXY, this);
    m_view->setObjectName(QStringLiteral("Sp_CardXY"));
    layout->addWidget(m_view);
    Sp_CardXY->setText(2, kXyX, QStringLiteral("X 좌표"));
    Sp_CardXY->setText(2, kXyY, QStringLiteral("Y 좌표"));
    const QString labels[4] = {QStringLiteral("챠트번호"), QStringLiteral("이름"), QStringLiteral("주민번호"),
                               QStringLiteral("바코드")};
    for (int i = 0; i < 4; ++i) {
        Sp_CardXY->setText(kXyFirstRow + i, kXyLabel, labels[i]);
        Sp_CardXY->setText(kXyFirstRow + i, kXyX, number(M_DefModule::Card_Pos_Dim[i].x));
        Sp_CardXY->setText(kXyFirstRow + i, kXyY, number(M_DefModule::Card_Pos_Dim[i].y));
    }
    // Each number field is given its column's heading from row 2, so the headings must be set
    // before this loop.
    for (const int col : {kXyX, kXyY})
        for (int i = 0; i < 4; ++i)
            Sp_CardXY->setNumberField(kXyFirstRow + i, col,
                                      {Sp_CardXY->text(2, col), -kLargestAmount, kLargestAmount, true, false});
    auto *buttons = new QHBoxLayout;
    const QString captions[2] = {QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)")};
    for (int i = 0; i < 2; ++i) {
        Cmd_CardXY[i] = new QPushButton(captions[i], this);
        Cmd_CardXY[i]->setObjectName(QStringLiteral("Cmd_CardXY_%1").arg(i));
        buttons->addWidget(Cmd_CardXY[i]);
        connect(Cmd_CardXY[i], &QPushButton::clicked, this, [this, i] { Cmd_CardXY_Click(i); });
    }
    // "취소(&C)" leaves an open cell edit to the window's going, which cancels it.
    Cmd_CardXY[1]->setFocusPolicy(Qt::NoFocus);
    layout->addLayout(buttons);
    Class_W_SubFunction::Form_Center(this);
}

void Frm_M_CardXY::Cmd_CardXY_Click(int index)
{
    if (index == 0) {
        // Ends an open cell edit first, so that the reads below see what was typed; if it cannot
        // be ended, the dialog stays open.
        if (!orv::app::endCellEdits(this))
            return;
        CellNumbers typed(*Sp_CardXY);
        // All eight numbers are collected here before any is stored, so a refusal cannot leave the
        // array half updated.
        float xy[4][2] = {};
        for (int i = 0; i < 4; ++i) {
            xy[i][0] = float(typed.read(kXyFirstRow + i, kXyX));
            xy[i][1] = float(typed.read(kXyFirstRow + i, kXyY));
        }
        if (!tellRefusedCell(m_view, typed))
            return;
        for (int i = 0; i < 4; ++i) {
            M_DefModule::Card_Pos_Dim[i].x = xy[i][0];
            M_DefModule::Card_Pos_Dim[i].y = xy[i][1];
        }
        M_DefModule::Card_Setting_Write();
    }
    close();
}
