#include "images/imagesschema.h"

using namespace orv::app;

namespace orv::images {

namespace {

using namespace Schema;

constexpr Column kCapture[] = {
    text("key", 35), text("code", 15), text("ymd", 8),   i16("picno"), text("picnm", 10), memo("picmm"),
    i16("tn1"),      i16("tn2"),       i16("tn3"),       text("tt1", 10), text("tt2", 10), text("tt3", 10),
};

Schema::Table makeCapture()
{
    // Written by hand: the house form makes every column NOT NULL, and the
    // capture program's rows may leave any but the key empty. The key
    // column's name is a keyword and is quoted in every statement.
    Schema::Table t{
        QStringLiteral("capture"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS capture (\"key\" varchar(35) NOT NULL DEFAULT ' ',"
                       " code varchar(15) DEFAULT ' ', ymd varchar(8) DEFAULT ' ', picno smallint DEFAULT 0,"
                       " picnm varchar(10) DEFAULT ' ', picmm text DEFAULT ' ', tn1 smallint DEFAULT 0,"
                       " tn2 smallint DEFAULT 0, tn3 smallint DEFAULT 0, tt1 varchar(10) DEFAULT ' ',"
                       " tt2 varchar(10) DEFAULT ' ', tt3 varchar(10) DEFAULT ' ')"),
        {QStringLiteral("CREATE INDEX IF NOT EXISTS capture_key ON capture (\"key\")"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS capture_code_ymd ON capture (code, ymd)")},
    };
    for (const Column &c : kCapture)
        t.columns.append(c);
    return t;
}

} // namespace

const Schema::Table &captureTable()
{
    static const Schema::Table t = makeCapture();
    return t;
}

QList<Schema::Table> tables() { return {captureTable()}; }

} // namespace orv::images
