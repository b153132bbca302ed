/*
 * Keeps the workstation's single chart in memory and replaces its month's diagnoses in one
 * transaction, where a failed lock skips the delete and insert.
 */
#include "chartrec.h"

#include "chart/records/chartwriters.h"
#include "chart/records/rowwriter.h"

#include "app/db/class_adoengine.h"

using namespace orv::app;

ChartRecord &ChartRec()
{
    static ChartRecord rec;
    return rec;
}

bool ChartDis_Insert_B(const ChartRecord &rec, AdoConnection &db)
{
    return orv::chart::inOneTransaction(db, [&rec](AdoConnection &c) {
        const orv::chart::ChartKey key = orv::chart::keyOf(rec.Head);
        return orv::chart::lockChartSave(c, key) && orv::chart::writeDiagnoses(c, key, rec.Diagnoses());
    });
}
