#include "tagesformular_schichten.h"

#include <QSet>

namespace veyl::legacy::month_editor {

using compat::AppUser;
using compat::ContactPersonItem;
using compat::EvuContact;
using day_document::ShiftSpecificData;

DateTime tagesformularDatumUndZeit(const QDate& datum, const QTime& zeit)
{
    return DateTime::local(datum.year(), datum.month(), datum.day(), zeit.hour(), zeit.minute());
}

DateTime pausenZeitAmTag(const QDate& tag, const QTime& zeit, const std::optional<DateTime>& bezug)
{
    const DateTime t = tagesformularDatumUndZeit(tag, zeit);
    if (bezug && t.isBefore(*bezug))
        return tagesformularDatumUndZeit(tag.addDays(1), zeit);
    return t;
}

bool tagesformularEvuGueltig(const QString& kunde, const QString& taetigkeit, bool laedt,
                             const QSet<QString>& freigaben, const QSet<QString>& sperren)
{
    if (laedt)
        return true;
    const QString c = kunde.trimmed().toLower();
    const QString a = taetigkeit.trimmed().toLower();
    if (c.isEmpty() || c.contains(QLatin1String("intern")) || a.contains(QLatin1String("bereitschaft")))
        return true;
    if (sperren.contains(c))
        return false;
    return freigaben.contains(c);
}

QList<ContactPersonItem> ansprechpartnerAuswahl(const QList<EvuContact>& kunden,
                                                const std::optional<QList<AppUser>>& konten)
{
    QList<ContactPersonItem> personen;
    QSet<QString> gesehen;
    for (const EvuContact& kunde : kunden) {
        for (const directory::ContactPerson& person : kunde.contactPersons()) {
            const QString kennung = QStringLiteral("evu_") + kunde.name() + u'_' + person.name();
            if (gesehen.contains(kennung))
                continue;
            gesehen.insert(kennung);
            personen.append({person.name(), person.phoneNumber(), QStringLiteral("EVU"), std::nullopt});
        }
    }
    if (konten) {
        for (const AppUser& konto : *konten) {
            const QString kennung = QStringLiteral("user_") + konto.id;
            if (gesehen.contains(kennung))
                continue;
            gesehen.insert(kennung);
            const QString name = konto.displayName.value_or(QString()).isEmpty() ? konto.email : *konto.displayName;
            personen.append({name, konto.phoneNumber.value_or(QString()), QStringLiteral("Mitarbeiter"), std::nullopt});
        }
    }
    return personen;
}

void schichtEinfuegen(ShiftSpecificData& ziel, const VeylMap& kopie, const std::optional<QDate>& tag)
{
    const ShiftSpecificData quelle = ShiftSpecificData::fromJson(kopie);
    ziel.activity.setText(quelle.activity.text());
    ziel.clientName.setText(quelle.clientName.text());
    ziel.clientPhone.setText(quelle.clientPhone.text());
    ziel.contactName.setText(quelle.contactName.text());
    ziel.contactPhone.setText(quelle.contactPhone.text());
    ziel.locationName.setText(quelle.locationName.text());
    ziel.remarks.setText(quelle.remarks.text());
    const auto aufDenTag = [&tag](const std::optional<DateTime>& zeit) -> std::optional<DateTime> {
        if (!zeit || !tag)
            return std::nullopt;
        const DateTime lokal = zeit->toLocal();
        return tagesformularDatumUndZeit(*tag, QTime(lokal.hour(), lokal.minute()));
    };
    ziel.scheduleStartTime = aufDenTag(quelle.scheduleStartTime);
    ziel.scheduleEndTime = aufDenTag(quelle.scheduleEndTime);
}

QString schichtTitel(int index, bool ausfall)
{
    const QString titel = QStringLiteral("Schicht ") + QString::number(index + 1);
    return ausfall ? titel + QStringLiteral(" (AUSFALL)") : titel;
}

TagesformularAblage& TagesformularAblage::instanz()
{
    static TagesformularAblage* ablage = new TagesformularAblage;
    return *ablage;
}

void TagesformularAblage::schichtKopieren(VeylMap schicht)
{
    m_schicht = std::move(schicht);
    emit geaendert();
}

void TagesformularAblage::hotelKopieren(VeylMap hotel)
{
    m_hotel = std::move(hotel);
    emit geaendert();
}

void TagesformularAblage::leeren()
{
    m_schicht.reset();
    m_hotel.reset();
    emit geaendert();
}

} // namespace veyl::legacy::month_editor
