#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QStringList>

// The finding-text templates: `totlab_memo` for the screening desk,
// `xray_reportmemo` for the chart and the x-ray desk. A code is cut to 10
// bytes before it is looked up, so a long code names the template it is
// stored as.
namespace orv::screening {

// The table of the templates of the screening desk (`totLab`) or of the
// chart and the x-ray desk.
QString templateTable(bool totLab);

// The codes and names in code order; both empty on a failed read.
orv::app::Verdict MemoInsert_LoadList(bool totLab, QStringList &codes, QStringList &names,
                                      orv::app::AdoConnection &db = orv::app::programDb());
// Adds the template or overwrites the one of that code; nothing for a
// blank code or name. A blank text is stored as one blank.
orv::app::Verdict MemoInsert_Save(bool totLab, const QString &code, const QString &name, const QString &text,
                                  orv::app::AdoConnection &db = orv::app::programDb());
// Deletes the template of the code; nothing for a blank code or name.
orv::app::Verdict MemoInsert_Delete(bool totLab, const QString &code, const QString &name,
                                    orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::screening
