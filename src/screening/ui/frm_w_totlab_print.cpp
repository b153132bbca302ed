/*
 * Builds the tab that shows the report's pages and the Print menu, and runs what the menu asks
 * for. Report entries go through printEntry, which reads the widgets into the screen before the
 * report runs its page methods. The spreadsheet export fills the same report with Excel_Sw_B
 * raised and then writes it to a file. Form pages bypass the report and are drawn from the screen
 * one by one. buildPrintTab must have run before a report entry or the export is used, because it
 * creates the report.
 */
#include "screening/ui/frm_w_totlab.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/settings/setup_rec.h"
#include "app/ui/fileicons.h"
#include "app/ui/spreadview.h"
#include "screening/reports/charsurface.h"
#include "screening/reports/formpages.h"
#include "screening/reports/sheetexport.h"
#include "screening/ui/calibrationprint.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::screening;

// The chooser lives in a function-local static and is returned by reference, so assigning to the
// result replaces the dialog for every later export.
ExportFileChooser &exportFileChooser()
{
    static ExportFileChooser chooser = [](QWidget *parent, const QString &proposed) -> std::optional<QString> {
        QFileDialog dialog(parent, QString(), proposed, QStringLiteral("Excel (*.xlsx)"));
        showFilesByKind(dialog);
        // A QFileDialog starts in open mode; save mode lets the user name a file that does not
        // exist yet.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    return chooser;
}

std::function<std::unique_ptr<QPagedPaintDevice>()> &reportPrintDevice()
{
    static std::function<std::unique_ptr<QPagedPaintDevice>()> make = [] {
        // A new QPrinter is made at each call, so a change of the default printer is picked up by
        // the next device.
        return std::unique_ptr<QPagedPaintDevice>(std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter()));
    };
    return make;
}

namespace {

QString printDoneText() { return QStringLiteral("프린트 완료"); }

} // namespace

QWidget *frm_W_TotLab::buildPrintTab(QWidget *parent)
{
    // The factory is looked up again whenever a device is asked for, so one set after the window
    // was built still takes effect.
    reportPrinter = std::make_unique<DeviceReportPrinter>([] { return reportPrintDevice()(); });
    report = std::make_unique<TotLabReport>(screen, *reportPrinter);
    auto *tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("Tab_W_PrintForms"));
    auto *layout = new QVBoxLayout(tab);
    auto *pages = new QTabWidget(tab);
    const char *captions[kReportPages] = {"첫장", "기초검사", "추가검사", "이미지", "심전도/폐기능",
                                          "세부검사", "종합소견", "첫장 내용"};
    for (int i = 0; i < kReportPages; ++i) {
        // Each view is given a pointer to a grid inside the report, so replacing the report while
        // this tab exists would leave the views pointing at freed grids.
        auto *view = new SpreadView(&report->Sp_W_Print[size_t(i)], pages);
        view->setObjectName(QStringLiteral("Sp_W_Print_%1").arg(i));
        pages->addTab(view, QString::fromUtf8(captions[i]));
    }
    layout->addWidget(pages);
    return tab;
}

