#include "pro_hilfe.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"
#include "home/drawer/veyl_close_wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace veyl::legacy::wagon_list_pro {

namespace pro_hilfe {

// The texts stand as the editors show them; the manual's sections hold
// these same constants.
const ProHilfeEintrag zugdaten{u"zugdaten", u"Zugdaten",
    u"Zugnummer, Laufweg, Zugführer, Datum, EVU.",
    u"Antippen klappt den Kopf auf. Die Angaben erscheinen im Kopf der Wagenliste und auf Melde- und Bremszettel."};
const ProHilfeEintrag nummer{u"nummer", u"Wagennummer",
    u"12 Ziffern – die Prüfziffer wird geprüft.",
    u"Mit den ersten Ziffern sucht die App im Bestand und füllt die Daten vor. Eine falsche Prüfziffer und doppelte Wagen werden gemeldet."};
const ProHilfeEintrag technik{u"technik", u"Technische Daten",
    u"Gattung, Achsen, LüP, Gewichte.",
    u"Ladung in Tonnen eintragen – Gesamt rechnet die App. Rot bei Überladung über die maximale Ladung des Wagens."};
const ProHilfeEintrag sonstiges{u"sonstiges", u"Sonstiges",
    u"Bremssohle, Feststellbremse, Bemerkung.",
    u"Die Feststellbremse (Art und kN) braucht der Bremszettel; die Bemerkung erscheint in der Wagenliste."};
const ProHilfeEintrag bremse{u"bremse", u"Bremse",
    u"Bremsart, Stufen, Brems- und Umstellgewichte.",
    u"Auto: Lastabbremsung – Bremsgewicht leer und maximal. Man.: von Hand umgestellt – mit Umstellgewicht. 3-St: drei Gewichte, zwei Umstellgewichte."};
const ProHilfeEintrag extras{u"extras", u"Zusatzdaten (freiwillig)",
    u"Optional: Halter, Max. Ladung, nächste Revision.",
    u"Gelten für den nächsten Wagen, den du hinzufügst. Halter: suchen oder von Hand eintragen (E-Mail-Anschrift oder VKM-Kürzel) – für Schadmeldung und Kontakt. Max. Ladung: prüft auf Überladung. Nächste Revision: Datum aus der Anschrift; fällig oder abgelaufen zeigt die Liste farbig. „Alle kopieren“ übernimmt alles vom letzten Wagen."};
const ProHilfeEintrag summen{u"summen", u"Summenleiste",
    u"Gewicht, Länge, Achsen, Bremse.",
    u"Antippen klappt auf: Bremsgewicht, Bremshundertstel (BrH), Streckenklasse, höchste Radsatz- und Meterlast; dazu Nachschlagen von Streckenklassen und Abzügen."};
const ProHilfeEintrag wagen{u"wagen", u"Wagen in der Liste",
    u"Antippen öffnet die Aktionen.",
    u"Bearbeiten, Bremse ein/aus, Bemerkung, Bestimmungsort, Details, Schadprotokoll, Schadhistorie, Löschen. Farbige Hinweise: Revision, Überladung, Streckenklasse, Bremse aus."};
const ProHilfeEintrag abschnitt{u"abschnitt", u"Abschnitt hinzufügen",
    u"Weiterer Laufweg-Abschnitt (bis zu drei).",
    u"Für Züge mit wechselndem Laufweg oder EVU: je Abschnitt eigene Von- und Nach-Angaben."};
const ProHilfeEintrag gefahrgut{u"gefahrgut", u"Gefahrgut",
    u"Führt der Zug Gefahrgut?",
    u"Bei JA erscheinen die RID-Angaben. Eine UN-Nummer lässt sich für alle Wagen eingeben; den Scan der orangen Tafel gibt es auf diesem Gerät nicht."};
const ProHilfeEintrag alle_bremse{u"alle_bremse", u"Bremsstellung für alle",
    u"Auto, P oder G für den ganzen Zug.",
    u"Auto wählt je Wagen nach den Regeln (über 1200 t die ersten fünf in G). P oder G setzt alle Wagen fest."};
const ProHilfeEintrag kamera{u"kamera", u"Wagennummer scannen",
    u"Nummer vom Wagen lesen, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es den Bildscan nicht – er braucht die Kamera und die Texterkennung eines Telefons. Der Knopf zeigt dann nur diesen Hinweis; die Nummer wird von Hand eingetragen."};
const ProHilfeEintrag sprache{u"sprache", u"Spracheingabe",
    u"Ins aktive Feld sprechen, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es keine Spracherkennung; der Knopf sagt das und fragt nichts weiter. Wo es sie gibt: rot, solange zugehört wird, Zahlen und Text gehen in das Feld mit dem Cursor."};
const ProHilfeEintrag ziffern{u"ziffern", u"Ziffern übernehmen",
    u"Erste 2, 4 oder 8 Ziffern des Vorwagens.",
    u"Spart Tipparbeit bei gleichen Wagen. Der Pfeil wählt einen anderen Wagen der Liste als Vorlage."};
const ProHilfeEintrag sperre{u"sperre", u"Datenabfrage sperren",
    u"Rot: Nummer ändern, ohne Daten neu zu laden.",
    u"Nützlich, um eine Nummer zu korrigieren oder zu kopieren, ohne die schon eingetragenen Daten zu überschreiben."};
const ProHilfeEintrag vorlage{u"vorlage", u"Bauart-Vorlage",
    u"Daten eines Wagens gleicher Bauart übernehmen.",
    u"Pulsiert, sobald ein Wagen gleicher Bauart in der Liste steht. Übernimmt dessen technische Daten und Bremsdaten."};
const ProHilfeEintrag gewichtsscan{u"gewichtsscan", u"Gewichtsanschrift scannen",
    u"Leergewicht und Festhaltekraft lesen, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es den Bildscan nicht – er braucht die Kamera und die Texterkennung eines Telefons. Leergewicht und Festhaltekraft bitte von Hand eintragen."};
const ProHilfeEintrag hinzufuegen{u"hinzufuegen", u"Hinzufügen/Speichern",
    u"Wagen in die Liste – grün heißt vollständig.",
    u"Orange: Es fehlt noch etwas – beim Tippen nennt die App das Feld. Beim Bearbeiten speichert derselbe Knopf die Änderung."};
const ProHilfeEintrag reset{u"reset", u"Reset",
    u"Leert die Eingabe für den nächsten Wagen.",
    u"Leert Wagennummer, Gattung, Gewichte und Zusatzdaten und beendet das Bearbeiten eines Wagens. Die Liste bleibt, wie sie ist."};
const ProHilfeEintrag modus{u"modus", u"Automatisch/Manuell",
    u"Woher die Vorbelegung kommt.",
    u"Automatisch: passend zu den ersten 8 Ziffern aus Liste oder Bestand. Manuell: immer die Werte des zuletzt hinzugefügten Wagens."};
const ProHilfeEintrag zusatzPfeil{u"zusatzPfeil", u"Zusatzdaten ein/aus",
    u"Blendet die Zusatzdaten ein oder aus.",
    u"Orange und pulsierend: Halter, Max. Ladung oder Revision fehlen noch (freiwillig). Grün: alle drei eingetragen."};
const ProHilfeEintrag feldKamera{u"feldKamera", u"Mit der Kamera lesen",
    u"Liest den Wert von der Wagenanschrift, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es den Bildscan nicht – er braucht die Kamera und die Texterkennung eines Telefons. Halter, Max. Ladung und nächste Revision bitte von Hand eintragen; den Halter findet die Suche im Feld."};
const ProHilfeEintrag vorwert{u"vorwert", u"Vorschlag übernehmen",
    u"Tippen trägt den Vorschlag ins Feld ein.",
    u"Der Knopf unter einem Feld zeigt einen Vorschlag – meist den Wert des zuletzt erfassten Wagens, im Modus „Automatisch“ auch aus passenden Wagen der Liste oder des Bestands. Ein Tipp trägt ihn ein."};
const ProHilfeEintrag lastwechselscan{u"lastwechselscan", u"Lastwechsel scannen",
    u"Bremsanschrift lesen, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es den Bildscan nicht – er braucht die Kamera und die Texterkennung eines Telefons. Brems- und Umstellgewichte bitte von Hand eintragen."};
const ProHilfeEintrag anleitung{u"anleitung", u"Anleitung",
    u"Alle Knöpfe und Abläufe mit Bildern erklärt.",
    u"Jeder Bereich der Wagenliste PRO als Bild mit nummerierten Markierungen. Tipp: Langes Drücken auf einen Knopf zeigt seine Kurzhilfe."};
const ProHilfeEintrag alles_loeschen{u"alles_loeschen", u"Alles löschen",
    u"Leert die ganze Liste – mit Rückfrage.",
    u"Entfernt alle Wagen und Zugdaten der aktuellen Liste. Gespeicherte Listen bleiben unberührt."};
const ProHilfeEintrag ansicht{u"ansicht", u"Ansicht wechseln",
    u"Karten oder Tabelle.",
    u"Die Tabelle zeigt alle Wagen kompakt in Spalten – gut zum Prüfen. In der Kartenansicht lässt sich jeder Wagen antippen und bearbeiten."};
const ProHilfeEintrag ladeliste{u"ladeliste", u"Ladeliste scannen",
    u"Ladeliste als Excel-Tabelle übernehmen.",
    u"Liest Wagennummern und Ladungen aus einer Excel-Tabelle (.xlsx) und trägt sie bei den passenden Wagen der Liste ein. PDF und Foto braucht den Dokumentleser, den es auf diesem Gerät nicht gibt. Danach jede Zeile kurz prüfen."};
const ProHilfeEintrag papierliste{u"papierliste", u"Papier-Wagenliste scannen",
    u"Gedruckte Wagenliste übernehmen, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es den Bildscan nicht – er braucht die Kamera und die Texterkennung eines Telefons. Die Wagen bitte von Hand erfassen."};
const ProHilfeEintrag serienscan{u"serienscan", u"Serienscan",
    u"Wagennummern nacheinander scannen, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es den Bildscan nicht – er braucht die Kamera und die Texterkennung eines Telefons. Die Wagen bitte nacheinander von Hand erfassen."};
const ProHilfeEintrag komplettscan{u"komplettscan", u"Komplett-Scan",
    u"Alle Anschriften eines Wagens nacheinander, wo das Gerät es kann.",
    u"Auf diesem Gerät gibt es den Bildscan nicht – er braucht die Kamera und die Texterkennung eines Telefons. Die Werte bitte von Hand eintragen und den Wagen hinzufügen."};
const ProHilfeEintrag gespeichert{u"gespeichert", u"Gespeicherte Listen",
    u"Laden, löschen, zusammenführen.",
    u"Zeigt alle gespeicherten Wagenlisten des Unternehmens. Eine Liste öffnen, löschen oder mehrere zu einer neuen zusammenführen."};
const ProHilfeEintrag speichern{u"speichern", u"Speichern",
    u"Aktuelle Liste sichern.",
    u"Speichert die Liste mit allen Zugdaten. Später unter „Gespeicherte Listen“ wieder öffnen."};
const ProHilfeEintrag erstellen{u"erstellen", u"Wagenliste erstellen",
    u"PDF, international oder Excel – dann teilen.",
    u"Ein Assistent fragt Art und Optionen ab: Format, Bremsstellung, Runden, Meldezettel und Bremszettel. Am Ende teilen, drucken oder per E-Mail senden. Excel-Listen erscheinen nur mit Freigabe."};
const ProHilfeEintrag uic{u"uic", u"UIC",
    u"Verladerichtlinien Band 1.",
    u"Die Grundsätze der UIC-Verladerichtlinien zum Nachschlagen."};
const ProHilfeEintrag avv{u"avv", u"AVV",
    u"Schadkatalog nachschlagen.",
    u"Der digitale AVV-Schadkatalog mit Schadcodes und Bildern."};
const ProHilfeEintrag pruefbericht{u"pruefbericht", u"Prüfbericht",
    u"Warnungen zum Zug – orange heißt offen.",
    u"Prüft die Liste auf Überladung, fehlende Bremsdaten, abgelaufene Revisionen und mehr. Häkchen: alles in Ordnung."};
const ProHilfeEintrag meldezettel{u"meldezettel", u"Meldezettel/Bremszettel",
    u"Erzeugen und an die Liste hängen.",
    u"Füllt Meldezettel und Bremszettel aus den Listendaten vor. Offene Warnungen fragt die App vorher ab."};
const ProHilfeEintrag sortieren{u"sortieren", u"Sortieren",
    u"Wagen in eine andere Reihenfolge bringen.",
    u"Startet den Sortiermodus. Drei Wege: Wagen am Griff ziehen, neue Positionen eintragen und „Reihung übernehmen“, oder einen Wagen lange drücken und mit den Pfeilen schieben. Oben stehen dann nur Rückgängig, Umkehren und das Häkchen, das den Modus beendet."};
const ProHilfeEintrag rueckgaengig{u"rueckgaengig", u"Rückgängig",
    u"Letzte Verschiebung zurücknehmen.",
    u"Nimmt die zuletzt gezogene Verschiebung zurück – mehrfach möglich."};
const ProHilfeEintrag umkehren{u"umkehren", u"Umkehren",
    u"Ganze Reihenfolge umdrehen.",
    u"Dreht die Liste um – etwa wenn der Zug von der anderen Seite aufgenommen wurde."};
const ProHilfeEintrag markieren{u"markieren", u"Wagen schieben",
    u"Lange drücken markiert, Pfeile schieben ihn.",
    u"Einen Wagen lange drücken: Er bekommt einen gelben Rahmen, unten rechts erscheinen zwei Pfeile. Jeder Tipp schiebt ihn eine Position nach oben oder unten. Nochmals lange drücken hebt die Markierung auf."};
const ProHilfeEintrag reihung{u"reihung", u"Reihung übernehmen",
    u"Neue Positionen eintragen, dann übernehmen.",
    u"Neben der Nummer jedes Wagens steht seine neue Position. Trage die gewünschte Reihung ein – jede Zahl von 1 bis zur Wagenanzahl genau einmal – und tippe „Reihung übernehmen“. Doppelte oder zu große Zahlen sind rot umrandet."};

namespace {

constexpr std::array<const ProHilfeEintrag*, 43> kAlle = {
    &zugdaten, &nummer, &technik, &sonstiges, &bremse, &extras, &summen, &wagen, &abschnitt, &gefahrgut,
    &alle_bremse, &kamera, &sprache, &ziffern, &sperre, &vorlage, &gewichtsscan, &hinzufuegen, &reset, &modus,
    &zusatzPfeil, &feldKamera, &vorwert, &lastwechselscan, &anleitung, &alles_loeschen, &ansicht, &ladeliste,
    &papierliste, &serienscan, &komplettscan, &gespeichert, &speichern, &erstellen, &uic, &avv, &pruefbericht,
    &meldezettel, &sortieren, &rueckgaengig, &umkehren, &markieren, &reihung,
};

constexpr std::array<const ProHilfeEintrag*, 5> kUeberblick = {&anleitung, &zugdaten, &nummer, &summen, &wagen};
constexpr std::array<const ProHilfeEintrag*, 8> kLeisteLinks = {
    &alles_loeschen, &ansicht, &ladeliste, &papierliste, &serienscan, &komplettscan, &gespeichert, &speichern};
constexpr std::array<const ProHilfeEintrag*, 6> kLeisteRechts = {&erstellen,    &uic,         &avv,
                                                                  &pruefbericht, &meldezettel, &sortieren};
constexpr std::array<const ProHilfeEintrag*, 3> kKopf = {&zugdaten, &gefahrgut, &alle_bremse};
constexpr std::array<const ProHilfeEintrag*, 7> kNummer = {&nummer, &ziffern, &sperre, &sprache,
                                                            &kamera, &vorlage, &gewichtsscan};
constexpr std::array<const ProHilfeEintrag*, 2> kTechnik = {&technik, &sonstiges};
constexpr std::array<const ProHilfeEintrag*, 2> kBremse = {&bremse, &lastwechselscan};
constexpr std::array<const ProHilfeEintrag*, 5> kHinzufuegen = {&extras, &zusatzPfeil, &modus, &hinzufuegen, &reset};
constexpr std::array<const ProHilfeEintrag*, 2> kListe = {&summen, &wagen};
constexpr std::array<const ProHilfeEintrag*, 5> kSortieren = {&sortieren, &rueckgaengig, &umkehren, &reihung,
                                                               &markieren};

const std::array<ProAnleitungAbschnitt, 10> kAbschnitte = {{
    {u"ueberblick", u"Aufbau der Seite", kUeberblick},
    {u"leiste_links", u"Werkzeugleiste – links", kLeisteLinks},
    {u"leiste_rechts", u"Werkzeugleiste – rechts", kLeisteRechts},
    {u"kopf", u"Zugdaten", kKopf},
    {u"nummer", u"Wagennummer eingeben", kNummer},
    {u"technik", u"Technik und Sonstiges", kTechnik},
    {u"bremse", u"Bremse", kBremse},
    {u"hinzufuegen", u"Halter, Revision, Hinzufügen", kHinzufuegen},
    {u"liste", u"Wagenliste und Summen", kListe},
    {u"sortieren", u"Sortieren", kSortieren},
}};

} // namespace

std::span<const ProHilfeEintrag* const> alle()
{
    return kAlle;
}

std::span<const ProAnleitungAbschnitt> abschnitte()
{
    return kAbschnitte;
}

const ProAnleitungAbschnitt* abschnittVon(const ProHilfeEintrag& eintrag)
{
    for (const ProAnleitungAbschnitt& abschnitt : kAbschnitte)
        if (abschnitt.enthaelt(eintrag))
            return &abschnitt;
    return nullptr;
}

} // namespace pro_hilfe

