#include "legacy/weekly_plan/wochenplan_leisten.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_controls.h"
#include "components/veyl_widgets.h"
#include "roster_admin/wochenplan_datum.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::weekly_plan {

using ::veyl::roster_admin::WochenplanAnsicht;

namespace {

constexpr int kLeistenChipSymbol = 16;
constexpr int kLeistenChipHoehe = 32;
constexpr int kLeistenTitelMinGroesse = 10;

void leistenLinieUnten(QWidget* widget)
{
    QPainter p(widget);
    p.fillRect(QRect(0, widget->height() - 1, widget->width(), 1), VeylContext::veylColors(widget).divider);
}

// The title block's arrow: an icon button with an outlined circle.
class LeistenRandPfeil : public VeylIconButton {
public:
    using VeylIconButton::VeylIconButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        VeylIconButton::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(VeylContext::veylColors(this).outline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
};

VeylIconButton* leistenPfeil(const QString& symbol, const QString& tipp, int seite, std::function<void()> aktion,
                            QWidget* parent, bool rand = false)
{
    auto* knopf = rand ? new LeistenRandPfeil(symbol, tipp, parent) : new VeylIconButton(symbol, tipp, parent);
    knopf->setMinimumTapSize(seite);
    knopf->setFixedSize(seite, seite);
    knopf->setToolTip(tipp);
    QObject::connect(knopf, &QAbstractButton::clicked, parent, [aktion = std::move(aktion)] {
        if (aktion)
            aktion();
    });
    return knopf;
}

QString leistenZurueckTipp(WochenplanAnsicht ansicht)
{
    return ansicht == WochenplanAnsicht::monat ? QStringLiteral("Voriger Monat") : QStringLiteral("Vorige Woche");
}

QString leistenVorTipp(WochenplanAnsicht ansicht)
{
    return ansicht == WochenplanAnsicht::monat ? QStringLiteral("Nächster Monat") : QStringLiteral("Nächste Woche");
}

// A row that scrolls sideways when its content is wider than the bar.
QHBoxLayout* leistenRollReihe(QWidget* leiste, int hoehe, const QString& name)
{
    auto* aussen = new QHBoxLayout(leiste);
    aussen->setContentsMargins(0, 0, 0, 1);
    auto* scroll = new QScrollArea(leiste);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* inhalt = new QWidget;
    inhalt->setFixedHeight(hoehe - 1);
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(8, 0, 8, 0);
    reihe->setSpacing(8);
    scroll->setWidget(inhalt);
    aussen->addWidget(scroll);
    leiste->setFixedHeight(hoehe);
    return reihe;
}

} // namespace

// --- Chip --------------------------------------------------------------------------------

WochenplanChip::WochenplanChip(const QString& text, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    veylOnThemeChange(this, [this] { updateGeometry(); update(); });
}

void WochenplanChip::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

void WochenplanChip::setSymbolFarbe(Farbe farbe)
{
    m_farbe = std::move(farbe);
    update();
}

QColor WochenplanChip::symbolFarbe() const
{
    const VeylColors farben = VeylContext::veylColors(this);
    return m_farbe ? m_farbe(farben, isChecked()) : farben.textMuted;
}

QSize WochenplanChip::sizeHint() const
{
    const QFont schrift = VeylContext::theme(this)->components.chipLabel.toFont();
    const int text = QFontMetrics(schrift).horizontalAdvance(this->text());
    const int symbol = m_symbol.isEmpty() ? 0 : kLeistenChipSymbol + 6;
    return {8 + symbol + text + 10, kLeistenChipHoehe};
}

void WochenplanChip::paintEvent(QPaintEvent*)
{
    const auto theme = VeylContext::theme(this);
    const VeylColors farben = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool an = isChecked();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(an ? farben.highlight.container : theme->components.chipBorder, 1));
    p.setBrush(an ? farben.highlight.container : theme->components.chipBackground);
    p.drawRoundedRect(r, 8, 8);
    if (underMouse() || isDown()) {
        QColor schleier = farben.text;
        schleier.setAlphaF(isDown() ? 0.12 : 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(schleier);
        p.drawRoundedRect(r, 8, 8);
    }
    int x = 8;
    if (!m_symbol.isEmpty()) {
        VeylIcons::paint(p, QRectF(x, 0, kLeistenChipSymbol, height()), m_symbol, symbolFarbe(), kLeistenChipSymbol);
        x += kLeistenChipSymbol + 6;
    }
    p.setFont(theme->components.chipLabel.toFont());
    p.setPen(an ? farben.highlight.onContainer : farben.text);
    p.drawText(QRect(x, 0, width() - x - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        p.setPen(QPen(theme->colorScheme.primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
    }
}

// --- Title button ------------------------------------------------------------------------

WochenplanTitelKnopf::WochenplanTitelKnopf(const QString& text, int gewicht, int groesse, QWidget* parent)
    : QAbstractButton(parent), m_gewicht(gewicht), m_groesse(groesse)
{
    setText(text);
    setObjectName(QStringLiteral("wochenplan-titel"));
    setToolTip(QStringLiteral("Datum wählen"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int WochenplanTitelKnopf::schriftGroesse() const
{
    QFont schrift = font();
    schrift.setWeight(QFont::Weight(m_gewicht));
    const int platz = std::max(0, width() - 16);
    for (int groesse = m_groesse; groesse > kLeistenTitelMinGroesse; --groesse) {
        schrift.setPixelSize(groesse);
        if (QFontMetrics(schrift).horizontalAdvance(text()) <= platz)
            return groesse;
    }
    return kLeistenTitelMinGroesse;
}

QSize WochenplanTitelKnopf::sizeHint() const
{
    QFont schrift = font();
    schrift.setWeight(QFont::Weight(m_gewicht));
    schrift.setPixelSize(m_groesse);
    const QFontMetrics fm(schrift);
    return {fm.horizontalAdvance(text()) + 16, std::max(28, fm.height() + 8)};
}

QSize WochenplanTitelKnopf::minimumSizeHint() const
{
    return {48, sizeHint().height()};
}

void WochenplanTitelKnopf::paintEvent(QPaintEvent*)
{
    const VeylColors farben = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        QColor schleier = farben.text;
        schleier.setAlphaF(isDown() ? 0.12 : 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(schleier);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    QFont schrift = font();
    schrift.setWeight(QFont::Weight(m_gewicht));
    schrift.setPixelSize(schriftGroesse());
    p.setFont(schrift);
    p.setPen(isEnabled() ? VeylContext::colors(this).primary : farben.textMuted);
    p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(schrift).elidedText(text(), Qt::ElideRight, std::max(0, width() - 16)));
}

// --- Navigation bar -----------------------------------------------------------------------

QString WochenplanLeiste::konflikteText(int konflikte)
{
    if (konflikte < 1)
        return QStringLiteral("Nur Konflikte");
    return QStringLiteral("Nur Konflikte (") + QString::number(konflikte) + QLatin1Char(')');
}

WochenplanLeiste::WochenplanLeiste(WochenplanLeisteDaten daten, QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten))
{
    setObjectName(QStringLiteral("wochenplanLeiste"));
    const int h = hoehe();
    const int seite = h - 4;
    setFixedHeight(h);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(4, 0, 4, 1);
    reihe->setSpacing(4);
    if (m_daten.zurueckKnopf) {
        m_daten.zurueckKnopf->setParent(this);
        reihe->addWidget(m_daten.zurueckKnopf, 0, Qt::AlignVCenter);
    }
    if (m_daten.ohneBlaettern) {
        reihe->addStretch(1);
    } else {
        m_zurueck = leistenPfeil(QStringLiteral("chevron_left"), leistenZurueckTipp(m_daten.ansicht), seite,
                                 m_daten.onZurueck, this);
        m_zurueck->setObjectName(QStringLiteral("wochenplan-zurueck"));
        reihe->addWidget(m_zurueck, 0, Qt::AlignVCenter);
        m_titel = new WochenplanTitelKnopf(m_daten.titel, 700, m_daten.kompakt ? 15 : 17, this);
        connect(m_titel, &QAbstractButton::clicked, this, [this] {
            if (m_daten.onDatum)
                m_daten.onDatum();
        });
        reihe->addWidget(m_titel, 1, Qt::AlignVCenter);
        m_vor = leistenPfeil(QStringLiteral("chevron_right"), leistenVorTipp(m_daten.ansicht), seite, m_daten.onVor,
                             this);
        m_vor->setObjectName(QStringLiteral("wochenplan-vor"));
        reihe->addWidget(m_vor, 0, Qt::AlignVCenter);
    }
    QPushButton* heute = VeylStyle::textButton(QStringLiteral("Heute"), this);
    heute->setObjectName(QStringLiteral("wochenplan-heute"));
    heute->setEnabled(m_daten.heuteMoeglich);
    connect(heute, &QAbstractButton::clicked, this, [this] {
        if (m_daten.onHeute)
            m_daten.onHeute();
    });
    m_heute = heute;
    reihe->addWidget(heute, 0, Qt::AlignVCenter);
    if (m_daten.onAnsicht) {
        m_ansicht = new VeylSegmentedChoice({QStringLiteral("Woche"), QStringLiteral("Monat")},
                                            m_daten.ansicht == WochenplanAnsicht::monat ? 1 : 0, this);
        m_ansicht->setObjectName(QStringLiteral("wochenplan-ansicht"));
        m_ansicht->setShowsCheck(false);
        connect(m_ansicht, &VeylSegmentedChoice::selectionChanged, this, [this](int index) {
            m_daten.onAnsicht(index == 1 ? WochenplanAnsicht::monat : WochenplanAnsicht::woche);
        });
        reihe->addWidget(m_ansicht, 0, Qt::AlignVCenter);
    }
    if (m_daten.onNurKonflikte) {
        m_konflikte = new WochenplanChip(konflikteText(m_daten.konflikte),
                                         m_daten.nurKonflikte ? QStringLiteral("warning")
                                                              : QStringLiteral("warning_amber"),
                                         this);
        m_konflikte->setObjectName(QStringLiteral("wochenplan-konflikte"));
        m_konflikte->setCheckable(true);
        m_konflikte->setChecked(m_daten.nurKonflikte);
        const int konflikte = m_daten.konflikte;
        m_konflikte->setSymbolFarbe([konflikte](const VeylColors& farben, bool gewaehlt) {
            return !gewaehlt && konflikte < 1 ? farben.textMuted : farben.danger.base;
        });
        connect(m_konflikte, &QAbstractButton::clicked, this, [this](bool an) {
            m_konflikte->setSymbol(an ? QStringLiteral("warning") : QStringLiteral("warning_amber"));
            m_daten.onNurKonflikte(an);
        });
        reihe->addWidget(m_konflikte, 0, Qt::AlignVCenter);
    }
    for (QWidget* aktion : m_daten.aktionen) {
        aktion->setParent(this);
        reihe->addWidget(aktion, 0, Qt::AlignVCenter);
    }
}

void WochenplanLeiste::paintEvent(QPaintEvent*)
{
    leistenLinieUnten(this);
}

// --- Title block ------------------------------------------------------------------------------

WochenplanTitel::WochenplanTitel(WochenplanTitelDaten daten, QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten))
{
    setObjectName(QStringLiteral("wochenplanTitel"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(12);
    reihe->addStretch(1);
    const auto pfeil = [this](const QString& symbol, const QString& tipp, const std::function<void()>& aktion) {
        VeylIconButton* knopf = leistenPfeil(symbol, tipp, 52, aktion, this, true);
        knopf->setGlyphSize(36);
        return knopf;
    };
    m_zurueck = pfeil(QStringLiteral("chevron_left"), leistenZurueckTipp(m_daten.ansicht), m_daten.onZurueck);
    m_zurueck->setObjectName(QStringLiteral("wochenplan-zurueck"));
    reihe->addWidget(m_zurueck, 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(0);
    QLabel* ueberschrift = VeylStyle::label(QStringLiteral("Wochenübersicht"), "titleLarge", this);
    ueberschrift->setObjectName(QStringLiteral("wochenplan-ueberschrift"));
    ueberschrift->setAlignment(Qt::AlignCenter);
    QFont fett = ueberschrift->font();
    fett.setBold(true);
    ueberschrift->setFont(fett);
    spalte->addWidget(ueberschrift);
    m_titel = new WochenplanTitelKnopf(m_daten.titel, 600, 15, this);
    m_titel->setMinimumHeight(28);
    connect(m_titel, &QAbstractButton::clicked, this, [this] {
        if (m_daten.onDatum)
            m_daten.onDatum();
    });
    spalte->addWidget(m_titel);
    reihe->addLayout(spalte);
    m_vor = pfeil(QStringLiteral("chevron_right"), leistenVorTipp(m_daten.ansicht), m_daten.onVor);
    m_vor->setObjectName(QStringLiteral("wochenplan-vor"));
    reihe->addWidget(m_vor, 0, Qt::AlignVCenter);
    reihe->addStretch(1);
}

// --- Clock ------------------------------------------------------------------------------------

QString WochenplanUhr::zeitText(const QTime& zeit, bool sekunden)
{
    return zeit.toString(sekunden ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

std::chrono::milliseconds WochenplanUhr::wartezeit(const QTime& zeit, bool sekunden)
{
    if (sekunden)
        return std::chrono::milliseconds(1000 - zeit.msec());
    return std::chrono::milliseconds(60000 - zeit.second() * 1000 - zeit.msec());
}

WochenplanUhr::WochenplanUhr(bool sekunden, roster::RosterTimerFactory zeitgeber, Jetzt jetzt, QWidget* parent)
    : QLabel(parent), m_sekunden(sekunden), m_jetzt(std::move(jetzt))
{
    setObjectName(QStringLiteral("wochenplan-uhr"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    m_timer = zeitgeber ? zeitgeber() : roster::qtRosterTimer();
    if (!m_jetzt)
        m_jetzt = [] { return QDateTime::currentDateTime(); };
    veylOnThemeChange(this, [this] {
        const VeylTextStyle stil = VeylTypography::numeric(font().pixelSize() > 0 ? font().pixelSize() : 14,
                                                           VeylContext::veylColors(this).text, 600);
        VeylStyle::applyTextStyle(this, stil);
    });
    planen();
}

WochenplanUhr::~WochenplanUhr()
{
    *m_lebt = false;
    if (m_timer)
        m_timer->stop();
}

void WochenplanUhr::setSekunden(bool sekunden)
{
    if (sekunden == m_sekunden)
        return;
    m_sekunden = sekunden;
    planen();
}

void WochenplanUhr::planen()
{
    m_timer->stop();
    const QTime jetzt = m_jetzt().toLocalTime().time();
    setText(zeitText(jetzt, m_sekunden));
    m_wartezeit = wartezeit(jetzt, m_sekunden);
    m_timer->start(m_wartezeit, [this, lebt = m_lebt] {
        if (*lebt)
            planen();
    });
}

// --- Groups bar ---------------------------------------------------------------------------------

QString gruppenText(MitarbeiterGruppe gruppe, int anzahl, const VeylLocalizations& texte)
{
    switch (gruppe) {
    case MitarbeiterGruppe::alle:
        return texte.rosterWeekGroupAll(anzahl);
    case MitarbeiterGruppe::lokfuehrer:
        return texte.rosterWeekGroupDrivers(anzahl);
    case MitarbeiterGruppe::kastelor:
        return texte.rosterWeekGroupKastelors(anzahl);
    case MitarbeiterGruppe::teamleitung:
        return texte.rosterWeekGroupTeamLeads(anzahl);
    }
    return {};
}

QString gruppenHinweis(MitarbeiterGruppe gruppe, const VeylLocalizations& texte)
{
    switch (gruppe) {
    case MitarbeiterGruppe::alle:
        return texte.rosterWeekGroupHintAll();
    case MitarbeiterGruppe::lokfuehrer:
        return texte.rosterWeekGroupHintDrivers();
    case MitarbeiterGruppe::kastelor:
        return texte.rosterWeekGroupHintKastelors();
    case MitarbeiterGruppe::teamleitung:
        return texte.rosterWeekGroupHintTeamLeads();
    }
    return {};
}

namespace {

QString gruppenName(MitarbeiterGruppe gruppe)
{
    switch (gruppe) {
    case MitarbeiterGruppe::alle:
        return QStringLiteral("alle");
    case MitarbeiterGruppe::lokfuehrer:
        return QStringLiteral("lokfuehrer");
    case MitarbeiterGruppe::kastelor:
        return QStringLiteral("kastelor");
    case MitarbeiterGruppe::teamleitung:
        return QStringLiteral("teamleitung");
    }
    return {};
}

QString gruppenSymbol(MitarbeiterGruppe gruppe)
{
    switch (gruppe) {
    case MitarbeiterGruppe::alle:
        return QStringLiteral("groups");
    case MitarbeiterGruppe::lokfuehrer:
        return QStringLiteral("train");
    case MitarbeiterGruppe::kastelor:
        return QStringLiteral("build");
    case MitarbeiterGruppe::teamleitung:
        return QStringLiteral("supervisor_account");
    }
    return {};
}

} // namespace

WochenplanGruppenLeiste::WochenplanGruppenLeiste(MitarbeiterGruppe gewaehlt, QMap<MitarbeiterGruppe, int> anzahlen,
                                                 std::function<void(MitarbeiterGruppe)> onGewaehlt, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wochenplanGruppenLeiste"));
    QHBoxLayout* reihe = leistenRollReihe(this, 44, QStringLiteral("wochenplan-gruppen"));
    const VeylLocalizations& texte = veylTexts();
    for (const MitarbeiterGruppe gruppe : MitarbeiterGruppen::alle()) {
        const int anzahl = anzahlen.value(gruppe, 0);
        if (gruppe == MitarbeiterGruppe::teamleitung && anzahl <= 0 && gewaehlt != gruppe)
            continue;
        auto* chip = new WochenplanChip(gruppenText(gruppe, anzahl, texte), gruppenSymbol(gruppe));
        chip->setObjectName(QStringLiteral("wochenplan-gruppe-") + gruppenName(gruppe));
        chip->setToolTip(gruppenHinweis(gruppe, texte));
        chip->setCheckable(true);
        chip->setChecked(gruppe == gewaehlt);
        chip->setSymbolFarbe(
            [](const VeylColors& farben, bool an) { return an ? farben.highlight.base : farben.textMuted; });
        connect(chip, &QAbstractButton::clicked, this, [chip, gruppe, an = gruppe == gewaehlt, onGewaehlt] {
            // The bar shows the page's choice, not the click.
            chip->setChecked(an);
            if (onGewaehlt)
                onGewaehlt(gruppe);
        });
        reihe->addWidget(chip, 0, Qt::AlignVCenter);
        m_chips.append({gruppe, chip});
    }
    reihe->addStretch(1);
}

QList<MitarbeiterGruppe> WochenplanGruppenLeiste::gruppen() const
{
    QList<MitarbeiterGruppe> liste;
    for (const auto& [gruppe, chip] : m_chips)
        liste << gruppe;
    return liste;
}

WochenplanChip* WochenplanGruppenLeiste::chip(MitarbeiterGruppe gruppe) const
{
    for (const auto& [g, chip] : m_chips)
        if (g == gruppe)
            return chip;
    return nullptr;
}

void WochenplanGruppenLeiste::paintEvent(QPaintEvent*)
{
    leistenLinieUnten(this);
}

// --- Filter row -------------------------------------------------------------------------------------

QString WochenplanFilterzeile::anzahlText(int angezeigt, int gesamt)
{
    return QString::number(angezeigt) + QStringLiteral(" von ") + QString::number(gesamt)
           + QStringLiteral(" sichtbar");
}

namespace {

// An input chip: icon, text and a delete button.
QWidget* filterEingabeChip(const WochenplanFilterChip& daten, VeylIconButton** entfernenAus)
{
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("wochenplan-filterchip"));
    veylOnThemeChange(chip, [chip] {
        const VeylColors farben = VeylContext::veylColors(chip);
        const auto theme = VeylContext::theme(chip);
        chip->setStyleSheet(QStringLiteral("QFrame#wochenplan-filterchip { background: %1; border: 1px solid %2; "
                                           "border-radius: 8px; }")
                                .arg(veylColorToHex(theme->components.chipBackground),
                                     veylColorToHex(farben.outline)));
    });
    chip->setFixedHeight(kLeistenChipHoehe);
    auto* reihe = new QHBoxLayout(chip);
    reihe->setContentsMargins(8, 0, 2, 0);
    reihe->setSpacing(6);
    if (!daten.icon.isEmpty()) {
        auto* symbol = new VeylIconView(daten.icon, kLeistenChipSymbol, chip);
        symbol->setColorPicker([](const VeylColors& farben) { return farben.highlight.base; });
        reihe->addWidget(symbol, 0, Qt::AlignVCenter);
    }
    QLabel* text = VeylStyle::label(daten.text, "labelLarge", chip);
    text->setObjectName(QStringLiteral("wochenplan-filterchip-text"));
    reihe->addWidget(text, 0, Qt::AlignVCenter);
    auto* entfernen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Filter entfernen"), chip);
    entfernen->setToolTip(QStringLiteral("Filter entfernen"));
    entfernen->setGlyphSize(16);
    entfernen->setMinimumTapSize(28);
    entfernen->setFixedSize(28, 28);
    QObject::connect(entfernen, &QAbstractButton::clicked, chip, [aktion = daten.onEntfernen] {
        if (aktion)
            aktion();
    });
    reihe->addWidget(entfernen, 0, Qt::AlignVCenter);
    *entfernenAus = entfernen;
    return chip;
}

} // namespace

WochenplanFilterzeile::WochenplanFilterzeile(int angezeigt, int gesamt, QList<WochenplanFilterChip> chips,
                                             std::function<void()> onZuruecksetzen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wochenplanFilterzeile"));
    QHBoxLayout* reihe = leistenRollReihe(this, 40, QStringLiteral("wochenplan-filter"));
    m_anzahl = VeylStyle::label(anzahlText(angezeigt, gesamt), "labelLarge", this);
    m_anzahl->setObjectName(QStringLiteral("wochenplan-filter-anzahl"));
    veylOnThemeChange(m_anzahl, [this] {
        const VeylColors farben = VeylContext::veylColors(this);
        m_anzahl->setStyleSheet(QStringLiteral("color: %1;").arg(veylColorToHex(farben.highlight.onContainer)));
    });
    reihe->addWidget(m_anzahl, 0, Qt::AlignVCenter);
    for (const WochenplanFilterChip& daten : chips) {
        VeylIconButton* entfernen = nullptr;
        reihe->addWidget(filterEingabeChip(daten, &entfernen), 0, Qt::AlignVCenter);
        m_entfernen << entfernen;
    }
    QPushButton* alle = VeylStyle::textButton(QStringLiteral("Alle anzeigen"), this);
    alle->setObjectName(QStringLiteral("wochenplan-filter-zuruecksetzen"));
    alle->setMinimumHeight(32);
    connect(alle, &QAbstractButton::clicked, this, [aktion = std::move(onZuruecksetzen)] {
        if (aktion)
            aktion();
    });
    m_zuruecksetzen = alle;
    reihe->addWidget(alle, 0, Qt::AlignVCenter);
    reihe->addStretch(1);
}

void WochenplanFilterzeile::paintEvent(QPaintEvent*)
{
    const VeylColors farben = VeylContext::veylColors(this);
    QPainter p(this);
    p.fillRect(rect(), farben.highlight.container);
    p.fillRect(QRect(0, height() - 1, width(), 1), farben.divider);
}

} // namespace veyl::legacy::weekly_plan
