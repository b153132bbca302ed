#pragma once
#include <QString>

// The three item catalogues and what each mode of the catalogue, renaming
// and routine windows works on. Table names come only from here.
namespace orv::examdesks {

struct CatalogueMode {
    int mode;                  // 1 laboratory, 2 x-ray, 3 physiotherapy
    const char *setupTable;    // the catalogue
    const char *linesTable;    // the order and result lines (routines live there too)
    QString caption;           // of the catalogue window
    QString modifyCaption;     // of its pop-up item and of the renaming dialog
    QString word;              // the renaming dialog's row 3 label
    bool hasUnit;              // the laboratory's seventh column
};

// Mode 1, 2 or 3; any other number gives the laboratory's.
const CatalogueMode &catalogueMode(int mode);

} // namespace orv::examdesks
