#pragma once

#include "value/veyl_value.h"

#include <QList>

#include <optional>

class QDate;

namespace veyl::day_document {
struct ShiftSpecificData;
}

namespace veyl::roster_admin {

// Recorded content of a day that plan actions must respect, in this order.
// The first ten belong to a shift.
enum class Schutzart {
    istZeiten,
    pausen,
    zugfahrten,
    wartezeiten,
    lokuebernahme,
    hinweise,
    reisen,
    schichtBelege,
    sonderstunden,
    unbekanntSchicht,
    auslagen,
    belege,
    vma,
    verpflegung,
    pausenhinweis,
    quittung,
    unbekannt,
};

bool anSchicht(Schutzart art);

// Which day of a two-day action (read one day, write another) a refusal is
// about.
enum class Tagseite { quelle, ziel };

// What a raw day map holds that the weekly plan counts as content.
struct TagInhalt {
    // The map reads as a day document.
    bool lesbar = true;
    // A status, a hotel or remark text, the next hotel, or a planned shift.
    bool planInhalt = false;
    // The recorded content found, each kind once, in the order found.
    QList<Schutzart> schutz;
    // A shift with a plan that is not cancelled.
    bool hatPlanSchicht = false;
    bool hatStornierteSchicht = false;

    // The kinds of `schutz` that belong to a shift.
    QList<Schutzart> anSchichten() const;
    // `schutz` without the acknowledgement and the unknown keys: the
    // recorded actual and billing content.
    QList<Schutzart> istUndAbrechnung() const;
    bool operator==(const TagInhalt&) const = default;

    // The summary of a raw day map; a map that does not read as a day has
    // plan content and only `unbekannt`.
    static TagInhalt von(const std::optional<VeylMap>& tag, const QDate& datum);
    // Filled: none and false are not, a text when not blank, a list or map
    // when not empty; every other value is (numbers including 0).
    static bool hatWert(const VeylValue& wert);
    // The shift carries a plan: cancelled, a planned start or end, a service
    // type, or a non-blank EVU customer, DS100 place, place of duty start or
    // end, customer, customer phone, activity, place, contact name, contact
    // phone or remarks.
    static bool hatPlanInhalt(const day_document::ShiftSpecificData& shift);
};

} // namespace veyl::roster_admin
