/*
 * Builds the claims desk's EDI part and carries out the claim-file operations the desk starts. The
 * page shapes two grids that belong to the host, lists the claim files that fit the host's combo
 * choices and hands a selected file to the transmission client. EdiDeskServices keeps no page
 * pointer: where it needs the page, it asks EdiPage::current() and copes with there being none.
 * Paths and institution data come from the settings slot of the chosen claim group, while the
 * choice between forms follows the logged-in user's slot.
 */
#include "claimfiles/ui/edipage.h"
#include "claimfiles/ui/viewer060panel.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/spreadview.h"
#include "app/db/class_w_dimpublic.h"
#include "app/rules/subfunction_dates.h"
#include "claimfiles/edi040/edi040askin.h"
#include "claimfiles/edi060/edi060askin.h"
#include "claimfiles/edilists/chadung.h"
#include "claimfiles/edilists/filelist.h"
#include "claimfiles/edilists/statementlist.h"
#include "claimfiles/handover/handover.h"
#include "app/base/msgservice.h"
#include "claims/master/masterbuild.h"
#include "claims/ui/askweekcombo.h"
#include "masterdata/dis/class_w_rec_dis.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

using namespace orv::app;

namespace orv::claimfiles {

namespace {

// The QPointer turns null when the page is destroyed, so current() yields no dangling pointer
// after the desk closes. A page built later replaces the one held here.
QPointer<EdiPage> &currentPage()
{
    static QPointer<EdiPage> page;
    return page;
}

// The order fixes the row numbers of the figures grid: Edi_Askin060 reads rows 5, 7 and 8 (진료일수,
// 차등지수, 차등수가청구액) by number, and rows 1 and 2 are the typed ones. Moving a caption means changing
// those places too.
const char *const kChaRows[] = {"근무일수", "개원일수", "평균근무인원", "진찰횟수",
                                "진료일수", "평균진찰횟수", "차등지수", "차등수가청구액"};
const char *const kCmdEdiCaptions[] = {"EDI전송", "전송화면", "송수신현황", "환경설정"};

void shapeChaGrid(SpreadModel &cha)
{
    cha.setMaxRows(8);
    cha.setMaxCols(1);
    cha.setText(0, 1, QStringLiteral("값"));
    for (int r = 1; r <= 8; ++r) {
        cha.setText(r, 0, QString::fromUtf8(kChaRows[r - 1]));
        // The clerk types rows 1 and 2; the desk writes the others.
        cha.cellRef(r, 1).locked = r > 2;
        // Only the two typed rows get a number field; typedFigureField chooses it by row.
        if (r <= 2)
            cha.setNumberField(r, 1, edilists::typedFigureField(r));
        cha.cellRef(r, 1).align = Qt::AlignRight | Qt::AlignVCenter;
    }
}

// Passes a failed verdict on to the run. A failure with an empty text is dropped, so it reaches
// the clerk as no message at all.
void reportFailure(claims::master::MasterRunContext &run, const Verdict &v)
{
    if (!v.ok && !v.text.isEmpty())
        run.failure(v);
}

} // namespace

EdiPage::EdiPage(QWidget *parent, const claims::ui::EdiPageHost &host) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("EdiPage"));
    // splitCommand keeps a double-quoted part together, so a launcher path with spaces must be
    // quoted in the setting. An empty setting gives an empty list, which means no launcher.
    launcher = QProcess::splitCommand(orv::app::ProgramSettings::value(QStringLiteral("outside/launcher")).toString());
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    edilists::shapeTotalsGrid(*host.Sp_M_Sum);
    // Rows 1 to 5 and columns 1 to 9 are locked one by one, after shapeTotalsGrid has laid the
    // grid out; header row 0 and column 0 are not touched.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 9; ++c) {
            host.Sp_M_Sum->cellRef(r, c).locked = true;
            host.Sp_M_Sum->cellRef(r, c).align = Qt::AlignRight | Qt::AlignVCenter;
        }
    Sp_M_SumView = new SpreadView(host.Sp_M_Sum, this);
    Sp_M_SumView->setObjectName(QStringLiteral("Sp_M_Sum_0"));
    grid->addWidget(Sp_M_SumView, 0, 0);
    shapeChaGrid(*host.Sp_M_Cha);
    Sp_M_ChaView = new SpreadView(host.Sp_M_Cha, this);
    Sp_M_ChaView->setObjectName(QStringLiteral("Sp_M_Cha_0"));
    grid->addWidget(Sp_M_ChaView, 0, 1);

    ListEDI = new QListWidget(this);
    ListEDI->setObjectName(QStringLiteral("ListEDI"));
    // Several files can be marked here, but the hand-over takes only the first marked one in list
    // order.
    ListEDI->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(ListEDI, 0, 2);
    auto *buttons = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(kCmdEdiCaptions[i]), this);
        b->setObjectName(QStringLiteral("CmdEDI_%1").arg(i));
        CmdEDI[std::size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { CmdEDI_Click(i); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);

    // The host may leave a combo null; such a choice is skipped here and read as empty text, or
    // position 0 for the kind, when the files are listed.
    for (int i = 0; i < 5; ++i)
        if (QComboBox *c = host.ComboEDI[std::size_t(i)])
            connect(c, &QComboBox::currentIndexChanged, this, [this, i](int) { comboClicked(i); });
    // Registered last, when ListEDI and the buttons exist, because the desk services reach them
    // through current().
    currentPage() = this;
}