void frm_W_TotLab::buildPrintMenu()
{
    Menu_Print->setTitle(QStringLiteral("Print"));
    const auto entry = [this](const char *name, const char *caption, std::function<void()> run) {
        QAction *a = Menu_Print->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    using R = TotLabReport;
    // Wraps a report action into a menu action. The run is captured by value because the menu
    // triggers it long after this function has returned.
    const auto print = [this](std::function<void(R &)> run) { return [this, run] { printEntry(run); }; };
    Menu_Print_Not_1P = entry("Menu_Print_Not_1P", "첫장 빼고 출력", print([](R &r) { r.TotLab_PrintResultPages(); }));
    Menu_Print->addSeparator();
    Menu_Print_1P_NotForm =
        entry("Menu_Print_1P_NotForm", "첫장 내용만 출력", print([](R &r) { r.TotLab_PrintFirstPageContent(); }));
    Menu_Print_1P_Form = entry("Menu_Print_1P_Form", "첫장 양식까지 출력", print([](R &r) { r.TotLab_PrintFirstPage(); }));
    Menu_Print->addSeparator();
    // Both parts run inside one printEntry, so the widgets are read once and the closing message
    // comes once.
    Menu_Print_Not_1P_All = entry("Menu_Print_Not_1P_All", "첫장 양식 포함 모두 출력", print([](R &r) {
                                      r.TotLab_PrintFirstPage();
                                      r.TotLab_PrintResultPages();
                                  }));
    Menu_Print_All = entry("Menu_Print_All", "첫장은 내용만 나머지 모두 출력", print([](R &r) {
                               r.TotLab_PrintFirstPageContent();
                               r.TotLab_PrintResultPages();
                           }));
    Menu_Print->addSeparator();
    const std::pair<const char *, std::function<void(R &)>> pages[7] = {
        {"기초검사 출력", [](R &r) { r.TotLab_PrintBasicPage(); }},
        {"심전도결과 출력", [](R &r) { r.TotLab_PrintEcgPage(); }},
        {"폐기능결과 출력", [](R &r) { r.TotLab_PrintLungPage(); }},
        {"방사선/추가검사 출력", [](R &r) { r.TotLab_PrintAdditionalPages(); }},
        {"이미지(사진) 출력", [](R &r) { r.TotLab_PrintImagePages(); }},
        {"세부검사 출력", [](R &r) { r.TotLab_PrintDetailPages(); }},
        {"종합소견/판정 출력", [](R &r) { r.TotLab_PrintFindingsPages(); }},
    };
    for (int i = 0; i < 7; ++i) {
        Menu_Print_1Page[i] = entry("", pages[i].first, print(pages[i].second));
        Menu_Print_1Page[i]->setObjectName(QStringLiteral("Menu_Print_1Page_%1").arg(i));
    }
    // The eighth entry stands outside the loop because the export does its own reading of the
    // widgets and must not pass through printEntry.
    Menu_Print_1Page[7] = entry("", "엑셀 파일로 출력", [this] { exportSpreadsheet(); });
    Menu_Print_1Page[7]->setObjectName(QStringLiteral("Menu_Print_1Page_7"));
    Menu_Print->addSeparator();
    Menu_PageAll = entry("Menu_PageAll", "폼용 전부 출력", [this] { printFormPages(0, false); });
    Menu_PageJoGun = entry("Menu_PageJoGun", "폼용 조건 Page부터 출력", [this] {
        Verdict refused;
        // The typed text becomes a start entry or nothing. The optional itself is tested, not its
        // value, so entry 0 still counts as a start; without an entry nothing is printed.
        const std::optional<int> first = formStartEntry(Msg::service().ask(
            QStringLiteral("폼지용 시작 Page를 입력하세요"), QStringLiteral("시작페이지"), QStringLiteral("2")), &refused);
        Msg::show(refused);
        if (first)
            printFormPages(*first, false);
    });
    Menu_Print->addSeparator();
    for (int i = 0; i < kPageCount; ++i) {
        // The captions stay empty here; showPageMenu fills them in once all the entries exist.
        Menu_Page_Sel[i] = entry("", "", [this, i] { printFormPages(i, true); });
        Menu_Page_Sel[i]->setObjectName(QStringLiteral("Menu_Page_Sel_%1").arg(i));
    }
    showPageMenu();
}

void frm_W_TotLab::showPageMenu()
{
    for (int i = 0; i < kPageCount; ++i) {
        // The entries are null until buildPrintMenu has made them, so a call before that changes
        // nothing.
        if (!Menu_Page_Sel[i])
            return;
        Menu_Page_Sel[i]->setText(screen.Menu_Page_Sel[size_t(i)].caption);
        Menu_Page_Sel[i]->setVisible(screen.Menu_Page_Sel[size_t(i)].visible);
    }
}

void frm_W_TotLab::showReportFailures()
{
    for (const QString &failure : report->takeFailures())
        MsgBox(failure, Msg::OKOnly);
}

// The widgets are read first so that the pages carry what is on display. People and the Excel
// switch are set anew each time, since the report object is kept from one print to the next.
void frm_W_TotLab::printEntry(const std::function<void(TotLabReport &)> &run)
{
    takeScreen();
    report->people() = currentReportPeople();
    report->Excel_Sw_B = Excel_Sw_B;
    run(*report);
    showReportFailures();
    MsgBox(printDoneText(), Msg::OKOnly);
}

void frm_W_TotLab::exportSpreadsheet()
{
    takeScreen();
    TotLabReport &r = *report;
    r.people() = currentReportPeople();
    // Raised on the window and the report before the page methods run, and lowered on both at the
    // end, so that the next printEntry copies false into the report.
    Excel_Sw_B = r.Excel_Sw_B = true;
    r.TotLab_PrintFirstPage();
    r.TotLab_PrintBasicPage();
    r.TotLab_StageDetailForExcel();
    r.TotLab_PrintFindingsPages();
    r.TotLab_StageFindingsForExcel();
    showReportFailures();
    const QString folder = OrvPaths::programPath(QStringLiteral("export"));
    // The folder is created before the dialog is shown, because the proposed path points into it.
    QDir().mkpath(folder);
    const std::optional<QString> path = exportFileChooser()(
        this, QDir(folder).filePath(exportFileName(screen.Mask_W_In,
                                                   screen.DateCombo_W_YMD.toString(QStringLiteral("yyyyMMdd")))));
    // On cancel no file is written, but the switches below are still lowered.
    if (path) {
        XlsxSheetWriter sheet(*path);
        TotLab_ExportExcel(sheet, r);
        const QString failure = sheet.finish();
        if (!failure.isEmpty())
            MsgBox(failure, Msg::OKOnly);
    }
    Excel_Sw_B = r.Excel_Sw_B = false;
    MsgBox(printDoneText(), Msg::OKOnly);
}

// Entries count from 0 and form pages from 1, so entry i prints page i + 1. With firstEntry 1 and
// onlyOne false, pages 2 to kPageCount are tried; with firstEntry 3 and onlyOne true, just page 4.
// firstEntry must not be negative, as it indexes the page menu.
void frm_W_TotLab::printFormPages(int firstEntry, bool onlyOne)
{
    takeScreen();
    const Class_W_Setup_Public_Hos clinic = Setup_Rec().Kwa(1).Hos;
    const int last = onlyOne ? firstEntry : kPageCount - 1;
    for (int i = firstEntry; i <= last; ++i) {
        // A run leaves out the pages hidden in the menu. A single page needs no such test, since
        // its own entry was picked.
        if (!onlyOne && !screen.Menu_Page_Sel[size_t(i)].visible)
            continue;
        if (!formPageHasFields(screen, i + 1))
            continue;
        // A failure is reported for its own page and the loop goes on with the next one.
        const QString failure =
            printCharPage([&](CharSurface &page) { TotLab_PrintFormPage(page, screen, i + 1, clinic); });
        if (!failure.isEmpty())
            MsgBox(failure, Msg::OKOnly | Msg::Exclamation);
    }
    MsgBox(printedText(), Msg::OKOnly);
}
