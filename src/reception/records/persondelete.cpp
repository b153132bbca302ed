/*
 * Deletes a patient's row and insurance cards together, after the user's confirmation when called
 * through Person_Delete.
 */
#include "reception/records/persondelete.h"

#include "app/base/msgservice.h"
#include "app/text/trimspaces.h"
#include "reception/records/deletion.h"

using namespace orv::app;

namespace {

constexpr auto kDeletePatient = "DELETE FROM person WHERE chartno_t = ?";
constexpr auto kDeleteCards = "DELETE FROM personjohap WHERE chartno_t = ?";

} // namespace

namespace orv::reception {

Verdict deletePatient(const QString &chartNo)
{
    // If deleting the cards fails, the patient's row stays too. The labels appear in the error
    // text and must not be empty.
    return deleteInOneTransaction({{QStringLiteral("person"), Sql(kDeletePatient, {chartNo})},
                                   {QStringLiteral("personjohap"), Sql(kDeleteCards, {chartNo})}},
                                  QStringLiteral("신상삭제완료"));
}

} // namespace orv::reception

namespace M_DefModule {

std::optional<Verdict> Person_Delete(const QString &chartNo)
{
    // The trim serves this test only; the number is passed on as given.
    if (trimSpaces(chartNo).isEmpty())
        return std::nullopt;
    // The text reminds the user to delete the charts first; this function does not check that.
    const int answer = MsgBox(QStringLiteral("먼저 챠트를 삭제 한 후 신상을 삭제 해야 합니다.\n신상을 삭제 하시겠습니까?"),
                              Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton1, QStringLiteral("신상삭제"));
    if (answer != Msg::OK)
        return std::nullopt;
    return orv::reception::deletePatient(chartNo);
}

} // namespace M_DefModule
