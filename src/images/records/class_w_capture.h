#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <functional>

// The record of one row of table `capture`, addressed by its key
// (`FindItem`). Texts are stored trimmed and cut to their column's width in
// bytes of code page 949 without splitting a Korean character, an empty
// text as one blank; they read back trimmed.
//
// Reads and writes run on `db` (the program's connection when not given).
// A failed read is left for the windows' reporter and reads as not found.
class Class_W_Capture
{
public:
    qint32 ErrCode = 0;  // the database's number of the last failed write (0 when it gave none)
    QString ErrText;     // its text
    QString ErrNumber;   // the database's own number as it gave it (PostgreSQL's is not a number)
    QString IndexName, DbPath, TableName; // kept for the caller; no operation reads them
    QString FindItem;    // the key Find, Insert and Delete address
    bool Finded = false; // the last Find found a row
    bool RollBack_Db = false; // a write was rolled back; never reset here

    QString Rec_Code() const;
    void setRec_Code(const QString &v);
    QString Rec_Key() const;
    void setRec_Key(const QString &v);
    QString Rec_PicMm() const;
    void setRec_PicMm(const QString &v);
    QString Rec_PicNm() const;
    void setRec_PicNm(const QString &v);
    short Rec_PicNo() const { return m_picno; }
    void setRec_PicNo(short v) { m_picno = v; }
    // i from 1 to 3; any other i reads 0 and writes nothing.
    short Rec_Tn(int i) const;
    void setRec_Tn(int i, short v);
    // i from 1 to 3; any other i reads "" and writes nothing.
    QString Rec_Tt(int i) const;
    void setRec_Tt(int i, const QString &v);
    QString Rec_Ymd() const;
    void setRec_Ymd(const QString &v);

    // ErrCode 0, ErrText and FindItem empty, Finded false, every text one
    // blank, every number 0; RollBack_Db keeps its value.
    void Clear();
    // Reads the row of FindItem: the record cleared (FindItem too), then
    // filled from the row, a NULL text as one blank and a NULL number as 0.
    // Finded tells whether a row was read.
    void Find(orv::app::AdoConnection &db = orv::app::programDb());
    // Writes the record as the row FindItem addresses (the first of them
    // when the capture program left several), or as a new row when there is
    // none; the row takes the record's own key, so a Rec_Key other than
    // FindItem renames it. After a failure `askRetry` decides whether to try
    // again (the windows ask the user with captureRetryQuestion); true when
    // written.
    bool Insert(const std::function<bool(const Class_W_Capture &failed)> &askRetry,
                orv::app::AdoConnection &db = orv::app::programDb());
    // Deletes every row of FindItem; the outcome is not reported (a failed
    // delete leaves the rows and is left for the windows' reporter).
    void Delete(orv::app::AdoConnection &db = orv::app::programDb());

private:
    bool Capture_Write_B(orv::app::AdoConnection &db);
    void noteError(const orv::app::AdoConnection &db);

    QString m_key = QStringLiteral(" "), m_code = QStringLiteral(" "), m_ymd = QStringLiteral(" ");
    QString m_picnm = QStringLiteral(" "), m_picmm = QStringLiteral(" ");
    QString m_tt[3] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    short m_picno = 0;
    short m_tn[3] = {0, 0, 0};
};

// The question after a failed write: "에러번호: " + number + " 내용: " +
// text + line break + " 화상자료를 저장하지 못하였습니다. 다시 저장 할까요?".
QString captureRetryQuestion(const Class_W_Capture &failed);
