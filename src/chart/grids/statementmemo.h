#pragma once
#include <QString>

namespace orv::chart {

// The statement-memo code valid at `ymd` ("YYYYMMDD"): the code of the
// drug and fee master row of category 53 with blank Korean and English
// names and the latest date not after `ymd`; "" when there is none (or the
// read failed: the engine shows its own error).
QString statementMemoCode(const QString &ymd);

} // namespace orv::chart
