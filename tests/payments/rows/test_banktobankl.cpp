/*
 * Gives two shared records different values in every listed field, runs Bank_To_BankL once and
 * compares the target field by field. The call takes no arguments: it works on the records behind
 * Bank_Paid and Bank_New, and the result is read through the reference taken before it. One table
 * of member pointers drives both the filling and the checking, so an entry added there is covered
 * in both.
 */
#include "chart/payments/class_w_bank.h"

#include <gtest/gtest.h>

using orv::chart::Bank_New;
using orv::chart::Bank_Paid;

namespace {

// Every field of the record, with whether Bank_To_BankL copies it.
struct BankField {
    const char *name;
    bool copied;
    // One of the three pointers is set per entry and tells the field's type. The loops test
    // amount, then text, and take number for what is left.
    double Class_W_Bank::*amount = nullptr;
    QString Class_W_Bank::*text = nullptr;
    short Class_W_Bank::*number = nullptr;
};

// The name and the member pointer come from the same argument, so the name in a failure trace
// can't drift from the field compared.
#define BANK_AMOUNT(f, c) BankField{#f, c, &Class_W_Bank::f, nullptr, nullptr}
#define BANK_TEXT(f, c) BankField{#f, c, nullptr, &Class_W_Bank::f, nullptr}
#define BANK_NUMBER(f, c) BankField{#f, c, nullptr, nullptr, &Class_W_Bank::f}

const BankField kBankFields[] = {
    BANK_NUMBER(Finded_B, true), BANK_TEXT(ChartNo_T, false), BANK_TEXT(Ymd_t, false), BANK_NUMBER(Kwa_I, false),
    BANK_NUMBER(IpWe_I, false), BANK_NUMBER(No_I, true), BANK_NUMBER(Sil_I, true), BANK_NUMBER(Sw_SuNap_I, false),
    BANK_TEXT(Nm_SuNap_T, true), BANK_TEXT(Nm_Dr_T, true), BANK_TEXT(Nm_T, true), BANK_TEXT(Age_T, false),
    BANK_TEXT(TimeJinRou_T, true), BANK_TEXT(TimeSuNap_T, true), BANK_NUMBER(Delete_I, true),
    BANK_TEXT(Delete_Nm_T, true), BANK_TEXT(Delete_Time_T, true), BANK_TEXT(Delete_Ymd_T, true),
    BANK_AMOUNT(Price_S_Tot_S, false), BANK_AMOUNT(Price_S_SuNapHal_S, true), BANK_AMOUNT(Price_S_SuNapHan_S, true),
    BANK_AMOUNT(Price_S_SuNapHan_CH_S, true), BANK_AMOUNT(Price_S_SuNapHan_CD_S, true),
    BANK_TEXT(CardNm_SuNapHan_CD_T, true), BANK_AMOUNT(Price_S_MiSu_S, true), BANK_AMOUNT(Price_S_MiSuIp_S, true),
    BANK_AMOUNT(Price_S_MiSuIp_CH_S, true), BANK_AMOUNT(Price_S_MiSuIp_CD_S, true),
    BANK_TEXT(CardNm_MiSuIp_CD_T, true), BANK_AMOUNT(Price_S_HanBul_S, true), BANK_AMOUNT(Price_S_HanBul_CH_S, true),
    BANK_AMOUNT(Price_S_HanBul_CD_S, true), BANK_TEXT(CardNm_HanBul_CD_T, true), BANK_AMOUNT(Price_S_SunSu_S, true),
    BANK_AMOUNT(Price_S_SunSu_CH_S, true), BANK_AMOUNT(Price_S_SunSu_CD_S, true),
    BANK_TEXT(CardNm_SunSu_CD_T, true), BANK_AMOUNT(Price_S_BoJung_S, true), BANK_AMOUNT(Price_S_DC_S, false),
    BANK_AMOUNT(Price_S_Bi_S, false), BANK_AMOUNT(Price_B_Tot_S, false), BANK_AMOUNT(Price_B_Cho_S, false),
    BANK_AMOUNT(Price_B_Bu_S, false), BANK_AMOUNT(Price_B_Jang_S, false), BANK_AMOUNT(Price_B_De_S, false),
    BANK_AMOUNT(Price_S_DC_SuNap_S, false), BANK_AMOUNT(AP_Price_S_Tot_S, false),
    BANK_AMOUNT(AP_Price_S_SuNapHal_S, false), BANK_AMOUNT(AP_Price_S_SuNapHan_S, false),
    BANK_AMOUNT(AP_Price_S_MiSu_S, false), BANK_AMOUNT(AP_Price_S_Bi_S, false), BANK_AMOUNT(AP_Price_S_DC_S, false),
    BANK_TEXT(Memo_T, true), BANK_NUMBER(MaxNo_I, false),
};

#undef BANK_AMOUNT
#undef BANK_TEXT
#undef BANK_NUMBER

} // namespace

// Bank_New becomes the row held in Bank_Paid, without the visit's key, its
// visit amounts and its figures; what Bank_New held before is gone.
TEST(BankToBankL, CopiesTheRowsPaymentFieldsOnly)
{
    Class_W_Bank &paid = Bank_Paid();
    Class_W_Bank &fresh = Bank_New();
    // Numbers the entries so that fields of one type differ. Entry 20, Price_S_SuNapHal_S, gets
    // 1020 in paid and 5020 in fresh and must read 1020 after the call; entry 19, Price_S_Tot_S,
    // starts at 5019 and must end at 0.
    short n = 1;
    for (const BankField &f : kBankFields) {
        if (f.amount) {
            paid.*f.amount = 1000 + n;
            fresh.*f.amount = 5000 + n;
        } else if (f.text) {
            paid.*f.text = QStringLiteral("p%1").arg(n);
            fresh.*f.text = QStringLiteral("n%1").arg(n);
        } else {
            paid.*f.number = n;
            fresh.*f.number = short(100 + n);
        }
        ++n;
    }
    Class_W_SubFunction::Bank_To_BankL();
    for (const BankField &f : kBankFields) {
        SCOPED_TRACE(f.name);
        // A field that isn't copied has to be cleared, not just left alone. For text either a null
        // or an empty string passes, since Qt's == treats them alike.
        if (f.amount)
            EXPECT_EQ(fresh.*f.amount, f.copied ? paid.*f.amount : 0);
        else if (f.text)
            EXPECT_EQ(fresh.*f.text, f.copied ? paid.*f.text : QString());
        else
            EXPECT_EQ(fresh.*f.number, f.copied ? paid.*f.number : 0);
    }
    // Has no entry in the table because it is checked against a fixed name.
    EXPECT_EQ(fresh.Table_Name_T, QStringLiteral("List_Append"));
}
