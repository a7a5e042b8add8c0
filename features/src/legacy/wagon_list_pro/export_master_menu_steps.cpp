// The formatting step and the three detail steps of the export wizard:
// inspection-protocol data, train preparation and the international step.
#include "export_master_menu.h"

#include "brw_hilfe_dialog.h"
#include "export_wizard_widgets.h"
#include "international_angaben_formular.h"
#include "lok_auswahl.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/flow_layout.h"

#include "components/veyl_controls.h"
#include "components/veyl_progress.h"
#include "tokens/veyl_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace ew = export_wizard;
using Emd = ExportAssistentDaten;

namespace {

QVBoxLayout* emmSeitenSpalte(QWidget* seite)
{
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(16, 12, 16, 16);
    spalte->setSpacing(8);
    return spalte;
}

// Two buttons of equal width; the chosen one filled.
QWidget* emmKnopfPaar(const QString& links, const QString& rechts, bool linksGewaehlt, std::function<void(bool links)> wahl,
                   const QString& name)
{
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    for (bool istLinks : {true, false}) {
        auto* knopf = new QPushButton(istLinks ? links : rechts);
        knopf->setObjectName(name + QLatin1Char('_') + knopf->text());
        knopf->setCheckable(true);
        knopf->setChecked(istLinks == linksGewaehlt);
        if (istLinks == linksGewaehlt)
            knopf->setProperty("veylVariant", QStringLiteral("filled"));
        QObject::connect(knopf, &QPushButton::clicked, knopf, [wahl, istLinks] { wahl(istLinks); });
        l->addWidget(knopf, 1);
    }
    return zeile;
}

// A switch line: title, second line, the switch at the right.
QWidget* emmSchalterZeile(const QString& titel, const QString& zweite, bool an, bool fettTitel,
                       std::function<void(bool)> aenderung, const QString& name, const QWidget* bezug,
                       QWidget* nachTitel = nullptr)
{
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(0);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(2);
    QLabel* t = fettTitel ? ew::fett(titel) : new QLabel(titel);
    t->setWordWrap(false);
    kopf->addWidget(t);
    if (nachTitel)
        kopf->addWidget(nachTitel);
    kopf->addStretch(1);
    texte->addLayout(kopf);
    texte->addWidget(ew::klein(zweite, bezug));
    l->addLayout(texte, 1);
    auto* schalter = new VeylSwitch;
    schalter->setObjectName(name);
    schalter->setCheckable(true);
    schalter->setChecked(an);
    QObject::connect(schalter, &VeylSwitch::toggled, schalter, std::move(aenderung));
    l->addWidget(schalter, 0, Qt::AlignVCenter);
    return zeile;
}

QLineEdit* emmTextFeld(const QString& label, const QString& wert, const QString& icon, const QColor& farbe)
{
    auto* feld = new QLineEdit(wert);
    feld->setToolTip(label);
    if (!icon.isEmpty())
        feld->addAction(VeylIcons::icon(icon, farbe, 18), QLineEdit::LeadingPosition);
    return feld;
}

// A field with its label above it.
QWidget* emmMitLabel(const QString& label, QWidget* feld, const QWidget* bezug)
{
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(ew::klein(label, bezug));
    l->addWidget(feld);
    return box;
}

struct emmHilfeChip {
    const char* label;
    const char* schluessel;
};

const std::array<emmHilfeChip, 21> emmKIntlHilfe = {{
    {"Aussteller (1)", "ibzAussteller"},
    {"Gültigkeit (4, 16–18)", "ibzGueltigkeit"},
    {"Länder & vmax (5–7)", "ibzLaender"},
    {"Bemerkungen (8, 9)", "ibzBemerkungen"},
    {"Ankreuzfelder (10–13)", "ibzAnkreuzfelder"},
    {"Streckenklasse (14)", "ibzStreckenklasse"},
    {"Bremsstellung (15)", "ibzBremsstellung"},
    {"Zugparameter (19–23)", "ibzZugdaten"},
    {"Festhaltekraft (21, 36a, 53)", "ibzFesthaltekraft"},
    {"Bremshundertstel (24–27)", "ibzVorhandeneBrh"},
    {"Triebfahrzeuge (28–37)", "ibzLok"},
    {"Bremssohle (34, 51)", "ibzBremssohle"},
    {"Bremsstellung Lok (35)", "ibzLokBremsstellung"},
    {"Bemerkung Lok (37)", "ibzLokBemerkung"},
    {"Erstellung (38–40, 60–62)", "ibzErstellung"},
    {"Überprüfung (41–44, 63–66)", "ibzPruefung"},
    {"Wagenzeilen (45–53)", "ibzWagenzeilen"},
    {"RID je Wagen (54)", "ibzGefahrgutWagen"},
    {"Außergew. Sendung (11, 55)", "ibzAussergewoehnlichWagen"},
    {"Ziel, vmax, Klasse (56–58)", "ibzZielVmaxKlasse"},
    {"Bemerkung Wagen (59)", "ibzBemerkungWagen"},
}};

struct emmAktivitaet {
    const char* label;
    const char* hilfe;
};

const std::array<emmAktivitaet, 10> emmKAktivitaeten = {{
    {"1. Kuppelzustand geprüft", ""},
    {"2. Wagentechn. Behandlung Stufe", "wtuStufe"},
    {"3. Gefahrgutprüfung nach RID", ""},
    {"4. Volle Bremsprobe", ""},
    {"5. Schlusssignal angebracht", ""},
    {"6. BA-Nummer dem Fdl mitgeteilt", "baNummerFdl"},
    {"7. Triebfahrzeug(e) gekuppelt", ""},
    {"8. Sicherung aufgehoben", ""},
    {"9. Vereinfachte Bremsprobe", "vereinfachteBremsprobe"},
    {"10. Wagenliste erstellt", ""},
}};

QString emmZeitJetzt(const QDateTime& jetzt)
{
    return jetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

// --- step 1: formatting --------------------------------------------------

QWidget* ExportMasterMenu::stepFormatting()
{
    auto* seite = new QWidget;
    QVBoxLayout* s = emmSeitenSpalte(seite);
    const ExportListType typ = m_typ.value_or(ExportListType::nationalPdf);
    const bool national = typ == ExportListType::nationalPdf;
    const bool zeigtBremsstellung = typ != ExportListType::international;
    const bool zeigtRundung = zeigtBremsstellung;
    const Emd::Optionen& o = m_daten.optionen();

    if (national || typ == ExportListType::international) {
        s->addWidget(ew::fett(QStringLiteral("Druckformat:")));
        s->addWidget(emmKnopfPaar(QStringLiteral("Querformat"), QStringLiteral("Hochformat"), o.isLandscape,
                               [this](bool quer) { setzeQuerformat(quer); }, QStringLiteral("format")));
        s->addWidget(ew::trennlinie());
    }
    if (zeigtBremsstellung) {
        s->addWidget(ew::fett(QStringLiteral("Bremsstellung des Zuges (Fahrplan):")));
        s->addWidget(emmKnopfPaar(QStringLiteral("P"), QStringLiteral("G"), m_bremsstellung != QLatin1String("G"),
                               [this](bool p) { setzeBremsstellung(p ? QStringLiteral("P") : QStringLiteral("G")); },
                               QStringLiteral("bremsstellung")));
        QLabel* hilfe = ew::klein(m_bremsstellung == QLatin1String("G")
                                  ? QStringLiteral("Güterzug in G – der ganze Zug läuft in Bremsstellung G.")
                                  : QStringLiteral("Reise-/Güterzug in P (auch R/P). Über 1200 t Wagenzug laufen die "
                                                   "ersten fünf Bremsen in G – die Wagenliste trägt sie dann in der "
                                                   "Spalte G ein."),
                              this);
        hilfe->setObjectName(QStringLiteral("bremsstellungHilfe"));
        s->addWidget(hilfe);
        s->addWidget(ew::trennlinie());
    }
    if (typ != ExportListType::excelNxb) {
        s->addWidget(emmSchalterZeile(QStringLiteral("Gattungsbuchstaben kurz"),
                                   QStringLiteral("Nur das Kürzel (z.B. „Rns\") statt der vollständigen Gattung."),
                                   o.shortGattung, false,
                                   [this](bool an) { setzeOption(&Emd::Optionen::shortGattung, an); },
                                   QStringLiteral("shortGattung"), this));
        s->addWidget(emmSchalterZeile(QStringLiteral("Festhaltekraft berechnen"),
                                   QStringLiteral("Ermittelt die Feststellbremskraft (kN) und schreibt sie in die "
                                                  "Bemerkung."),
                                   o.calcFstbKn, false, [this](bool an) { setzeOption(&Emd::Optionen::calcFstbKn, an); },
                                   QStringLiteral("calcFstbKn"), this));
    }
    if (national) {
        s->addWidget(ew::trennlinie());
        s->addWidget(emmSchalterZeile(QStringLiteral("Meldezettel & Bremszettel anhängen"),
                                   o.includeMeldezettel ? QStringLiteral("Angaben dazu im nächsten Schritt.")
                                                        : QStringLiteral("Aus – es entsteht nur die Wagenliste."),
                                   o.includeMeldezettel, true,
                                   [this](bool an) { setzeOption(&Emd::Optionen::includeMeldezettel, an); },
                                   QStringLiteral("includeMeldezettel"), this));
    }
    if (zeigtRundung) {
        s->addWidget(ew::trennlinie());
        s->addWidget(ew::fett(QStringLiteral("Auf ganze Tonnen runden:")));
        s->addWidget(ew::klein(QStringLiteral("Kaufmännisch (ab 0,5 aufwärts). Betrifft nur die Darstellung – Summen und "
                                          "Bremsberechnung rechnen weiter mit den genauen Werten."),
                           this));
        auto* chips = new QHBoxLayout;
        for (bool ladung : {true, false}) {
            auto* chip = new VeylChip(ladung ? QStringLiteral("Ladung") : QStringLiteral("Gesamt"));
            chip->setObjectName(ladung ? QStringLiteral("rundungLadung") : QStringLiteral("rundungGesamt"));
            chip->setCheckable(true);
            chip->setChecked(ladung ? o.rundung.ladung : o.rundung.gesamt);
            connect(chip, &VeylChip::toggled, this, [this, ladung](bool an) {
                if (ladung)
                    setzeRundung(an, std::nullopt);
                else
                    setzeRundung(std::nullopt, an);
            });
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        s->addLayout(chips);
        s->addWidget(ew::klein(QStringLiteral("Die Bremsgewichte stehen immer in ganzen Tonnen."), this));
    }
    if (national) {
        s->addWidget(ew::trennlinie());
        auto* bemerkung = new QPlainTextEdit(m_bemerkung);
        bemerkung->setObjectName(QStringLiteral("bemerkung"));
        bemerkung->setPlaceholderText(QStringLiteral("Bemerkung für die Wagenliste"));
        bemerkung->setFixedHeight(bemerkung->fontMetrics().lineSpacing() * 2 + 16);
        connect(bemerkung, &QPlainTextEdit::textChanged, this,
                [this, bemerkung] { setzeBemerkung(bemerkung->toPlainText()); });
        s->addWidget(emmMitLabel(QStringLiteral("Bemerkung für die Wagenliste"), bemerkung, this));
        s->addWidget(ew::klein(QStringLiteral("Erscheint im Kopf des Dokuments."), this));
    }
    if (typ == ExportListType::international) {
        s->addWidget(ew::trennlinie());
        auto* info = new QHBoxLayout;
        info->addWidget(ew::symbol(QStringLiteral("info_outline"), ew::hinweisFarbe(this), 18), 0, Qt::AlignTop);
        info->addWidget(ew::klein(QStringLiteral("Für den internationalen Bremszettel werden anschließend die Sprache und "
                                             "die Daten der arbeitenden Triebfahrzeuge abgefragt."),
                              this),
                        1);
        s->addLayout(info);
    }
    s->addStretch(1);
    return seite;
}

// --- the locomotive block -------------------------------------------------

QWidget* ExportMasterMenu::lokBlock(const std::optional<QString>& hinweis)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("lokBlock"));
    auto* s = new QVBoxLayout(block);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(ew::klein(hinweis.value_or(QStringLiteral("Lokdaten sind freiwillig. Bleiben sie leer, druckt der "
                                                          "Bremszettel die Spalten leer, damit der Tf sie eintragen "
                                                          "kann.")),
                          this),
                    1);
    kopf->addWidget(new BrwHilfeButton(QStringLiteral("bzLokdaten"), QStringLiteral("Welche Zeilen füllen diese Angaben?")),
                    0, Qt::AlignTop);
    s->addLayout(kopf);

    auto* knoepfe = new QHBoxLayout;
    const QColor farbe = palette().color(QPalette::ButtonText);
    auto* ausDb = new QPushButton(VeylIcons::icon(QStringLiteral("train"), farbe, 18), QStringLiteral("Aus Datenbank"));
    ausDb->setObjectName(QStringLiteral("lokAusDatenbank"));
    auto* neu = new QPushButton(VeylIcons::icon(QStringLiteral("add"), farbe, 18), QStringLiteral("Neue Lok"));
    neu->setObjectName(QStringLiteral("neueLok"));
    for (QPushButton* k : {ausDb, neu}) {
        knoepfe->addWidget(k, 1);
    }
    connect(ausDb, &QPushButton::clicked, this,
            [this] { detach(lokUebernehmen(QPointer(this), false), this, QStringLiteral("Lok aus Datenbank")); });
    connect(neu, &QPushButton::clicked, this,
            [this] { detach(lokUebernehmen(QPointer(this), true), this, QStringLiteral("Neue Lok")); });
    s->addLayout(knoepfe);

    const auto feld = [this](const char* schluessel, const QString& label, const QString& einheit) {
        auto* box = new QWidget;
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
        l->addWidget(ew::klein(label, this));
        auto* zeile = new QHBoxLayout;
        auto* eingabe = new QLineEdit(m_daten.text(schluessel));
        eingabe->setObjectName(QLatin1String(schluessel));
        eingabe->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(eingabe, &QLineEdit::textEdited, this,
                [this, schluessel](const QString& text) { m_daten.setzeText(schluessel, text); });
        zeile->addWidget(eingabe, 1);
        if (!einheit.isEmpty())
            zeile->addWidget(ew::klein(einheit, this));
        l->addLayout(zeile);
        return box;
    };
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(12);
    raster->setVerticalSpacing(6);
    auto* mbr = new QHBoxLayout;
    mbr->addWidget(feld(Emd::kMbrhFpl, QStringLiteral("Mbr Fpl"), QStringLiteral("%")), 1);
    mbr->addWidget(new BrwHilfeButton(QStringLiteral("bzMbrh")), 0, Qt::AlignBottom);
    raster->addLayout(mbr, 0, 0);
    raster->addWidget(feld(Emd::kAnzAchsenLok, QStringLiteral("Achsen Lok"), QString()), 0, 1);
    raster->addWidget(feld(Emd::kEigengewichtLok, QStringLiteral("Eigengew."), QStringLiteral("t")), 1, 0);
    raster->addWidget(feld(Emd::kLuepLok, QStringLiteral("LüP Lok"), QStringLiteral("m")), 1, 1);
    raster->addWidget(feld(Emd::kBremsgewGlok, QStringLiteral("Bremsgew. G"), QStringLiteral("t")), 2, 0);
    raster->addWidget(feld(Emd::kBremsgewPlok, QStringLiteral("Bremsgew. P"), QStringLiteral("t")), 2, 1);
    s->addLayout(raster);
    return block;
}

QCoro::Task<void> ExportMasterMenu::lokUebernehmen(QPointer<ExportMasterMenu> self, bool neu)
{
    std::optional<LokDaten> lok;
    try {
        if (neu)
            lok = co_await self->m_umgebung.lokAnlegen(self.data());
        else
            lok = co_await self->m_umgebung.lokWaehlen(self.data());
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Lok nicht übernommen: ") + QString::fromUtf8(fehler.what()));
        co_return;
    }
    if (!lok || !self)
        co_return;
    self->m_daten.applyLok(*lok);
    self->melden(neu ? QStringLiteral("Neue Lok ") + lok->baureihennummer + QStringLiteral(" angelegt und übernommen.")
                     : QStringLiteral("Baureihe ") + lok->baureihennummer
                           + QStringLiteral(" übernommen (bitte bei Bedarf anpassen)."));
    self->spaeterAufbauen();
}

// --- step 2 of the TARVEK workbook: inspection-protocol data -------------

QWidget* ExportMasterMenu::schadwagenKarte(const Schadwagen& wagen)
{
    auto* karte = new QFrame;
    karte->setObjectName(QStringLiteral("schadwagen_") + wagen.rohNummer);
    karte->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid palette(mid); border-radius: 8px; }")
                             .arg(karte->objectName()));
    auto* s = new QVBoxLayout(karte);
    s->setContentsMargins(10, 8, 10, 8);
    s->setSpacing(4);
    s->addWidget(ew::fett(wagen.nummer));
    QString zeile = wagen.schadcodes.join(QStringLiteral(", "));
    const QString zettel = zettelText(wagen.schadcodes, m_bezettelungen, m_bezettelungLaedt);
    if (!zettel.isEmpty())
        zeile += QStringLiteral("  ·  ") + zettel;
    QLabel* codes = ew::klein(zeile, this);
    codes->setObjectName(QStringLiteral("zettelText"));
    s->addWidget(codes);
    const bool alt = m_altschaeden.contains(wagen.rohNummer);
    auto* knoepfe = new QHBoxLayout;
    for (bool altKnopf : {false, true}) {
        auto* knopf = new QPushButton(altKnopf ? QStringLiteral("Altschaden") : QStringLiteral("Neuschaden"));
        knopf->setObjectName(altKnopf ? QStringLiteral("altschaden") : QStringLiteral("neuschaden"));
        const bool gewaehlt = altKnopf == alt;
        knopf->setCheckable(true);
        knopf->setChecked(gewaehlt);
        knopf->setFixedHeight(32);
        knopf->setStyleSheet(gewaehlt ? QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid "
                                                       "%1; border-radius: 8px; padding: 5px; min-height: 0px; }")
                                            .arg(ew::kBlauGrau.name())
                                      : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px "
                                                       "solid %1; border-radius: 8px; padding: 5px; min-height: 0px; }")
                                            .arg(ew::kBlauGrau.name()));
        const QString nummer = wagen.rohNummer;
        connect(knopf, &QPushButton::clicked, this, [this, nummer, altKnopf] { setzeAltschaden(nummer, altKnopf); });
        knoepfe->addWidget(knopf, 1);
    }
    s->addLayout(knoepfe);
    return karte;
}

