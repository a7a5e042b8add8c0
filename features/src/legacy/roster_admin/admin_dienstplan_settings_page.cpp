#include "legacy/roster_admin/admin_dienstplan_settings_page.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster_admin/arbeitszeit_grenzen_abschnitt.h"
#include "legacy/roster_admin/kenntnis_pruefung_abschnitt.h"
#include "legacy/roster_admin/verwaltung_seiten.h"
#include "legacy/wagon_list_pro/zugteile_zusammenfuegen.h"

#include "components/veyl_controls.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_widgets.h"
#include "diagnostics/veyl_caught_error.h"
#include "diagnostics/veyl_error_hooks.h"
#include "errors/failure_text.h"
#include "prefs/preferences.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace veyl::legacy::roster_admin {

namespace {

using weekly_plan::WochenplanEinstellungen;
namespace Speicher = weekly_plan::WochenplanEinstellungenSpeicher;

constexpr int kSliderSchritt = 10;
constexpr int kSliderVon = 100;
constexpr int kSliderBis = 400;

QLabel* einstellungsUeberschrift(const QString& text, QWidget* parent)
{
    return VeylStyle::label(text, "titleSmall", parent);
}

// The chosen company's line: read-only text; a click or Enter opens the search.
class EvuWahlZeile : public QLineEdit {
public:
    EvuWahlZeile(std::function<void()> oeffnen) : m_oeffnen(std::move(oeffnen))
    {
        setReadOnly(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        m_oeffnen();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            m_oeffnen();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<void()> m_oeffnen;
};

} // namespace

QList<EvuContact> evuTreffer(const QList<EvuContact>& kontakte, const QString& text)
{
    if (text.isEmpty())
        return kontakte;
    QList<EvuContact> treffer;
    for (const EvuContact& kontakt : kontakte)
        if (kontakt.name().contains(text, Qt::CaseInsensitive))
            treffer.append(kontakt);
    return treffer;
}

QString spaltenBreiteText(std::optional<double> breite)
{
    if (!breite)
        return QStringLiteral("automatisch");
    return QString::number(std::llround(*breite)) + QStringLiteral(" px");
}

int sliderWert(std::optional<double> breite)
{
    const double wert = std::clamp(breite.value_or(170.0), double(kSliderVon), double(kSliderBis));
    return int(std::lround(wert / kSliderSchritt)) * kSliderSchritt;
}

EvuAuswahlDialog::EvuAuswahlDialog(QList<EvuContact> kontakte, QWidget* parent)
    : QDialog(parent), m_kontakte(std::move(kontakte))
{
    setObjectName(QStringLiteral("evuSuche"));
    setWindowTitle(QStringLiteral("EVU suchen..."));
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(VeylStyle::label(QStringLiteral("EVU suchen..."), "titleMedium", this));
    m_suche = new QLineEdit(this);
    m_suche->setPlaceholderText(QStringLiteral("Suchen..."));
    m_suche->setClearButtonEnabled(true);
    spalte->addWidget(m_suche);
    m_liste = new QListWidget(this);
    spalte->addWidget(m_liste, 1);
    connect(m_suche, &QLineEdit::textChanged, this, &EvuAuswahlDialog::suchen);
    connect(m_liste, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { waehlen(m_liste->row(item)); });
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { waehlen(m_liste->row(item)); });
    // At most half the screen high.
    if (const QWidget* fenster = parent ? parent->window() : nullptr)
        setMaximumHeight(std::max(fenster->height() / 2, 200));
    resize(420, maximumHeight() < 480 ? maximumHeight() : 480);
    suchen(QString());
}

void EvuAuswahlDialog::suchen(const QString& text)
{
    m_treffer = evuTreffer(m_kontakte, text);
    m_liste->clear();
    for (const EvuContact& kontakt : std::as_const(m_treffer))
        m_liste->addItem(kontakt.name());
}

QStringList EvuAuswahlDialog::namen() const
{
    QStringList namen;
    for (const EvuContact& kontakt : m_treffer)
        namen.append(kontakt.name());
    return namen;
}

void EvuAuswahlDialog::waehlen(int zeile)
{
    if (zeile < 0 || zeile >= m_treffer.size())
        return;
    m_gewaehlt = m_treffer.at(zeile);
    accept();
}

AdminDienstplanSettingsPage::AdminDienstplanSettingsPage(QList<EvuContact> kontakte,
                                                         std::optional<QString> bereitschaftsEvu,
                                                         compat::Ruduvuza ruduvuza, prefs::Preferences* preferences,
                                                         QWidget* parent)
    : QWidget(parent), m_kontakte(std::move(kontakte)), m_ruduvuza(std::move(ruduvuza)),
      m_prefs(preferences ? preferences : compat::LegacyDi::find<prefs::Preferences>())
{
    setObjectName(QStringLiteral("AdminDienstplanSettingsPage"));
    // The device's settings answer at once.
    if (m_prefs)
        m_geladen = Speicher::laden(*m_prefs, m_ruduvuza);
    m_querformat = m_geladen.querformat();
    m_spaltenBreite = m_geladen.spaltenBreite();
    if (bereitschaftsEvu) {
        for (const EvuContact& kontakt : std::as_const(m_kontakte))
            if (kontakt.name() == *bereitschaftsEvu) {
                m_gewaehlt = kontakt.name();
                break;
            }
    }

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* sichern = new VeylIconButton(QStringLiteral("save"), QStringLiteral("Einstellungen speichern"), this);
    sichern->setObjectName(QStringLiteral("einstellungen.speichern"));
    connect(sichern, &QAbstractButton::clicked, this, [this] { speichern(); });
    spalte->addWidget(verwaltungsLeiste(this, QStringLiteral("Einstellungen Dienstplan"), {sichern}));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget(scroll);
    auto* liste = new QVBoxLayout(inhalt);
    liste->setContentsMargins(16, 16, 16, 24);
    liste->setSpacing(10);

    // The standby company.
    liste->addWidget(einstellungsUeberschrift(QStringLiteral("Standard-EVU für \"Bereitschaft\":"), inhalt));
    m_evuFeld = new EvuWahlZeile([this] { evuSuche(); });
    m_evuFeld->setObjectName(QStringLiteral("einstellungen.bereitschaftsEvu"));
    m_evuFeld->setPlaceholderText(QStringLiteral("EVU auswählen"));
    auto* evuRahmen = new VeylInputFrame(QStringLiteral("Bereitschafts-EVU"), m_evuFeld, inhalt);
    evuRahmen->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    evuRahmen->setEmpty(false);
    m_evuLeeren = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Auswahl löschen"), evuRahmen);
    m_evuLeeren->setObjectName(QStringLiteral("einstellungen.evuLeeren"));
    connect(m_evuLeeren, &QAbstractButton::clicked, this, [this] { evuWaehlen(std::nullopt); });
    evuRahmen->addTrailing(m_evuLeeren);
    liste->addWidget(evuRahmen);

    // The weekly plan's display.
    liste->addSpacing(8);
    liste->addWidget(einstellungsUeberschrift(QStringLiteral("Anzeige-Optionen:"), inhalt));
    auto* querZeile = new QWidget(inhalt);
    auto* querReihe = new QHBoxLayout(querZeile);
    querReihe->setContentsMargins(0, 0, 0, 0);
    querReihe->setSpacing(12);
    querReihe->addWidget(new VeylIconView(QStringLiteral("screen_rotation"), 24, querZeile), 0, Qt::AlignTop);
    auto* querTexte = new QVBoxLayout;
    querTexte->setSpacing(2);
    querTexte->addWidget(VeylStyle::label(QStringLiteral("Querformat erzwingen"), "bodyLarge", querZeile));
    QLabel* querZeile2 =
        VeylStyle::label(QStringLiteral("Der Wochenplan wird auf dem Telefon im Querformat angezeigt."), "bodySmall",
                         querZeile);
    VeylStyle::setTone(querZeile2, "muted");
    querZeile2->setWordWrap(true);
    querTexte->addWidget(querZeile2);
    querReihe->addLayout(querTexte, 1);
    m_querSchalter = new VeylSwitch(querZeile);
    m_querSchalter->setObjectName(QStringLiteral("einstellungen.querformat"));
    m_querSchalter->setAccessibleName(QStringLiteral("Querformat erzwingen"));
    connect(m_querSchalter, &QAbstractButton::clicked, this, [this](bool an) { setQuerformat(an); });
    querReihe->addWidget(m_querSchalter, 0, Qt::AlignVCenter);
    liste->addWidget(querZeile);

    auto* breiteZeile = new QWidget(inhalt);
    auto* breiteReihe = new QHBoxLayout(breiteZeile);
    breiteReihe->setContentsMargins(0, 0, 0, 0);
    breiteReihe->addWidget(VeylStyle::label(QStringLiteral("Spaltenbreite (Tage):"), "bodyLarge", breiteZeile));
    breiteReihe->addStretch(1);
    m_breiteWert = VeylStyle::label(QString(), "titleSmall", breiteZeile);
    m_breiteWert->setObjectName(QStringLiteral("einstellungen.spaltenBreite"));
    breiteReihe->addWidget(m_breiteWert);
    liste->addWidget(breiteZeile);

    auto* sliderZeile = new QWidget(inhalt);
    auto* sliderReihe = new QHBoxLayout(sliderZeile);
    sliderReihe->setContentsMargins(0, 0, 0, 0);
    m_slider = new QSlider(Qt::Horizontal, sliderZeile);
    m_slider->setObjectName(QStringLiteral("einstellungen.slider"));
    m_slider->setRange(kSliderVon, kSliderBis);
    m_slider->setSingleStep(kSliderSchritt);
    m_slider->setPageStep(kSliderSchritt * 3);
    m_slider->setTickInterval(kSliderSchritt);
    m_slider->setAccessibleName(QStringLiteral("Spaltenbreite (Tage)"));
    connect(m_slider, &QSlider::valueChanged, this, [this](int wert) {
        // Only the steps of 10 count.
        const int gerastert = int(std::lround(double(wert) / kSliderSchritt)) * kSliderSchritt;
        setSpaltenBreite(double(gerastert));
    });
    sliderReihe->addWidget(m_slider, 1);
    m_sliderWert = VeylStyle::label(QString(), "labelLarge", sliderZeile);
    m_sliderWert->setObjectName(QStringLiteral("einstellungen.sliderWert"));
    m_sliderWert->setMinimumWidth(36);
    m_sliderWert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderReihe->addWidget(m_sliderWert);
    m_automatisch = VeylStyle::textButton(QStringLiteral("Automatisch"), sliderZeile);
    m_automatisch->setObjectName(QStringLiteral("einstellungen.automatisch"));
    connect(m_automatisch, &QPushButton::clicked, this, [this] { setSpaltenBreite(std::nullopt); });
    sliderReihe->addWidget(m_automatisch);
    liste->addWidget(sliderZeile);

    QLabel* notiz = VeylStyle::label(
        QStringLiteral("Ohne eigenen Wert passt der Wochenplan die Breite dem Bildschirm an. Erhöhe den Wert, wenn "
                       "Texte abgeschnitten werden."),
        "bodySmall", inhalt);
    VeylStyle::setTone(notiz, "muted");
    notiz->setWordWrap(true);
    liste->addWidget(notiz);

    QPushButton* speichernUndZurueck = VeylStyle::filledButton(QStringLiteral("Speichern und zurück"), inhalt);
    speichernUndZurueck->setObjectName(QStringLiteral("einstellungen.speichernUndZurueck"));
    connect(speichernUndZurueck, &QPushButton::clicked, this, [this] { speichern(); });
    liste->addWidget(speichernUndZurueck, 0, Qt::AlignLeft);

    // For the whole company.
    liste->addSpacing(12);
    liste->addWidget(VeylStyle::divider(inhalt));
    liste->addWidget(einstellungsUeberschrift(veylTexts().rosterLimitsForCompany(), inhalt));
    liste->addWidget(new ArbeitszeitGrenzenAbschnitt(m_ruduvuza, inhalt));
    liste->addSpacing(12);
    liste->addWidget(new KenntnisPruefungAbschnitt(m_ruduvuza, inhalt));
    liste->addStretch(1);

    scroll->setWidget(inhalt);
    spalte->addWidget(scroll, 1);
    anzeigen();
}

void AdminDienstplanSettingsPage::anzeigen()
{
    m_evuFeld->setText(m_gewaehlt.value_or(QString()));
    m_evuLeeren->setVisible(m_gewaehlt.has_value());
    {
        const QSignalBlocker stumm(m_querSchalter);
        m_querSchalter->setChecked(m_querformat);
    }
    m_breiteWert->setText(spaltenBreiteText(m_spaltenBreite));
    {
        const QSignalBlocker stumm(m_slider);
        m_slider->setValue(sliderWert(m_spaltenBreite));
    }
    m_sliderWert->setText(QString::number(m_slider->value()));
    m_automatisch->setVisible(m_spaltenBreite.has_value());
    Q_EMIT geaendert();
}

void AdminDienstplanSettingsPage::evuWaehlen(const std::optional<EvuContact>& kontakt)
{
    m_gewaehlt = kontakt ? std::optional<QString>(kontakt->name()) : std::nullopt;
    anzeigen();
}

void AdminDienstplanSettingsPage::setQuerformat(bool an)
{
    m_querformat = an;
    anzeigen();
}

void AdminDienstplanSettingsPage::setSpaltenBreite(std::optional<double> breite)
{
    m_spaltenBreite = breite;
    anzeigen();
}

EvuAuswahlDialog* AdminDienstplanSettingsPage::evuSuche()
{
    auto* dialog = new EvuAuswahlDialog(m_kontakte, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (dialog->gewaehlt())
            evuWaehlen(dialog->gewaehlt());
    });
    dialog->open();
    return dialog;
}