EdiPage *EdiPage::current() { return currentPage().data(); }

// Looks at the logged-in user's slot, not at that of the claim group chosen in the combo; version
// 2 stands for form 060.
bool EdiPage::form060()
{
    const short slot = Setup_Rec().User.UserKwaTabIndex;
    return Setup_Rec().Kwa(slot).Ask.EdiVer_I == 2;
}

// Runs on a change of any of the five choices. Under form 060 a new year or month first refills
// the week combo, since the file list below depends on the week chosen there.
void EdiPage::comboClicked(int index)
{
    const bool running = m_host.SetupRunning_B && *m_host.SetupRunning_B;
    if (running)
        return;
    if (form060() && (index == 0 || index == 1)) {
        QComboBox *weeks = m_host.ComboEDI[4];
        const QString year = m_host.ComboEDI[0]->currentText().left(4);
        const QString month = m_host.ComboEDI[1]->currentText().left(2);
        // Both parts must be complete before the weeks are worked out: items starting with "2024"
        // and "05" pass, an empty combo does not and leaves the old weeks standing.
        if (weeks && year.size() == 4 && month.size() == 2) {
            // Refilling would otherwise fire the week combo's own change signal and list the files
            // again from inside this call. With the signals held back, the list is filled once,
            // below.
            const QSignalBlocker quiet(weeks);
            M_DefModule::Fill_AskWeek_Combo(year, month, weeks);
        }
    }
    fillFileList(running);
}

void EdiPage::CmdEDI_Click(int index)
{
    QComboBox *groupCombo = m_host.ComboEDI[3];
    // Takes the number at the front of the group item, so an item starting with "02" gives group
    // 2.
    const short group = short(leadingNumber(groupCombo ? groupCombo->currentText().left(2) : QString()));
    short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(group);
    // Slot 0 means the group has no settings slot of its own; slot 1 stands in for it. The other
    // methods here that look up a slot follow the same rule, so that listing, writing and handing
    // over use the same folder.
    if (slot == 0)
        slot = 1;
    const QString root = OrvPaths::map(handover::Path_KtEdi_T(group));
    // Buttons 1 to 3 only start a client program and need no claim file, so they leave before
    // anything for the hand-over is collected.
    if (index != 0) {
        handover::startClientProgram(root, index, launcher);
        return;
    }
    handover::HandOver h;
    h.clientRoot = root;
    h.ediFolder = OrvPaths::map(Setup_Rec().Kwa(slot).Path.EDI_T);
    // The first selected item gives the file name. With nothing selected the name stays empty and
    // handOver has to answer for it.
    for (int i = 0; i < ListEDI->count(); ++i)
        if (ListEDI->item(i)->isSelected()) {
            h.fileName = edilists::itemFileName(ListEDI->item(i)->text());
            break;
        }
    h.institution = Setup_Rec().Kwa(slot).Hos.NumberYouYang_T;
    h.ediId = Setup_Rec().Kwa(slot).Ask.EdiID_T;
    const auto text = [this](int i) { return m_host.ComboEDI[std::size_t(i)] ? m_host.ComboEDI[std::size_t(i)]->currentText() : QString(); };
    h.yyyymm = text(0) + text(1);
    h.form060 = form060();
    h.launcher = launcher;
    const Verdict v = handover::handOver(h);
    // Only a failure that carries a text is shown; a successful hand-over passes without a message
    // from here.
    if (!v.ok && !v.text.isEmpty())
        MsgBox(v.text, Msg::Exclamation, m_host.caption);
}