QString ProAnleitungAbschnitt::bild() const
{
    return QStringLiteral("pro_") + schluessel.toString() + QStringLiteral(".webp");
}

bool ProAnleitungAbschnitt::enthaelt(const ProHilfeEintrag& eintrag) const
{
    return std::find(eintraege.begin(), eintraege.end(), &eintrag) != eintraege.end();
}

// --- The wrapper ------------------------------------------------------------------

namespace {

const char* const kEintragEigenschaft = "proHilfeEintrag";

ProAnleitungOeffnen& anleitungOeffner()
{
    static ProAnleitungOeffnen oeffnen;
    return oeffnen;
}

// The bottom sheet sized to its content at the sheet's width (wrapped
// texts), and again when the long text appears.
class HilfeSheet : public VeylBottomSheet {
public:
    HilfeSheet(QWidget* anchor, QWidget* content) : VeylBottomSheet(anchor, content, 0.9, 640) {}
    void anpassen() { placePanel(); }

protected:
    QRect panelGeometry() const override
    {
        const int w = std::min(width(), 640);
        const int maxH = int(height() * 0.9);
        QLayout* column = m_panel->layout();
        const int wanted = column && column->hasHeightForWidth() ? column->heightForWidth(w)
                                                                 : m_panel->sizeHint().height();
        const int h = std::clamp(wanted, std::min(120, maxH), maxH);
        return QRect((width() - w) / 2, height() - h, w, h);
    }
};

} // namespace

