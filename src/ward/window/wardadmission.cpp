#include "ward/window/wardadmission.h"

#include "app/text/trimspaces.h"
#include "chart/panels/inpatientgrid.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/screen/chartscreen.h"

#include <QDate>

using namespace orv::app;
namespace Grid = orv::chart::InpatientGrid;

namespace orv::ward {

namespace {

constexpr int kStayListCols = 11;
constexpr int kStayListRows[kStayListCols] = {0, 1, 2, 3, 11, 12, 25, 26, 20, 17, 18};

bool holdsDate(const QString &text)
{
    const QString t = trimSpaces(text);
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid() ||
           QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace

QStringList wardStayKinds()
{
    return {QStringLiteral(" "),        QStringLiteral("1.보험입원"), QStringLiteral("2.자보통원"), QStringLiteral("3.자보입원"),
            QStringLiteral("4.산재통원"), QStringLiteral("5.산재입원"), QStringLiteral("6.공상통원"), QStringLiteral("7.공상입원"),
            QStringLiteral("8.보호1입원"), QStringLiteral("9.보호2입원"), QStringLiteral("10.DRG")};
}

void setUpAdmissionGrid(SpreadModel &grid, const SetupRecord &setup)
{
    Grid::setUp(grid, Grid::kAdminRows, setup, wardStayKinds());
}

Verdict wardAdmissionCommand(orv::chart::ChartScreen &s, int element, const std::function<bool()> &confirmDelete,
                             const PublicDimRecord &dim, AdoConnection &db)
{
    const bool patient = !trimSpaces(dim.Nm_T).isEmpty();
    const QString chartNo = trimSpaces(dim.ChartNo_T);
    const int col = s.Sp_W_IpInf.activeCol();
    switch (element) {
    case 1:
        return patient ? orv::chart::IpInf_Save(s, chartNo, col, db) : Verdict::done();
    case 2:
    case 3:
        return orv::chart::IpInf_Command(s, element, db);
    case 4:
        if (patient && confirmDelete && confirmDelete())
            orv::chart::IpInf_Delete_B(s, chartNo, col, db);
        return Verdict::done();
    default:
        return Verdict::done();
    }
}

void wardAdmissionListChanged(orv::chart::ChartScreen &s, int col, int row, const PublicDimRecord &dim,
                              const SetupRecord &setup)
{
    if (col < 2)
        return;
    if (row == Grid::kDepartmentRow) {
        orv::chart::IpInf_ComboChanged(s, col, row, setup);
        return;
    }
    if (row == 1 && s.Sp_W_IpInf.text(Grid::kDiagnosisRow, col).isEmpty())
        s.Sp_W_IpInf.setText(Grid::kDiagnosisRow, col, dim.Tel_T);
}

void rebuildStayList(const SpreadModel &admission, SpreadModel &stays)
{
    stays.setMaxCols(std::max(stays.MaxCols(), kStayListCols));
    stays.setMaxRows(0);
    for (int c = 1; c <= admission.MaxCols(); ++c) {
        if (!holdsDate(admission.text(Grid::kStartRow, c)))
            continue;
        const int r = stays.MaxRows() + 1;
        stays.setMaxRows(r);
        for (int k = 0; k < kStayListCols; ++k)
            stays.setText(r, k + 1, admission.text(kStayListRows[k], c));
        stays.setActiveCell(1, r);
    }
}

void setUpStayList(SpreadModel &stays)
{
    const char *headers[kStayListCols] = {"횟차",   "보험구분", "입원시작일자", "입원 끝 일자", "입원실1",   "입원실2",
                                          "보호자", "연락처",   "진료과",       "담당간호사",   "담당의"};
    stays.setMaxCols(kStayListCols);
    for (int c = 1; c <= kStayListCols; ++c) {
        stays.setText(0, c, QString::fromUtf8(headers[c - 1]));
        stays.setLocked(c, true);
    }
}

QString wardCaption(const QString &chartNo, const QString &name)
{
    return QStringLiteral("입원관리 [ 챠트번호: ") + chartNo + QStringLiteral(" 환자성명: ") + name + QStringLiteral(" ]");
}

} // namespace orv::ward
