#include "betriebsstelle_anlegen_dialog.h"

#include "wagon_ai_service.h"

#include "legacy/operating_points/einfuege_feld.h"

#include "adaptive/veyl_context.h"
#include "ai/veyl_ai_gateway.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"
#include "value/veyl_value.h"

#include <QCoroSignal>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

using operating_points::EinfuegeFeld;

namespace {

const QColor baOrange(0xef, 0x6c, 0x00);
const QColor baRot(0xc6, 0x28, 0x28);
const QColor baHellblau(0x4f, 0xc3, 0xf7);

std::exception_ptr& bkLetzterFehler()
{
    static std::exception_ptr fehler;
    return fehler;
}

QString bkText(const VeylMap& map, const char* key)
{
    return map.value(QString::fromUtf8(key)).textForm().value_or(QString()).trimmed();
}

QCoro::Task<QString> bkFrage(QList<VeylAiImage> bilder)
{
    bkLetzterFehler() = nullptr;
    try {
        VeylAiGateway* gateway = compat::LegacyDi::find<VeylAiGateway>();
        if (!gateway)
            throw VeylAiNotOnThisDevice(QStringLiteral("Kein KI-Zugang eingetragen."));
        // A gateway that cannot answer here is not asked, so no consent
        // notice appears where nothing would be sent.
        if (UnavailableAiGateway::isUnavailable(gateway))
            throw VeylAiNotOnThisDevice(QStringLiteral("Auf diesem Geraet gibt es keinen Zugang zur KI."));
        VeylAiRequest request{BetriebsstellenKontaktAiService::prompt(), std::move(bilder),
                              QStringLiteral("betriebsstellen_rufnummern")};
        QCoro::Task<QString> antwort = gateway->generate(std::move(request));
        co_return co_await std::move(antwort);
    } catch (const VeylAiError&) {
        bkLetzterFehler() = std::current_exception();
        throw;
    }
}

EinfuegeFeld::Optionen bkOptionen(const QString& icon, std::optional<QString> hinweis = std::nullopt,
                                  std::optional<Qt::InputMethodHints> tastatur = std::nullopt)
{
    EinfuegeFeld::Optionen o;
    o.icon = icon;
    o.hinweis = std::move(hinweis);
    o.tastatur = tastatur;
    return o;
}

std::optional<QString> bkPflicht(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Pflichtfeld");
    return std::nullopt;
}

// A pair found in the link that lies beyond the earth's ranges is refused
// at the field; nothing else about the link is.
std::optional<QString> bkLinkPruefen(const QString& text)
{
    const QString link = text.trimmed();
    if (link.isEmpty())
        return std::nullopt;
    try {
        if (const std::optional<Koordinaten> paar = MapLinkResolverService::paarImText(link);
            paar && !MapLinkResolverService::imBereich(*paar))
            return QStringLiteral("Koordinaten außerhalb des gültigen Bereichs (Breite ±90°, Länge ±180°)");
    } catch (const ArgumentError&) {
        // A malformed link only loses its position.
    }
    return std::nullopt;
}

} // namespace

// --- GescannteNummer and the AI contact reader ----------------------------------

GescannteNummer GescannteNummer::fromJson(const VeylMap& map)
{
    GescannteNummer n;
    n.betriebsstelle = bkText(map, "betriebsstelle");
    n.kuerzel = bkText(map, "kuerzel").toUpper();
    n.funktion = bkText(map, "funktion");
    n.name = bkText(map, "name");
    n.telefon = bkText(map, "telefon");
    n.langwahl = bkText(map, "langwahl");
    n.kurzwahl = bkText(map, "kurzwahl");
    if (map.value(QStringLiteral("kurzwahl")).isNull())
        n.kurzwahl = bkText(map, "ortsfunk");
    n.erreichbarkeit = bkText(map, "erreichbarkeit");
    return n;
}