QWidget* ProHilfe::anbringen(QWidget* control, const ProHilfeEintrag& eintrag, bool langDruecken)
{
    control->setAccessibleName(eintrag.titel.toString());
    control->setAccessibleDescription(eintrag.kurz.toString());
    control->setProperty(kEintragEigenschaft, QVariant::fromValue(reinterpret_cast<quintptr>(&eintrag)));
    if (langDruecken) {
        QPointer<QWidget> ziel = control;
        new LangDruck(control, [ziel, &eintrag] {
            if (ziel)
                detach(zeigeProHilfe(ziel, eintrag), ziel, QStringLiteral("Hilfe"));
        });
    }
    return control;
}

const ProHilfeEintrag* ProHilfe::eintragVon(const QWidget* control)
{
    return reinterpret_cast<const ProHilfeEintrag*>(control->property(kEintragEigenschaft).value<quintptr>());
}

void ProHilfe::setAnleitungOeffnen(ProAnleitungOeffnen oeffnen)
{
    anleitungOeffner() = std::move(oeffnen);
}

const ProAnleitungOeffnen& ProHilfe::anleitungOeffnen()
{
    return anleitungOeffner();
}

// --- Long press ------------------------------------------------------------------

LangDruck::LangDruck(QWidget* control, std::function<void()> beiLangDruck)
    : QObject(control), m_control(control), m_beiLangDruck(std::move(beiLangDruck)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kDauerMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_ausgeloest = true;
        // A button held down shows itself pressed; the sheet takes over now.
        if (auto* knopf = qobject_cast<QAbstractButton*>(m_control))
            knopf->setDown(false);
        m_beiLangDruck();
    });
    control->installEventFilter(this);
}