bool AdminDienstplanSettingsPage::speichern()
{
    try {
        if (!m_prefs)
            throw StateError(QStringLiteral("Keine Geräteeinstellungen vorhanden."));
        const WochenplanEinstellungen neu =
            m_geladen.copyWith({.querformat = m_querformat}).mitSpaltenBreite(m_spaltenBreite);
        Speicher::speichern(*m_prefs, m_ruduvuza, m_geladen, neu);
        m_geladen = neu;
        if (m_gewaehlt)
            m_prefs->setText(m_ruduvuza.geraeteSchluessel(kBereitschaftsEvu), *m_gewaehlt);
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        compat::compatLog(QStringLiteral("Einstellungen Dienstplan nicht gespeichert: ") + veylFailureText(fehler));
        VeylErrorHooks::reportFrameworkError(
            VeylFrameworkError{VeylCaughtError::of(fehler), std::nullopt, QStringLiteral("Einstellungen Dienstplan")});
        meldung(this, QStringLiteral("Nicht gespeichert: ") + veylFailureText(fehler), verwaltungsFarben::rot);
        return false;
    }
    wagon_list_pro::seiteBeenden(this, m_gewaehlt ? QVariant(*m_gewaehlt) : QVariant());
    return true;
}

} // namespace veyl::legacy::roster_admin