StationKontakt GescannteNummer::toKontakt() const
{
    return StationKontakt{funktion.trimmed(), name.trimmed(),     telefon.trimmed(), langwahl.trimmed(),
                          kurzwahl.trimmed(), erreichbarkeit.trimmed(), QString()};
}

QList<GescannteNummer> BetriebsstellenKontaktAiService::lesen(const QString& antwort)
{
    const QString text = antwort.trimmed();
    const qsizetype auf = text.indexOf(QLatin1Char('['));
    const qsizetype zu = text.lastIndexOf(QLatin1Char(']'));
    if (text.isEmpty() || auf < 0 || zu < 0 || auf > zu)
        return {};
    VeylValue liste;
    try {
        liste = VeylJson::parse(text.mid(auf, zu - auf + 1));
    } catch (...) {
        compat::compatLog(QStringLiteral("Antwort der KI ist kein gültiges JSON: ")
                          + veylFailureText(std::current_exception()));
        return {};
    }
    if (!liste.isList())
        return {};
    QList<GescannteNummer> result;
    for (const VeylValue& eintrag : liste.toList()) {
        if (!eintrag.isMap())
            continue;
        const GescannteNummer n = GescannteNummer::fromJson(eintrag.toMap());
        if (!n.telefon.isEmpty() || !n.langwahl.isEmpty() || !n.kurzwahl.isEmpty())
            result << n;
    }
    return result;
}

QString BetriebsstellenKontaktAiService::mimeTyp(const compat::GewaehlteDatei& bild)
{
    const QString art = (bild.contentType.isEmpty() ? bild.path : bild.contentType).toLower();
    for (const char* endung : {"png", "webp", "heic", "heif"})
        if (art.contains(QLatin1String(endung)))
            return QStringLiteral("image/") + QLatin1String(endung);
    return QStringLiteral("image/jpeg");
}

QCoro::Task<std::optional<GescannteNummer>> BetriebsstellenKontaktAiService::ausFoto(compat::GewaehlteDatei bild)
{
    try {
        QFile datei(bild.path);
        if (!datei.open(QIODevice::ReadOnly))
            throw VeylError(QStringLiteral("Foto nicht lesbar: ") + bild.path);
        QList<VeylAiImage> bilder{VeylAiImage{datei.readAll(), mimeTyp(bild)}};
        const QString antwort = co_await bkFrage(std::move(bilder));
        const QList<GescannteNummer> gelesen = lesen(antwort);
        if (gelesen.isEmpty())
            co_return std::nullopt;
        co_return gelesen.constFirst();
    } catch (...) {
        compat::compatLog(QStringLiteral("Nummer vom Foto nicht lesbar: ") + veylFailureText(std::current_exception()));
    }
    co_return std::nullopt;
}

std::exception_ptr BetriebsstellenKontaktAiService::letzterFehler()
{
    return bkLetzterFehler();
}

std::optional<QString> BetriebsstellenKontaktAiService::letzteFehlermeldung()
{
    if (!bkLetzterFehler())
        return std::nullopt;
    try {
        std::rethrow_exception(bkLetzterFehler());
    } catch (const VeylAiError& e) {
        return WagonAiService::fehlerMeldung(e);
    } catch (...) {
    }
    return std::nullopt;
}

