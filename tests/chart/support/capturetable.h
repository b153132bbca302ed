#pragma once
#include "app/db/schema.h"

#include <QList>

namespace orvtest {

// Table `capture` as the clinical-images subsystem makes it: the columns
// and widths of its records, no primary key, every column with a default
// (the outside capture program writes rows too).
inline QList<orv::app::Schema::Table> captureTable()
{
    return {{QStringLiteral("capture"),
             QStringLiteral("CREATE TABLE IF NOT EXISTS capture (\"key\" varchar(35) NOT NULL DEFAULT ' ',"
                            " code varchar(15) NOT NULL DEFAULT ' ', ymd varchar(8) NOT NULL DEFAULT ' ',"
                            " picno smallint NOT NULL DEFAULT 0, picnm varchar(10) NOT NULL DEFAULT ' ',"
                            " picmm text NOT NULL DEFAULT ' ', tn1 smallint NOT NULL DEFAULT 0,"
                            " tn2 smallint NOT NULL DEFAULT 0, tn3 smallint NOT NULL DEFAULT 0,"
                            " tt1 varchar(10) NOT NULL DEFAULT ' ', tt2 varchar(10) NOT NULL DEFAULT ' ',"
                            " tt3 varchar(10) NOT NULL DEFAULT ' ')"),
             {QStringLiteral("CREATE INDEX IF NOT EXISTS capture_key ON capture (\"key\")"),
              QStringLiteral("CREATE INDEX IF NOT EXISTS capture_code_ymd ON capture (code, ymd)")}}};
}

} // namespace orvtest
