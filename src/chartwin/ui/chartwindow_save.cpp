#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/grids/slipgrid.h"
#include "chart/records/chartrec.h"
#include "chart/orders/visitkind.h"
#include "chart/save/chartsave.h"
#include "chart/save/pendingcodes.h"
#include "chart/save/savecommands.h"
#include "chart/save/screentorecord.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/claimservices.h"
#include "chartwin/menus/chartmenus.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "masterdata/special/specialcodes.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

// The claim memo the save calls for, then the waiting list.
void afterSave(ChartWindow &w)
{
    if (const short kind = orv::chart::Claim_Services().AskMemo_Kind_I(); kind != 0) {
        w.Public_Dim_Set_B();
        if (QWidget *memo = DeskRegistry::instance(QStringLiteral("Frm_AskMemo")))
            memo->setProperty("AskMemo_Index", int(kind));
        DeskRegistry::open(QStringLiteral("Frm_AskMemo"), true);
    }
    w.WaitingList_Load();
    QApplication::processEvents();
}

// Shows each message of a save chain; returns their texts.
QStringList showAll(const QList<Verdict> &messages)
{
    QStringList shown;
    for (const Verdict &v : messages) {
        Msg::show(v);
        shown << v.text;
    }
    return shown;
}

// Whether the chart holds a diagnosis or an order line.
bool holdsLines(const ChartScreen &s)
{
    for (int r = 1; r <= s.Sp_W_Dis.MaxRows(); ++r)
        if (!s.Sp_W_Dis.text(r, 1).trimmed().isEmpty())
            return true;
    for (int r = 2; r <= s.Sp_W_Slip.MaxRows(); ++r)
        if (!s.Sp_W_Slip.text(r, 1).trimmed().isEmpty() || !s.Sp_W_Slip.text(r, 2).trimmed().isEmpty())
            return true;
    return false;
}

// The view of grid `name` given the focus, on its active cell.
void focusGrid(ChartWindow &w, const QString &name)
{
    if (SpreadView *view = w.grids.value(name))
        view->setFocus();
}

// The codes the screen holds without their item looked up again; false
// when a row stays without it (the refusal shown and kept in `told`, the
// row's grid given the focus on it).
bool lookUpPending(ChartWindow &w, QStringList &told)
{
    const orv::chart::PendingLookUp r = orv::chart::lookUpPendingCodes(w.screen(), slipKeyServices().entry);
    told << showAll(r.messages);
    if (r.lookedUp > 0)
        w.showScreen();
    if (r.grid == orv::chart::PendingGrid::Diagnoses)
        focusGrid(w, QStringLiteral("Sp_W_Dis"));
    else if (r.grid == orv::chart::PendingGrid::Orders)
        focusGrid(w, QStringLiteral("Sp_W_Slip"));
    return r.ready;
}

// After a save that did not write, the focus stays in the chart: where the
// save began, or the order grid when it began outside the chart or in the
// waiting list (whose next Enter would open another patient).
void keepFocusInChart(ChartWindow &w, QWidget *before)
{
    SpreadView *degi = w.grids.value(QStringLiteral("Sp_W_Degi"));
    const bool inWaitingList = degi && (before == degi || degi->isAncestorOf(before));
    if (before && before->window() == &w && before->isVisible() && !inWaitingList)
        before->setFocus();
    else
        focusGrid(w, QStringLiteral("Sp_W_Slip"));
}

// The doctor's chart's save chain; its refusal or failure shown.
ChartWindow::SaveOutcome saveDoctorChart(ChartScreen &s, short mode)
{
    const orv::chart::ChartSaveResult r = orv::chart::Chart_Save(s, mode);
    return {r.saved, showAll(r.messages), r.unsure};
}

// The administration chart's save chain: the contraindications told before
// the cash desk opens, a refusal or failure shown.
ChartWindow::SaveOutcome saveAdminChart(ChartScreen &s, short exitSw)
{
    if (const Verdict price = orv::chart::adminChartPrice(s, ChartRec(), Setup_Rec()); !Msg::show(price))
        return {false, {price.text}};
    const orv::chart::ChartSaveResult r = orv::chart::adminChartWrite(s, exitSw, ChartRec(), Setup_Rec());
    return {r.saved, showAll(r.messages), r.unsure};
}

bool rightRefused(ChartWindow &w)
{
    if (Pass().Pass_Chart_I == 2)
        return false;
    Msg::show(ChartMenus::refusal(w.variant));
    return true;
}

