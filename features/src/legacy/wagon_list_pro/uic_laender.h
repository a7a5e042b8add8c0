#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// One country of the UIC country table: the two-digit number a vehicle
// number carries, the ISO 3166-1 alpha-2 code the international brake sheet
// asks for in its field 5, and the German name.
struct UicLand {
    QString uic;
    QString iso;
    QString name;

    QString flagge() const;

    bool operator==(const UicLand&) const = default;
};

// The 65 rows in ascending order of the UIC number. An ISO code may stand
// in several rows (BA under 44, 49 and 50); every UIC number stands once.
const QList<UicLand>& uicLaender();

// The first row of that ISO code (trimmed, any letter case); none for an
// empty text or an unlisted code.
std::optional<UicLand> uicLandZuIso(const QString& code);

// The flag of a two-letter code as two regional indicator symbols; "" unless
// the code is exactly two letters A to Z after trimming ("de" gives the
// German flag; "D1" and "DEU" give "").
QString flaggeAusIso(const QString& code);

// All rows: the neighbouring countries first, in a fixed order (Deutschland,
// Österreich, Schweiz, …, Schweden), then the others by name. Built once.
const QList<UicLand>& uicLaenderHaeufig();

// The search of the country dialog over name, ISO code and UIC number: an
// exact code or number first, then names that begin with the query, then
// the other hits, each group by name. A blank query gives the frequent list.
QList<UicLand> uicLaenderSuche(const QString& query);

} // namespace veyl::legacy::wagon_list_pro
