#pragma once
#include <QString>

// The station files in the shared send folder: a presence file announcing a
// running job ("inf_<user>.<job>", one line, the user name) and the
// station's message file ("<user>.<job>"). Every file operation ignores
// errors; with no send folder nothing is written.
class Class_W_SendList
{
public:
    // The folder the files go in; empty means none. The front desk takes it
    // from settings slot 1 (`Path.Send_T`).
    QString SendFolder_T;
    QString UserName_T;
    QString JobName_T;
    QString My_FileName_T;
    QString Inf_FileName_T;

    // Sets both file names and writes the presence file anew.
    void FileName_Setting();
    void MyFile_Delete();
    void InfFile_Delete();
};

namespace orv::reception {

// The name part of a station file taken from a user or job name: path
// separators, characters no file name may hold and control characters are
// dropped and runs of dots become one, so the file stays inside the folder.
QString stationNamePart(const QString &name);

} // namespace orv::reception