// The doctor's chart's steps after its chain: the claim memo, the waiting
// list, the patient's class and memos, the tabs; the waiting list's first
// row gets the focus only after a save that wrote.
void afterDoctorSave(ChartWindow &w, const ChartWindow::SaveOutcome &saved, QWidget *focusBefore)
{
    ChartScreen &s = w.screen();
    afterSave(w);
    // A failure the save already told (a server that cannot be reached)
    // is not told again.
    if (const Verdict v = orv::chart::Person_BoHumMemo_Update(s, ChartRec()); !v.ok && !saved.told.contains(v.text))
        Msg::show(v);
    if (w.SSTab_W_Chart[1])
        w.SSTab_W_Chart[1]->setCurrentIndex(0);
    if (w.SSTab_W_Chart[3] && w.SSTab_W_Chart[3]->currentIndex() == 2)
        w.SSTab_W_Chart[3]->setCurrentIndex(0);
    if (!saved.saved) {
        w.showScreen();
        keepFocusInChart(w, focusBefore);
        return;
    }
    s.Sp_W_Degi.setActiveCell(1, 1);
    // The next order of the chart goes on the line after its last one.
    SpreadModel &slip = s.Sp_W_Slip;
    slip.setActiveCell(1, std::min(orv::chart::SlipSpread_LastRow_I(slip) + 1, slip.MaxRows()));
    w.showScreen();
    if (SpreadView *degi = w.grids.value(QStringLiteral("Sp_W_Degi")))
        degi->setFocus();
}

// The doctor's chart's three save commands (mode 0 with the Ins steps);
// whether the chart was written.
bool doctorSave(ChartWindow &w, short mode)
{
    ChartScreen &s = w.screen();
    const QPointer<QWidget> focusBefore = QApplication::focusWidget();
    QStringList told;
    if (rightRefused(w) || s.Mask_W_In.at(0).trimmed().isEmpty() || s.Panel_W_Inf.at(0).trimmed().isEmpty() ||
        !lookUpPending(w, told))
        return false;
    if (mode == 0)
        if (const Verdict v = orv::chart::nightVisitCheck(s); !v.ok) {
            Msg::show(v);
            return false;
        }
    orv::chart::autoGeneralClass(s, Setup_Rec().User);
    w.showScreen();
    w.Timer1->stop();
    if (mode == 0)
        if (const int startRow = orv::chart::specialCodeStartRow(s); startRow > 0) {
            orv::masterdata::Tusuk_StartRow = short(startRow);
            DeskRegistry::open(QStringLiteral("frm_W_Tusuk"), true);
            orv::chart::specialCodeChosen(s);
        }
    const ChartWindow::SaveOutcome saved = w.Chart_Save(mode);
    afterDoctorSave(w, saved, focusBefore);
    w.Timer1->start();
    return saved.saved;
}

bool adminSave(ChartWindow &w)
{
    ChartScreen &s = w.screen();
    if (rightRefused(w))
        return false;
    const bool dated = QDate::fromString(s.Mask_W_In.at(1).trimmed(), QStringLiteral("yyyyMMdd")).isValid();
    QStringList told;
    if (s.Mask_W_In.at(0).trimmed().isEmpty() || s.Panel_W_Inf.at(0).trimmed().isEmpty() || !dated ||
        !lookUpPending(w, told))
        return false;
    orv::chart::autoGeneralClass(s, Setup_Rec().User);
    const bool saved = w.Chart_Save(0).saved;
    afterSave(w);
    w.showScreen();
    return saved;
}

