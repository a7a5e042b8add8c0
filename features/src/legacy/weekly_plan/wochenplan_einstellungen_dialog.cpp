#include "legacy/weekly_plan/wochenplan_einstellungen_dialog.h"

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "components/veyl_controls.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::weekly_plan {

using roster_admin::MitarbeiterRollen;

int EinstellungenRegler::position(double w) const
{
    const double geklemmt = std::clamp(w, minimum, maximum);
    return int(std::lround((geklemmt - minimum) / schritt()));
}

double EinstellungenRegler::wert(int position) const
{
    return minimum + schritt() * std::clamp(position, 0, schritte);
}

namespace {

constexpr const char* kBlattSortHinweis = "Tagessortierung aktiv (siehe Spaltenkopf)";

QString blattWertText(double wert)
{
    return QString::number(std::lround(wert)) + QStringLiteral(" dp");
}

// A switch row: title and subtitle on the left, the switch on the right.
VeylSwitch* blattSchalter(QWidget* parent, QVBoxLayout* spalte, const QString& name, const QString& titel,
                          const QString& untertitel, QLabel** untertitelLabel = nullptr,
                          const QString& symbol = {})
{
    auto* zeile = new QWidget(parent);
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 4, 0, 4);
    reihe->setSpacing(12);
    if (!symbol.isEmpty())
        reihe->addWidget(new VeylIconView(symbol, 24, zeile), 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(0);
    QLabel* titelLabel = VeylStyle::label(titel, "bodyLarge", zeile);
    titelLabel->setWordWrap(true);
    texte->addWidget(titelLabel);
    if (!untertitel.isEmpty()) {
        QLabel* unter = VeylStyle::label(untertitel, "bodySmall", zeile);
        VeylStyle::setTone(unter, "muted");
        unter->setWordWrap(true);
        unter->setObjectName(name + QStringLiteral("-untertitel"));
        texte->addWidget(unter);
        if (untertitelLabel)
            *untertitelLabel = unter;
    }
    reihe->addLayout(texte, 1);
    auto* schalter = new VeylSwitch(zeile);
    schalter->setObjectName(name);
    schalter->setAccessibleName(titel);
    reihe->addWidget(schalter, 0, Qt::AlignVCenter);
    spalte->addWidget(zeile);
    return schalter;
}

QSlider* blattRegler(QWidget* parent, QVBoxLayout* spalte, const QString& name, const EinstellungenRegler& regler,
                     QWidget** zeileAus, QLabel** wertAus)
{
    auto* zeile = new QWidget(parent);
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(12);
    auto* schieber = new QSlider(Qt::Horizontal, zeile);
    schieber->setObjectName(name);
    schieber->setRange(0, regler.schritte);
    schieber->setSingleStep(1);
    schieber->setPageStep(1);
    reihe->addWidget(schieber, 1);
    QLabel* wert = VeylStyle::label(QString(), "labelLarge", zeile);
    wert->setObjectName(name + QStringLiteral("-wert"));
    wert->setMinimumWidth(56);
    wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    reihe->addWidget(wert);
    spalte->addWidget(zeile);
    *zeileAus = zeile;
    *wertAus = wert;
    return schieber;
}

} // namespace

