#include "tagesformular_hotel.h"

#include "tagesformular_bausteine.h"

#include "async/veyl_detach.h"

#include "features/roster_day/map_launcher.h"
#include "legacy/compat/legacy_di.h"

#include "components/veyl_snack_bar.h"
#include "day_document/day_data.h"
#include "tokens/veyl_icons.h"

#include <QPointer>

namespace veyl::legacy::month_editor {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using hotel::HotelData;

VeylMap hotelKopieVon(const DayData& tag)
{
    return VeylMap{
        {QStringLiteral("name"), tag.hotelName.text()},
        {QStringLiteral("phone"), tag.hotelPhone.text()},
        {QStringLiteral("location"), tag.hotelLocation.text()},
        {QStringLiteral("fruehstueck"), tag.fruehstueckChecked},
        {QStringLiteral("arrival"), tag.arrivalDate.text()},
        {QStringLiteral("departure"), tag.departureDate.text()},
    };
}

void hotelEinfuegen(DayData& tag, const VeylMap& kopie)
{
    tag.hotelName.setText(kopie.value(u"name").toText());
    tag.hotelPhone.setText(kopie.value(u"phone").toText());
    tag.hotelLocation.setText(kopie.value(u"location").toText());
    tag.fruehstueckChecked = kopie.value(u"fruehstueck").toBool();
    tag.arrivalDate.setText(kopie.value(u"arrival").toText());
    tag.departureDate.setText(kopie.value(u"departure").toText());
}

std::optional<HotelStation> hotelStationDesTages(const DayData& tag)
{
    for (auto it = tag.shifts.rbegin(); it != tag.shifts.rend(); ++it) {
        const ShiftSpecificData& schicht = *it;
        if (schicht.isCancelled)
            continue;
        const QString ende = schicht.dienstendeOrt.value_or(QString()).trimmed();
        if (!ende.isEmpty())
            return HotelStation{ende, std::nullopt};
        const QString ort = schicht.locationName.text().trimmed();
        if (!ort.isEmpty())
            return HotelStation{ort, schicht.locationDs100};
    }
    return std::nullopt;
}

QList<HotelData> hotelVorschlaegeFuer(const QList<HotelData>& hotels, const HotelStation& station)
{
    const QString kuerzel = station.kuerzel.value_or(QString()).trimmed().toUpper();
    const QString name = station.name.trimmed().toLower();
    QList<HotelData> treffer;
    for (const HotelData& hotel : hotels) {
        for (const hotel::AssociatedStation& verbunden : hotel.associatedStations) {
            const bool perKuerzel = !kuerzel.isEmpty() && verbunden.stationKurzname.trimmed().toUpper() == kuerzel;
            const bool perName = !name.isEmpty() && verbunden.stationLangname.trimmed().toLower() == name;
            if (perKuerzel || perName) {
                treffer.append(hotel);
                break;
            }
        }
    }
    return treffer;
}

QUrl hotelKartenLink(const QString& adresse)
{
    const roster_day::MapSearchEndpoint* dienst = compat::LegacyDi::find<roster_day::MapSearchEndpoint>();
    return roster_day::MapLauncher::webSearchLink(dienst ? dienst->host : QString(), adresse);
}

QString reiseTitel(bool vorDemDienst, int schichtIndex, int schichtAnzahl)
{
    QString titel = vorDemDienst ? QStringLiteral("VOR dem Dienst") : QStringLiteral("NACH dem Dienst");
    if (schichtAnzahl > 1)
        titel += QStringLiteral(" (Schicht ") + QString::number(schichtIndex + 1) + u')';
    return titel;
}

QStringList reiseZeilen(const TravelData& reise)
{
    QStringList zeilen{
        day_document::name(reise.type).toUpper() + QStringLiteral(": ") + reise.streckeText(),
        QStringLiteral("Zeit: ") + tagesformularZeit(reise.startTime) + QStringLiteral(" - ")
            + tagesformularZeit(reise.endTime),
    };
    if (!reise.hotelName.isEmpty())
        zeilen.append(QStringLiteral("Hotel: ") + reise.hotelName);
    return zeilen;
}

QString vmaBetragText(double betrag)
{
    return QString::number(betrag, 'f', 2) + QStringLiteral(" €");
}

// ---- HotelVorschlagKnopf -------------------------------------------------------------

const QString HotelVorschlagKnopf::kOhneStation =
    QStringLiteral("Zuerst einen Einsatzort wählen – dann schlägt die App passende Hotels vor.");

HotelVorschlagKnopf::HotelVorschlagKnopf(std::shared_ptr<DayData> tag, bool zweites, QList<HotelData> hotels,
                                         HotelVorschlagWahl wahl, std::function<void()> nachEintrag,
                                         QWidget* parent)
    : QPushButton(QStringLiteral("Hotel vorschlagen"), parent), m_tag(std::move(tag)), m_zweites(zweites),
      m_hotels(std::move(hotels)), m_wahl(std::move(wahl)), m_nachEintrag(std::move(nachEintrag)),
      m_station(hotelStationDesTages(*m_tag))
{
    setObjectName(zweites ? QStringLiteral("hotelVorschlagZweites") : QStringLiteral("hotelVorschlag"));
    setIcon(VeylIcons::icon(QStringLiteral("auto_awesome"), palette().color(QPalette::ButtonText), 18));
    setEnabled(m_station.has_value());
    setToolTip(m_station ? QStringLiteral("Hotels am Einsatzort ") + m_station->name + QStringLiteral(" vorschlagen")
                         : kOhneStation);
    connect(this, &QPushButton::clicked, this, [this] { detach(vorschlagen(), this, QStringLiteral("Hotelvorschlag")); });
}

QCoro::Task<void> HotelVorschlagKnopf::vorschlagen()
{
    QPointer<HotelVorschlagKnopf> selbst(this);
    if (!m_station || !m_wahl)
        co_return;
    const QString station = m_station->name;
    QList<HotelData> vorschlaege = hotelVorschlaegeFuer(m_hotels, *m_station);
    if (vorschlaege.isEmpty()) {
        VeylSnackBarHost::of(this)->show(QStringLiteral("Keine Hotels im Verzeichnis mit dem Einsatzort ") + station
                                         + QStringLiteral(" verknüpft."));
        co_return;
    }
    QCoro::Task<std::optional<HotelData>> frage = m_wahl(this, vorschlaege, station);
    const std::optional<HotelData> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || m_tag->hotelName.isDisposed())
        co_return;
    DayData& tag = *m_tag;
    if (m_zweites) {
        tag.showNextHotel = true;
        tag.nextHotelName.setText(gewaehlt->name);
        tag.nextHotelPhone.setText(gewaehlt->phoneNumber.value_or(QString()));
        tag.nextHotelLocation.setText(gewaehlt->location.value_or(QString()));
    } else {
        tag.hotelName.setText(gewaehlt->name);
        tag.hotelPhone.setText(gewaehlt->phoneNumber.value_or(QString()));
        tag.hotelLocation.setText(gewaehlt->location.value_or(QString()));
    }
    if (m_nachEintrag)
        m_nachEintrag();
}

} // namespace veyl::legacy::month_editor
