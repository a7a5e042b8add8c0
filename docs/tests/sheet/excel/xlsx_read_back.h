#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <vector>

namespace veyl::docs::testing {

// What the tests check of a written workbook, read from the saved package
// (libzip and QXmlStreamReader): values, formulas and their stored results,
// merges, the look of every cell with its named style, conditional-format
// blocks in their order, validations, defined names and tab colours. The one
// place the tests read packages; nothing else of the program uses it.
struct ReadEdge {
    QString line; // "thin", "medium", "double", ...; empty: none
    QString color; // "#RRGGBB"; empty: automatic
};

struct ReadFormat {
    QString styleName; // the named style the cell format belongs to; empty: none
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString fontColor;
    QString fill; // solid fill colour; empty: none
    QString horizontal; // empty: general
    QString vertical;   // empty: bottom
    bool wrap = false;
    int rotation = 0;
    QString numberFormat; // empty: General
    ReadEdge left, right, top, bottom;
};

struct ReadCell {
    enum class Kind { blank, text, number, formula };
    Kind kind = Kind::blank;
    QString text;
    double number = 0;
    QString formula; // without "="
    std::optional<QString> cachedText;
    std::optional<double> cachedNumber;
    int format = 0; // cell format index
};

struct ReadRule {
    QString range;
    int priority = 0;
    QString type;
    QString formula;
    QString fill; // empty: the rule's format carries no fill
    QString fontColor;
    bool emptyFormat = false;
};

struct ReadValidation {
    QString range;
    QString list;
    QString promptTitle, prompt, errorTitle, error;
};

struct ReadSheet {
    QString name;
    QString tabColor;
    bool gridlines = true;
    std::map<int, double> widths;  // 1-based column
    std::map<int, double> heights; // 1-based row
    QStringList merges;
    std::map<std::pair<int, int>, ReadCell> cells; // (0-based row, column)
    std::vector<ReadRule> rules; // in the order of the saved blocks
    std::vector<ReadValidation> validations;
    QString pageSetup; // attributes of the page set-up, as written
    QString pageMargins;
    QString autoFilter;   // its range
    QString frozenAt;     // the first scrolling cell of frozen panes
    int pictures = 0;     // pictures anchored in the sheet's drawing

    const ReadCell* cell(const QString& reference) const;
};

struct ReadWorkbook {
    std::vector<ReadSheet> sheets;
    std::vector<ReadFormat> formats;        // cell formats
    QStringList styleNames;                 // named styles after "Normal", in order
    std::map<QString, ReadFormat> styles;   // named style -> its own look
    std::map<QString, QString> definedNames; // "name" or "name@sheet" -> text
    QString calcPr;

    const ReadSheet& sheet(const QString& name) const;
    const ReadFormat& formatOf(const QString& sheet, const QString& reference) const;
};

// Throws std::runtime_error when the package or one of its parts is unreadable.
ReadWorkbook readBack(const QByteArray& package);

// A canonical dump of one sheet: widths, heights, merges, cells with values,
// formulas and styles (and the properties a cell sets beyond its style), the
// named styles it uses, rules and validations.
nlohmann::json dumpSheet(const ReadWorkbook& workbook, const QString& sheet);

} // namespace veyl::docs::testing
