#pragma once

#include "legacy/wagon_list_pro/pro_eingabe.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace veyl {
struct VeylSnackBarMessage;
namespace compat {
struct GewaehlteDatei;
}
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

class KiFehlerAuskunft;
struct NummerKorrekturErgebnis;
struct SpeichernSeite;

// The dialogs and messages of the full editor's entry.
class ProEingabeDialoge {
public:
    ProEingabeDialoge() = delete;

    // A single blocking finding: "feld: meldung" on deep orange; with a
    // field to go to it carries "HIN" and stays, else it goes after 5 s.
    static VeylSnackBarMessage fehlendesFeld(const Eingabefehler& fehler, std::function<void()> hin);
    // The findings dialog: yes only for "Trotzdem speichern" (offered when
    // nothing blocks); any other answer sends the inspector to the first
    // finding with a field.
    [[nodiscard]] static QCoro::Task<bool> eingabefehler(QPointer<QWidget> context, QList<Eingabefehler> fehler,
                                                         std::function<void(EingabeFeld)> fokus);
    // A yes/no question of the save ("Abbrechen" / the yes label).
    [[nodiscard]] static QCoro::Task<bool> frage(QPointer<QWidget> context, QString titel, QString text,
                                                 QString ja, bool rot);
    // "Hinweis zu" the wagon with its revision warnings.
    [[nodiscard]] static QCoro::Task<void> einzelwagenWarnungen(QPointer<QWidget> context, VeylMap satz,
                                                                QStringList warnungen);
    // The dialogs of the save over a page: a single blocking finding
    // replaces the messages on screen (`meldungenWeg`, then `zeigen`), the
    // findings dialog and the questions open over `seite`, the warnings
    // about the saved wagon are not awaited (they end with `besitzer`);
    // `fokus` sends the inspector to an input.
    static void speichernDialoge(SpeichernSeite& s, QPointer<QWidget> seite, const QObject* besitzer,
                                 std::function<void(EingabeFeld)> fokus,
                                 std::function<void(const VeylSnackBarMessage&)> zeigen,
                                 std::function<void()> meldungenWeg);
    // "Wagen N wird bearbeitet..." for the listed wagon at a position.
    static VeylSnackBarMessage bearbeitetMeldung(int position);
    // "Bremsstellung umgestellt".
    [[nodiscard]] static QCoro::Task<void> umstellhinweis(QPointer<QWidget> context, Umstellhinweis hinweis);

    // The check report of the list, or the green "no problems" message.
    [[nodiscard]] static QCoro::Task<void> pruefbericht(QPointer<QWidget> context, QStringList befunde,
                                                        std::function<void(const VeylSnackBarMessage&)> meldung);
    // Takes new findings over; yes when they differ from the held ones.
    static bool befundeUebernehmen(QStringList& gehalten, const QStringList& neu);

    // The message after a brake-switch scan was taken over.
    static VeylSnackBarMessage bremsScanMeldung(bool viaAi);
    // The message after a brake-switch scan failed, offering the AI again.
    static VeylSnackBarMessage bremsScanFehler(std::function<void()> nochmal);
    // The brake-switch scan through the scan flow; `uebernehmen` takes a
    // result over, `fehler` reports a failure, `beschaeftigt` the busy flag.
    [[nodiscard]] static QCoro::Task<void> bremsScan(std::shared_ptr<const KiFehlerAuskunft> ki,
                                                     std::function<QCoro::Task<QString>(compat::GewaehlteDatei)> kiLeser,
                                                     QPointer<QWidget> context,
                                                     std::function<void(const VeylMap&, bool)> uebernehmen,
                                                     std::function<void()> fehler,
                                                     std::function<void(bool)> beschaeftigt);

    // A scanned number whose check digit is wrong: the first attempt says so
    // and scans again after 600 ms; a later one opens the correction dialog.
    struct PruefzifferSeite {
        std::function<bool()> angezeigt;
        std::function<void(const VeylSnackBarMessage&)> meldung;
        std::function<void(int versuch)> neuScannen;
        std::function<QCoro::Task<std::optional<NummerKorrekturErgebnis>>(QString zwoelf)> korrektur;
        std::function<void()> mitKi;
        // The number field's new text; the field completes and looks it up.
        std::function<void(QString)> nummerSetzen;
    };
    [[nodiscard]] static QCoro::Task<void> pruefzifferFehlgeschlagen(QString zwoelfZiffern, int versuch,
                                                                     PruefzifferSeite seite);
};

} // namespace veyl::legacy::wagon_list_pro
