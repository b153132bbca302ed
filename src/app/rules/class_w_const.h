#pragma once
#include <QColor>
#include <QString>

namespace orv::app {
class SetupRecord;
// A Windows colour number: red in the lowest byte, green in the second, blue
// in the third; a number with the high bit set is a system colour (its index
// in the low byte).
using WinColor = qint32;
} // namespace orv::app

// The system's fixed vocabulary: the coded-value lists that fill the choice
// boxes and label stored codes, the insurance-class colours, and the named
// constants all windows share.
//
// List items are a code, a point and a caption ("01.내과"). Index -1 gives the
// list's bound as text (the highest index a filler walks); an index without
// an entry gives "". An item's index is its code, except:
//  - Item_Kwa_T: positions 0..36; codes 00..26 at 0..26, dental codes 50..59
//    at positions 27..36 (desks store the code, the first two characters);
//  - Item_PersonNeWonBun_T: positions 0..11 holding codes 00, 01, 11, 13, ..., 29
//    (desks store the position; Item_PersonNeWonBun_I gives the code).
class Class_W_Const
{
public:
    Class_W_Const();

    // The last-login file: the program folder's "Login.ini".
    QString Login_File_T;

    // Slot numbers of the desk permissions.
    static constexpr short Program_Jubsu_I = 1;
    static constexpr short Program_Chart_I = 2;
    static constexpr short Program_PACS_I = 3;
    static constexpr short Program_Diag_I = 4;
    static constexpr short Program_Select_I = 5;
    static constexpr short Program_Lab_I = 6;
    static constexpr short Program_Physic_I = 7;
    static constexpr short Program_Xray_I = 8;
    static constexpr short Program_Eye_I = 9;
    static constexpr short Program_Ask_I = 10;
    static constexpr short Program_Table_I = 11;
    static constexpr short Program_IpWon_I = 12;
    static constexpr short Program_Setup_I = 13;
    static constexpr short Program_User_I = 14;
    static constexpr short Program_Database_I = 15;
    static constexpr short Program_Medi_I = 16;
    static constexpr short Program_Post_I = 17;
    static constexpr short Program_Dis_I = 18;
    static constexpr short Program_Johap_I = 19;
    static constexpr short Program_Holiday_I = 20;
    // Slot numbers of the job permissions (payments, appointments).
    static constexpr short Job_Price_I = 1;
    static constexpr short Job_Reserve_I = 2;

    // Windows virtual-key codes.
    static constexpr short Key_Enter = 13;
    static constexpr short Key_Space = 32;
    static constexpr short Key_Up = 38;
    static constexpr short Key_Dn = 40;
    static constexpr short Key_Rt = 39;
    static constexpr short Key_Lt = 37;
    static constexpr short Key_Ins = 45;
    static constexpr short Key_Del = 46;
    static constexpr short Key_Home = 36;
    static constexpr short Key_End = 35;
    static constexpr short Key_PgUp = 33;
    static constexpr short Key_PgDn = 34;
    static constexpr short Key_Esc = 27;
    static constexpr short Key_F1 = 112;
    static constexpr short Key_F2 = 113;
    static constexpr short Key_F3 = 114;
    static constexpr short Key_F4 = 115;
    static constexpr short Key_F5 = 116;
    static constexpr short Key_F6 = 117;
    static constexpr short Key_F7 = 118;
    static constexpr short Key_F8 = 119;
    static constexpr short Key_F9 = 120;
    static constexpr short Key_F10 = 121;
    static constexpr short Key_F11 = 122;
    static constexpr short Key_F12 = 123;

    // Plain colours for texts, backgrounds and row marks.
    static constexpr orv::app::WinColor Color_Red = 192;
    static constexpr orv::app::WinColor Color_Pinc = 33023;
    static constexpr orv::app::WinColor Color_Yellow = 8454143;
    static constexpr orv::app::WinColor Color_Green = 32768;
    static constexpr orv::app::WinColor Color_Blue = 16711680;
    static constexpr orv::app::WinColor Color_BlackBlue = 8388608;
    static constexpr orv::app::WinColor Color_RedYellow = 8388736;
    // The system colour of window text (high bit, index 8).
    static constexpr orv::app::WinColor Color_Black = -2147483640;
    static constexpr orv::app::WinColor Color_White = 16777215;
    static constexpr orv::app::WinColor Color_BlackWhite = 12632256;
    static constexpr orv::app::WinColor Color_BlackYellow = 32896;
    static constexpr orv::app::WinColor Color_BlackWhiteBlack = 8421504;
    // Insurance-class colours: We outpatient, Ip inpatient.
    static constexpr orv::app::WinColor Color_X_We_ilBan = 12632319;
    static constexpr orv::app::WinColor Color_X_We_BoHum1 = 65535;
    static constexpr orv::app::WinColor Color_X_We_BoHum3 = 12632256;
    static constexpr orv::app::WinColor Color_X_We_BoHo1 = 8438015;
    static constexpr orv::app::WinColor Color_X_We_BoHo2 = 33023;
    static constexpr orv::app::WinColor Color_X_Ip_ilBan = 192;
    static constexpr orv::app::WinColor Color_X_Ip_BoHum = 16736352;
    static constexpr orv::app::WinColor Color_X_Ip_BoHo1 = 16576;
    static constexpr orv::app::WinColor Color_X_Ip_BoHo2 = 4210816;
    static constexpr orv::app::WinColor Color_X_We_Ja = 8454016;
    static constexpr orv::app::WinColor Color_X_Ip_Ja = 49152;
    static constexpr orv::app::WinColor Color_X_We_San = 16744703;
    static constexpr orv::app::WinColor Color_X_Ip_San = 12583104;
    static constexpr orv::app::WinColor Color_X_We_Kong = 16777088;
    static constexpr orv::app::WinColor Color_X_Ip_Kong = 8421376;
    static constexpr orv::app::WinColor Color_X_We_HupJin = 12632319;
    static constexpr orv::app::WinColor Color_X_Ip_HupJin = 64;

