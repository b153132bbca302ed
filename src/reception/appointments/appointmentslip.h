#pragma once
#include "app/settings/setup_rec.h"

#include <QDate>
#include <QString>

class QIODevice;

// The appointment slip (예약증) for a dot printer, and the port a printer
// choice of the appointments window names.
namespace orv::reception {

struct AppointmentSlip {
    QString chartNo;
    QString name;
    QDate date;
    QString time;
    QString kind;
    QString departmentItem; // "NN.name" as listed
    QString roomItem;       // "N.name" as listed
    QString hospital;
    QString tel;
};

// A chart number longer than 6 characters shows its first 6 and "-XXXXXXX".
QString maskedSlipChartNo(const QString &chartNo);

// Where choice `choice` (orv::app::printerChoices) sends the slip: 0 prints nothing; 1-8 the port
// "LPTn" mapped to the user's device; 9 "LPT1."; 10-13 name no port.
struct SlipPort {
    enum Kind { None, Port, Unsupported } kind = None;
    QString port;
};
SlipPort appointmentSlipPort(int choice, const orv::app::SetupRecord &rec = Setup_Rec());

// Writes the slip in CP949; `lineSkip` 0 means four feed lines.
void Print_Reservation_Slip(QIODevice &out, const AppointmentSlip &slip, int lineSkip);

} // namespace orv::reception
