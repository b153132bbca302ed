#pragma once
#include "masterdata/ui/uitestsupport.h"

#include "app/base/publicstate.h"
#include "app/session/class_w_rec_user.h"
#include "masterdata/ui/frm_w_ybselect.h"
#include "masterdata/usage/class_w_yb.h"

#include <memory>

// What the caller of the usage dialog hands over.
struct Handed {
    short program = -1;
    short kind = -1;
    const char *code = "";
    const char *name = "";
    short sil = 0;
};

// The usage dialog on a fresh database: the logged-in user KIM and the
// prescription tables
//   table 1: row 1 "1회", row 2 "2회", row 3 "3회"
//   table 2: row 1 "물과 함께", row 10 (A) "씹어서"
//   table 4: row 11 (B) "식후 30분"; table 5: row 2 "취침전".
template <typename Base>
class UsageDialogFixture : public MasterdataFixture<Base>
{
protected:
    using MasterdataFixture<Base>::u;

    void SetUp() override
    {
        MasterdataFixture<Base>::SetUp();
        if (this->IsSkipped())
            return;
        UserRec().UserId_T = QStringLiteral("KIM");
        Class_W_Yb &yb = Yb();
        yb.setPs_Yb_T(1, 1, u("1회"));
        yb.setPs_Yb_T(2, 1, u("2회"));
        yb.setPs_Yb_T(3, 1, u("3회"));
        yb.setPs_Yb_T(1, 2, u("물과 함께"));
        yb.setPs_Yb_T(10, 2, u("씹어서"));
        yb.setPs_Yb_T(11, 4, u("식후 30분"));
        yb.setPs_Yb_T(2, 5, u("취침전"));
    }
    void TearDown() override
    {
        d.reset();
        MasterdataFixture<Base>::TearDown();
    }
    // Hands `h` over as a caller does and shows the dialog (one instance,
    // shown again at every call).
    frm_W_YbSelect &open(const Handed &h)
    {
        Class_W_SubFunction::Public_Dim_Clear();
        Public_Dim().Program_I = h.program;
        Public_Dim().Kind_I = h.kind;
        Public_Dim().Code_T = u(h.code);
        Public_Dim().Nm_T = u(h.name);
        Public_Dim().Sil_I = h.sil;
        if (!d)
            d = std::make_unique<frm_W_YbSelect>();
        uitest::showActive(d.get());
        return *d;
    }
    // The x-ray order of item G1/01 for a patient of `age` years.
    frm_W_YbSelect &openXray(const char *code, double age)
    {
        Yb().Xray_Yb_Clear();
        Yb().Xray_G_T = QStringLiteral("G1");
        Yb().Xray_N_T = QStringLiteral("01");
        Yb().Xray_YbCode_T = u(code);
        Yb().Xray_Age_S = age;
        return open({32, -1, code});
    }
    // The result of the last closing.
    static QString result() { return Public_Dim().Code_T; }

    std::unique_ptr<frm_W_YbSelect> d;
};
