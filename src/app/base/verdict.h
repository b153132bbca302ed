#pragma once
#include "app/base/msgservice.h"

#include <QString>
#include <QStringList>

namespace orv::app {

// What a rule decided, for its caller to show. Rules never show a message of
// their own: they return a Verdict, and the window (or the login sequence)
// hands it to Msg::show(); a batch caller (a claim run, an import) reads it
// instead. Every subsystem's rules follow this.
//
//   ok   text
//   yes  empty  done, nothing to say                     Verdict::done()
//   yes  set    done, and the user is told so            Verdict::told("저장 완료")
//   no   set    refused, or the database's error text    Verdict::refused(text, title), Verdict::dbError(errors)
//   no   empty  failed, nothing more to show             Verdict::failed()
//
// A verdict with `boxed` set is shown even when its text is empty: a box
// with only its title and icon (an unknown printer error code).
//
// Nothing more to show: a refusal already explained, or a failed
// connection or read of the program-wide engine that the rule left pending
// (DbFailures): the windows' reporter shows those when the action returns.
// A rule that returns a database failure as its verdict takes it
// (DbFailures::takeVerdict, or dbError with the connection's Errors).
// A question that a rule must ask in the middle of its work (a confirmation,
// "try again?") still goes through the message service; so do the progress
// messages of the schema upgrade.
struct Verdict {
    bool ok = true;
    QString text;            // empty: nothing to show
    QString title;           // empty: the program's title
    int style = Msg::OKOnly; // Msg::Style flags of the message (an icon; the OK button)
    bool boxed = false;      // shown even with an empty text

    static Verdict done() { return {}; }
    static Verdict told(const QString &text, const QString &title = {}, int style = Msg::OKOnly)
    {
        return {true, text, title, style};
    }
    static Verdict refused(const QString &text, const QString &title = {}, int style = Msg::OKOnly)
    {
        return {false, text, title, style};
    }
    // The database's first error text, without a title.
    static Verdict dbError(const QStringList &errors) { return {false, errors.value(0), {}, Msg::OKOnly}; }
    static Verdict failed() { return {false, {}, {}, Msg::OKOnly}; }
    // Refused with a box that is shown whatever its text, an empty one too.
    static Verdict refusedBox(const QString &text, const QString &title, int style)
    {
        return {false, text, title, style, true};
    }

    bool operator==(const Verdict &) const = default;
};


} // namespace orv::app
