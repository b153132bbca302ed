#pragma once
#include "app/db/adoconnection.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace orvtest {

// Another workstation's save caught in the middle: on a connection of its
// own, in a thread of its own, `statements` run in one transaction that is
// held open while this workstation's `work` runs on `waiter`, and committed
// once `waiter` waits for it: on PostgreSQL when the server shows the
// session of `waiter` waiting for a lock, on SQLite (where a transaction
// begins as the database's only writer) when `waiter` waits for the write
// lock. It commits as well once `work` ended without waiting. Returns when
// both are done; the other workstation's failures go into `errors`.
void whileHeldElsewhere(const orv::app::ConnectionSettings &db, const QList<orv::app::Sql> &statements,
                        orv::app::AdoConnection &waiter, const std::function<void()> &work,
                        QStringList *errors);

} // namespace orvtest