QCoro::Task<void> ExportMasterMenu::zeitFeldWaehlen(QPointer<ExportMasterMenu> self, const char* schluessel)
{
    const QTime start = self->m_umgebung.jetzt().time();
    std::optional<QTime> zeit;
    try {
        zeit = co_await self->m_umgebung.zeitWaehlen(self.data(), start);
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Uhrzeit nicht gewählt: ") + QString::fromUtf8(fehler.what()));
        co_return;
    }
    if (!zeit || !self)
        co_return;
    self->m_daten.setzeText(schluessel, zeit->toString(QStringLiteral("HH:mm")));
    self->spaeterAufbauen();
}

QWidget* ExportMasterMenu::stepWuData()
{
    auto* seite = new QWidget;
    QVBoxLayout* s = emmSeitenSpalte(seite);
    const QColor hinweis = ew::hinweisFarbe(this);

    const auto zeitFeld = [this, hinweis](const char* schluessel, const QString& label) {
        auto* feld = new ew::TippFeld;
        feld->setObjectName(QLatin1String(schluessel));
        feld->setText(m_daten.text(schluessel));
        feld->addAction(VeylIcons::icon(QStringLiteral("schedule"), hinweis, 18), QLineEdit::TrailingPosition);
        connect(feld, &ew::TippFeld::getippt, this,
                [this, schluessel] { detach(zeitFeldWaehlen(QPointer(this), schluessel), this, QStringLiteral("Uhrzeit")); });
        return emmMitLabel(label, feld, this);
    };
    const auto freiText = [this, hinweis](const char* schluessel, const QString& label, const QString& icon) {
        QLineEdit* feld = emmTextFeld(label, m_daten.text(schluessel), icon, hinweis);
        feld->setObjectName(QLatin1String(schluessel));
        connect(feld, &QLineEdit::textEdited, this,
                [this, schluessel](const QString& text) { m_daten.setzeText(schluessel, text); });
        return emmMitLabel(label, feld, this);
    };
    const auto checkItem = [this](const char* schluessel, const QString& label) {
        auto* box = new QCheckBox(label);
        box->setObjectName(QLatin1String(schluessel));
        QFont f = box->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        box->setFont(f);
        box->setChecked(m_daten.haken(schluessel));
        connect(box, &QCheckBox::toggled, this, [this, schluessel](bool an) {
            m_daten.setzeHaken(schluessel, an);
            spaeterAufbauen();
        });
        return box;
    };

    s->addWidget(ew::fett(QStringLiteral("Einsatzzeiten:")));
    auto* zeiten = new QHBoxLayout;
    zeiten->addWidget(zeitFeld(Emd::kEinsatzVon, QStringLiteral("von (Uhr)")));
    zeiten->addWidget(zeitFeld(Emd::kEinsatzBis, QStringLiteral("bis (Uhr)")));
    s->addLayout(zeiten);
    auto* evu = new QHBoxLayout;
    evu->addWidget(freiText(Emd::kEvu, QStringLiteral("EVU"), QStringLiteral("business")));
    evu->addWidget(freiText(Emd::kBefoerderungsAnordnung, QStringLiteral("BA Nr."), QStringLiteral("description")));
    s->addLayout(evu);

    s->addWidget(ew::trennlinie());
    s->addWidget(ew::fett(QStringLiteral("Tätigkeiten (WU):")));
    auto* raster = new QGridLayout;
    const std::array<std::pair<const char*, const char*>, 10> haken = {{
        {Emd::kKuppelzustand, "Kuppelzustand"},
        {Emd::kSchlusssignal, "Schlusssignal"},
        {Emd::kBefAnordnungNummer, "Fdl mitgeteilt"},
        {Emd::kTriebfahrzeug, "Tfz gekuppelt"},
        {Emd::kBefPapier, "Papiere vollz."},
        {Emd::kGefahrgutpruefung, "Gefahrgutprüf."},
        {Emd::kBeEntladevorrichtung, "Be-/Entladevorr."},
        {Emd::kRidKennzeichnung, "RID-Kennz."},
        {Emd::kBremsprobe, "Volle BP"},
        {Emd::kVereinfachteBremsprobe, "Ver. BP"},
    }};
    for (int i = 0; i < int(haken.size()); ++i)
        raster->addWidget(checkItem(haken[size_t(i)].first, QString::fromUtf8(haken[size_t(i)].second)), i / 2, i % 2);
    s->addLayout(raster);

    auto* bp = new QHBoxLayout;
    bp->addWidget(zeitFeld(Emd::kBremsprobeZeit, QStringLiteral("Bremsprobe um (Uhr)")), 1);
    const QString bpZeit = m_daten.text(Emd::kBremsprobeZeit);
    if (!bpZeit.isEmpty()) {
        auto* loeschen = new QToolButton;
        loeschen->setObjectName(QStringLiteral("bremsprobeZeitLoeschen"));
        loeschen->setToolTip(QStringLiteral("Uhrzeit löschen"));
        loeschen->setAutoRaise(true);
        loeschen->setIcon(VeylIcons::icon(QStringLiteral("clear"), hinweis, 18));
        connect(loeschen, &QToolButton::clicked, this, [this] {
            m_daten.setzeText(Emd::kBremsprobeZeit, QString());
            spaeterAufbauen();
        });
        bp->addWidget(loeschen, 0, Qt::AlignBottom);
    }
    s->addLayout(bp);
    if (!bpZeit.isEmpty() && !m_daten.haken(Emd::kBremsprobe) && !m_daten.haken(Emd::kVereinfachteBremsprobe)) {
        QLabel* warnung = ew::klein(QStringLiteral("Ohne angehakte Bremsprobe wird die Uhrzeit nicht eingetragen."), this,
                                ew::kOrange);
        warnung->setObjectName(QStringLiteral("bremsprobeWarnung"));
        s->addWidget(warnung);
    }

    if (!m_eingaben.schadwagen.isEmpty()) {
        s->addWidget(ew::trennlinie());
        s->addWidget(ew::fett(QStringLiteral("Schäden am Zug:")));
        s->addWidget(ew::klein(QStringLiteral("Neuschaden – jetzt festgestellt und bezettelt: Kreuz unter „erfolgte "
                                          "Bezettelung“. Altschaden – der Wagen trug den Zettel schon: Kreuz unter "
                                          "„vorhandene Bezettelung“."),
                           this));
        for (const Schadwagen& wagen : m_eingaben.schadwagen)
            s->addWidget(schadwagenKarte(wagen));
    }

    s->addWidget(ew::trennlinie());
    s->addWidget(ew::fett(QStringLiteral("Durchgeführte Tätigkeit am Wagenzug:")));
    auto* stufen = new QHBoxLayout;
    for (const QString& stufe : {QStringLiteral("WP4"), QStringLiteral("WP3"), QStringLiteral("WP2")}) {
        auto* chip = new VeylChip(stufe);
        chip->setObjectName(QStringLiteral("stufe_") + stufe);
        chip->setCheckable(true);
        chip->setChecked(m_daten.text(Emd::kTaetigkeitStufe) == stufe);
        connect(chip, &VeylChip::toggled, this, [this, stufe](bool an) {
            m_daten.setzeText(Emd::kTaetigkeitStufe, an ? stufe : QString());
            spaeterAufbauen();
        });
        stufen->addWidget(chip);
    }
    stufen->addStretch(1);
    s->addLayout(stufen);
    s->addWidget(ew::klein(QStringLiteral("WP4/WP3/WP2 nach VDV-Schrift 758. Der Tarvek-Vordruck kennt keine Stufe 1."), this));
    s->addWidget(checkItem(Emd::kBpDurchgefuehrt, QStringLiteral("Volle BP durchgeführt / Signal Zg 2 angebracht")));

    s->addWidget(ew::trennlinie());
    auto* zusatz = new QPlainTextEdit(m_daten.text(Emd::kZusatzarbeiten));
    zusatz->setObjectName(QLatin1String(Emd::kZusatzarbeiten));
    zusatz->setPlaceholderText(QStringLiteral("Noch auszuführende Zusatzarbeiten"));
    zusatz->setFixedHeight(zusatz->fontMetrics().lineSpacing() * 2 + 16);
    connect(zusatz, &QPlainTextEdit::textChanged, this,
            [this, zusatz] { m_daten.setzeText(Emd::kZusatzarbeiten, zusatz->toPlainText()); });
    auto* zusatzKopf = new QHBoxLayout;
    zusatzKopf->addWidget(ew::symbol(QStringLiteral("build"), hinweis, 16));
    zusatzKopf->addWidget(ew::klein(QStringLiteral("Noch auszuführende Zusatzarbeiten"), this), 1);
    s->addLayout(zusatzKopf);
    s->addWidget(zusatz);

    s->addWidget(ew::trennlinie());
    auto* lokKopf = new QHBoxLayout;
    lokKopf->addWidget(ew::fett(QStringLiteral("Bremszettel allgemein – Triebfahrzeug")), 1);
    lokKopf->addWidget(ew::buchKnopf(QStringLiteral("Regelwerk zum Bremszettel öffnen"), hinweis,
                                 [this] { m_umgebung.regelwerkBremszettel(this); }));
    s->addLayout(lokKopf);
    s->addWidget(lokBlock(QStringLiteral("Die Werte füllen im Blatt „Bremszettel allgemein“ die Spalte „arbeitende "
                                         "Triebfahrzeuge“. Gesamtzug und vorhandene Bremshundertstel rechnet die "
                                         "Mappe daraus selbst. Ohne Lok bleibt die Spalte leer.")));
    QLabel* sync = ew::klein(QStringLiteral("Hinweis: Diese Daten werden mit dem „Meldezettel Zugvorbereitung“ "
                                        "synchronisiert."),
                         this);
    QFont kursiv = sync->font();
    kursiv.setItalic(true);
    sync->setFont(kursiv);
    s->addWidget(sync);
    s->addStretch(1);
    return seite;
}