// The night-care time panel over the order grid, made on first use.
QFrame *nightPanel(ChartWindow &w)
{
    if (auto *p = w.findChild<QFrame *>(QStringLiteral("Pnl_M_Defday")))
        return p;
    auto *p = new QFrame(&w);
    p->setObjectName(QStringLiteral("Pnl_M_Defday"));
    p->setFrameShape(QFrame::Panel);
    auto *row = new QHBoxLayout(p);
    row->addWidget(new QLabel(QStringLiteral("심야진료시간:"), p));
    auto *box = new QLineEdit(p);
    box->setObjectName(QStringLiteral("Mask_M_Defday"));
    box->setInputMask(QStringLiteral("99:99;_"));
    row->addWidget(box);
    const std::pair<int, const char *> buttons[] = {{0, "확인"}, {2, "공휴"}, {3, "삭제"}};
    for (const auto &[index, caption] : buttons) {
        auto *b = new QPushButton(QString::fromUtf8(caption), p);
        b->setObjectName(QStringLiteral("Cmd_M_Defday_%1").arg(index));
        row->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, p, [&w, p, box, index = index] {
            ChartScreen &s = w.screen();
            const orv::app::SetupKwaSlot &slot = Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex);
            if (w.variant == ChartVariant::Administration) {
                // The administration chart takes the time as typed; its other buttons only close the panel.
                if (index == 0)
                    s.Sp_W_Slip.setText(1, 2, orv::chart::adminNightNote(s.Sp_W_Slip.text(1, 2), box->displayText()));
            } else {
                const orv::chart::NightMark m = orv::chart::nightMark(s.Sp_W_Slip.text(1, 2), index, box->text(),
                                                                      slot.Jin.TimeJinrouEnd_T, true);
                if (!m.message.isEmpty())
                    MsgBox(m.message, Msg::Information);
                s.Sp_W_Slip.setText(1, 2, m.cell);
            }
            if (SpreadView *slip = w.grids.value(QStringLiteral("Sp_W_Slip")))
                slip->setFocus();
            QApplication::processEvents();
            p->hide();
        });
    }
    QObject::connect(box, &QLineEdit::returnPressed, p, [p] {
        if (auto *apply = p->findChild<QPushButton *>(QStringLiteral("Cmd_M_Defday_0")))
            apply->click();
    });
    return p;
}

} // namespace

void ChartWindow::showNightPanel()
{
    QFrame *p = nightPanel(*this);
    auto *box = p->findChild<QLineEdit *>(QStringLiteral("Mask_M_Defday"));
    box->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    if (SpreadView *slip = grids.value(QStringLiteral("Sp_W_Slip")))
        p->move(slip->mapTo(this, QPoint(0, 0)));
    p->adjustSize();
    p->show();
    p->raise();
    box->setFocus();
    box->selectAll();
}

void ChartWindow::Chart_Screen_To_Record()
{
    ChartRec().List.Age_T = m_screen.Panel_W_Inf.at(3);
    orv::chart::Chart_Screen_To_Record(m_screen);
}

ChartWindow::SaveOutcome ChartWindow::Chart_Save(short mode)
{
    SaveOutcome out;
    m_reopenedStored = false;
    if (endCellEdits(true) && visitOpened(out.told) && lookUpPending(*this, out.told) && mayWriteOverStored(out.told))
        out = variant == ChartVariant::Doctor ? saveDoctorChart(m_screen, mode)
                                              : saveAdminChart(m_screen, mode != 0 ? 1 : 0);
    m_saveRefused = refusedLinesLeft(out.saved);
    m_saveUnsure = !out.saved && (out.unsure || m_saveUnsure);
    return out;
}

void ChartWindow::saveCommand(short mode)
{
    m_reopenedStored = false;
    if (!endCellEdits(true))
        return;
    const bool saved = variant == ChartVariant::Doctor ? doctorSave(*this, mode) : adminSave(*this);
    m_saveRefused = refusedLinesLeft(saved);
}

bool ChartWindow::refusedLinesLeft(bool saved) const { return !saved && !m_reopenedStored && holdsLines(m_screen); }

bool ChartWindow::mayDropRefusedLines()
{
    if (!m_saveRefused || !holdsLines(m_screen))
        return true;
    const QString question =
        m_saveUnsure ? QString::fromUtf8("저장을 마치는 순간 서버와의 연결이 끊어져, 화면의 챠트는 저장되었을 수도 있고 "
                                         "저장되지 않았을 수도 있습니다. 다시 저장하기 전에 챠트를 다시 열어 "
                                         "저장되었는지 확인하십시오.\r\n\r\n다른 챠트를 여시겠습니까?")
                     : QString::fromUtf8("저장하지 못한 챠트가 화면에 있습니다. 다른 챠트를 열면 입력한 내용이 "
                                         "지워집니다.\r\n\r\n그래도 여시겠습니까?");
    const bool drop =
        MsgBox(question, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QString::fromUtf8("챠트 열기")) == Msg::Yes;
    // Agreed once: the opening that follows is not asked again.
    m_saveRefused = !drop;
    m_saveUnsure = m_saveUnsure && !drop;
    return drop;
}

bool ChartWindow::keepRefusedChart()
{
    if (m_keepingRefused)
        return true;
    if (mayDropRefusedLines())
        return false;
    m_keepingRefused = true;
    QTimer::singleShot(0, this, [this] {
        m_keepingRefused = false;
        focusGrid(*this, QStringLiteral("Sp_W_Slip"));
    });
    return true;
}

} // namespace orv::chartwin