bool LangDruck::wartet() const
{
    return m_timer->isActive();
}

bool LangDruck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* maus = static_cast<QMouseEvent*>(event);
        if (maus->button() == Qt::LeftButton) {
            m_ausgeloest = false;
            m_start = maus->globalPosition().toPoint();
            m_timer->start();
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_timer->isActive() && (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_start)
                                           .manhattanLength() > QApplication::startDragDistance())
            m_timer->stop();
        break;
    case QEvent::MouseButtonRelease: {
        m_timer->stop();
        if (!m_ausgeloest)
            break;
        m_ausgeloest = false;
        // The press ends outside the control, so it gives no click.
        auto* maus = static_cast<QMouseEvent*>(event);
        const QPointF draussen(-10000, -10000);
        QMouseEvent ersatz(QEvent::MouseButtonRelease, draussen, m_control->mapToGlobal(draussen), maus->button(),
                           maus->buttons(), maus->modifiers());
        QCoreApplication::sendEvent(m_control, &ersatz);
        return true;
    }
    case QEvent::Hide:
        m_timer->stop();
        break;
    default: break;
    }
    return false;
}

// --- The sheet --------------------------------------------------------------------

ProHilfeBlatt::ProHilfeBlatt(const ProHilfeEintrag& eintrag, bool anleitungDa, QWidget* parent)
    : QWidget(parent), m_eintrag(eintrag), m_abschnitt(pro_hilfe::abschnittVon(eintrag))
{
    setObjectName(QStringLiteral("proHilfeBlatt"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 4, 24, 24);
    spalte->setSpacing(8);

    auto* titel = VeylStyle::label(eintrag.titel.toString(), "titleLarge", this);
    titel->setWordWrap(true);
    spalte->addWidget(titel);
    auto* kurz = VeylStyle::label(eintrag.kurz.toString(), "bodyLarge", this);
    kurz->setWordWrap(true);
    spalte->addWidget(kurz);
    m_lang = VeylStyle::label(eintrag.lang.toString(), "bodyMedium", this);
    m_lang->setWordWrap(true);
    m_lang->setVisible(false);
    spalte->addWidget(m_lang);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    const QColor akzent = VeylContext::colors(this).primary;
    m_mehrKnopf = VeylStyle::textButton(QStringLiteral("Mehr erfahren"), this);
    m_mehrKnopf->setIcon(VeylIcons::icon(QStringLiteral("expand_more"), akzent, 18));
    connect(m_mehrKnopf, &QPushButton::clicked, this, [this] {
        m_mehr = true;
        m_lang->setVisible(true);
        m_mehrKnopf->hide();
        m_mehrKnopf->deleteLater();
        m_mehrKnopf = nullptr;
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* sheet = dynamic_cast<HilfeSheet*>(w)) {
                sheet->anpassen();
                break;
            }
    });
    knoepfe->addWidget(m_mehrKnopf);
    if (m_abschnitt && anleitungDa) {
        m_anleitungKnopf = VeylStyle::textButton(QStringLiteral("Zur Anleitung"), this);
        m_anleitungKnopf->setIcon(VeylIcons::icon(QStringLiteral("menu_book"), akzent, 18));
        connect(m_anleitungKnopf, &QPushButton::clicked, this, &ProHilfeBlatt::zurAnleitung);
        knoepfe->addWidget(m_anleitungKnopf);
    }
    knoepfe->addStretch(1);
    spalte->addSpacing(8);
    spalte->addLayout(knoepfe);
}

QCoro::Task<void> zeigeProHilfe(QPointer<QWidget> context, const ProHilfeEintrag& eintrag, ProAnleitungOeffnen oeffnen)
{
    if (!context)
        co_return;
    if (!oeffnen)
        oeffnen = ProHilfe::anleitungOeffnen();
    auto* blatt = new ProHilfeBlatt(eintrag, bool(oeffnen));
    QPointer<HilfeSheet> sheet = new HilfeSheet(context, blatt);
    sheet->setObjectName(QStringLiteral("proHilfeSheet"));
    const ProAnleitungAbschnitt* abschnitt = blatt->abschnitt();
    QObject::connect(blatt, &ProHilfeBlatt::zurAnleitung, sheet, [sheet, context, abschnitt, oeffnen] {
        // The sheet goes first, then the manual opens at the section.
        sheet->done(0);
        if (context && abschnitt && oeffnen)
            oeffnen(context, *abschnitt);
    });
    co_await home::veylUntilClosed(sheet.data(), &VeylOverlay::finished);
}

} // namespace veyl::legacy::wagon_list_pro