// Rebuilds ListEDI from the combo choices as they stand. While the desk's set-up runs it returns
// at once, because the combos are then still being filled and each step would read the folder
// again.
void EdiPage::fillFileList(bool setupRunning)
{
    if (setupRunning)
        return;
    const auto text = [this](int i) {
        QComboBox *c = m_host.ComboEDI[std::size_t(i)];
        return c ? c->currentText() : QString();
    };
    short group = short(leadingNumber(text(3).left(2)));
    if (group == 0)
        group = 1;
    short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(group);
    if (slot == 0)
        slot = 1;
    const QString folder = OrvPaths::map(Setup_Rec().Kwa(slot).Path.EDI_T);
    edilists::FileListChoice choice;
    choice.year = text(0);
    choice.month = text(1);
    choice.kindPosition = m_host.ComboEDI[2] ? m_host.ComboEDI[2]->currentIndex() : 0;
    choice.weekItem = text(4);
    choice.form060 = form060();
    // Cleared before the folder is tested, so a group without an EDI folder shows an empty list
    // instead of the files of the group chosen before.
    ListEDI->clear();
    if (Setup_Rec().Kwa(slot).Path.EDI_T.trimmed().isEmpty())
        return;
    ListEDI->addItems(edilists::claimFileItems(folder, choice));
}

// Copies the settings of the claim group's slot into a plain request and leaves the writing to
// askin040, which gets its questions, output folder and clock as arguments.
void EdiDeskServices::Edi_Askin(SpreadModel &ediList, claims::master::MasterRunContext &run, const QString &ym,
                                short kind, short group)
{
    const SetupRecord &setup = Setup_Rec();
    short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(group);
    if (slot == 0)
        slot = 1;
    const auto &kwa = setup.Kwa(slot);
    edi040::Edi040Request request;
    request.ym = ym;
    request.kind = kind;
    request.group = group;
    request.today = Clock::todayYmd();
    edi040::Edi040Settings &s = request.settings;
    s.EdiVer_I = kwa.Ask.EdiVer_I;
    s.EDI_T = kwa.Path.EDI_T;
    s.NumberYouYang_T = kwa.Hos.NumberYouYang_T;
    s.HospitalGuBun_I = kwa.Hos.HospitalGuBun_I;
    s.DeHengID_T = kwa.Ask.DeHengID_T;
    s.DiskAskName_T = kwa.Ask.DiskAskName_T;
    s.DiskMakerName_T = kwa.Ask.DiskMakerName_T;
    s.DiskMakerJumin_T = kwa.Ask.DiskMakerJumin_T;
    s.DisBonKwaJukyoung_B = kwa.Ask.DisBonKwaJukyoung_B;
    s.Dis_KwaRule_I = setup.User.Dis_KwaRule_I;
    // Only rule 3 supplies a lookup of the own disease code. It yields an empty text when the code
    // is not found, and uses a fresh record for each code so that nothing carries over from the
    // one before.
    if (s.Dis_KwaRule_I == 3)
        s.ownDiseaseCode = [](const QString &ownCode) {
            Class_W_Rec_Dis dis;
            return dis.Find_B(ownCode, true) ? dis.Code_T : QString();
        };
    EdiPage *page = EdiPage::current();
    edi060::FolderSink sink(OrvPaths::map(kwa.Path.EDI_T));
    const auto ask = [](const QString &prompt, const QString &title, const QString &defaultText) {
        return Msg::service().ask(prompt, title, defaultText);
    };
    // The figures grid goes along so the run can write into it; without an open page it gets a
    // null pointer. The clock is passed as a function, which lets the run read the time when it
    // needs it.
    edi040::askin040(edi060::chosenRows(ediList), request, run, ask, sink, page ? page->host().Sp_M_Cha : nullptr,
                     [] { return Class_W_SubFunction::TimeToSecond(Clock::nowHms()); });
}

