#pragma once
#include "claims/master/masterbuild.h"

#include <QStringList>

namespace claimstest {

// A claim run that shows nothing: every message, failure and notice is
// kept in `notices`, and every question is answered Yes.
struct QuietRun : orv::claims::master::MasterRunContext {
    QStringList notices;
    void setPercent(int) override {}
    void setCaption(const QString &) override {}
    void yield() override {}
    void message(const QString &text) override { notices << text; }
    void failure(const orv::app::Verdict &v) override { notices << v.text; }
    bool question(const QString &, const QString &) override { return true; }
    void notice(const QString &text, const QString &) override { notices << text; }
};

} // namespace claimstest
