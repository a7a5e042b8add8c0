#include "zeitstrahl.h"

#include "day_document/day_status.h"
#include "day_document/shift_data.h"
#include "day_document/stored_reading.h"

#include "errors/errors.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace veyl::legacy::roster::bericht {

using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using day_document::TravelType;

namespace {

struct FarbEintrag {
    Farbschluessel key;
    const char* name;
    const char* bezeichnung;
    std::uint32_t argb;
    std::uint32_t hell; // 0: none
};

constexpr std::array<FarbEintrag, 13> kFarben{{
    {Farbschluessel::regeldienst, "regeldienst", "Regeldienst", 0xFF000000u, 0},
    {Farbschluessel::bereitschaft, "bereitschaft", "Bereitschaft", 0xFFAB47BCu, 0xFFF3E5F5u},
    {Farbschluessel::gastfahrt, "gastfahrt", "Gastfahrt im Dienst", 0xFF26A69Au, 0xFFE0F2F1u},
    {Farbschluessel::schulung, "schulung", "Schulung", 0xFF5C6BC0u, 0xFFE8EAF6u},
    {Farbschluessel::wartezeit, "wartezeit", "Wartezeit", 0xFF8D6E63u, 0xFFEFEBE9u},
    {Farbschluessel::simulator, "simulator", "Simulator", 0xFF78909Cu, 0xFFECEFF1u},
    {Farbschluessel::ausfall, "ausfall", "Ausfall", 0xFFF57C00u, 0xFFFFF3E0u},
    {Farbschluessel::reise, "reise", "Reise (An-/Abreise)", 0xFF80CBC4u, 0},
    {Farbschluessel::zugfahrt, "zugfahrt", "Zugfahrt", 0xFF1E88E5u, 0},
    {Farbschluessel::taetigkeit, "taetigkeit", "Tätigkeit außerhalb", 0xFF7CB342u, 0},
    {Farbschluessel::pause, "pause", "Pause", 0xFFBDBDBDu, 0},
    {Farbschluessel::standzeit, "standzeit", "Standzeit", 0xFFD81B60u, 0},
    {Farbschluessel::frei, "frei", "dienstfreie Zeit", 0xFFE0E0E0u, 0},
}};

const FarbEintrag& eintrag(Farbschluessel key) { return kFarben[static_cast<std::size_t>(key)]; }

struct SpurEintrag {
    const char* name;
    const char* bezeichnung;
};

constexpr std::array<SpurEintrag, 5> kSpuren{{
    {"reise", "Reise"},
    {"dienst", "Dienst"},
    {"zugfahrten", "Zugfahrten"},
    {"taetigkeiten", "Tätigkeiten"},
    {"pausen", "Pausen / Standzeiten"},
}};

QString hexText(std::uint32_t value)
{
    return u'#' + QStringLiteral("%1").arg(value & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

constexpr auto kStunde = std::chrono::hours(1);
constexpr auto kTag = std::chrono::hours(24);
constexpr auto kHoechstdauer = std::chrono::hours(72);

// The window of a shift: actual times, else planned ones, each side by itself.
struct Fenster {
    DateTime von;
    DateTime bis;
};

std::optional<Fenster> fensterDer(const ShiftSpecificData& shift)
{
    const std::optional<DateTime> von = shift.startTime ? shift.startTime : shift.scheduleStartTime;
    std::optional<DateTime> bis = shift.endTime ? shift.endTime : shift.scheduleEndTime;
    if (!von || !bis)
        return std::nullopt;
    if (bis->isBefore(*von))
        bis = day_document::amFolgetag(*bis);
    if (!bis->isAfter(*von))
        return std::nullopt;
    return Fenster{*von, *bis};
}

// An end before its start lies on the next day at the same clock time.
DateTime folgetagWennDavor(const DateTime& von, const DateTime& bis)
{
    return bis.isBefore(von) ? day_document::amFolgetag(bis) : bis;
}

// The bar of an entry from `von` to `ende` whose start was placed at `start`
// (the same or the next day).
ZeitstrahlSegment balken(ZeitstrahlSpur spur, Farbschluessel farbe, const DateTime& von, const DateTime& start,
                         const DateTime& ende, const QString& text)
{
    DateTime bis = ende;
    if (start != von) {
        bis = day_document::amFolgetag(ende);
        // Only where the clock change swallowed the whole entry.
        if (!bis.isAfter(start))
            bis = start + (ende - von);
    }
    return {spur, farbe, start, bis, text};
}

// A time before the window moves to the next day when it then lies inside.
DateTime anker(const DateTime& zeit, const Fenster& fenster)
{
    if (!zeit.isBefore(fenster.von))
        return zeit;
    const DateTime verschoben = day_document::amFolgetag(zeit);
    if (!verschoben.isBefore(fenster.von) && !verschoben.isAfter(fenster.bis))
        return verschoben;
    return zeit;
}

bool plausibel(const ZeitstrahlSegment& s, const std::optional<Fenster>& fenster)
{
    if (s.bis - s.von > kHoechstdauer)
        return false;
    if (fenster && (s.von.isBefore(fenster->von - kTag) || s.bis.isAfter(fenster->bis + kTag)))
        return false;
    return true;
}

class Sammler {
public:
    Sammler(std::optional<Fenster> fenster, std::vector<ZeitstrahlSegment>& ziel) : m_fenster(fenster), m_ziel(ziel) {}

    void hinzu(ZeitstrahlSegment segment)
    {
        if (plausibel(segment, m_fenster))
            m_ziel.push_back(std::move(segment));
    }

    // An entry with both times, anchored into the shift's window. A start
    // moved to the next day takes its end along by the clock, so the bar
    // keeps both clock times also on a clock-change night.
    void eintragen(ZeitstrahlSpur spur, Farbschluessel farbe, const std::optional<DateTime>& von,
                   const std::optional<DateTime>& bis, const QString& text)
    {
        if (!von || !bis)
            return;
        const DateTime ende = folgetagWennDavor(*von, *bis);
        if (ende - *von <= Duration::zero())
            return;
        const DateTime start = m_fenster ? anker(*von, *m_fenster) : *von;
        hinzu(balken(spur, farbe, *von, start, ende, text));
    }

    void reise(const std::optional<TravelData>& leg, bool danach)
    {
        if (!leg || !leg->startTime || leg->dauer() <= Duration::zero())
            return;
        const DateTime von = *leg->startTime;
        const DateTime ende = folgetagWennDavor(von, *leg->endTime);
        DateTime start = von;
        if (danach && m_fenster && start.isBefore(m_fenster->von))
            start = day_document::amFolgetag(start);
        hinzu(balken(ZeitstrahlSpur::reise, Farbschluessel::reise, von, start, ende, reiseText(*leg)));
    }

private:
    static QString reiseText(const TravelData& leg)
    {
        QString text;
        switch (leg.type) {
        case TravelType::anreise:
            text = QStringLiteral("Anreise");
            break;
        case TravelType::abreise:
            text = QStringLiteral("Abreise");
            break;
        case TravelType::gastfahrt:
            text = QStringLiteral("Gastfahrt");
            break;
        }
        const QString strecke = leg.streckeText();
        if (!strecke.isEmpty())
            text += u' ' + strecke;
        return text;
    }

    std::optional<Fenster> m_fenster;
    std::vector<ZeitstrahlSegment>& m_ziel;
};

} // namespace

// --- Lanes and colour keys -------------------------------------------------------

QString bezeichnung(ZeitstrahlSpur spur) { return QString::fromUtf8(kSpuren[static_cast<std::size_t>(spur)].bezeichnung); }
QString name(ZeitstrahlSpur spur) { return QString::fromLatin1(kSpuren[static_cast<std::size_t>(spur)].name); }
QString textForm(ZeitstrahlSpur spur) { return QStringLiteral("ZeitstrahlSpur.") + name(spur); }

const std::vector<Farbschluessel>& alleFarbschluessel()
{
    static const std::vector<Farbschluessel> alle = [] {
        std::vector<Farbschluessel> keys;
        for (const FarbEintrag& e : kFarben)
            keys.push_back(e.key);
        return keys;
    }();
    return alle;
}

std::uint32_t argb(Farbschluessel key) { return eintrag(key).argb; }

std::optional<std::uint32_t> hellArgb(Farbschluessel key)
{
    const std::uint32_t hell = eintrag(key).hell;
    return hell ? std::optional<std::uint32_t>(hell) : std::nullopt;
}

QString bezeichnung(Farbschluessel key) { return QString::fromUtf8(eintrag(key).bezeichnung); }
QString hex(Farbschluessel key) { return hexText(argb(key)); }

std::optional<QString> hellHex(Farbschluessel key)
{
    const std::optional<std::uint32_t> hell = hellArgb(key);
    return hell ? std::optional<QString>(hexText(*hell)) : std::nullopt;
}

QString name(Farbschluessel key) { return QString::fromLatin1(eintrag(key).name); }
QString textForm(Farbschluessel key) { return QStringLiteral("Farbschluessel.") + name(key); }

Farbschluessel fuerSchicht(const ShiftSpecificData& shift, DayStatus status)
{
    if (status == DayStatus::storniert || shift.istAusfall())
        return Farbschluessel::ausfall;
    if (!shift.serviceType) {
        const QString texte = (shift.clientName.text() + u' ' + shift.activity.text() + u' ' + shift.remarks.text())
                                  .toLower();
        return texte.contains(QStringLiteral("bereitschaft")) ? Farbschluessel::bereitschaft
                                                              : Farbschluessel::regeldienst;
    }
    switch (*shift.serviceType) {
    case ServiceType::bereitschaft:
        return Farbschluessel::bereitschaft;
    case ServiceType::schulung:
    case ServiceType::baureihenschulung:
        return Farbschluessel::schulung;
    case ServiceType::simulator:
        return Farbschluessel::simulator;
    case ServiceType::wartenAufZug:
        return Farbschluessel::wartezeit;
    case ServiceType::gastfahrtInnerhalb:
        return Farbschluessel::gastfahrt;
    case ServiceType::ausfall:
        return Farbschluessel::ausfall;
    case ServiceType::planzug:
    case ServiceType::extra:
    case ServiceType::uebergang24:
    case ServiceType::sonstiges:
    case ServiceType::arbeitszug:
        break;
    }
    return Farbschluessel::regeldienst;
}

// --- Segments ------------------------------------------------------------------------

QString ZeitstrahlSegment::toString() const
{
    return QStringLiteral("ZeitstrahlSegment(%1, %2, %3–%4, \"%5\")")
        .arg(name(spur), name(farbe), von.toString(), bis.toString(), text);
}

Zeitstrahl::Zeitstrahl(std::vector<ZeitstrahlSegment> segmente) : m_segmente(std::move(segmente))
{
    std::stable_sort(m_segmente.begin(), m_segmente.end(), [](const ZeitstrahlSegment& a, const ZeitstrahlSegment& b) {
        if (a.von != b.von)
            return a.von < b.von;
        return static_cast<int>(a.spur) < static_cast<int>(b.spur);
    });
}

Zeitstrahl Zeitstrahl::schicht(const ShiftSpecificData& shift, DayStatus status)
{
    std::vector<ZeitstrahlSegment> segmente;
    segmenteAnhaengen(shift, status, segmente);
    return Zeitstrahl(std::move(segmente));
}

void Zeitstrahl::segmenteAnhaengen(const ShiftSpecificData& shift, DayStatus status,
                                   std::vector<ZeitstrahlSegment>& ziel)
{
    const std::optional<Fenster> fenster = fensterDer(shift);
    Sammler sammler(fenster, ziel);

    if (fenster && (status == DayStatus::none || status == DayStatus::storniert)) {
        const Farbschluessel farbe = fuerSchicht(shift, status);
        sammler.hinzu({ZeitstrahlSpur::dienst, farbe, fenster->von, fenster->bis, bezeichnung(farbe)});
    }

    // The contents of the shift only on a working day.
    if (status == DayStatus::none) {
        for (const day_document::TrainRunEntry& run : shift.trainRuns) {
            Farbschluessel farbe = Farbschluessel::zugfahrt;
            if (run.serviceType == ServiceType::ausfall)
                farbe = Farbschluessel::ausfall;
            else if (run.serviceType == ServiceType::gastfahrtInnerhalb)
                farbe = Farbschluessel::gastfahrt;
            QString text = run.trainNumber.trimmed();
            if (text.isEmpty() && run.serviceType == ServiceType::gastfahrtInnerhalb)
                text = QStringLiteral("Gastfahrt");
            sammler.eintragen(ZeitstrahlSpur::zugfahrten, farbe, run.departureTime,
                              run.arrivalTime ? run.arrivalTime : run.plannedArrivalTime, text);
        }
        for (const day_document::WaitingEntry& a : shift.outsideActivities)
            sammler.eintragen(ZeitstrahlSpur::taetigkeiten, Farbschluessel::taetigkeit, a.startTime, a.endTime,
                              a.reason.trimmed());
        const QString pause = QStringLiteral("Pause");
        if (!shift.pauseEntries.empty()) {
            for (const day_document::PauseEntry& p : shift.pauseEntries)
                sammler.eintragen(ZeitstrahlSpur::pausen, Farbschluessel::pause, p.startTime, p.endTime, pause);
        } else {
            for (std::size_t i = 0; i + 1 < shift.pauseTimes.size(); i += 2)
                sammler.eintragen(ZeitstrahlSpur::pausen, Farbschluessel::pause, shift.pauseTimes[i],
                                  shift.pauseTimes[i + 1], pause);
        }
        for (const day_document::WaitingEntry& w : shift.waitingTimes)
            sammler.eintragen(ZeitstrahlSpur::pausen, Farbschluessel::standzeit, w.startTime, w.endTime,
                              QStringLiteral("Standzeit"));
    }

    sammler.reise(shift.travelBefore, false);
    sammler.reise(shift.travelAfter, true);
}

// --- Axis ---------------------------------------------------------------------------------

std::vector<Farbschluessel> Zeitstrahl::legende() const
{
    std::vector<Farbschluessel> keys;
    for (Farbschluessel key : alleFarbschluessel())
        if (std::any_of(m_segmente.begin(), m_segmente.end(), [key](const ZeitstrahlSegment& s) { return s.farbe == key; }))
            keys.push_back(key);
    return keys;
}

std::vector<ZeitstrahlSpur> Zeitstrahl::spuren() const
{
    std::vector<ZeitstrahlSpur> lanes;
    for (std::size_t i = 0; i < kSpuren.size(); ++i) {
        const auto spur = static_cast<ZeitstrahlSpur>(i);
        if (std::any_of(m_segmente.begin(), m_segmente.end(), [spur](const ZeitstrahlSegment& s) { return s.spur == spur; }))
            lanes.push_back(spur);
    }
    return lanes;
}

DateTime Zeitstrahl::beginn() const
{
    if (m_segmente.empty())
        throw StateError(QStringLiteral("Zeitstrahl ohne Abschnitte hat keine Achse."));
    return m_segmente.front().von;
}

DateTime Zeitstrahl::ende() const
{
    if (m_segmente.empty())
        throw StateError(QStringLiteral("Zeitstrahl ohne Abschnitte hat keine Achse."));
    DateTime spaetestes = m_segmente.front().bis;
    for (const ZeitstrahlSegment& s : m_segmente)
        spaetestes = std::max(spaetestes, s.bis);
    return spaetestes;
}

DateTime Zeitstrahl::achseVon() const
{
    // Taking off the parts below the hour keeps the instant's own hour,
    // also in the repeated hour of the autumn change.
    const DateTime b = beginn();
    const Duration unterStunde = std::chrono::minutes(b.minute()) + std::chrono::seconds(b.second())
                                 + std::chrono::milliseconds(b.millisecond()) + std::chrono::microseconds(b.microsecond());
    return b - unterStunde;
}

DateTime Zeitstrahl::achseBis() const
{
    const DateTime von = achseVon();
    const qint64 minuten = std::chrono::duration_cast<std::chrono::minutes>(ende() - von).count();
    const qint64 stunden = minuten <= 0 ? 1 : (minuten + 59) / 60;
    return von + std::chrono::hours(stunden);
}

qint64 Zeitstrahl::achsenMinuten() const
{
    return std::chrono::duration_cast<std::chrono::minutes>(achseBis() - achseVon()).count();
}

int Zeitstrahl::stunden() const { return static_cast<int>(achsenMinuten() / 60); }

std::vector<DateTime> Zeitstrahl::stundenMarken() const
{
    const DateTime von = achseVon();
    const int n = stunden();
    std::vector<DateTime> marken;
    marken.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        marken.push_back(von + kStunde * i);
    return marken;
}

qint64 Zeitstrahl::minutenAb(const DateTime& zeit) const
{
    return std::chrono::duration_cast<std::chrono::minutes>(zeit - achseVon()).count();
}

} // namespace veyl::legacy::roster::bericht
