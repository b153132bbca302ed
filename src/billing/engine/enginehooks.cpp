// Fee rules the engine calls at their places in a calculation: the
// social-welfare flat fee, the ward fee by length of stay, the per-line
// surcharges and special fees. Each leaves the line as classified until
// its rules are written here; the automatic lines are in autofeelines.cpp.
#include "billing/rules/class_w_sumprice.h"

void Class_W_SumPrice::SocialWelfareFlatFee() {}
void Class_W_SumPrice::WardFeeByStay(short) {}
void Class_W_SumPrice::InjectionAgeSurcharge(short) {}
void Class_W_SumPrice::AnesthesiaSurcharge(short) {}
void Class_W_SumPrice::SurgerySurcharge(short) {}
void Class_W_SumPrice::CastSurcharge(short) {}
void Class_W_SumPrice::LabAgeSurcharge(short) {}
void Class_W_SumPrice::XrayShotReadPricing(short) {}
void Class_W_SumPrice::XrayShotPricing(short) {}
void Class_W_SumPrice::XrayReadPricing(short) {}
void Class_W_SumPrice::SpecialXrayPricing(short) {}
void Class_W_SumPrice::CtMriPricing(short) {}
