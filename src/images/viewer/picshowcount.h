#pragma once

// The number of images (0 to 8) a chart window has put into the comparison
// viewer's image list: the caller sets it to 0 before filling the viewer and
// raises it per image; the viewer reads it.
extern short PicShow_Count_I;