WochenplanEinstellungenBlatt::WochenplanEinstellungenBlatt(EinstellungenAufrufe aufrufe, QWidget* parent)
    : QWidget(parent), m_aufrufe(std::move(aufrufe))
{
    setObjectName(QStringLiteral("wochenplanEinstellungen"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 0, 16, 16);
    spalte->setSpacing(0);
    const auto abschnitt = [this, spalte](const QString& text) {
        spalte->addSpacing(12);
        QLabel* label = VeylStyle::label(text, "labelLarge", this);
        spalte->addWidget(label);
        spalte->addSpacing(4);
    };
    const auto chipReihe = [this, spalte]() {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(8);
        spalte->addLayout(reihe);
        return reihe;
    };

    // 1–2: heading, back to the defaults, the note.
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(VeylStyle::label(QStringLiteral("Ansicht anpassen"), "titleLarge", this), 1);
    auto* standard = VeylStyle::textButton(QStringLiteral("Auf Standard"), this);
    standard->setObjectName(QStringLiteral("auf-standard"));
    m_aufStandard = standard;
    connect(standard, &QAbstractButton::clicked, this, [this] { setzen(m_aufrufe.einstellungen().aufStandard()); });
    kopf->addWidget(standard);
    spalte->addLayout(kopf);
    QLabel* notiz = VeylStyle::label(
        QStringLiteral("Änderungen gelten sofort und bleiben auf diesem Gerät (je Unternehmen und Konto)."),
        "bodySmall", this);
    VeylStyle::setTone(notiz, "muted");
    notiz->setWordWrap(true);
    spalte->addWidget(notiz);

    // 3: cell form.
    abschnitt(QStringLiteral("Zellen"));
    {
        const QList<std::pair<QString, std::optional<Zellenform>>> formen{
            {QStringLiteral("Automatisch"), std::nullopt},
            {QStringLiteral("Kompakt"), Zellenform::kompakt},
            {QStringLiteral("Mittel"), Zellenform::mittel},
            {QStringLiteral("Ausführlich"), Zellenform::ausfuehrlich},
        };
        QHBoxLayout* reihe = chipReihe();
        for (const auto& [text, form] : formen) {
            auto* chip = new VeylChip(text, {}, this);
            chip->setCheckable(true);
            chip->setObjectName(QStringLiteral("zellen-") + (form ? name(*form) : QStringLiteral("automatisch")));
            connect(chip, &QAbstractButton::clicked, this,
                    [this, form = form] { setzen(m_aufrufe.einstellungen().mitZellenform(form)); });
            reihe->addWidget(chip);
            m_zellen << chip;
        }
        reihe->addStretch(1);
    }

    // 4: week column width.
    abschnitt(QStringLiteral("Spaltenbreite (Woche)"));
    m_breiteAuto = blattSchalter(this, spalte, QStringLiteral("breite-auto"),
                                 QStringLiteral("Automatisch (nach Bildschirmbreite)"), {});
    connect(m_breiteAuto, &QAbstractButton::clicked, this, [this](bool an) {
        setzen(m_aufrufe.einstellungen().mitSpaltenBreite(an ? std::nullopt
                                                             : std::optional<double>(kSpaltenBreiteStandard)));
    });
    m_breiteRegler = blattRegler(this, spalte, QStringLiteral("breite"), kSpaltenRegler, &m_breiteZeile,
                                 &m_breiteWert);
    connect(m_breiteRegler, &QSlider::valueChanged, this, [this](int position) {
        setzen(m_aufrufe.einstellungen().mitSpaltenBreite(kSpaltenRegler.wert(position)));
    });

    // 5: row height cap.
    abschnitt(QStringLiteral("Zeilenhöhe"));
    m_hoeheAuto = blattSchalter(this, spalte, QStringLiteral("hoehe-auto"), QStringLiteral("Automatisch (nach Inhalt)"),
                                QStringLiteral("Sonst höchstens der eingestellte Wert"));
    connect(m_hoeheAuto, &QAbstractButton::clicked, this, [this](bool an) {
        setzen(m_aufrufe.einstellungen().mitZeilenHoehe(an ? std::nullopt
                                                           : std::optional<double>(kZeilenHoeheStandard)));
    });
    m_hoeheRegler = blattRegler(this, spalte, QStringLiteral("hoehe"), kZeilenRegler, &m_hoeheZeile, &m_hoeheWert);
    connect(m_hoeheRegler, &QSlider::valueChanged, this, [this](int position) {
        setzen(m_aufrufe.einstellungen().mitZeilenHoehe(kZeilenRegler.wert(position)));
    });

    // 6: shown fields.
    abschnitt(QStringLiteral("Sichtbare Felder"));
    {
        using Feld = std::optional<bool> WochenplanEinstellungen::Aenderung::*;
        using Lesen = bool (WochenplanEinstellungen::*)() const;
        struct FeldChip {
            const char* text;
            const char* name;
            Feld feld;
            Lesen lesen;
        };
        const FeldChip felder[] = {
            {"Ort", "feld-ort", &WochenplanEinstellungen::Aenderung::zeigeOrt, &WochenplanEinstellungen::zeigeOrt},
            {"Tätigkeit", "feld-taetigkeit", &WochenplanEinstellungen::Aenderung::zeigeTaetigkeit,
             &WochenplanEinstellungen::zeigeTaetigkeit},
            {"EVU", "feld-kunde", &WochenplanEinstellungen::Aenderung::zeigeKunde, &WochenplanEinstellungen::zeigeKunde},
            {"Zeit", "feld-zeit", &WochenplanEinstellungen::Aenderung::zeigeZeit, &WochenplanEinstellungen::zeigeZeit},
            {"Hotel", "feld-hotel", &WochenplanEinstellungen::Aenderung::zeigeHotel,
             &WochenplanEinstellungen::zeigeHotel},
        };
        QHBoxLayout* reihe = chipReihe();
        for (const FeldChip& f : felder) {
            auto* chip = new VeylChip(QString::fromUtf8(f.text), {}, this);
            chip->setCheckable(true);
            chip->setObjectName(QString::fromLatin1(f.name));
            connect(chip, &QAbstractButton::clicked, this, [this, f] {
                const WochenplanEinstellungen jetzt = m_aufrufe.einstellungen();
                WochenplanEinstellungen::Aenderung aenderung;
                aenderung.*(f.feld) = !(jetzt.*(f.lesen))();
                setzen(jetzt.copyWith(aenderung));
            });
            reihe->addWidget(chip);
            m_felder << chip;
        }
        reihe->addStretch(1);
    }

    // 7: row sort.
    abschnitt(QStringLiteral("Sortierung"));
    m_sortierung = new QComboBox(this);
    m_sortierung->setObjectName(QStringLiteral("sortierung"));
    m_sortierung->addItem(QStringLiteral("Alphabetisch (A-Z)"), int(SortOption::alphaAsc));
    m_sortierung->addItem(QStringLiteral("Alphabetisch (Z-A)"), int(SortOption::alphaDesc));
    m_sortierung->addItem(QStringLiteral("Meiste Schichten"), int(SortOption::mostShifts));
    m_sortierung->setPlaceholderText(QString::fromUtf8(kBlattSortHinweis));
    m_sortierung->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_sortierung, &QComboBox::activated, this, [this](int index) {
        if (m_aufrufe.sortierungSetzen)
            m_aufrufe.sortierungSetzen(SortOption(m_sortierung->itemData(index).toInt()));
        aktualisieren();
    });
    spalte->addWidget(m_sortierung);

    // 8: clock.
    abschnitt(QStringLiteral("Uhr"));
    m_sekunden = blattSchalter(this, spalte, QStringLiteral("uhr-sekunden"), QStringLiteral("Sekunden anzeigen"),
                               QStringLiteral("Uhr oben rechts (ab Tabletbreite)"));
    connect(m_sekunden, &QAbstractButton::clicked, this, [this](bool an) {
        WochenplanEinstellungen::Aenderung aenderung;
        aenderung.uhrSekunden = an;
        setzen(m_aufrufe.einstellungen().copyWith(aenderung));
    });

    // 9: employees.
    abschnitt(QStringLiteral("Mitarbeiter"));
    if (m_aufrufe.nurKollegen) {
        m_kollegenHinweis = VeylStyle::label(
            QStringLiteral("Die Liste kommt aus dem Kollegenverzeichnis (ohne Verwaltungsrecht auf die Konten): Es "
                           "führt nur aktive Konten, und die Rolle ist nur bekannt, wo die Funktion gepflegt ist."),
            "bodySmall", this);
        m_kollegenHinweis->setObjectName(QStringLiteral("kollegen-hinweis"));
        VeylStyle::setTone(m_kollegenHinweis, "muted");
        m_kollegenHinweis->setWordWrap(true);
        spalte->addWidget(m_kollegenHinweis);
    }
    m_inaktive = blattSchalter(this, spalte, QStringLiteral("inaktive"), QStringLiteral("Inaktive Konten zeigen"),
                               m_aufrufe.nurKollegen ? QStringLiteral("Nur mit Verwaltungsrecht")
                                                     : QStringLiteral("Gesperrte und abgelaufene Zugänge"),
                               &m_inaktiveUntertitel);
    m_inaktive->setEnabled(!m_aufrufe.nurKollegen);
    connect(m_inaktive, &QAbstractButton::clicked, this, [this](bool an) {
        WochenplanEinstellungen::Aenderung aenderung;
        aenderung.inaktiveZeigen = an;
        setzen(m_aufrufe.einstellungen().copyWith(aenderung));
    });
    m_alleKonten = blattSchalter(this, spalte, QStringLiteral("alle-konten"), QStringLiteral("Alle Konten"),
                                 QStringLiteral("Sonst nur Einsatzpersonal (Tf, Kastelor)"));
    connect(m_alleKonten, &QAbstractButton::clicked, this, [this](bool an) {
        WochenplanEinstellungen::Aenderung aenderung;
        aenderung.rollen = an ? MitarbeiterRollen::alle : MitarbeiterRollen::einsatzpersonal;
        setzen(m_aufrufe.einstellungen().copyWith(aenderung));
    });
    if (m_aufrufe.telefon) {
        m_querformat = blattSchalter(this, spalte, QStringLiteral("querformat"),
                                     QStringLiteral("Querformat erzwingen"), QStringLiteral("Nur auf dieser Seite"),
                                     nullptr, QStringLiteral("screen_rotation"));
        connect(m_querformat, &QAbstractButton::clicked, this, [this](bool an) {
            WochenplanEinstellungen::Aenderung aenderung;
            aenderung.querformat = an;
            setzen(m_aufrufe.einstellungen().copyWith(aenderung));
        });
    }
    spalte->addStretch(1);
    aktualisieren();
}

