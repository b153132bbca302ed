/*
 * Fills a grid with the reception slip's items, their print marks and an output destination, then
 * prints the slip or stores the marks and destination. load() runs once from the constructor, and
 * from then on both commands work from the grid's text. Printing writes through a QFile opened on
 * the destination, which may be a port, a file or a share path. The value cell of row kRows holds
 * that destination, while rows 1 to kSlipItems hold the items.
 */
#include "reception/ui/slips/frm_w_jubprint.h"

#include "app/base/msgservice.h"
#include "app/devices/subfunction_printports.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "reception/frontdesk/receptionslip.h"
#include "reception/registration/frontdeskservices.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::reception;

namespace {
constexpr int kSlipLabel = 1;
constexpr int kSlipValue = 2;
constexpr int kSlipMark = 3;

// A port name "LPT1" .. "LPT8" goes to the user's device for it; any other
// destination (a file or share path) is used as written, its case kept.
QString slipOutput(const QString &destination)
{
    // The anchors demand the whole name: "lpt2" matches in any case, while "LPT9", "LPT10" and
    // "C:\LPT1" do not and are returned unchanged. Being static, the pattern is built once.
    static const QRegularExpression port(QStringLiteral("^LPT[1-8]$"), QRegularExpression::CaseInsensitiveOption);
    return port.match(destination).hasMatch() ? Class_W_SubFunction::Print_Port_T(destination) : destination;
}
} // namespace

frm_W_JubPrint::frm_W_JubPrint(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_JubPrint"));
    setWindowTitle(QStringLiteral("접수증 발행"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("출력은 미니프린터로만 가능합니다."), this));
    Sp_W_Paper = new SpreadModel(kRows, kSlipMark, this);
    paperView = new SpreadView(Sp_W_Paper, this);
    paperView->setObjectName(QStringLiteral("Sp_W_Paper"));
    layout->addWidget(paperView);
    auto *buttons = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("출력하기"), QStringLiteral("설정저장"), QStringLiteral("종    료")};
    for (int i = 0; i < 3; ++i) {
        Ribbon_W_Command[i] = new QPushButton(captions[i], this);
        Ribbon_W_Command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        Ribbon_W_Command[i]->setCheckable(true);
        buttons->addWidget(Ribbon_W_Command[i]);
    }
    // "종    료" leaves an open cell edit to the window's going, which cancels it.
    Ribbon_W_Command[2]->setFocusPolicy(Qt::NoFocus);
    layout->addLayout(buttons);
    connect(Ribbon_W_Command[0], &QPushButton::clicked, this, [this] {
        if (Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command[0]))
            printAndClose();
    });
    connect(Ribbon_W_Command[1], &QPushButton::clicked, this, [this] {
        if (Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command[1]))
            saveSettings();
    });
    connect(Ribbon_W_Command[2], &QPushButton::clicked, this, [this] {
        if (Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command[2]))
            close();
    });
    // load() writes into Sp_W_Paper, so it has to come after the grid is created.
    load();
    Class_W_SubFunction::Form_Center(this);
    Class_W_SubFunction::LoadAllPictures(this);
}

void frm_W_JubPrint::load()
{
    Sp_W_Paper->setText(0, kSlipLabel, QStringLiteral("출력내용"));
    Sp_W_Paper->setText(0, kSlipValue, QStringLiteral("내용"));
    Sp_W_Paper->setText(0, kSlipMark, QStringLiteral("출력유무"));
    // Every row is labelled and blanked first, so that rows without a stored mark or a value end
    // up empty. slipLabels() must supply at least kRows entries, as at() needs a valid index.
    for (int r = 1; r <= kRows; ++r) {
        Sp_W_Paper->setText(r, kSlipLabel, slipLabels().at(r - 1));
        Sp_W_Paper->setText(r, kSlipValue, QString());
        Sp_W_Paper->setText(r, kSlipMark, QString());
    }
    bool exists = false;
    const SlipSettings s = readSlipSettings(&exists);
    // Without stored settings the marks and the destination stay blank from the loop above.
    if (exists) {
        for (int r = 1; r <= kSlipItems; ++r)
            Sp_W_Paper->setText(r, kSlipMark, s.marks.value(r - 1));
        Sp_W_Paper->setText(kRows, kSlipValue, s.destination);
    }
    const QStringList values = frontDeskLists().receptionSlipValues();
    // Bounded both ways: a short list leaves the remaining items blank, and entries beyond
    // kSlipItems are ignored.
    for (int r = 1; r <= kSlipItems && r <= values.size(); ++r)
        Sp_W_Paper->setText(r, kSlipValue, values.at(r - 1));
}

void frm_W_JubPrint::printAndClose()
{
    // The reads below take the grid's stored text, so an open edit is ended first; if it cannot
    // be, the dialog stays open with nothing printed.
    if (!orv::app::endCellEdits(this))
        return;
    QList<SlipItem> items;
    for (int r = 1; r <= kSlipItems; ++r)
        items << SlipItem{Sp_W_Paper->text(r, kSlipLabel), Sp_W_Paper->text(r, kSlipValue), Sp_W_Paper->text(r, kSlipMark)};
    // The cell's text passes through slipDestination and then slipOutput, which swaps a port name
    // for the user's device. The text is taken from the grid, so a destination typed but not saved
    // already applies to this slip.
    QFile port(slipOutput(slipDestination(Sp_W_Paper->text(kRows, kSlipValue))));
    // A destination that cannot be opened is reported, and the dialog closes in either case.
    if (port.open(QIODevice::WriteOnly)) {
        Print_Reception_Slip(port, items, Setup_Rec().User.Print_Pos_LineSkip_I);
        port.close();
    } else {
        MsgBox(QStringLiteral("접수증을 출력하지 못하였습니다."));
    }
    close();
}

void frm_W_JubPrint::saveSettings()
{
    if (!orv::app::endCellEdits(this))
        return;
    SlipSettings s;
    // Marks are appended in row order, so mark r - 1 belongs to row r, which is how load() puts
    // them back. The item values are not stored; load() takes them afresh from the front desk.
    for (int r = 1; r <= kSlipItems; ++r)
        s.marks << Sp_W_Paper->text(r, kSlipMark).trimmed();
    s.destination = Sp_W_Paper->text(kRows, kSlipValue).trimmed();
    writeSlipSettings(s);
    MsgBox(QStringLiteral("저장완료"));
}

void frm_W_JubPrint::keyPressEvent(QKeyEvent *event)
{
    // Insert prints just as the first button does, but without the Ribbon_Click_B check. A key
    // reaches this handler only if the focused child widget has not accepted it.
    if (event->key() == Qt::Key_Insert) {
        printAndClose();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}