void EdiDeskServices::Edi_Askin060(SpreadModel &ediList, claims::master::MasterRunContext &run, const QString &ym,
                                   const QString &weekItem, short kind, short group)
{
    const SetupRecord &setup = Setup_Rec();
    short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(group);
    if (slot == 0)
        slot = 1;
    const auto &kwa = setup.Kwa(slot);
    edi060::Edi060Request request;
    request.ym = ym;
    request.weekItem = weekItem;
    request.kind = kind;
    request.group = group;
    request.claimKwa = kwa.Hos.Kwa_I;
    request.today = Clock::todayYmd();
    edi060::Edi060Settings &s = request.settings;
    s.EDI_T = kwa.Path.EDI_T;
    s.NumberYouYang_T = kwa.Hos.NumberYouYang_T;
    s.HospitalGuBun_I = kwa.Hos.HospitalGuBun_I;
    s.NameCEO_T = kwa.Hos.NameCEO_T;
    s.DiskMakerName_T = kwa.Ask.DiskMakerName_T;
    s.DiskMakerJumin_T = kwa.Ask.DiskMakerJumin_T;
    s.DeHengID_T = kwa.Ask.DeHengID_T;
    s.Ask_SW_Approval_No = Class_W_DimPublic::Ask_SW_Approval_No;
    s.DisBonKwaJukyoung_B = kwa.Ask.DisBonKwaJukyoung_B;
    // The two diagnosis options are the logged-in user's.
    s.Dis_KwaRule_I = setup.User.Dis_KwaRule_I;
    s.DisJungyekUse_B = setup.Kwa(setup.User.UserKwaTabIndex).Ask.DisJungyekUse_B;
    if (s.Dis_KwaRule_I == 3)
        s.ownDiseaseCode = [](const QString &ownCode) {
            Class_W_Rec_Dis dis;
            return dis.Find_B(ownCode, true) ? dis.Code_T : QString();
        };
    // Here the figures travel the other way than in Edi_Askin: the grid's texts are read into the
    // request before the run starts. Without an open page the request keeps its initial figures.
    if (EdiPage *page = EdiPage::current()) {
        const SpreadModel &cha = *page->host().Sp_M_Cha;
        request.figureDays = cha.text(5, 1);
        request.figureIndex = cha.text(7, 1);
        request.figureAmount = cha.text(8, 1);
    }
    edi060::FolderSink sink(OrvPaths::map(kwa.Path.EDI_T));
    const auto ask = [](const QString &prompt, const QString &title, const QString &defaultText) {
        return Msg::service().ask(prompt, title, defaultText);
    };
    edi060::askin060(edi060::chosenRows(ediList), request, run, ask, sink,
                     [] { return Class_W_SubFunction::TimeToSecond(Clock::nowHms()); });
}

// Differs from Edi_OpenMaster060 only in the choice: the flag is false and the week item empty.
void EdiDeskServices::Edi_OpenMaster(SpreadModel &statements, SpreadModel &sums, claims::master::MasterRunContext &run,
                                     const QString &ym, short kind, short group, short)
{
    edilists::MasterChoice choice{ym, kind, group, false, QString()};
    reportFailure(run, edilists::openMaster(statements, sums, run, choice));
}

void EdiDeskServices::Edi_OpenMaster060(SpreadModel &statements, SpreadModel &sums,
                                        claims::master::MasterRunContext &run, const QString &ym,
                                        const QString &weekItem, short kind, short group, short)
{
    edilists::MasterChoice choice{ym, kind, group, true, weekItem};
    reportFailure(run, edilists::openMaster(statements, sums, run, choice));
}

// There is no run to report to here, so the verdict goes straight to the message display.
void EdiDeskServices::Edi_ChaDung(SpreadModel &cha, const QString &ym, short kind, short group)
{
    Msg::show(edilists::chaDung(cha, {ym, kind, group, false, QString()}));
}

void EdiDeskServices::Edi_ChaDung060(SpreadModel &cha, const QString &ym, const QString &weekItem, short kind,
                                     short group)
{
    Msg::show(edilists::chaDung(cha, {ym, kind, group, true, weekItem}));
}

void EdiDeskServices::Edi_FileList(bool setupRunning)
{
    if (EdiPage *page = EdiPage::current())
        page->fillFileList(setupRunning);
}

// Does the same as Edi_FileList, since fillFileList asks form060() itself which form to list.
void EdiDeskServices::Edi_FileList060(bool setupRunning)
{
    if (EdiPage *page = EdiPage::current())
        page->fillFileList(setupRunning);
}

// The panel's own method takes no set-up flag, so the flag has to be tested here.
void EdiDeskServices::EdiView_FileList060(bool setupRunning)
{
    if (setupRunning)
        return;
    if (Viewer060Panel *panel = Viewer060Panel::current())
        panel->EdiView_FileList060();
}

} // namespace orv::claimfiles