QString BetriebsstellenKontaktAiService::prompt()
{
    return QStringLiteral(
        "Auf diesem Foto steht eine Rufnummer einer Eisenbahn-Betriebsstelle -\n"
        "ein Aushang, ein Schild, ein Zettel oder ein Ausschnitt aus einem Telefonbuch.\n"
        "\n"
        "AUFGABE: Gib ein JSON-Array mit EINEM Objekt zurück, mit den Feldern:\n"
        "- \"rohzeile\": die Zeile so, wie sie im Bild steht (unverändert, zum Nachprüfen)\n"
        "- \"betriebsstelle\": NUR der Name der Betriebsstelle / des Bahnhofs\n"
        "- \"kuerzel\": das DS100-Kürzel, NUR falls es im Bild steht, sonst \"\"\n"
        "- \"funktion\": die Stelle/Rolle hinter dem Bahnhofsnamen (z. B. Fahrdienstleiter, Stellwerk)\n"
        "- \"name\": ein Personenname, falls einer dabeisteht, sonst \"\"\n"
        "- \"telefon\": die normale Rufnummer, sonst \"\"\n"
        "- \"langwahl\": die Langwahl des Bahnnetzes (auch \"RoR Langwahl\", GSM-R), sonst \"\"\n"
        "- \"kurzwahl\": die Kurzwahl des Ortsfunks (steht z. B. als \"Ortsfunk: 1352\"), sonst \"\"\n"
        "- \"erreichbarkeit\": eine Zeitangabe wie \"24/7\" oder \"Mo-Fr 6-18\", sonst \"\"\n"
        "\n"
        "REGELN:\n"
        "1. BETRIEBSSTELLE UND FUNKTION TRENNEN. Beispiele aus einem Verzeichnis:\n"
        "   \"Abzweig Nord Fdl Mittelstadt\" -> betriebsstelle \"Abzweig Nord\", funktion \"Fdl Mittelstadt\"\n"
        "   \"Mittelstadt Hbf Stellwerk Mf\" -> betriebsstelle \"Mittelstadt Hbf\", funktion \"Stellwerk Mf\"\n"
        "   \"Mittelstadt Hbf Bundespolizei\" -> betriebsstelle \"Mittelstadt Hbf\", funktion \"Bundespolizei\"\n"
        "   Der Bahnhofsname steht IMMER am Anfang der Zeile.\n"
        "2. DREI ARTEN VON NUMMERN, GENAU AUSEINANDERHALTEN - entscheidend ist das\n"
        "   WORT VOR DER ZAHL, nicht die Länge der Zahl:\n"
        "   - \"telefon\": nach \"Tel:\", \"Telefon\", \"Ruf\" oder eine Nummer mit Vorwahl und Bindestrichen\n"
        "   - \"langwahl\": nach \"Langwahl\", \"RoR Langwahl\" oder \"RoR\" (Beispiel 71651002)\n"
        "   - \"kurzwahl\": nach \"Ortsfunk\", \"Ortsfunk-Kurzwahl\", \"Kurzwahl\" oder \"Ofu\" (Beispiel 1352)\n"
        "   Jede Nummer kommt in genau EIN Feld. Stehen mehrere Arten in einer Zeile, fülle mehrere Felder.\n"
        "   Eine Nummer ohne Wort davor ist nur dann \"telefon\", wenn sie eine Vorwahl hat; sonst bleibt alles leer.\n"
        "3. NICHTS ERFINDEN, NICHTS ERGÄNZEN. Keine Vorwahl ergänzen, kein Kürzel raten, keine Schreibweise\n"
        "   korrigieren. Lieber ein leeres Feld als ein geratenes.\n"
        "4. NUMMERN ZEICHENGENAU übernehmen, mit allen Bindestrichen und Leerzeichen\n"
        "   wie im Bild.\n"
        "5. Überschriften, Kopfzeilen, Seitenzahlen und die Bedienelemente einer App (Titel eines\n"
        "   Telefonbuchs, Uhrzeit, Akkustand) sind keine Einträge und werden übersprungen.\n"
        "6. Zeilen ohne jede Nummer überspringen.\n"
        "7. Wiederholt sich dieselbe Zeile im Bild mehrfach, gib sie nur EINMAL zurück.\n"
        "\n"
        "Antworte mit NICHTS als dem JSON-Array. Kein Markdown, keine Erklärung.\n"
        "\n"
        "\n"
        "Zeigt das Bild keine Betriebsstelle, bleibt \"betriebsstelle\" leer. "
        "Findest du gar keine Nummer, gib ein leeres Array zurück.");
}

// --- the dialog --------------------------------------------------------------------

