#include "chart/services/feeengine.h"

#include "chart/records/chartrec.h"

#include <typeinfo>

namespace orv::chart {

void FeeEngine::SumPrice()
{
    Class_W_Rec_List &v = ChartRec().List;
    v.Price_B_Tot_S = 0;
    v.Price_B_Cho_S = 0;
    v.Price_B_Bu_S = 0;
    v.Price_B_Jang_S = 0;
    v.Price_S_Bi_S = 0;
    v.Price_S_Tot_S = 0;
    v.Price_S_SuNap_S = 0;
}

short FeeEngine::ManSung_Use_I() const { return 0; }

void FeeEngine::SumSpread_In(orv::app::SpreadModel &) {}

namespace {
std::unique_ptr<FeeEngine> &engineSlot()
{
    static std::unique_ptr<FeeEngine> s = std::make_unique<FeeEngine>();
    return s;
}
} // namespace

FeeEngine &Fee_Engine() { return *engineSlot(); }

void installFeeEngine(std::unique_ptr<FeeEngine> engine)
{
    // The slot never stays null, so Fee_Engine() can dereference it unchecked. The assignment
    // destroys the previous engine, so a reference taken before must not be used afterwards.
    engineSlot() = engine ? std::move(engine) : std::make_unique<FeeEngine>();
}

} // namespace orv::chart

namespace orv::chart {

orv::app::HookSlots hookSlots(const FeeEngine &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("FeeEngine"), typeid(inUse) != typeid(FeeEngine), QString()}};
}

} // namespace orv::chart
