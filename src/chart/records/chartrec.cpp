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

bool ChartDis_Insert_B()
{
    const ChartRecord &rec = ChartRec();
    return orv::chart::inOneTransaction(AdoEngine(),
                                   [&rec](AdoConnection &db) {
                                       return orv::chart::writeDiagnoses(db, orv::chart::keyOf(rec.Head), rec.Diagnoses());
                                   });
}