// The six inputs of one contact card, and the link of the contact it was
// made from: a contact has no input for its link, and editing a proposal
// must not lose it.
struct BetriebsstelleAnlegenDialog::KontaktFelder {
    QFrame* karte = nullptr;
    QLabel* kopf = nullptr;
    VeylIconButton* entfernen = nullptr;
    QList<EinfuegeFeld*> felder;
    QString link;

    StationKontakt lesen() const
    {
        return StationKontakt{felder.at(0)->text().trimmed(), felder.at(1)->text().trimmed(),
                              felder.at(2)->text().trimmed(), felder.at(3)->text().trimmed(),
                              felder.at(4)->text().trimmed(), felder.at(5)->text().trimmed(), link};
    }
    bool istLeer() const
    {
        for (const EinfuegeFeld* feld : felder)
            if (!feld->text().trimmed().isEmpty())
                return false;
        return true;
    }
    void ergaenzen(const StationKontakt& k)
    {
        const QList<QString> werte{k.funktion, k.name, k.telefon, k.langwahl, k.kurzwahl, k.erreichbarkeit};
        for (int i = 0; i < 6; ++i)
            if (felder.at(i)->text().trimmed().isEmpty() && !werte.at(i).trimmed().isEmpty())
                felder.at(i)->setText(werte.at(i).trimmed());
    }
};

std::optional<QString> BetriebsstelleAnlegenDialog::kuerzelPruefen(const QString& text)
{
    static const QRegularExpression erlaubt(QStringLiteral("^[A-Za-z0-9ÄÖÜäöü/\\- ]{2,12}$"));
    const QString kuerzel = text.trimmed();
    if (kuerzel.isEmpty())
        return QStringLiteral("Pflichtfeld");
    if (!erlaubt.match(kuerzel).hasMatch())
        return QStringLiteral("2 bis 12 Zeichen, keine Sonderzeichen");
    return std::nullopt;
}