// --- step 2 of the national PDF: train preparation -----------------------

void ExportMasterMenu::stempeln(const char* schluessel)
{
    m_daten.setzeText(schluessel, emmZeitJetzt(m_umgebung.jetzt()));
    spaeterAufbauen();
}

QCoro::Task<void> ExportMasterMenu::zeitpunktWaehlen(QPointer<ExportMasterMenu> self, const char* schluessel)
{
    const QDateTime jetzt = self->m_umgebung.jetzt();
    try {
        const std::optional<QDate> tag =
            co_await self->m_umgebung.datumWaehlen(self.data(), jetzt.date(), QDate(2000, 1, 1), QDate(2100, 1, 1));
        if (!tag || !self)
            co_return;
        const std::optional<QTime> zeit = co_await self->m_umgebung.zeitWaehlen(self.data(), jetzt.time());
        if (!zeit || !self)
            co_return;
        self->m_daten.setzeText(schluessel, emmZeitJetzt(QDateTime(*tag, QTime(zeit->hour(), zeit->minute()))));
        self->spaeterAufbauen();
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Zeitpunkt nicht gewählt: ")
                          + QString::fromUtf8(fehler.what()));
    }
}

QWidget* ExportMasterMenu::stepMeldezettel()
{
    auto* seite = new QWidget;
    QVBoxLayout* s = emmSeitenSpalte(seite);
    const QColor hinweis = ew::hinweisFarbe(this);

    const auto mzCheck = [this](const char* schluessel, const QString& label, const QString& hilfe) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(4);
        auto* box = new QCheckBox;
        box->setObjectName(QLatin1String(schluessel));
        box->setChecked(m_daten.haken(schluessel));
        connect(box, &QCheckBox::toggled, this, [this, schluessel](bool an) {
            m_daten.setzeHaken(schluessel, an);
            spaeterAufbauen();
        });
        zeile->addWidget(box);
        zeile->addWidget(new BrwHilfeButton(hilfe));
        QLabel* text = ew::klein(label, this, palette().color(QPalette::WindowText));
        zeile->addWidget(text, 1);
        return zeile;
    };

    auto* info = new QHBoxLayout;
    info->addWidget(ew::symbol(QStringLiteral("info_outline"), hinweis, 18), 0, Qt::AlignTop);
    info->addWidget(ew::klein(QStringLiteral("Zugnummer, Datum, Betriebsstelle, erste/letzte Wagennummer und alle Summen "
                                         "werden aus der Wagenliste übernommen."),
                          this),
                    1);
    s->addLayout(info);
    s->addWidget(ew::fett(QStringLiteral("Angaben zum Zug")));
    auto* gleisZeile = new QHBoxLayout;
    auto* gleis = new QLineEdit(m_daten.text(Emd::kGleis));
    gleis->setObjectName(QLatin1String(Emd::kGleis));
    gleis->setFixedWidth(130);
    connect(gleis, &QLineEdit::textEdited, this, [this](const QString& t) { m_daten.setzeText(Emd::kGleis, t); });
    gleisZeile->addWidget(emmMitLabel(QStringLiteral("Gleis"), gleis, this));
    gleisZeile->addWidget(new BrwHilfeButton(QStringLiteral("gleis")), 0, Qt::AlignBottom);
    gleisZeile->addStretch(1);
    s->addLayout(gleisZeile);
    s->addLayout(mzCheck(Emd::kBefPapier, QStringLiteral("Beförderungs-/Begleitpapiere vollständig"),
                         QStringLiteral("befPapiere")));
    s->addLayout(mzCheck(Emd::kOhneBefPapier, QStringLiteral("Zug verkehrt ohne Beförderungs-/Begleitpapiere"),
                         QStringLiteral("ohneBefPapiere")));
    s->addLayout(mzCheck(Emd::kBefAnordnung, QStringLiteral("Beförderungsanordnung(en) vollständig"),
                         QStringLiteral("befAnordnung")));
    s->addLayout(mzCheck(Emd::kOhneBefAnordnung, QStringLiteral("Dauer-Beförderungsanordnung oder ohne Anordnung"),
                         QStringLiteral("ohneBefAnordnung")));

    s->addWidget(ew::trennlinie());
    auto* taetigKopf = new QHBoxLayout;
    taetigKopf->addWidget(ew::fett(QStringLiteral("Durchgeführte Tätigkeiten")));
    taetigKopf->addWidget(new BrwHilfeButton(QString(), QStringLiteral("Haken oder Datum – was bedeutet was?")));
    taetigKopf->addStretch(1);
    s->addLayout(taetigKopf);
    QLabel* erklaerung = ew::klein(QStringLiteral("<b>Haken = Auftrag: </b>nur setzen, wenn die Tätigkeit noch auszuführen "
                                              "ist und Sie sie dem Tf übertragen möchten. Sie gehört dann zusätzlich "
                                              "unten zu den Zusatzarbeiten.<br><b>Selbst erledigt? </b>Nur die Zeit "
                                              "setzen – einmal tippen übernimmt die aktuelle Zeit, nochmal tippen "
                                              "öffnet die Auswahl zum Anpassen."),
                               this);
    erklaerung->setTextFormat(Qt::RichText);
    s->addWidget(erklaerung);

    for (size_t i = 0; i < emmKAktivitaeten.size(); ++i) {
        const Emd::Taetigkeit& t = Emd::taetigkeiten()[i];
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(4);
        auto* box = new QCheckBox;
        box->setObjectName(QLatin1String(t.haken));
        box->setChecked(m_daten.haken(t.haken));
        const char* haken = t.haken;
        connect(box, &QCheckBox::toggled, this, [this, haken](bool an) {
            m_daten.setzeHaken(haken, an);
            spaeterAufbauen();
        });
        zeile->addWidget(box);
        zeile->addWidget(new BrwHilfeButton(QLatin1String(emmKAktivitaeten[i].hilfe),
                                            QStringLiteral("Wann ist der Haken zu setzen?")));
        QLabel* label = ew::klein(QString::fromUtf8(emmKAktivitaeten[i].label), this, palette().color(QPalette::WindowText));
        label->setWordWrap(false);
        zeile->addWidget(label, i == 1 ? 0 : 1);
        if (i == 1) {
            auto* stufe = new QComboBox;
            stufe->setObjectName(QLatin1String(Emd::kSelectedStufe));
            stufe->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
            stufe->setCurrentText(m_daten.text(Emd::kSelectedStufe));
            QFont f = stufe->font();
            f.setBold(true);
            stufe->setFont(f);
            connect(stufe, &QComboBox::textActivated, this, [this](const QString& text) {
                m_daten.setzeText(Emd::kSelectedStufe, text.isEmpty() ? QStringLiteral("1") : text);
                spaeterAufbauen();
            });
            zeile->addWidget(stufe);
            zeile->addStretch(1);
        }
        const char* zeitSchluessel = t.zeit;
        auto* chip = new ew::ZeitChip(m_daten.text(zeitSchluessel));
        chip->setObjectName(QLatin1String(zeitSchluessel));
        connect(chip, &ew::ZeitChip::getippt, this, [this, zeitSchluessel] {
            if (m_daten.text(zeitSchluessel).trimmed().isEmpty())
                stempeln(zeitSchluessel);
            else
                detach(zeitpunktWaehlen(QPointer(this), zeitSchluessel), this, QStringLiteral("Zeitpunkt"));
        });
        connect(chip, &ew::ZeitChip::langGedrueckt, this, [this, zeitSchluessel] {
            detach(zeitpunktWaehlen(QPointer(this), zeitSchluessel), this, QStringLiteral("Zeitpunkt"));
        });
        zeile->addWidget(chip);
        // A fixed slot keeps the rows aligned whether or not it holds the clear button.
        auto* slot = new QWidget;
        slot->setFixedWidth(24);
        auto* slotLayout = new QHBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        if (chip->gesetzt()) {
            auto* loeschen = new QToolButton;
            loeschen->setObjectName(QLatin1String(zeitSchluessel) + QStringLiteral("_loeschen"));
            loeschen->setToolTip(QStringLiteral("Zeit löschen"));
            loeschen->setAutoRaise(true);
            loeschen->setIcon(VeylIcons::icon(QStringLiteral("close"), hinweis, 14));
            connect(loeschen, &QToolButton::clicked, this, [this, zeitSchluessel] {
                m_daten.setzeText(zeitSchluessel, QString());
                spaeterAufbauen();
            });
            slotLayout->addWidget(loeschen);
        }
        zeile->addWidget(slot);
        s->addLayout(zeile);
    }

    s->addWidget(ew::trennlinie());
    auto* zusatzKopf = new QHBoxLayout;
    zusatzKopf->addWidget(ew::fett(QStringLiteral("Noch auszuführende Zusatzarbeiten")));
    zusatzKopf->addWidget(new BrwHilfeButton(QStringLiteral("zusatzarbeiten")));
    zusatzKopf->addStretch(1);
    s->addLayout(zusatzKopf);
    auto* zusatz = new QPlainTextEdit(m_daten.text(Emd::kZusatzarbeiten));
    zusatz->setObjectName(QLatin1String(Emd::kZusatzarbeiten));
    zusatz->setPlaceholderText(QStringLiteral("Eine Arbeit je Zeile, z. B.\n1. Bremsprobe am Zugschluss"));
    zusatz->setFixedHeight(zusatz->fontMetrics().lineSpacing() * 4 + 16);
    connect(zusatz, &QPlainTextEdit::textChanged, this,
            [this, zusatz] { m_daten.setzeText(Emd::kZusatzarbeiten, zusatz->toPlainText()); });
    s->addWidget(zusatz);

    s->addWidget(ew::trennlinie());
    auto* nachTitel = new QWidget;
    auto* nt = new QHBoxLayout(nachTitel);
    nt->setContentsMargins(0, 0, 0, 0);
    nt->setSpacing(0);
    nt->addWidget(new BrwHilfeButton(QStringLiteral("bremszettel")));
    nt->addWidget(ew::buchKnopf(QStringLiteral("Regelwerk zum Bremszettel öffnen"), hinweis,
                            [this] { m_umgebung.regelwerkBremszettel(this); }));
    auto* schalter = new QHBoxLayout;
    schalter->addWidget(ew::symbol(QStringLiteral("description"), hinweis, 22), 0, Qt::AlignVCenter);
    schalter->addWidget(emmSchalterZeile(QStringLiteral("Bremszettel anhängen"), QStringLiteral("Zweite Seite nach dem "
                                                                                              "Meldezettel."),
                                      m_daten.optionen().includeBremszettel, true,
                                      [this](bool an) { setzeOption(&Emd::Optionen::includeBremszettel, an); },
                                      QStringLiteral("includeBremszettel"), this, nachTitel),
                        1);
    s->addLayout(schalter);
    if (m_daten.optionen().includeBremszettel)
        s->addWidget(lokBlock(std::nullopt));
    s->addStretch(1);
    return seite;
}

