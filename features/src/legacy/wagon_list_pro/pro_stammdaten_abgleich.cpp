#include "legacy/wagon_list_pro/pro_stammdaten_abgleich.h"

#include "legacy/wagon_list_pro/pro_daten.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/wagenliste_nachschlagen.h"
#include "legacy/wagon_list_pro/wagon_completeness.h"

#include "legacy/compat/compat_log.h"

#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"

#include <QDateTime>
#include <QPointer>

namespace veyl::legacy::wagon_list_pro {

namespace {

void paProtokoll(const QString& prefix, std::exception_ptr fehler)
{
    compat::compatLog(prefix + veylFailureText(fehler));
}

} // namespace

StammdatenZugang StammdatenZugang::ueber(const ProDaten& daten, std::function<QList<VeylMap>()> offlineWagendaten)
{
    // Each call works on its own copy of the facade, so a write-back that
    // outlives its page never reaches into what the page released.
    StammdatenZugang zugang;
    zugang.nachschlagen = [daten, offlineWagendaten](QString elf) -> QCoro::Task<std::optional<VeylMap>> {
        return WagenlisteNachschlagen::stammdaten(daten, std::move(elf),
                                                  offlineWagendaten ? offlineWagendaten() : QList<VeylMap>{});
    };
    zugang.schreibeStammdaten = [daten](QString nummer, VeylMap satz) -> QCoro::Task<bool> {
        const ProDaten eigene = daten;
        auto lauf = eigene.schreibeWagenStammdaten(std::move(nummer), std::move(satz));
        co_return co_await std::move(lauf);
    };
    zugang.schreibeZusatzangaben = [daten](QString nummer, VeylMap satz) -> QCoro::Task<bool> {
        const ProDaten eigene = daten;
        auto lauf = eigene.schreibeWagenZusatzangaben(std::move(nummer), std::move(satz));
        co_return co_await std::move(lauf);
    };
    zugang.bauartVorlage = [daten](QString schluessel) -> QCoro::Task<std::optional<VeylMap>> {
        const ProDaten eigene = daten;
        auto lauf = eigene.bauartVorlage(std::move(schluessel));
        co_return co_await std::move(lauf);
    };
    zugang.bauartVorlageAufDemGeraet = [daten](QString schluessel) -> QCoro::Task<std::optional<VeylMap>> {
        const ProDaten eigene = daten;
        auto lauf = eigene.bauartVorlageAufDemGeraet(std::move(schluessel));
        co_return co_await std::move(lauf);
    };
    return zugang;
}

ProStammdatenAbgleich::ProStammdatenAbgleich(ProEingabe* eingabe, StammdatenZugang zugang, StammdatenSeite seite,
                                             QObject* parent)
    : QObject(parent)
    , m_eingabe(eingabe)
    , m_zugang(std::move(zugang))
    , m_seite(std::move(seite))
{
}

QCoro::Task<std::optional<VeylMap>> ProStammdatenAbgleich::wagenStammdaten(QString elfZiffern)
{
    QPointer<ProStammdatenAbgleich> selbst(this);
    QCoro::Task<std::optional<VeylMap>> suche = m_zugang.nachschlagen(elfZiffern);
    std::optional<VeylMap> gefunden = co_await std::move(suche);
    if (!selbst)
        co_return std::nullopt;
    if (gefunden)
        cache().insert(elfZiffern, *gefunden);
    co_return gefunden;
}

QCoro::Task<void> ProStammdatenAbgleich::nachschlagen(QString nummer)
{
    if (m_gesperrt)
        co_return;
    const QString digits = ProNummer::nurZiffern(nummer);
    if (digits.size() <= 10)
        co_return;
    const QString elf = digits.left(11);
    QPointer<ProStammdatenAbgleich> selbst(this);
    m_seite.beschaeftigt(true);
    try {
        QCoro::Task<std::optional<VeylMap>> suche = wagenStammdaten(elf);
        const std::optional<VeylMap> stammdaten = co_await std::move(suche);
        if (selbst && m_seite.angezeigt()) {
            if (!stammdaten) {
                m_seite.meldung(VeylSnackBarMessage{QStringLiteral("Wagen unbekannt (Manuelle Eingabe)"),
                                                    {},
                                                    {},
                                                    std::chrono::milliseconds(2000),
                                                    QColor(0xEF, 0x6C, 0x00)});
                m_seite.entwurfSpeichern();
            } else {
                ProEingabeRegeln::ausStammdaten(*m_eingabe, *stammdaten);
                m_seite.entwurfSpeichern();
                m_seite.neuBauen();
                m_seite.meldung(VeylSnackBarMessage{QStringLiteral("Wagen gefunden und geladen!"),
                                                    {},
                                                    {},
                                                    std::chrono::milliseconds(800),
                                                    QColor(0x2E, 0x7D, 0x32)});
            }
        }
    } catch (...) {
        paProtokoll(QStringLiteral("Fehler Lookup: "), std::current_exception());
    }
    if (selbst && m_seite.angezeigt())
        m_seite.beschaeftigt(false);
}

QCoro::Task<void> ProStammdatenAbgleich::zurueckschreiben(VeylMap satz)
{
    const QString nummer = satz.value(u"Wagennummer_RAW_11_DIGIT").toText();
    if (nummer.size() != 11)
        co_return;
    QPointer<ProStammdatenAbgleich> selbst(this);
    const QStringList fehlend = WagonVollstaendigkeit::fehlendeFelder(satz);
    try {
        if (!fehlend.isEmpty()) {
            compat::compatLog(QStringLiteral("Stammdaten NICHT geschrieben (") + nummer + QStringLiteral(") - es fehlen: ")
                              + fehlend.join(QStringLiteral(", ")) + QStringLiteral(". Zusatzangaben werden nachgetragen."));
            co_await zusatzangabenSchreiben(nummer, satz);
            co_return;
        }
        VeylMap stamm = ProEingabeRegeln::stammdatenSatz(satz);
        QCoro::Task<bool> schreiben = m_zugang.schreibeStammdaten(nummer, stamm);
        co_await std::move(schreiben);
        if (!selbst)
            co_return;
        stamm.insert(QStringLiteral("lastUpdated"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
        cache().insert(nummer, stamm);
    } catch (...) {
        paProtokoll(QStringLiteral("Fehler beim Speichern in Stammdaten: "), std::current_exception());
    }
}

QCoro::Task<void> ProStammdatenAbgleich::zusatzangabenSchreiben(QString nummer, VeylMap satz)
{
    const VeylMap zusatz = ProEingabeRegeln::zusatzangaben(satz);
    if (zusatz.isEmpty())
        co_return;
    QPointer<ProStammdatenAbgleich> selbst(this);
    QStringList schluessel;
    for (const auto& [key, value] : zusatz)
        if (key != u"updatedBySource")
            schluessel << key;
    try {
        QCoro::Task<bool> schreiben = m_zugang.schreibeZusatzangaben(nummer, zusatz);
        const bool geschrieben = co_await std::move(schreiben);
        if (geschrieben && selbst && cache().contains(nummer)) {
            // A copy with the values added, so a reader of the old entry
            // never sees it change underneath.
            VeylMap eintrag = cache().value(nummer);
            for (const QString& key : schluessel)
                eintrag.insert(key, zusatz.value(key));
            eintrag.insert(QStringLiteral("lastUpdated"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
            cache().insert(nummer, eintrag);
        }
        compat::compatLog(QStringLiteral("Zusatzangaben nachgetragen (") + nummer + QStringLiteral("): ")
                          + schluessel.join(QStringLiteral(", ")));
    } catch (...) {
        paProtokoll(QStringLiteral("Fehler beim Nachtragen der Zusatzangaben: "), std::current_exception());
    }
}

void ProStammdatenAbgleich::nummerGeaendert(const QString& nummer)
{
    const QString digits = ProNummer::nurZiffern(nummer);
    if (digits.size() > 5) {
        detach(sucheBauart(digits.left(6)), this, QStringLiteral("Bauart-Suche"));
        return;
    }
    if (m_bauartSchluessel || m_bauartVorlage) {
        m_bauartSchluessel.reset();
        m_bauartVorlage.reset();
        m_seite.neuBauen();
    }
}

QCoro::Task<void> ProStammdatenAbgleich::sucheBauart(QString schluessel)
{
    if (schluessel.size() != 6)
        co_return;
    if (m_bauartCache.contains(schluessel)) {
        uebernehmeBauart(schluessel, m_bauartCache.value(schluessel));
        co_return;
    }
    if (m_bauartSucheFuer == schluessel)
        co_return;
    m_bauartSucheFuer = schluessel;
    QPointer<ProStammdatenAbgleich> selbst(this);
    try {
        std::optional<VeylMap> vorlage;
        try {
            QCoro::Task<std::optional<VeylMap>> suche = m_zugang.bauartVorlage(schluessel);
            vorlage = co_await std::move(suche);
        } catch (...) {
            paProtokoll(QStringLiteral("Bauart-Suche in der Datenbank fehlgeschlagen: "), std::current_exception());
        }
        if (!selbst)
            co_return;
        if (!vorlage) {
            QCoro::Task<std::optional<VeylMap>> suche = m_zugang.bauartVorlageAufDemGeraet(schluessel);
            vorlage = co_await std::move(suche);
        }
        if (!selbst)
            co_return;
        m_bauartCache.insert(schluessel, vorlage);
        if (m_seite.angezeigt())
            uebernehmeBauart(schluessel, vorlage);
    } catch (...) {
        paProtokoll(QStringLiteral("Bauart-Suche fehlgeschlagen (") + schluessel + QStringLiteral("): "),
                  std::current_exception());
    }
    if (selbst && m_bauartSucheFuer == schluessel)
        m_bauartSucheFuer.reset();
}

void ProStammdatenAbgleich::uebernehmeBauart(const QString& schluessel, const std::optional<VeylMap>& vorlage)
{
    const QString digits = ProNummer::nurZiffern(m_eingabe->wagennummer);
    if (digits.size() <= 5 || digits.left(6) != schluessel)
        return;
    const std::optional<QString> neuerSchluessel = vorlage ? std::optional<QString>(schluessel) : std::nullopt;
    if (m_bauartSchluessel == neuerSchluessel && m_bauartVorlage == vorlage)
        return;
    m_bauartSchluessel = neuerSchluessel;
    m_bauartVorlage = vorlage;
    m_seite.neuBauen();
}

} // namespace veyl::legacy::wagon_list_pro