    // Kinds of an order line (its Sw_I).
    static constexpr short Slip_AutoSuGa_I = 1;
    static constexpr short Slip_PI_I = 2;
    static constexpr short Slip_Medi_I = 3;
    static constexpr short Slip_TeChiYeYakPum_I = 4;
    static constexpr short Slip_BuLimETC_I = 5;
    // IpWe_I values; Chart_TotLab marks a health-screening visit.
    static constexpr short Chart_IpWon = 2;
    static constexpr short Chart_WeRe = 1;
    static constexpr short Chart_TotLab = 25;
    // Side codes of an x-ray item.
    static constexpr short Xray_Non_I = 0;
    static constexpr short Xray_Lt_I = 1;
    static constexpr short Xray_Rt_I = 2;
    static constexpr short Xray_Both_I = 3;
    static constexpr short Xray_Non8_I = 4;
    static constexpr short Xray_Lt8_I = 5;
    static constexpr short Xray_Rt8_I = 6;
    static constexpr short Xray_Both8_I = 7;
    // Tools of the image drawing editor.
    static constexpr short Mode_Point_I = 0;
    static constexpr short Mode_Free_I = 1;
    static constexpr short Mode_Line_I = 2;
    static constexpr short Mode_Box_I = 3;
    static constexpr short Mode_Ellipse_I = 4;
    static constexpr short Mode_Text_I = 5;
    static constexpr short Mode_Fit_I = 6;
    static constexpr short Mode_Zoom_I = 7;

    // Colour of the insurance class BunBoHum_I (class 1: by YulYek_I, 10 the
    // rate colour); Color_White for a class outside 0..29.
    static orv::app::WinColor BohumBun_To_Color(short BunBoHum_I, short YulYek_I);
    // Legend of a class colour; the first class of a shared colour wins; "" for any other colour.
    static QString Color_To_BohumBun_T(orv::app::WinColor Color_V);

    static QString Item_AskMasterBun_T(short Index);
    static QString Item_ChoJeJinBun_T(short Index);
    static QString Item_DisManSung_T(short Index);
    static QString Item_PersonDegiBun_T(short Index);
    static QString Item_Kwa_T(short Index);
    // Position of a department code in Item_Kwa_T: codes 0..26 at their own
    // position, the dental codes 50..59 at 27..36.
    static short Kwa_Position_I(short Kwa_I) { return Kwa_I >= 50 ? short(Kwa_I - 23) : Kwa_I; }
    static QString Item_MediBoHumBun_T(short Index);
    static QString Item_MediCongGuBun_T(short Index);
    static QString Item_MediHakJangBun_T(short Index);
    static QString Item_MediILBanBun_T(short Index);
    static QString Item_MediMaYakBun_T(short Index);
    static QString Item_MediWonNeWeBun_T(short Index);
    static QString Item_PersonBoHumBun_T(short Index);
    static QString Item_PersonFamilyBun_T(short Index);
    static QString Item_PersonJinRouBun_T(short Index);
    // Consulting room Index (1..19) of claim-department slot Kwaindex (0 means
    // slot 1), labelled with the slot's doctor name for that room in `rec`
    // (the program's settings record when not given).
    static QString Item_PersonJinRouSilBun_T(short Index, short Kwaindex);
    static QString Item_PersonJinRouSilBun_T(short Index, short Kwaindex, const orv::app::SetupRecord &rec);
    static QString Item_PersonJoHapBun_T(short Index);
    // Reception classes; 1..20 are named by the current claim-department
    // slot's reception categories (User.UserKwaTabIndex of `rec`, the
    // program's settings record when not given).
    static QString Item_PersonJubSuBun_T(short Index);
    static QString Item_PersonJubSuBun_T(short Index, const orv::app::SetupRecord &rec);
    // The code at a special-case position (the first two characters of the
    // item as a number); 0 for an empty item.
    static short Item_PersonNeWonBun_I(short Index);
    static QString Item_PersonNeWonBun_T(short Index);
    static QString Item_PersonSuNApBun_T(short Index);
};

// The process-wide instance.
Class_W_Const &W_Const();

namespace orv::app {
// A colour number as a QColor: red in the low byte, then green and blue. A
// system colour (high bit set, its index in the low byte) is read through
// the application's palette (window text, window, highlight, buttons, tips
// ...); without a window application, or for an index the palette does not
// hold, it is black.
QColor WinColor_To_QColor(WinColor c);
// A QColor as a colour number (red in the low byte); `unset` for an invalid
// colour (a cell whose colour was never set).
WinColor QColor_To_WinColor(const QColor &c, WinColor unset);
} // namespace orv::app