// --- step 2 of the international type ------------------------------------

QWidget* ExportMasterMenu::stepInternational()
{
    auto* seite = new QWidget;
    QVBoxLayout* s = emmSeitenSpalte(seite);
    if (!m_aussteller) {
        detach(ladeAusstellerBeiBedarf(QPointer(this)), this, QStringLiteral("Aussteller-EVU"));
        auto* warten = new VeylCircularProgress;
        warten->setObjectName(QStringLiteral("ausstellerLaedt"));
        s->addStretch(1);
        s->addWidget(warten, 0, Qt::AlignCenter);
        s->addStretch(1);
        return seite;
    }

    // The form reports after its first frame and after every change; the
    // wizard keeps the last report without rebuilding.
    InternationalAngabenFormular::Args args;
    QPointer<ExportMasterMenu> self(this);
    args.onChanged = [self](const InternationalExportOptions& optionen) {
        if (self)
            self->m_international = std::make_shared<const InternationalExportOptions>(optionen);
    };
    if (m_international)
        args.initialOptions = *m_international;
    args.defaultIssuer = *m_aussteller;
    args.defaultVerifiedBy = m_eingaben.ersteller;
    args.defaultDangerousGoods = m_eingaben.gefahrgut;
    args.defaultExceptionalConsignment = m_eingaben.hatAussergewoehnlicheSendung;
    args.lokWahl = m_umgebung.lokWahlInternational;
    args.jetzt = m_umgebung.jetzt;
    auto* formular = new InternationalAngabenFormular(std::move(args));
    formular->setObjectName(QStringLiteral("internationaleAngaben"));
    s->addWidget(formular);

    s->addWidget(ew::trennlinie());
    s->addWidget(ew::fett(QStringLiteral("Erklärungen zu allen Feldern des Vordrucks")));
    s->addWidget(ew::klein(QStringLiteral("Bremszettel 1–44, Wagenliste 45–66. Quelle: TSI OPE, Anhang I, Appendix A, "
                                      "v1.3 (Oktober 2024)."),
                       this));
    // A wrapping row of help buttons.
    auto* chipFlaeche = new QWidget;
    auto* chips = new compat::FlowLayout(chipFlaeche, 4, 2);
    const QColor hinweis = ew::hinweisFarbe(this);
    for (const emmHilfeChip& c : emmKIntlHilfe) {
        auto* chip = new QToolButton;
        chip->setObjectName(QStringLiteral("hilfe_") + QLatin1String(c.schluessel));
        chip->setText(QString::fromUtf8(c.label));
        chip->setIcon(VeylIcons::icon(QStringLiteral("help_outline"), hinweis, 14));
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        chip->setAutoRaise(true);
        QFont f = chip->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        chip->setFont(f);
        const QString schluessel = QLatin1String(c.schluessel);
        connect(chip, &QToolButton::clicked, this, [this, schluessel] { m_umgebung.feldHilfe(this, schluessel); });
        chips->addWidget(chip);
    }
    s->addWidget(chipFlaeche);
    s->addStretch(1);
    return seite;
}

} // namespace veyl::legacy::wagon_list_pro
