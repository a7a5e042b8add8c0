#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veyl::personnel_file {

// One bonus ("praemie") or advance ("abschlag") of an employee's month. The
// amount is held in whole cents; the store keeps euros. Never changed in
// place: a wrong item is cancelled and stops counting.
struct LohnPosten {
    QString id;
    QString art;
    qint64 betragCents = 0;
    QString notiz;
    QString angelegtVonUid;
    QString angelegtVonName;
    std::optional<DateTime> angelegtAm;
    bool storniert = false;
    QString stornoBegruendung;
    QString storniertVonUid;
    QString storniertVonName;
    std::optional<DateTime> storniertAm;

    // FormatError "Ein Posten bei Prämie/Abschlag ist nicht lesbar (<id>). …"
    // without id, with another kind or an amount that is not above 0.
    static LohnPosten fromMap(const QString& id, const VeylMap& map);
    // "art", "betrag" (euros), "notiz", …, "storniertAm"; the id is the key.
    VeylMap toMap() const;
    bool istPraemie() const { return art == u"praemie"; }
    double betrag() const { return double(betragCents) / 100; }
    // "LohnPosten(a1, praemie, 50.0)", ", STORNIERT" before ")" when cancelled.
    QString toString() const;

    bool operator==(const LohnPosten&) const = default;
};

// All items of one employee and month, in item order (by "angelegtAm",
// items without it last, then by id). Read from the month document
// ("lohnposten_<yyyyMM>" in "hr_details") or the closing record's list.
class LohnPostenMonat {
public:
    LohnPostenMonat() = default;
    explicit LohnPostenMonat(std::vector<LohnPosten> items);

    // No document gives the empty month; FormatError for a newer schema,
    // another employee or month, or unreadable entries.
    static LohnPostenMonat ausDokument(const std::optional<VeylMap>& document, const DateTime& month,
                                       const QString& userId);
    // The four-digit year and two-digit month of the date.
    static QString monthKey(const DateTime& month);
    static QString documentId(const DateTime& month);
    // The list stored in the month closing; FormatError when not readable.
    static LohnPostenMonat ausBeleg(const VeylValue& stored);
    VeylList alsBeleg() const;

    const std::vector<LohnPosten>& items() const { return *m_items; }
    std::vector<LohnPosten> wirksame() const;
    bool hatWirksame() const;
    // Sums of the items not cancelled, in cents.
    qint64 praemie() const;
    qint64 abschlag() const;
    QStringList praemienNotizen() const;
    // The warning for a closing saved without the item list; `format` turns
    // an amount in cents into its display text.
    QString hinweisNichtImBeleg(const std::function<QString(qint64)>& format) const;

    // An amount typed by the user, in cents; none for anything unreadable or negative.
    static std::optional<qint64> betragAusText(const QString& text);

    bool operator==(const LohnPostenMonat& other) const { return *m_items == *other.m_items; }

private:
    std::shared_ptr<const std::vector<LohnPosten>> m_items = std::make_shared<const std::vector<LohnPosten>>();
};

} // namespace veyl::personnel_file
