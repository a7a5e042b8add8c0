#include "legacy/wagon_list_pro/pro_wagen_speichern.h"

#include "components/veyl_snack_bar.h"

namespace veyl::legacy::wagon_list_pro {

QCoro::Task<bool> speichereWagen(SpeichernZustand z, SpeichernSeite seite)
{
    ProEingabe& e = *z.eingabe;
    const QString digits = ProNummer::nurZiffern(e.wagennummer);

    const QList<Eingabefehler> fehler = ProEingabeRegeln::pruefeEingabe(e);
    if (!fehler.isEmpty()) {
        if (fehler.size() == 1 && fehler.first().sperrt) {
            seite.fehlendesFeld(fehler.first());
            co_return false;
        }
        QCoro::Task<bool> dialog = seite.eingabefehler(fehler);
        const bool trotzdem = co_await std::move(dialog);
        if (!trotzdem || !seite.angezeigt())
            co_return false;
    }

    const QString elf = digits.left(11);
    const std::optional<int> doppelt = ProNummer::doppelterWagen(*z.wagen, elf, *z.editingIndex);
    const bool bestaetigt = *z.doppeltBestaetigt == elf;
    z.doppeltBestaetigt->reset();
    if (doppelt && !bestaetigt) {
        // Arguments as named values: no temporary lives across the wait.
        QCoro::Task<bool> frage = seite.frage(QStringLiteral("Doppelte Wagennummer"),
                                              ProEingabeRegeln::doppeltFrage(elf, *doppelt + 1),
                                              QStringLiteral("Trotzdem hinzufügen"), false);
        const bool ja = co_await std::move(frage);
        if (!ja || !seite.angezeigt())
            co_return false;
    }

    if (ProEingabeRegeln::istUeberladen(e)) {
        QCoro::Task<bool> frage = seite.frage(QStringLiteral("Überladung"), ProEingabeRegeln::ueberladungFrage(e),
                                              QStringLiteral("Trotzdem speichern"), true);
        const bool ja = co_await std::move(frage);
        if (!ja || !seite.angezeigt())
            co_return false;
    }

    const double bremsgewicht = ProEingabeRegeln::bremsgewicht(e);
    ProEingabeRegeln::extrasUebernehmen(e);
    VeylMap satz = ProEingabeRegeln::wagenSatz(e, bremsgewicht);

    const std::optional<int> bearbeitet = *z.editingIndex;
    const bool ersetzt = bearbeitet && *bearbeitet >= 0 && *bearbeitet < z.wagen->size();
    if (ersetzt) {
        satz = ProEingabeRegeln::ueberlagert(z.wagen->at(*bearbeitet), satz);
        (*z.wagen)[*bearbeitet] = satz;
    } else {
        z.wagen->append(satz);
    }
    seite.neuBauen();
    if (ersetzt) {
        seite.meldung(VeylSnackBarMessage{QStringLiteral("Wagen aktualisiert!"),
                                          {},
                                          {},
                                          std::chrono::milliseconds(500),
                                          QColor(0x15, 0x65, 0xC0)});
    } else {
        const double luep = satz.value(u"LüP").toDouble();
        seite.wagenAngehaengt(luep > 0 ? std::optional<double>(luep) : std::nullopt, elf,
                              satz.value(u"Gattung").toText());
    }

    seite.zurueckschreiben(satz);
    seite.eingabeZuruecksetzen();
    seite.entwurfSpeichern();
    seite.listePruefen();

    const QStringList warnungen = ProEingabeRegeln::einzelwagenWarnungen(satz, seite.heute());
    if (!warnungen.isEmpty() && seite.angezeigt())
        seite.warnungenZeigen(satz, warnungen);
    co_return true;
}

} // namespace veyl::legacy::wagon_list_pro
