#pragma once

// The drug versions the tests of the pairs window list: A100 (two versions,
// the second in the future) and A200 of ingredient 1013, B300 of 2020, C400
// of 3030 and D500 of 4040; every drug checked against the pairs but A200.
struct DurDrug {
    const char *code;
    const char *ymd;
    const char *codeY;
    const char *nmk;
    const char *sungBun;
    const char *durSw;
    int durAge;
    int durAgeUnit;
};

inline const DurDrug kDurDrugs[] = {
    {"A100", "20990101", "Y100", "아스피린정", "101301ATB", "Y", 3, 3},
    {"A100", "20050101", "Y100", "아스피린정", "101301ATB", "Y", 3, 3},
    {"A200", "20050101", "Y200", "아스피린주", "101302TAB", " ", 0, 0},
    {"B300", "20050101", "Y300", "비타민", "2020XX", "Y", 12, 2},
    {"C400", "20050101", "Y400", "소아용", "3030", "Y", 3, 3},
    {"D500", "20050101", "Y500", "진통제", "4040", "Y", 0, 0},
};
