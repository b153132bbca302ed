#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the master data subsystem.
namespace orv::masterdata {

// The master data tables, created on a new database when missing:
//  - `medi` (one row per dated version of an item, key item code and start
//    date, every column the record class and the schema upgrade name),
//    `medisutakkwa` (consignment numbers per version and department
//    position) and `mediagewt` (dose bands of an item);
//  - `dis` (diseases, key classification code);
//  - `sungbun` (ingredients) and `yakjebun` (efficacy groups), which the
//    clinic loads from outside and the program only reads;
//  - `ps_yb` (prescription usage texts, Col_I 1..5, and additional-usage
//    phrases, Col_I above 100), `ps_yb_select` (each user's favourite
//    prescription codes), `xray_ybsetup` (x-ray methods of an x-ray item)
//    and `xray_yblistsetup` (a method's film table, twelve site slots);
//  - `johap` (insurers, key code) and `post` (postal codes, key postal
//    code and first address);
//  - `dur` (contraindicated ingredient pairs, loaded from outside and only
//    read; the schema upgrade creates it on an older database from the
//    definition here).
// Codes are indexed case-blind (CI_KEY): equality and a literal prefix of
// item, insurance, ingredient, disease, insurer and postal codes, of the
// names, user ids and x-ray method keys are served by an index on both
// backends.
QList<app::Schema::Table> tables();

} // namespace orv::masterdata
