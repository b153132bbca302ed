/*
 * Holds the one shared image counter, which starts at zero.
 */
#include "images/viewer/picshowcount.h"

short PicShow_Count_I = 0;
