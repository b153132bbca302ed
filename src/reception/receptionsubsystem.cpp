/*
 * Connects reception to the rest of the program: registerRules() hands its table definitions to
 * the schema registry, and resetState() puts its shared objects back one by one, the patient
 * record by assigning a fresh one.
 */
#include "reception/receptionsubsystem.h"

#include "app/db/schemaregistry.h"
#include "reception/receptionschema.h"
#include "reception/records/class_w_rec_person.h"
#include "reception/frontdesk/frontdesktools.h"
#include "reception/frontdesk/paymenttabs.h"
#include "reception/registration/frontdeskservices.h"

using namespace orv::app;

namespace orv::reception {

void registerRules() { SchemaRegistry::add(QStringLiteral("reception"), tables()); }

void resetState()
{
    PersonRec() = Class_W_Rec_Person();
    resetFrontDeskServices();
    resetPaymentTabs();
    PersonMain_Loaded_B = false;
}

} // namespace orv::reception