void WochenplanEinstellungenBlatt::setzen(const WochenplanEinstellungen& neu)
{
    if (m_aufrufe.uebernehmen)
        m_aufrufe.uebernehmen(neu);
    aktualisieren();
}

void WochenplanEinstellungenBlatt::aktualisieren()
{
    const WochenplanEinstellungen e = m_aufrufe.einstellungen ? m_aufrufe.einstellungen() : WochenplanEinstellungen();
    const WochenplanFilter f = m_aufrufe.filter ? m_aufrufe.filter() : WochenplanFilter();
    const auto setze = [](QAbstractButton* knopf, bool an) {
        const QSignalBlocker sperre(knopf);
        knopf->setChecked(an);
    };
    const QList<std::optional<Zellenform>> formen{std::nullopt, Zellenform::kompakt, Zellenform::mittel,
                                                  Zellenform::ausfuehrlich};
    for (int i = 0; i < m_zellen.size(); ++i)
        setze(m_zellen[i], e.zellenform() == formen[i]);

    setze(m_breiteAuto, !e.spaltenBreite().has_value());
    m_breiteZeile->setVisible(e.spaltenBreite().has_value());
    if (const std::optional<double> breite = e.spaltenBreite()) {
        const QSignalBlocker sperre(m_breiteRegler);
        m_breiteRegler->setValue(kSpaltenRegler.position(*breite));
        m_breiteWert->setText(blattWertText(std::clamp(*breite, kSpaltenRegler.minimum, kSpaltenRegler.maximum)));
    }
    setze(m_hoeheAuto, !e.zeilenHoeheMax().has_value());
    m_hoeheZeile->setVisible(e.zeilenHoeheMax().has_value());
    if (const std::optional<double> hoehe = e.zeilenHoeheMax()) {
        const QSignalBlocker sperre(m_hoeheRegler);
        m_hoeheRegler->setValue(kZeilenRegler.position(*hoehe));
        m_hoeheWert->setText(blattWertText(std::clamp(*hoehe, kZeilenRegler.minimum, kZeilenRegler.maximum)));
    }

    const bool felder[] = {e.zeigeOrt(), e.zeigeTaetigkeit(), e.zeigeKunde(), e.zeigeZeit(), e.zeigeHotel()};
    for (int i = 0; i < m_felder.size(); ++i)
        setze(m_felder[i], felder[i]);

    {
        const QSignalBlocker sperre(m_sortierung);
        m_sortierung->setCurrentIndex(f.sortTag() ? -1 : m_sortierung->findData(int(f.sortierung())));
    }
    setze(m_sekunden, e.uhrSekunden());
    setze(m_inaktive, e.inaktiveZeigen());
    setze(m_alleKonten, e.rollen() == MitarbeiterRollen::alle);
    if (m_querformat)
        setze(m_querformat, e.querformat());
}

QCoro::Task<void> einstellungenZeigen(QPointer<QWidget> kontext, EinstellungenAufrufe aufrufe)
{
    if (!kontext)
        co_return;
    auto* blatt = new WochenplanEinstellungenBlatt(std::move(aufrufe));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("wochenplanEinstellungenScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(blatt);
    QPointer<VeylBottomSheet> sheet = new VeylBottomSheet(kontext.data(), scroll, 0.85, 560, true);
    sheet->setObjectName(QStringLiteral("wochenplanEinstellungenBlatt"));
    co_await home::veylUntilClosed(sheet.data(), &VeylOverlay::finished);
}

} // namespace veyl::legacy::weekly_plan
