#pragma once

#include "value/veyl_value.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::day_document {
class DayData;
} // namespace veyl::day_document

namespace veyl::roster_admin {

// The kinds of deployment deficiency, in their order. The first three are
// conflicts, the last two hints.
enum class EinsatzMangelArt { keineFreigabe, gesperrt, schichtTrotzAbwesenheit, freigabenUnbekannt, freigabenLaden };

bool istKonflikt(EinsatzMangelArt art);
// The text shown for a deficiency of that kind with its text (the customer
// or the status label).
QString beschreibung(EinsatzMangelArt art, const QString& text);
// "EinsatzMangelArt." + the value's name.
QString toString(EinsatzMangelArt art);

// One deficiency of a day: its kind, the index of the shift in the day's
// shift list and the customer as planned (the status label for a shift
// despite absence).
struct EinsatzMangel {
    EinsatzMangelArt art = EinsatzMangelArt::keineFreigabe;
    int schicht = 0;
    QString text;

    bool istKonflikt() const { return roster_admin::istKonflikt(art); }
    QString beschreibung() const { return roster_admin::beschreibung(art, text); }
    // "EinsatzMangel(" + kind + ", " + index + ", " + text + ")".
    QString toString() const;
    bool operator==(const EinsatzMangel&) const = default;
};

std::size_t qHash(const EinsatzMangel& mangel, std::size_t seed = 0);

enum class FreigabenLage { laedt, unbekannt, bekannt };

// "FreigabenLage." + the value's name.
QString toString(FreigabenLage lage);

// One employee's approvals for train operating companies as read: the
// approved and the blocked names (trimmed, lower case).
struct EvuFreigaben {
    QSet<QString> freigaben;
    QSet<QString> sperren;
    bool operator==(const EvuFreigaben&) const = default;
};

// What is known of one employee's approvals, as normalised names.
class EvuFreigabenStand {
public:
    // Still being read.
    static const EvuFreigabenStand& laden();
    // Nothing maintained.
    static const EvuFreigabenStand& unbekannt();
    // Every name normalised, empty names dropped.
    static EvuFreigabenStand bekannt(const QSet<QString>& freigaben, const QSet<QString>& sperren);
    // No record, or an empty one while the tenant maintains no approvals:
    // not maintained. Otherwise the record's names, so that an employee
    // without entries in a tenant that maintains approvals is approved for
    // nothing.
    static EvuFreigabenStand aus(const std::optional<EvuFreigaben>& eintrag, bool mandantPflegt);
    // Any record with an approved or a blocked name.
    static bool gepflegt(const std::vector<EvuFreigaben>& eintraege);

    FreigabenLage lage() const { return m_lage; }
    const QSet<QString>& freigaben() const { return m_freigaben; }
    const QSet<QString>& sperren() const { return m_sperren; }

private:
    EvuFreigabenStand(FreigabenLage lage, QSet<QString> freigaben, QSet<QString> sperren)
        : m_lage(lage), m_freigaben(std::move(freigaben)), m_sperren(std::move(sperren))
    {
    }

    FreigabenLage m_lage;
    QSet<QString> m_freigaben;
    QSet<QString> m_sperren;
};

// The deployment deficiencies of one planned day: shifts despite an absence,
// customers the employee is blocked for or not approved for, and the hints
// that approvals are not maintained or still loading. Each conflicting
// customer, the absence and each hint count once per day, at their first
// shift.
namespace EinsatzMaengel {

// `eigeneFirma`: the names of the own company (its work needs no approval).
std::vector<EinsatzMangel> pruefen(const day_document::DayData& tag, const QStringList& eigeneFirma,
                                   const EvuFreigabenStand& freigaben);
// As pruefen over a stored day map; nothing for a missing or unreadable map.
std::vector<EinsatzMangel> pruefenRoh(const std::optional<VeylMap>& tag, const QStringList& eigeneFirma,
                                      const EvuFreigabenStand& freigaben);
// The form in which company names are compared: lower case without dots,
// punctuation as blanks, "&" as a word of its own, trailing legal-form words
// removed (one word always stays), words joined by one blank.
QString normalisiert(const QString& name);
bool hatKonflikt(const std::vector<EinsatzMangel>& maengel);
// The names that stand for the own company: the company's name where the
// tenant's record is known, else its id; nothing when signed out.
QStringList eigeneFirma(const std::optional<QString>& mandantId, const std::optional<QString>& firmenName);

} // namespace EinsatzMaengel

} // namespace veyl::roster_admin
