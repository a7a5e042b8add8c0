// Generated from the tables of the customer's form by a script kept outside
// the project; do not edit the tables by hand.
#include "wali_sheet_bremszettel_tarvek.h"

#include "sheet/excel/sheet_form.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/wali_locomotives.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace veyl::docs {

// The form's tables, in a namespace of their own (sources are compiled in
// batches).
namespace wali_sheet_bremszettel_tarvek_form {

constexpr SheetNumber kNumbers[] = {
    {"B8", 1},
    {"C8", 2},
    {"D8", 3},
    {"F8", 4},
    {"H8", 5},
    {"I8", 6},
    {"C10", 1},
    {"C11", 2},
    {"C12", 3},
    {"C13", 4},
    {"C14", 5},
    {"C16", 6},
    {"C19", 8},
    {"C20", 9},
    {"C21", 10},
    {"C22", 11},
    {"C23", 12},
    {"C24", 13},
    {"C25", 14},
    {"C26", 15},
    {"E27", 10},
    {"C28", 16},
    {"C30", 21},
    {"C31", 22},
    {"C32", 23},
    {"C33", 24},
    {"C34", 25},
    {"C35", 26},
    {"C36", 27},
    {"C37", 28},
    {"C38", 29},
    {"C39", 31},
    {"C40", 32},
};

constexpr SheetWidth kWidths[] = {
    {1, 1, 2.71},
    {2, 2, 10.71},
    {3, 3, 4.29},
    {4, 4, 18.86},
    {5, 5, 19.14},
    {6, 7, 4.43},
    {8, 9, 8.86},
    {10, 11, 2.71},
    {12, 12, 6.71},
    {13, 13, 8.71},
    {14, 14, 6.71},
    {15, 16, 8.71},
    {17, 17, 8.57},
    {18, 19, 13.71},
    {20, 16384, 11.43},
};

constexpr SheetHeight kHeights[] = {
    {1, 10.5},
    {2, 38.25},
    {3, 9},
    {5, 18},
    {6, 18},
    {7, 18},
    {8, 8.25},
    {9, 37.5},
    {13, 13.5},
    {14, 12.75},
    {15, 12.75},
    {19, 12.75},
    {20, 12.75},
    {21, 18},
    {22, 18},
    {23, 12.75},
    {24, 13.5},
    {28, 24},
    {29, 24},
    {30, 24},
    {31, 15.75},
    {32, 24},
    {33, 24},
    {34, 15},
    {35, 24},
    {36, 15},
    {37, 24},
    {38, 24},
    {39, 24},
    {40, 24},
    {41, 20.25},
    {42, 11.25},
    {43, 11.25},
};

constexpr const char* kMerges[] = {
    "B2:D2", "G2:I2", "L2:M3", "N2:O3", "B3:F3", "G3:I3", "B4:F4", "G4:I4",
    "L4:M4", "N4:O4", "B5:F5", "G5:I5", "B6:F6", "G6:I6", "L6:M6", "N6:O6",
    "B7:F7", "G7:I7", "L7:M7", "N7:O7", "D8:E8", "F8:G8", "D9:E9", "F9:G9",
    "B10:B29", "D10:E10", "F10:G10", "D11:E11", "F11:G11", "D12:E12", "F12:G12", "D13:E13",
    "F13:G16", "H13:H16", "C14:C15", "D14:D15", "I14:I15", "D16:E16", "D17:E17", "F17:I17",
    "D18:E18", "F18:I18", "D19:E19", "F19:G19", "H19:I23", "D20:E20", "F20:G20", "D21:E21",
    "F21:G21", "D22:E22", "F22:G22", "D23:E23", "F23:G23", "N23:O23", "D24:E24", "F24:G24",
    "N24:O24", "D25:E25", "F25:G25", "N25:O25", "C26:C27", "D26:D27", "F26:G27", "N26:O26",
    "C28:C29", "D28:E28", "F28:G28", "D29:E29", "F29:G29", "B30:B38", "D30:E30", "F30:G30",
    "H30:H40", "D31:E31", "F31:G31", "D32:D35", "F32:G32", "F33:G33", "F34:G34", "F35:G35",
    "D36:D38", "F36:G36", "F37:G37", "F38:G38", "B39:B40", "D39:E39", "F39:G39", "D40:E40",
    "F40:G40", "B41:D41", "F41:I41", "B42:D42", "F42:I43",
};

// Fixed texts; L7 (the first locomotive) is written with them in row order.
constexpr SheetEntry kTexts[] = {
    {"B2", "Bremszettel          Datum"},
    {"L2", "Vorhandene Bremshundertstel"},
    {"N2", "Vorhandene Bremshundertstel\n(immer abgerundet)"},
    {"B3", "a"},
    {"G3", "b"},
    {"B4", "Zugnummer(n)"},
    {"G4", "ab Betriebsstelle"},
    {"L6", "Lok 1 auswählen"},
    {"N6", "Lok 2 auswählen"},
    {"N7", "NEIN"},
    {"C9", "Zeile"},
    {"D9", "Bezeichnung"},
    {"F9", "Wagenzug"},
    {"H9", "arbeitende Triebfahr-zeuge"},
    {"I9", "Gesamt-   zug"},
    {"B10", "Angaben       für                          Reise- und Güterzüge"},
    {"D10", "Gewicht [t]"},
    {"D11", "Bremsgewicht [t]"},
    {"D12", "Zahl der Achsen"},
    {"D13", "Mindestbremshundertstel"},
    {"D14", "Vorhandene Bremshundertstel"},
    {"E14", "Zeile 2, Sp. 6 x 100"},
    {"E15", "Zeile 1,Sp. 6"},
    {"D16", "Fehlende Bremshundertstel"},
    {"I16", "*)"},
    {"C17", "7a"},
    {"D17", "Nummer des ersten Fahrzeugs"},
    {"C18", "7b"},
    {"D18", "Nummer des letzten Fahrzeugs"},
    {"D19", "Zahl der einlösigen Bremsen"},
    {"D20", "Zahl der mehrlösigen Bremsen"},
    {"D21", "Zahl der Bremsen"},
    {"D22", "Zahl der Bremsen            ,          und"},
    {"M22", "Lok 2"},
    {"D23", "Zahl der Matrossow-Bremsen"},
    {"N23", "Gewicht [t]"},
    {"D24", "Länge"},
    {"N24", "Bremsgewicht [t]"},
    {"D25", "Zahl der gebremsten Achsen"},
    {"N25", "Zahl der Achsen"},
    {"D26", "Zahl der erforderlichen gebremsten Achsen"},
    {"E26", "Zeile 3, Sp. 4 X 9"},
    {"F26", "       / "},
    {"N26", "Länge"},
    {"D28", "Im Wagenzug sind Fahrzeuge, deren zulässige Geschwindigkeit niedriger ist als die des Zuges"},
    {"F28", "nein / ja*)"},
    {"H28", "nein / ja*)"},
    {"I28", "nein / ja*)"},
    {"D29", "Wenn ja, niedrigste zulässige Geschwindigkeit      eines Fahrzeugs im Wagenzug"},
    {"F29", "..… km/h"},
    {"H29", "..… km/h"},
    {"I29", "..… km/h"},
    {"B30", "Besondere Angaben       für                 Reiszüge"},
    {"D30", "NBÜ/ep-Bremse an allen Fahrzeugen im Wagenzug vorhanden"},
    {"F30", "nein / ja"},
    {"H30", "Nicht Zutreffendes schräg durchstreichen"},
    {"D31", "Notbremsüberbrückung wirksam"},
    {"F31", "nein / ja"},
    {"D32", "Im Wagenzug sind Fahrzeuge mit"},
    {"E32", "den Kennbuchstaben   h, z oder "},
    {"F32", "nein / ja"},
    {"E33", "den Kennbuchstaben    n oder y"},
    {"F33", "nein / ja"},
    {"E34", "„TB 0“"},
    {"F34", "nein / ja"},
    {"E35", "   \n…................................"},
    {"F35", "nein / ja"},
    {"D36", "Im Wagenzug sind ausschließlich Fahrzeuge mit"},
    {"E36", "„o. Zub“"},
    {"F36", "nein / ja"},
    {"E37", "Fahrzeuge mit dem Kennbuchstaben a"},
    {"F37", "nein / ja"},
    {"E38", "   \n…................................"},
    {"F38", "nein / ja"},
    {"B39", "Besondere Angaben             für            Güterzüge"},
    {"D39", "Im Wagenzug sind Fahrzeuge mit gefährlichen Gütern"},
    {"F39", "nein / ja"},
    {"D40", "\n…........................................................................"},
    {"F40", "nein / ja"},
    {"B41", "Bremszettel ausgefertigt (Name)"},
    {"B42", "Bremszettel nach V408.0312V01   "},
    {"F42", "*) betriebsleitende Stelle des EIU\n   verständigen"},
};

// n, font, size, emphasis, align, font colour, fill, number format, edges, cells
constexpr SheetStyle kStyles[] = {
    {8, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "----", "L1"},
    {12, "Arial", 10, "", "-/-", nullptr, nullptr, nullptr, "ttt-", "B9"},
    {13, "Arial", 8, "W", "c/-", nullptr, nullptr, nullptr, "ttt-", "C9 H9:I9"},
    {15, "Arial", 9, "", "c/t", nullptr, nullptr, nullptr, "ttmt", "C10 C39"},
    {17, "Arial", 9, "", "c/t", nullptr, nullptr, nullptr, "tttt", "C11:C13 C16:C25 C31:C36 C40"},
    {20, "Arial", 9, "", "c/c", nullptr, nullptr, nullptr, "-tt-", "E14"},
    {23, "Arial", 9, "", "c/c", nullptr, nullptr, nullptr, "-t-t", "E15"},
    {26, "Arial", 9, "", "c/-", nullptr, nullptr, nullptr, "-tt-", "E26"},
    {27, "Arial", 9, "", "c/-", nullptr, nullptr, nullptr, "-t-t", "E27"},
    {28, "Arial", 9, "", "c/t", nullptr, nullptr, nullptr, "tt-t", "C30"},
    {29, "Arial", 8, "W", "l/c", nullptr, nullptr, nullptr, "tttt", "E32:E33 E35 E38"},
    {30, "Arial", 9, "", "c/t", nullptr, nullptr, nullptr, "ttt-", "C37:C38"},
    {32, "Arial", 8, "W", "l/c", nullptr, nullptr, nullptr, "ttt-", "E37"},
    {33, "Arial", 8, "W", "-/c", nullptr, nullptr, nullptr, "----", "C43"},
    {35, "Arial", 10, "W", "-/c", nullptr, nullptr, nullptr, "----", "B43 D43"},
    {37, "Arial", 10, "BW", "-/c", nullptr, nullptr, nullptr, "----", "M1:S1 M5:O5"},
    {38, "Arial", 12, "B", "-/c", nullptr, nullptr, "dd.mm.yyyy", "--mm", "E2"},
    {42, "Arial", 10, "", "-/-", nullptr, nullptr, nullptr, "--mm", "F2"},
    {102, "Arial", 10, "BW", "c/c", nullptr, nullptr, nullptr, "----", "L5"},
    {132, "Arial", 10, "", "-/-", nullptr, nullptr, nullptr, "----", "H25:H27"},
    {138, "Arial", 12, "BW", "l/c", nullptr, nullptr, "0", "--mt", "E41"},
    {139, "Arial", 8, "BW", "l/c", nullptr, nullptr, nullptr, "tttt", "E34"},
    {140, "Arial", 8, "B", "l/c", nullptr, nullptr, nullptr, "ttt-", "E36"},
    {141, "Arial", 8, "BW", "-/c", nullptr, nullptr, nullptr, "--t-", "E42"},
    {143, "Arial", 10, "BW", "-/c", nullptr, nullptr, nullptr, "----", "P2:S4"},
    {144, "Arial", 10, "BW", "-/c", nullptr, nullptr, nullptr, "----", "P5:S7"},
    {145, "Arial", 10, "", "-/-", "#FFFFFF", nullptr, nullptr, "----", "K8 R8:U8 S9:S19 L20:M21 O20:S22 L22:L26 P23:S26 L27:M27 O27:S27"},
    {146, "Arial", 6, "", "c/c", nullptr, nullptr, nullptr, "tt-t", "B8:C8 H8:I8"},
    {159, "Arial", 8, "BW", "-/c", nullptr, nullptr, nullptr, "----", "E43"},
    {168, "Arial", 8, "W", "c/c", nullptr, nullptr, "_-* #,##0\\ _D_M_-;\\-* #,##0\\ _D_M_-;_-* \"-\"??\\ _D_M_-;_-@_-", "----", "J14:K15"},
    {175, "Arial", 8, "W", "-/c", nullptr, nullptr, nullptr, "----", "J41:K41"},
    {176, "Arial", 8, "BW", "c/c", nullptr, nullptr, nullptr, "----", "J42:K42"},
    {177, "Arial", 10, "", "c/c", "#FFFFFF", nullptr, nullptr, "----", "L8 Q8 L19"},
    {179, "Arial", 10, "W", "c/c", "#FFFFFF", nullptr, nullptr, "----", "M8:P8"},
    {183, "Arial", 10, "", "-/-", nullptr, nullptr, nullptr, "----", "T2:U5 T6:W7 V8:W8 X9:AB40 X41:AA44 J44 J45:AA48"},
    {184, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "----", "J31:J40"},
    {185, "Arial", 10, "W", "-/c", nullptr, nullptr, nullptr, "----", "J43"},
    {195, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "ttmt", "H10"},
    {196, "Arial", 10, "", "c/-", nullptr, nullptr, "0.00", "ttm-", "I10"},
    {197, "Arial", 10, "W", "c/c", nullptr, nullptr, "0", "t-tt", "H11"},
    {198, "Arial", 10, "", "c/-", nullptr, nullptr, "0", "tttt", "I11 H12:I12"},
    {199, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "ttt-", "I13"},
    {200, "Arial", 10, "", "r/-", nullptr, nullptr, nullptr, "tt-t", "I16"},
    {201, "Arial", 10, "", "c/-", nullptr, nullptr, "0.00;[Red]0.00", "t-tt", "H24"},
    {202, "Arial", 10, "", "c/-", nullptr, nullptr, "0", "mmmm", "I24"},
    {203, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "-t--", "I25:I27 I30:I39"},
    {204, "Arial", 10, "", "-/c", nullptr, nullptr, nullptr, "ttt-", "H28:I28"},
    {205, "Arial", 10, "", "-/c", nullptr, nullptr, nullptr, "t--m", "H29"},
    {206, "Arial", 10, "", "-/c", nullptr, nullptr, nullptr, "tt-m", "I29"},
    {207, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "-t-t", "I40"},
    {214, "Arial", 10, "", "-/-", nullptr, nullptr, nullptr, "----", "L31:L35 O31:W35 L36:M38 P36:W38 L39:W43 K44:W44"},
    {215, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "----", "K31:K40"},
    {216, "Arial", 10, "W", "-/-", nullptr, nullptr, nullptr, "----", "M31:N35 N36:O38"},
    {217, "Arial", 10, "W", "-/c", nullptr, nullptr, nullptr, "----", "K43"},
    {218, "Arial", 10, "", "-/-", "#FFFFFF", nullptr, nullptr, "----", "M9:N9 P9:R9 M10:M11 O10:O11 R10 Q11:R11 M12:Q12 M15:N15 P15:R15 M16:M17 O16:O17 R16 Q17:R17 M18:Q18"},
    {252, "Arial", 10, "W", "c/-", nullptr, nullptr, nullptr, "----", "J9:K9 J18:K18"},
    {253, "Arial", 10, "", "-/-", nullptr, "#FFFFFF", nullptr, "----", "L28:S28"},
    {254, "Arial", 10, "", "-/-", nullptr, nullptr, nullptr, "----", "T9:W28 L29:M30 O29:W30"},
    {255, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "----", "J10:K10 J12:K13 J19:K27 K28:K29 J30:K30"},
    {256, "Arial", 10, "", "c/-", nullptr, nullptr, "0", "----", "J11:K11"},
    {257, "Arial", 10, "", "r/-", nullptr, nullptr, nullptr, "----", "J16:K17"},
    {258, "Arial", 10, "", "-/c", nullptr, nullptr, nullptr, "t---", "J28:J29"},
    {259, "Arial", 10, "W", "-/-", nullptr, nullptr, nullptr, "----", "N29:N30"},
    {260, "Arial", 10, "", "c/c", "#FFFFFF", nullptr, nullptr, "----", "L9:L13 L14:N14 L15:L17 M23"},
    {261, "Arial", 10, "", "-/t", "#FFFFFF", nullptr, nullptr, "----", "O9 O15"},
    {262, "Arial", 10, "", "-/-", "#FFFFFF", nullptr, "0.00", "----", "N10:N11 N13 N16:N17 N19"},
    {263, "Arial", 10, "W", "c/c", "#FFFFFF", nullptr, "0", "----", "P10 P16 M24"},
    {264, "Arial", 10, "", "-/-", "#FFFFFF", nullptr, "0", "----", "Q10 R12 Q16 R18"},
    {265, "Arial", 10, "", "c/-", "#FFFFFF", nullptr, nullptr, "----", "P11 P17"},
    {266, "Arial", 10, "W", "c/c", "#FFFFFF", nullptr, nullptr, "----", "M13 O13:Q13 P14:Q14 M19 O19:Q19"},
    {267, "Arial", 10, "W", "-/-", "#FFFFFF", nullptr, nullptr, "----", "R13:R14 R19"},
    {268, "Arial", 10, "W", "c/c", "#FFFFFF", nullptr, "0", "----", "O14"},
    {269, "Arial", 8, "W", "c/c", "#FFFFFF", nullptr, nullptr, "----", "L18"},
    {270, "Arial", 10, "W", "-/-", "#FFFFFF", nullptr, nullptr, "----", "N20:N22 N27"},
    {271, "Arial", 8, "BIW", "c/-", "#FFFFFF", nullptr, nullptr, "----", "M22"},
    {272, "Arial", 10, "", "c/c", "#FFFFFF", nullptr, "0", "----", "M25"},
    {273, "Arial", 10, "", "c/c", "#FFFFFF", nullptr, "0.00", "----", "M26"},
    {399, "Arial", 10, "W", "l/-", "#FFFFFF", nullptr, nullptr, "----", "N23:O26"},
    {400, "Arial", 10, "I", "c/c", nullptr, "#BFBFBF", nullptr, "t--t", "N6"},
    {401, "Arial", 10, "I", "c/c", nullptr, "#BFBFBF", nullptr, "---t", "O6"},
    {402, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "t-tt", "L7 N7"},
    {403, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "-ttt", "M7 O7"},
    {404, "Arial", 8, "BW", "l/c", nullptr, nullptr, nullptr, "--t-", "F42:I42"},
    {405, "Arial", 8, "BW", "l/c", nullptr, nullptr, nullptr, "----", "F43:I43"},
    {406, "Arial", 10, "BW", "l/c", nullptr, nullptr, nullptr, "t-mt", "B41"},
    {407, "Arial", 10, "BW", "l/c", nullptr, nullptr, nullptr, "--mt", "C41:D41"},
    {408, "Arial", 12, "BW", "c/c", nullptr, nullptr, nullptr, "--mt", "F41:H41"},
    {409, "Arial", 12, "BW", "c/c", nullptr, nullptr, nullptr, "-tmt", "I41"},
    {410, "Arial", 8, "BW", "l/c", nullptr, nullptr, nullptr, "--t-", "B42"},
    {411, "Arial", 8, "W", "l/c", nullptr, nullptr, nullptr, "--t-", "C42:D42"},
    {412, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "tt-t", "F30:G37 F39:G40"},
    {413, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "tttm", "F38:G38"},
    {414, "Arial", 8, "BW", "-/t", nullptr, nullptr, nullptr, "ttm-", "B10 B30 B39"},
    {415, "Arial", 8, "BW", "-/t", nullptr, nullptr, nullptr, "tt-m", "B29 B38 B40"},
    {416, "Arial", 8, "W", "l/-", nullptr, nullptr, nullptr, "t-mt", "D39"},
    {417, "Arial", 8, "W", "l/-", nullptr, nullptr, nullptr, "-tmt", "E39"},
    {418, "Arial", 8, "W", "l/-", nullptr, nullptr, nullptr, "t-tt", "D40"},
    {419, "Arial", 8, "W", "l/-", nullptr, nullptr, nullptr, "-ttt", "E40"},
    {420, "Arial", 8, "BW", "-/t", nullptr, nullptr, nullptr, "tt--", "B11:B28 B31:B37"},
    {421, "Arial", 9, "W", "l/-", nullptr, nullptr, nullptr, "t-mt", "D10 D30"},
    {422, "Arial", 9, "W", "l/-", nullptr, nullptr, nullptr, "-tmt", "E10 E30"},
    {423, "Arial", 10, "WR", "c/c", nullptr, nullptr, nullptr, "t---", "H30:H39"},
    {424, "Arial", 10, "WR", "c/c", nullptr, nullptr, nullptr, "t--m", "H40"},
    {425, "Arial", 9, "W", "c/t", nullptr, nullptr, nullptr, "ttt-", "C14 C26 C28"},
    {426, "Arial", 9, "W", "c/t", nullptr, nullptr, nullptr, "tt-t", "C15 C27"},
    {427, "Arial", 8, "W", "l/c", nullptr, nullptr, nullptr, "t-t-", "D26"},
    {428, "Arial", 8, "W", "l/c", nullptr, nullptr, nullptr, "t--t", "D27"},
    {429, "Arial", 10, "W", "c/c", nullptr, nullptr, nullptr, "tttt", "F26:G27"},
    {430, "Arial", 9, "W", "c/t", nullptr, nullptr, nullptr, "tt-m", "C29"},
    {431, "Arial", 8, "W", "l/t", nullptr, nullptr, nullptr, "t-t-", "D28"},
    {432, "Arial", 8, "W", "l/t", nullptr, nullptr, nullptr, "-tt-", "E28"},
    {433, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "ttt-", "F28:G28"},
    {434, "Arial", 8, "W", "l/-", nullptr, nullptr, nullptr, "t--m", "D29"},
    {435, "Arial", 8, "W", "l/-", nullptr, nullptr, nullptr, "-t-m", "E29"},
    {436, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "t--m", "F29"},
    {437, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "-t-m", "G29"},
    {438, "Arial", 9, "W", "l/-", nullptr, nullptr, nullptr, "t-tt", "D11:D13 D16:D20 D23:D25"},
    {439, "Arial", 9, "W", "l/-", nullptr, nullptr, nullptr, "-ttt", "E11:E13 E16:E20 E23:E25"},
    {440, "Arial", 10, "", "c/c", nullptr, nullptr, "0.00;[Red]0.00", "tttt", "F24:G24"},
    {441, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "ttt-", "D32 D36"},
    {442, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "tt--", "D33:D34 D37"},
    {443, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "tt-m", "D38"},
    {444, "Arial", 10, "", "c/c", nullptr, nullptr, nullptr, "tttt", "F19:G23 F25:G25"},
    {445, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "t-tt", "D21:D22 D31"},
    {446, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "-ttt", "E21:E22 E31"},
    {447, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "tt-t", "D35"},
    {448, "Arial", 10, "W", "c/-", nullptr, nullptr, "00\\ 00\\ 0000\\ 000\\-0", "t-tt", "F17:F18"},
    {449, "Arial", 10, "W", "c/-", nullptr, nullptr, "00\\ 00\\ 0000\\ 000\\-0", "--tt", "G17:H18"},
    {450, "Arial", 10, "W", "c/-", nullptr, nullptr, "00\\ 00\\ 0000\\ 000\\-0", "-ttt", "I17:I18"},
    {451, "Arial", 10, "W", "c/-", nullptr, nullptr, nullptr, "t-t-", "H19"},
    {452, "Arial", 10, "W", "c/-", nullptr, nullptr, nullptr, "-tt-", "I19"},
    {453, "Arial", 10, "W", "c/-", nullptr, nullptr, nullptr, "t---", "H20:H23"},
    {454, "Arial", 10, "W", "c/-", nullptr, nullptr, nullptr, "-t--", "I20:I23"},
    {455, "Arial", 10, "W", "c/c", nullptr, nullptr, "0", "tttt", "F10:G11"},
    {456, "Arial", 10, "W", "c/c", nullptr, nullptr, nullptr, "tttt", "F12:G12"},
    {457, "Arial", 10, "W", "c/-", nullptr, nullptr, nullptr, "tttt", "F13:H13 F14:G15 F16:H16"},
    {458, "Arial", 10, "W", "c/-", nullptr, nullptr, nullptr, "t-tt", "H14:H15"},
    {459, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "t-t-", "D14"},
    {460, "Arial", 9, "W", "l/c", nullptr, nullptr, nullptr, "t--t", "D15"},
    {461, "Arial", 14, "W", "c/c", nullptr, nullptr, "0_ ;\\-0\\ ", "mmm-", "I14"},
    {462, "Arial", 14, "W", "c/c", nullptr, nullptr, "0_ ;\\-0\\ ", "mm-m", "I15"},
    {463, "Arial", 10, "B", "c/c", nullptr, nullptr, nullptr, "t-tt", "B6 G6"},
    {464, "Arial", 10, "B", "c/c", nullptr, nullptr, nullptr, "--tt", "C6:E6 H6"},
    {465, "Arial", 10, "B", "c/c", nullptr, nullptr, nullptr, "-ttt", "F6 I6"},
    {466, "Arial", 10, "I", "c/c", nullptr, "#BFBFBF", nullptr, "----", "L6:M6"},
    {467, "Arial", 6, "W", "c/c", nullptr, nullptr, nullptr, "t--t", "D8"},
    {468, "Arial", 6, "W", "c/c", nullptr, nullptr, nullptr, "-t-t", "E8"},
    {469, "Arial", 6, "", "c/c", nullptr, nullptr, nullptr, "tt-t", "F8:G8"},
    {470, "Arial", 8, "W", "c/-", nullptr, nullptr, nullptr, "t-tm", "D9"},
    {471, "Arial", 8, "W", "c/-", nullptr, nullptr, nullptr, "-ttm", "E9"},
    {472, "Arial", 8, "W", "c/-", nullptr, nullptr, nullptr, "tttm", "F9:G9"},
    {473, "Arial", 8, "W", "c/c", nullptr, nullptr, nullptr, "tttt", "L2:O3"},
    {474, "Arial", 10, "W", "c/c", nullptr, nullptr, "#,##0_ ;\\-#,##0\\ ", "t-tt", "N4"},
    {475, "Arial", 10, "W", "c/c", nullptr, nullptr, "#,##0_ ;\\-#,##0\\ ", "-ttt", "O4"},
    {476, "Arial", 10, "B", "c/c", nullptr, nullptr, nullptr, "t-td", "B7 G7"},
    {477, "Arial", 10, "B", "c/c", nullptr, nullptr, nullptr, "--td", "C7:E7 H7"},
    {478, "Arial", 10, "B", "c/c", nullptr, nullptr, nullptr, "-ttd", "F7 I7"},
    {479, "Arial", 14, "B", "l/c", nullptr, nullptr, nullptr, "m-mm", "B2"},
    {480, "Arial", 14, "B", "l/c", nullptr, nullptr, nullptr, "--mm", "C2:D2"},
    {481, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "--mm", "G2:H2"},
    {482, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "-mmm", "I2"},
    {483, "Arial", 7, "", "c/-", nullptr, nullptr, nullptr, "tt-t", "B3:I3"},
    {484, "Arial", 10, "", "c/-", nullptr, nullptr, nullptr, "tttt", "B4:I4 G5:I5"},
    {485, "Arial", 10, "W", "c/c", nullptr, nullptr, "#,##0.00_ ;\\-#,##0.00\\ ", "tttt", "L4:M4"},
    {486, "Arial", 10, "B", "c/c", nullptr, "#FFFFFF", nullptr, "t-tt", "B5"},
    {487, "Arial", 10, "B", "c/c", nullptr, "#FFFFFF", nullptr, "--tt", "C5:E5"},
    {488, "Arial", 10, "B", "c/c", nullptr, "#FFFFFF", nullptr, "-ttt", "F5"},
};

constexpr SheetRule kRules[] = {
    {"B5:F5", "$B$5=\"\"", "#BFBFBF", nullptr},
    {"E2", "$E$2=\"\"", "#BFBFBF", nullptr},
    {"E41", "$E$41=\"\"", "#BFBFBF", nullptr},
    {"F17:I18", "$F$17=\"\"", "#BFBFBF", nullptr},
    {"G5:I5", "$G$5=\"\"", "#BFBFBF", nullptr},
    {"I13", "$I$13=\"\"", "#BFBFBF", nullptr},
};
constexpr SheetEntry kFormulas[] = {
{"E2", "=IF(Wagenliste!I2=\"\",\"\",Wagenliste!I2)"},
    {"L4", "=IF(ISERROR(I11*100/I10),\"0,00\",(I11*100/I10))"},
    {"N4", "=ROUNDDOWN(L4,0)"},
    {"B5", "=IF(Wagenliste!A6=\"\",\"\",Wagenliste!A6)"},
    {"G5", "=IF(Wagenliste!O6=\"\",\"\",Wagenliste!O6)"},
    {"F10", "=Wagenliste!R70"},
    {"I10", "=F10+H10"},
    {"F11", "=Wagenliste!R71"},
    {"I11", "=F11+H11"},
    {"F12", "=Wagenliste!R73"},
    {"I12", "=F12+H12"},
    {"I14", "=N4"},
    {"F17", "=IF(Wagenliste!R76=\"\",\"\",Wagenliste!R76)"},
    {"F18", "=IF(Wagenliste!R77=\"\",\"\",Wagenliste!R77)"},
    {"F20", "=Wagenliste!AA68"},
    {"F21", "=Wagenliste!R75"},
    {"F22", "=Wagenliste!R74"},
    {"F24", "=Wagenliste!R72"},
    {"I24", "=F24+H24"},
    {"F25", "=Wagenliste!AB69"},
    {"E41", "=IF(Wagenliste!I75=\"\",\"\",Wagenliste!I75)"},
    {"O9", "=Wagenliste!R69"},
    {"M10", "=Wagenliste!R69"},
    {"M11", "=Wagenliste!R69"},
    {"O15", "=Wagenliste!R69"},
    {"M16", "=Wagenliste!R69"},
    {"M17", "=Wagenliste!R69"},
    {"Q10", "=P10"},
    {"Q11", "=P11"},
    {"R12", "=F10"},
    {"M13", "=IF(F10>800,\"G-25%\")"},
    {"P13", "=(O13*25)/100"},
    {"Q13", "=O13-P13"},
    {"H11", "=IF(R12>800,Q13,IF(M10=\"P\",Q10,IF(M11=\"G\",Q11,)))+M24"},
    {"Q16", "=P16"},
    {"Q17", "=P17"},
    {"R18", "=F10"},
    {"M19", "=IF(F10>800,\"G-25%\")"},
    {"P19", "=(O19*25)/100"},
    {"Q19", "=O19-P19"},
    {"M24", "=IF(R18>800,Q19,IF(M16=\"P\",Q16,IF(M17=\"G\",Q17,)))"},
};

// The locomotive look-ups: (cell, column of "Lok-Daten", choice cell, the
// brake position test or nullptr, the cell added after the chain or nullptr).
struct Lookup {
    const char* cell;
    char column;
    const char* choice;
    const char* test;
    const char* plus;
};

constexpr Lookup kLookups[] = {
    {"H10", 'D', "L7", nullptr, "M23"},
    {"H12", 'C', "L7", nullptr, "M25"},
    {"H24", 'B', "L7", nullptr, "M26"},
    {"P10", 'E', "L7", "M10=\"P\"", nullptr},
    {"P11", 'F', "L7", "M11=\"G\"", nullptr},
    {"O13", 'F', "L7", "M13=\"G-25%\"", nullptr},
    {"M23", 'D', "N7", nullptr, nullptr},
    {"M25", 'C', "N7", nullptr, nullptr},
    {"M26", 'B', "N7", nullptr, nullptr},
    {"P16", 'E', "N7", "M16=\"P\"", nullptr},
    {"P17", 'F', "N7", "M17=\"G\"", nullptr},
    {"O19", 'F', "N7", "M19=\"G-25%\"", nullptr},
};

// The rows of "Lok-Daten" in the order the chains test them.
constexpr int kChainRows[] = {3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Nested IFs, one per locomotive, comparing the choice with its number as a
// text and giving that row's cell; FALSE (0) when none matches. Choices of
// the second locomotive first test "NEIN" (the zeros of row 2).
QString chain(char column, const QString& choice)
{
    const auto locomotives = waliLocomotives();
    QString formula;
    int open = 0;
    const auto test = [&](const QString& number, int row) {
        formula += QStringLiteral("IF(%1=\"%2\",'Lok-Daten'!%3%4,").arg(choice, number, QChar::fromLatin1(column)).arg(row);
        ++open;
    };
    if (choice == u"N7")
        test(QStringLiteral("NEIN"), 2);
    for (int row : kChainRows)
        test(QString::fromUtf8(locomotives[std::size_t(row - 3)].number), row);
    formula.chop(1);
    formula += QString(open, u')');
    return formula;
}

struct Written {
    XlsxRange at;
    QString cell;
    QString content;
};

// Writes the entries in row-major order, as the form lists them.
template <typename Write>
void inRowOrder(std::vector<Written> entries, Write write)
{
    std::sort(entries.begin(), entries.end(), [](const Written& a, const Written& b) {
        return std::pair(a.at.firstRow, a.at.firstColumn) < std::pair(b.at.firstRow, b.at.firstColumn);
    });
    for (const Written& entry : entries)
        write(entry.cell, entry.content);
}

} // namespace wali_sheet_bremszettel_tarvek_form

void WaliSheetBremszettelTarvek::applyLayout(XlsxWorkbook& workbook, XlsxSheet& worksheet)
{
    using namespace wali_sheet_bremszettel_tarvek_form;
    setWidths(worksheet, kWidths);
    setHeights(worksheet, kHeights);
    mergeAll(worksheet, kMerges);

    const auto locomotives = waliLocomotives();
    std::vector<Written> texts;
    for (const SheetEntry& entry : kTexts)
        texts.push_back({XlsxRange::parse(QString::fromLatin1(entry.cell)), QString::fromLatin1(entry.cell), QString::fromUtf8(entry.text)});
    // Locomotive 1 starts as the table's last locomotive.
    texts.push_back({XlsxRange::parse(QStringLiteral("L7")), QStringLiteral("L7"), QString::fromUtf8(locomotives.back().number)});
    inRowOrder(std::move(texts), [&](const QString& cell, const QString& text) { worksheet.writeText(cell, text); });

    writeNumbers(worksheet, kNumbers);

    std::vector<Written> formulas;
    for (const SheetEntry& entry : kFormulas)
        formulas.push_back({XlsxRange::parse(QString::fromLatin1(entry.cell)), QString::fromLatin1(entry.cell), QString::fromUtf8(entry.text)});
    for (const Lookup& lookup : kLookups) {
        QString formula = chain(lookup.column, QString::fromLatin1(lookup.choice));
        if (lookup.test)
            formula = QStringLiteral("IF(%1,%2)").arg(QString::fromLatin1(lookup.test), formula);
        if (lookup.plus)
            formula += u'+' + QString::fromLatin1(lookup.plus);
        formulas.push_back({XlsxRange::parse(QString::fromLatin1(lookup.cell)), QString::fromLatin1(lookup.cell), u'=' + formula});
    }
    inRowOrder(std::move(formulas), [&](const QString& cell, const QString& formula) { worksheet.writeFormula(cell, formula); });

    _applyStyles(workbook, worksheet);
    _applyConditionalFormats(worksheet);

    QStringList choices{QStringLiteral("NEIN")};
    for (const WaliLocomotive& locomotive : locomotives)
        choices << QString::fromUtf8(locomotive.number);
    for (const char* cell : {"L7", "N7"}) {
        worksheet.addListValidation({XlsxRange::parse(QString::fromLatin1(cell)), choices, QStringLiteral("Ungültige Auswahl"),
                                     QStringLiteral("Bitte eine Lokomotive aus der Liste wählen."), QString(),
                                     QStringLiteral("Lokomotive auswählen")});
    }
}

void WaliSheetBremszettelTarvek::_applyStyles(XlsxWorkbook& workbook, XlsxSheet& worksheet)
{
    using namespace wali_sheet_bremszettel_tarvek_form;
    applyStyles(workbook, worksheet, QStringLiteral("WaliSheetBremszettelTarvek"), kStyles);
}

void WaliSheetBremszettelTarvek::_applyConditionalFormats(XlsxSheet& worksheet)
{
    using namespace wali_sheet_bremszettel_tarvek_form;
    addRules(worksheet, kRules);
}

} // namespace veyl::docs