BetriebsstelleAnlegenDialog::BetriebsstelleAnlegenDialog(bool alsBesitzer, QString startName,
                                                         std::optional<BetriebsstelleVorschlag> vorlage,
                                                         Umgebung umgebung, QWidget* parent)
    : QDialog(parent), m_alsBesitzer(alsBesitzer), m_vorlage(std::move(vorlage)), m_umgebung(std::move(umgebung)),
      m_resolver(m_umgebung.karten)
{
    if (!m_umgebung.bildWaehlen)
        m_umgebung.bildWaehlen = &BetriebsstelleAnlegenDialog::bildAuswaehlen;
    const QString titel = m_vorlage ? QStringLiteral("Betriebsstelle bearbeiten") : QStringLiteral("Betriebsstelle anlegen");
    setWindowTitle(titel);

    auto* aussen = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* symbol = new VeylIconView(QStringLiteral("add_location_alt"), 26);
    symbol->setColor(baHellblau);
    kopf->addWidget(symbol);
    auto* titelLabel = VeylStyle::label(titel, "titleLarge");
    titelLabel->setObjectName(QStringLiteral("titel"));
    kopf->addWidget(titelLabel, 1);
    aussen->addLayout(kopf);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* formular = new QWidget;
    formular->setFixedWidth(420);
    auto* spalte = new QVBoxLayout(formular);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(10);

    if (!m_vorlage) {
        auto* hinweis = new QHBoxLayout;
        auto* icon = new VeylIconView(m_alsBesitzer ? QStringLiteral("public") : QStringLiteral("schedule"), 16);
        hinweis->addWidget(icon, 0, Qt::AlignTop);
        auto* text = VeylStyle::label(
            m_alsBesitzer ? QStringLiteral("Als Besitzer legst du die Betriebsstelle direkt für alle Nutzer an.")
                          : QStringLiteral("Die Betriebsstelle steht dir und deinen Kollegen sofort zur Verfügung. Für "
                                           "alle Nutzer gilt sie, sobald sie freigegeben ist."),
            "bodySmall");
        text->setObjectName(QStringLiteral("hinweis"));
        text->setWordWrap(true);
        VeylStyle::setTone(text, "muted");
        hinweis->addWidget(text, 1);
        spalte->addLayout(hinweis);
    }

    EinfuegeFeld::Optionen name = bkOptionen(QStringLiteral("train"), QStringLiteral("z. B. Aachen Hbf"));
    name.validator = &bkPflicht;
    m_name = new EinfuegeFeld(QStringLiteral("Langbezeichnung"), m_vorlage ? m_vorlage->name : startName, name);
    m_name->setObjectName(QStringLiteral("name"));
    spalte->addWidget(m_name);

    EinfuegeFeld::Optionen kuerzel = bkOptionen(QStringLiteral("sell"), QStringLiteral("z. B. KA"));
    kuerzel.grossschreibung = VeylCapitalization::characters;
    kuerzel.validator = &BetriebsstelleAnlegenDialog::kuerzelPruefen;
    m_kuerzel = new EinfuegeFeld(QStringLiteral("Kürzel (DS100)"), m_vorlage ? m_vorlage->kuerzel : QString(), kuerzel);
    m_kuerzel->setObjectName(QStringLiteral("kuerzel"));
    spalte->addWidget(m_kuerzel);

    EinfuegeFeld::Optionen link =
        bkOptionen(QStringLiteral("location_on"), QStringLiteral("Für die Position auf der Karte"), Qt::ImhUrlCharactersOnly);
    link.validator = &bkLinkPruefen;
    m_mapLink = new EinfuegeFeld(QStringLiteral("Google-Maps-Link (optional)"),
                                 m_vorlage ? m_vorlage->mapLink : QString(), link);
    m_mapLink->setObjectName(QStringLiteral("mapLink"));
    spalte->addWidget(m_mapLink);

    EinfuegeFeld::Optionen info = bkOptionen(QStringLiteral("info_outline"), QStringLiteral("Zufahrt, Besonderheiten, Sperrzeiten …"));
    info.zeilen = 3;
    m_hinweis = new EinfuegeFeld(QStringLiteral("Wichtige Information (optional)"),
                                 m_vorlage ? m_vorlage->wichtigeInfo : QString(), info);
    m_hinweis->setObjectName(QStringLiteral("wichtigeInfo"));
    spalte->addWidget(m_hinweis);

    auto* kontakteKopf = new QHBoxLayout;
    kontakteKopf->addWidget(new VeylIconView(QStringLiteral("phone"), 18));
    auto* kontakteTitel = VeylStyle::label(QStringLiteral("Rufnummern am Bahnhof"), "titleSmall");
    QFont fett = kontakteTitel->font();
    fett.setBold(true);
    kontakteTitel->setFont(fett);
    kontakteKopf->addWidget(kontakteTitel, 1);
    if (m_alsBesitzer) {
        m_foto = VeylStyle::textButton(QStringLiteral("Abfotografieren"));
        m_foto->setObjectName(QStringLiteral("abfotografieren"));
        m_foto->setIcon(VeylIcons::icon(QStringLiteral("photo_camera"), VeylContext::colors(this).primary, 18));
        connect(m_foto, &QPushButton::clicked, this,
                [this] { detach(nummerAbfotografieren(), this, QStringLiteral("Rufnummer vom Foto")); });
        kontakteKopf->addWidget(m_foto);
    }
    spalte->addLayout(kontakteKopf);

    m_kartenLayout = new QVBoxLayout;
    m_kartenLayout->setSpacing(8);
    spalte->addLayout(m_kartenLayout);
    if (m_vorlage && !m_vorlage->kontakte.isEmpty()) {
        for (const StationKontakt& k : m_vorlage->kontakte)
            karteHinzufuegen(k);
    } else {
        karteHinzufuegen();
    }

    auto* weitere = VeylStyle::textButton(QStringLiteral("Weitere Rufnummer"));
    weitere->setObjectName(QStringLiteral("weitereRufnummer"));
    weitere->setIcon(VeylIcons::icon(QStringLiteral("add"), VeylContext::colors(this).primary, 18));
    connect(weitere, &QPushButton::clicked, this, [this] { karteHinzufuegen(); });
    spalte->addWidget(weitere, 0, Qt::AlignLeft);
    spalte->addStretch(1);
    scroll->setWidget(formular);
    scroll->setMinimumWidth(440);
    aussen->addWidget(scroll, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"));
    m_abbrechen->setObjectName(QStringLiteral("abbrechen"));
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(m_abbrechen);
    m_uebernehmen = VeylStyle::filledButton(m_vorlage       ? QStringLiteral("Übernehmen")
                                            : m_alsBesitzer ? QStringLiteral("Anlegen && freigeben")
                                                            : QStringLiteral("Anlegen && einreichen"));
    // "&&" is how a button shows one "&" (a single one marks a shortcut).
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    m_uebernehmen->setIcon(VeylIcons::icon(m_alsBesitzer ? QStringLiteral("public") : QStringLiteral("send"),
                                           VeylContext::colors(this).onPrimary, 18));
    connect(m_uebernehmen, &QPushButton::clicked, this,
            [this] { detach(uebernehmen(), this, QStringLiteral("Betriebsstelle übernehmen")); });
    knoepfe->addWidget(m_uebernehmen);
    aussen->addLayout(knoepfe);
    resize(480, 720);
}

BetriebsstelleAnlegenDialog::~BetriebsstelleAnlegenDialog()
{
    qDeleteAll(m_karten);
}

QList<EinfuegeFeld*> BetriebsstelleAnlegenDialog::karte(int index) const
{
    return m_karten.value(index) ? m_karten.at(index)->felder : QList<EinfuegeFeld*>{};
}

void BetriebsstelleAnlegenDialog::karteHinzufuegen(const std::optional<StationKontakt>& kontakt)
{
    auto* k = new KontaktFelder;
    k->link = kontakt ? kontakt->link : QString();
    k->karte = new QFrame;
    k->karte->setObjectName(QStringLiteral("kontaktKarte"));
    k->karte->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(k->karte);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(6);
    auto* kopf = new QHBoxLayout;
    k->kopf = VeylStyle::label(QString(), "labelSmall");
    k->kopf->setObjectName(QStringLiteral("kartenKopf"));
    QFont fett = k->kopf->font();
    fett.setBold(true);
    k->kopf->setFont(fett);
    VeylStyle::setTone(k->kopf, "muted");
    kopf->addWidget(k->kopf, 1);
    k->entfernen = new VeylIconButton(QStringLiteral("delete_outline"), QStringLiteral("Diese Nummer entfernen"));
    k->entfernen->setObjectName(QStringLiteral("entfernen"));
    k->entfernen->setMinimumTapSize(32);
    connect(k->entfernen, &QAbstractButton::clicked, this, [this, k] {
        karteEntfernen(int(m_karten.indexOf(k)));
    });
    kopf->addWidget(k->entfernen);
    layout->addLayout(kopf);

    const QList<std::tuple<QString, QString, std::optional<QString>, bool>> felder{
        {QStringLiteral("Funktion"), QStringLiteral("badge"), QStringLiteral("z. B. Fahrdienstleiter"), false},
        {QStringLiteral("Name (optional)"), QStringLiteral("person"), std::nullopt, false},
        {QStringLiteral("Telefonnummer"), QStringLiteral("phone"), std::nullopt, true},
        {QStringLiteral("Langwahl (optional)"), QStringLiteral("dialpad"),
         QStringLiteral("z. B. 71651002 – nur aus dem Bahnnetz"), true},
        {QStringLiteral("Ortsfunk / Kurzwahl (optional)"), QStringLiteral("settings_input_antenna"),
         QStringLiteral("z. B. 1352 – gilt nur im Ortsfunkbereich"), true},
        {QStringLiteral("Erreichbarkeit (optional)"), QStringLiteral("schedule"), QStringLiteral("z. B. Mo–Fr 6–18 Uhr"),
         false},
    };
    const QList<QString> werte = kontakt ? QList<QString>{kontakt->funktion, kontakt->name, kontakt->telefon,
                                                         kontakt->langwahl, kontakt->kurzwahl, kontakt->erreichbarkeit}
                                         : QList<QString>(6);
    int i = 0;
    for (const auto& [label, icon, hinweis, telefon] : felder) {
        auto* feld = new EinfuegeFeld(label, werte.at(i++),
                                      bkOptionen(icon, hinweis,
                                                 telefon ? std::optional<Qt::InputMethodHints>(Qt::ImhDialableCharactersOnly)
                                                         : std::nullopt));
        layout->addWidget(feld);
        k->felder << feld;
    }
    m_kartenLayout->addWidget(k->karte);
    m_karten << k;
    kartenNeuNummerieren();
}

void BetriebsstelleAnlegenDialog::karteEntfernen(int index)
{
    if (m_karten.size() < 2 || index < 0 || index >= m_karten.size())
        return;
    KontaktFelder* k = m_karten.takeAt(index);
    k->karte->hide();
    k->karte->setParent(nullptr);
    k->karte->deleteLater();
    delete k;
    kartenNeuNummerieren();
}

void BetriebsstelleAnlegenDialog::kartenNeuNummerieren()
{
    for (int i = 0; i < m_karten.size(); ++i) {
        m_karten.at(i)->kopf->setText(QStringLiteral("Nummer %1").arg(i + 1));
        m_karten.at(i)->entfernen->setVisible(m_karten.size() >= 2);
    }
}

void BetriebsstelleAnlegenDialog::speichernAnzeigen()
{
    m_uebernehmen->setEnabled(!m_speichert);
    m_abbrechen->setEnabled(!m_speichert);
    if (m_speichert)
        m_uebernehmen->setIcon(VeylIcons::icon(QStringLiteral("hourglass_top"), VeylContext::colors(this).onPrimary, 18));
}

QCoro::Task<void> BetriebsstelleAnlegenDialog::uebernehmen()
{
    bool gueltig = true;
    for (EinfuegeFeld* feld : {m_name, m_kuerzel, m_mapLink, m_hinweis})
        gueltig = feld->validieren() && gueltig;
    if (!gueltig || m_speichert)
        co_return;
    m_speichert = true;
    speichernAnzeigen();

    QPointer<BetriebsstelleAnlegenDialog> self(this);
    Koordinaten position{m_vorlage ? m_vorlage->lat : 0, m_vorlage ? m_vorlage->lon : 0};
    const QString link = m_mapLink->text().trimmed();
    if (!link.isEmpty()) {
        try {
            const MapLinkResolverService resolver = m_resolver;
            QCoro::Task<std::optional<Koordinaten>> lesen = resolver.extractCoordinates(link);
            if (const std::optional<Koordinaten> gelesen = co_await std::move(lesen))
                position = *gelesen;
        } catch (...) {
            compat::compatLog(QStringLiteral("Koordinaten aus dem Link nicht lesbar: ")
                              + veylFailureText(std::current_exception()));
        }
    }
    if (!self)
        co_return;
    BetriebsstelleVorschlag v;
    if (m_vorlage) {
        v.id = m_vorlage->id;
        v.tenantId = m_vorlage->tenantId;
        v.erstelltVon = m_vorlage->erstelltVon;
        v.erstellerName = m_vorlage->erstellerName;
        v.erstelltAm = m_vorlage->erstelltAm;
        v.status = m_vorlage->status;
    }
    v.kuerzel = m_kuerzel->text().trimmed().toUpper();
    v.name = m_name->text().trimmed();
    v.mapLink = link;
    v.lat = position.lat;
    v.lon = position.lon;
    v.wichtigeInfo = m_hinweis->text().trimmed();
    for (const KontaktFelder* k : m_karten)
        if (!k->istLeer())
            v.kontakte << k->lesen();
    m_ergebnis = std::move(v);
    accept();
}

QCoro::Task<void> BetriebsstelleAnlegenDialog::nummerAbfotografieren()
{
    QPointer<BetriebsstelleAnlegenDialog> self(this);
    const WagonAiService ki;
    if (ki.meldeFallsNichtVerfuegbar(this))
        co_return;
    const Bildwahl waehlen = m_umgebung.bildWaehlen;
    QCoro::Task<std::optional<compat::GewaehlteDatei>> wahl = waehlen(QPointer<QWidget>(this));
    const std::optional<compat::GewaehlteDatei> bild = co_await std::move(wahl);
    if (!bild || !self)
        co_return;
    m_liestFoto = true;
    m_foto->setEnabled(false);
    m_foto->setIcon(VeylIcons::icon(QStringLiteral("hourglass_top"), VeylContext::colors(this).primary, 18));
    auto melden = [this](const QString& text, const QColor& farbe) {
        if (VeylSnackBarHost* host = VeylSnackBarHost::of(this))
            host->show(VeylSnackBarMessage{text, {}, {}, std::chrono::milliseconds(4000), farbe});
    };
    try {
        QCoro::Task<std::optional<GescannteNummer>> lesen = BetriebsstellenKontaktAiService::ausFoto(*bild);
        const std::optional<GescannteNummer> gelesen = co_await std::move(lesen);
        if (!self)
            co_return;
        if (!gelesen) {
            melden(BetriebsstellenKontaktAiService::letzteFehlermeldung().value_or(
                       QStringLiteral("Auf dem Bild war keine Rufnummer zu erkennen.")),
                   baOrange);
        } else {
            KontaktFelder* ziel = nullptr;
            for (KontaktFelder* k : m_karten)
                if (k->istLeer()) {
                    ziel = k;
                    break;
                }
            if (!ziel) {
                karteHinzufuegen();
                ziel = m_karten.constLast();
            }
            ziel->ergaenzen(gelesen->toKontakt());
            if (m_name->text().trimmed().isEmpty() && !gelesen->betriebsstelle.isEmpty())
                m_name->setText(gelesen->betriebsstelle);
            if (m_kuerzel->text().trimmed().isEmpty() && !gelesen->kuerzel.isEmpty())
                m_kuerzel->setText(gelesen->kuerzel);
        }
    } catch (...) {
        if (self)
            melden(QStringLiteral("Foto nicht auswertbar: ") + veylFailureText(std::current_exception()), baRot);
    }
    if (!self)
        co_return;
    m_liestFoto = false;
    m_foto->setEnabled(true);
    m_foto->setIcon(VeylIcons::icon(QStringLiteral("photo_camera"), VeylContext::colors(this).primary, 18));
}

QCoro::Task<std::optional<compat::GewaehlteDatei>> BetriebsstelleAnlegenDialog::bildAuswaehlen(QPointer<QWidget> context)
{
    return compat::bildWaehlen(compat::BildQuelle::galerie, std::move(context), 2400, nullptr, 90);
}

QCoro::Task<std::optional<BetriebsstelleVorschlag>> BetriebsstelleAnlegenDialog::zeigen(
    QPointer<QWidget> context, bool alsBesitzer, QString startName, std::optional<BetriebsstelleVorschlag> vorlage,
    Umgebung umgebung)
{
    QPointer<BetriebsstelleAnlegenDialog> dialog =
        new BetriebsstelleAnlegenDialog(alsBesitzer, std::move(startName), std::move(vorlage), std::move(umgebung),
                                        context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<BetriebsstelleVorschlag> ergebnis = dialog->ergebnis();
    dialog->deleteLater();
    co_return ergebnis;
}

} // namespace veyl::legacy::wagon_list_pro
