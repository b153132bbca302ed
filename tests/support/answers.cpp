/*
 * Keeps one replaceable factory for Msg::Scripted objects: setAnswers swaps it, and installAnswers
 * builds a new object from it for Msg.
 */
#include "support/answers.h"

namespace orvtest {

namespace {
std::function<std::unique_ptr<orv::app::Msg::Scripted>()> &maker()
{
    static std::function<std::unique_ptr<orv::app::Msg::Scripted>()> make = [] {
        return std::make_unique<orv::app::Msg::Scripted>();
    };
    return make;
}
} // namespace

orv::app::Msg::Scripted &installAnswers()
{
    std::unique_ptr<orv::app::Msg::Scripted> s = maker()();
    // Taken before the move, which leaves s empty; the object then belongs to Msg.
    orv::app::Msg::Scripted &ref = *s;
    orv::app::Msg::install(std::move(s));
    return ref;
}

void setAnswers(std::function<std::unique_ptr<orv::app::Msg::Scripted>()> make) { maker() = std::move(make); }

} // namespace orvtest
