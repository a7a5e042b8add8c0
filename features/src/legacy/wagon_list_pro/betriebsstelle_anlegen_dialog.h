#pragma once

#include "betriebsstelle_vorschlag.h"
#include "map_link_resolver.h"

#include "legacy/compat/bild_wahl.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::operating_points {
class EinfuegeFeld;
}

namespace veyl::legacy::wagon_list_pro {

// One contact read from a photo; all fields trimmed, the code in capitals.
struct GescannteNummer {
    QString betriebsstelle;
    QString kuerzel;
    QString funktion;
    QString name;
    QString telefon;
    QString langwahl;
    QString kurzwahl;
    QString erreichbarkeit;

    // "kurzwahl" falls back to "ortsfunk" when it holds nothing.
    static GescannteNummer fromJson(const VeylMap& map);
    // The last six fields, without a link.
    StationKontakt toKontakt() const;

    bool operator==(const GescannteNummer&) const = default;
};

// Reads the telephone contact of an operating point from a photo through
// the AI service. Keeps the AI failure of its last question, process-wide.
class BetriebsstellenKontaktAiService {
public:
    BetriebsstellenKontaktAiService() = delete;

    // The first contact with a number on the picture, or none; never fails
    // (failures are logged "Nummer vom Foto nicht lesbar: …").
    static QCoro::Task<std::optional<GescannteNummer>> ausFoto(compat::GewaehlteDatei bild);
    // The AI failure of the last question, none after a success.
    static std::exception_ptr letzterFehler();
    // Its message without the "Error: " prefix, none without a failure.
    static std::optional<QString> letzteFehlermeldung();

    // The contacts of an answer that carry at least one number.
    static QList<GescannteNummer> lesen(const QString& antwort);
    static QString mimeTyp(const compat::GewaehlteDatei& bild);
    static QString prompt();
};

// Creates an operating point the directory lacks, or edits a filed proposal
// before it is approved: name, code, map link, important information and
// any number of telephone contacts. Reads the position from the link and
// returns the whole; stores nothing itself.
class BetriebsstelleAnlegenDialog : public QDialog {
    Q_OBJECT
public:
    // Picks a stored picture; the photo reading of the owner's mode.
    using Bildwahl = std::function<QCoro::Task<std::optional<compat::GewaehlteDatei>>(QPointer<QWidget>)>;

    struct Umgebung {
        Bildwahl bildWaehlen;                     // none: bildAuswaehlen
        MapLinkResolverService::Einstellungen karten; // the link reader's settings
    };

    BetriebsstelleAnlegenDialog(bool alsBesitzer, QString startName = {},
                                std::optional<BetriebsstelleVorschlag> vorlage = std::nullopt,
                                Umgebung umgebung = {}, QWidget* parent = nullptr);
    ~BetriebsstelleAnlegenDialog() override;

    // Modal over the context's window; the result, or none when cancelled.
    static QCoro::Task<std::optional<BetriebsstelleVorschlag>> zeigen(
        QPointer<QWidget> context, bool alsBesitzer, QString startName = {},
        std::optional<BetriebsstelleVorschlag> vorlage = std::nullopt, Umgebung umgebung = {});

    // A stored picture with its longest edge at 2400 pixels, quality 90,
    // without metadata.
    static QCoro::Task<std::optional<compat::GewaehlteDatei>> bildAuswaehlen(QPointer<QWidget> context);

    // The refusal of a code, none when it is accepted.
    static std::optional<QString> kuerzelPruefen(const QString& text);

    const std::optional<BetriebsstelleVorschlag>& ergebnis() const { return m_ergebnis; }
    bool speichert() const { return m_speichert; }
    bool liestFoto() const { return m_liestFoto; }

    operating_points::EinfuegeFeld* nameFeld() const { return m_name; }
    operating_points::EinfuegeFeld* kuerzelFeld() const { return m_kuerzel; }
    operating_points::EinfuegeFeld* linkFeld() const { return m_mapLink; }
    operating_points::EinfuegeFeld* hinweisFeld() const { return m_hinweis; }
    int kartenAnzahl() const { return int(m_karten.size()); }
    // The six inputs of a card: funktion, name, telefon, langwahl, kurzwahl,
    // erreichbarkeit.
    QList<operating_points::EinfuegeFeld*> karte(int index) const;
    QPushButton* uebernehmenKnopf() const { return m_uebernehmen; }
    QPushButton* fotoKnopf() const { return m_foto; }

    void karteHinzufuegen(const std::optional<StationKontakt>& kontakt = std::nullopt);
    void karteEntfernen(int index);
    // Confirms as the emphasised button does.
    QCoro::Task<void> uebernehmen();
    QCoro::Task<void> nummerAbfotografieren();

private:
    struct KontaktFelder;
    void kartenNeuNummerieren();
    void speichernAnzeigen();

    bool m_alsBesitzer = false;
    std::optional<BetriebsstelleVorschlag> m_vorlage;
    Umgebung m_umgebung;
    MapLinkResolverService m_resolver;
    operating_points::EinfuegeFeld* m_name = nullptr;
    operating_points::EinfuegeFeld* m_kuerzel = nullptr;
    operating_points::EinfuegeFeld* m_mapLink = nullptr;
    operating_points::EinfuegeFeld* m_hinweis = nullptr;
    QVBoxLayout* m_kartenLayout = nullptr;
    QList<KontaktFelder*> m_karten;
    QPushButton* m_foto = nullptr;
    QPushButton* m_abbrechen = nullptr;
    QPushButton* m_uebernehmen = nullptr;
    bool m_speichert = false;
    bool m_liestFoto = false;
    std::optional<BetriebsstelleVorschlag> m_ergebnis;
};

} // namespace veyl::legacy::wagon_list_pro
