/*
 * Turns text into a Code 39 bar pattern in two stages: each character is looked up as nine narrow
 * or wide elements, which are then expanded into a string of modules, '1' for bar and '0' for
 * space. No start or stop '*' is added, so the text must bring its own.
 */
#include "reception/frontdesk/code39.h"

namespace orv::reception {

namespace {

// In `elements`, '1' is wide and '0' narrow; bars and spaces alternate, beginning with a bar.
struct Entry {
    char c;
    const char *elements;
};

constexpr Entry kTable[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

} // namespace

QString code39Elements(QChar c)
{
    for (const Entry &e : kTable)
        if (c == QLatin1Char(e.c))
            return QString::fromLatin1(e.elements);
    return {};
}

QString code39Modules(const QString &text, int wide)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString elements = code39Elements(text.at(i));
        // One character outside the table, such as a lowercase letter, discards the whole result.
        if (elements.isEmpty())
            return {};
        // A narrow space separates neighbouring characters.
        if (i > 0)
            out += u'0';
        // Even positions are bars. With `wide` 2, '0' becomes "101001101101".
        for (int k = 0; k < 9; ++k)
            out += QString(elements.at(k) == u'1' ? wide : 1, k % 2 == 0 ? u'1' : u'0');
    }
    return out;
}

} // namespace orv::reception
