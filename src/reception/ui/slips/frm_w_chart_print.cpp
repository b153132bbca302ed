/*
 * Fills a grid with the cover sheet's values and stored layout, and prints or saves what the grid
 * then holds. The constructor loads both sources once; after that the grid is the only working
 * copy, and printAndClose and saveSettings read it back row by row. Printing takes layout and
 * values, while saving takes the layout alone. The ruler page uses nothing from the grid.
 */
#include "reception/ui/slips/frm_w_chart_print.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "reception/frontdesk/coversheet.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/slips/pageprints.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::reception;

namespace {
// Height comes before left in the grid, and the CoverRow initialisers below follow the same order:
// y, x, size, bold.
constexpr int kSheetLabel = 1;
constexpr int kSheetY = 2;
constexpr int kSheetX = 3;
constexpr int kSheetValue = 4;
constexpr int kSheetSize = 5;
constexpr int kSheetBold = 6;
} // namespace

frm_W_Chart_Print::frm_W_Chart_Print(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Chart_Print"));
    setWindowTitle(QStringLiteral("진료기록부 출력 설정"));
    auto *layout = new QVBoxLayout(this);
    Sp_W_Paper = new SpreadModel(kCoverRows, kSheetBold, this);
    m_view = new SpreadView(Sp_W_Paper, this);
    m_view->setObjectName(QStringLiteral("Sp_W_Paper"));
    layout->addWidget(m_view);
    const QString headings[6] = {QStringLiteral("출력내용"), QStringLiteral("높이"),     QStringLiteral("좌측"),
                                 QStringLiteral("내용"),     QStringLiteral("글자크기"), QStringLiteral("글자굵게")};
    for (int c = 0; c < 6; ++c)
        Sp_W_Paper->setText(0, c + 1, headings[c]);
    const QStringList values = frontDeskLists().coverSheetValues();
    bool exists = false;
    const QList<CoverRow> rows = readCoverSettings(&exists);
    for (int r = 1; r <= kCoverRows; ++r) {
        // Grid rows count from 1 and the lists from 0. The layout and label lists must hold at
        // least kCoverRows entries because at() needs a valid index; a short value list just
        // leaves blank cells, since value() returns an empty string past the end.
        const CoverRow &row = rows.at(r - 1);
        Sp_W_Paper->setText(r, kSheetLabel, coverLabels().at(r - 1));
        Sp_W_Paper->setText(r, kSheetValue, values.value(r - 1));
        Sp_W_Paper->setText(r, kSheetY, row.y);
        Sp_W_Paper->setText(r, kSheetX, row.x);
        Sp_W_Paper->setText(r, kSheetSize, row.size);
        Sp_W_Paper->setText(r, kSheetBold, row.bold);
    }
    auto *buttons = new QHBoxLayout;
    const QString captions[4] = {QStringLiteral("출력하기"), QStringLiteral("설정저장"), QStringLiteral("종    료"),
                                 QStringLiteral("눈금")};
    for (int i = 0; i < 4; ++i) {
        Ribbon_W_Command[i] = new QPushButton(captions[i], this);
        Ribbon_W_Command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        Ribbon_W_Command[i]->setCheckable(true);
        buttons->addWidget(Ribbon_W_Command[i]);
        connect(Ribbon_W_Command[i], &QPushButton::clicked, this, [this, i] {
            // The buttons are checkable, so a click also toggles them; the command runs only when
            // Ribbon_Click_B returns true.
            if (!Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command[i]))
                return;
            switch (i) {
            case 0: printAndClose(); break;
            case 1: saveSettings(); break;
            case 2: close(); break;
            default: printRuler(); break;
            }
        });
    }
    // "종    료" leaves an open cell edit to the window's going, which cancels it.
    Ribbon_W_Command[2]->setFocusPolicy(Qt::NoFocus);
    layout->addLayout(buttons);
    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
}

void frm_W_Chart_Print::printAndClose()
{
    // An edit still open in a cell would be missing from the reads below, so it is ended first;
    // when that fails nothing is printed and the dialog stays open.
    if (!orv::app::endCellEdits(this))
        return;
    QList<CoverRow> rows;
    QStringList values;
    for (int r = 1; r <= kCoverRows; ++r) {
        rows << CoverRow{Sp_W_Paper->text(r, kSheetY), Sp_W_Paper->text(r, kSheetX), Sp_W_Paper->text(r, kSheetSize),
                         Sp_W_Paper->text(r, kSheetBold)};
        values << Sp_W_Paper->text(r, kSheetValue);
    }
    // pagePrinter() returns a callable, and the second call makes the printer, which is owned here
    // and destroyed when the function returns.
    const std::unique_ptr<QPrinter> printer = pagePrinter()();
    printCoverSheet(*printer, coverTexts(rows, values));
    close();
}

void frm_W_Chart_Print::saveSettings()
{
    if (!orv::app::endCellEdits(this))
        return;
    QList<CoverRow> rows;
    // The value column is left out: a value changed in the grid affects a printout from this
    // dialog but is not stored with the settings.
    for (int r = 1; r <= kCoverRows; ++r)
        rows << CoverRow{Sp_W_Paper->text(r, kSheetY), Sp_W_Paper->text(r, kSheetX), Sp_W_Paper->text(r, kSheetSize),
                         Sp_W_Paper->text(r, kSheetBold)};
    writeCoverSettings(rows);
    MsgBox(QStringLiteral("저장완료"));
}

// No cell edit is ended here because the ruler does not depend on the grid, so an unfinished edit
// does not hold it up.
void frm_W_Chart_Print::printRuler()
{
    const std::unique_ptr<QPrinter> printer = pagePrinter()();
    printPositionRuler(*printer);
    MsgBox(QStringLiteral("출력완료"));
}
