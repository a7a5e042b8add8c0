#include "legacy/weekly_plan/wochenplan_tagesdetails.h"

#include "legacy/weekly_plan/wochenplan_menues.h"

#include "legacy/compat/flow_layout.h"
#include "legacy/roster_admin/dienstplan_meldungen.h"
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"
#include "legacy/weekly_plan/wochenplan_zelle.h"

#include "adaptive/veyl_context.h"
#include "adaptive/veyl_window.h"
#include "components/veyl_banner.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "roster/day_status_darstellung.h"
#include "roster_admin/wochenplan_texte.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace veyl::legacy::weekly_plan {

using ::veyl::day_document::DayStatus;
using ::veyl::roster_admin::Bestaetigung::Stand;
using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::EinsatzMangel;
using ::veyl::roster_admin::WochenplanSchicht;
using ::veyl::roster_admin::WochenplanTag;
using ::veyl::roster_ui::DayStatusDarstellung;

namespace {

// The room below which the two parts stand side by side.
constexpr int kTdNebenHoeheUnter = 480;
constexpr int kTdNebenBreiteAb = 520;
// The action part beside the information: 55 % of the width, 232 … 480.
constexpr double kTdAktionAnteil = 0.55;
constexpr int kTdAktionMin = 232;
constexpr int kTdAktionMax = 480;
// One above the other, the actions take at most 60 % of the height.
constexpr double kTdAktionHoeheAnteil = 0.6;
constexpr int kTdDialogBreite = 480;
constexpr double kTdHoeheAnteil = 0.85;

// A rounded box in one colour that holds a layout.
class TdKasten : public QWidget {
public:
    TdKasten(const QColor& farbe, double radius, QWidget* parent = nullptr)
        : QWidget(parent), m_farbe(farbe), m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_farbe);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    QColor m_farbe;
    double m_radius;
};

// A chip: an icon in its own colour and a label on a tinted ground; as a
// button it reports its tap.
class TdChip : public QAbstractButton {
public:
    TdChip(const QString& symbol, const QColor& symbolFarbe, const QString& text, const QColor& grund,
           const QColor& textFarbe, const QColor& rand, int symbolGroesse, QWidget* parent = nullptr)
        : QAbstractButton(parent), m_symbol(symbol), m_symbolFarbe(symbolFarbe), m_grund(grund),
          m_textFarbe(textFarbe), m_rand(rand), m_symbolGroesse(symbolGroesse)
    {
        setText(text);
        VeylTextStyle stil;
        stil.size = 13;
        stil.weight = 500;
        setFont(stil.toFont());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const double textBreite = QFontMetricsF(font()).horizontalAdvance(text());
        return QSize(int(std::ceil(10 + m_symbolGroesse + 6 + textBreite + 12)), std::max(32, m_symbolGroesse + 14));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor grund = m_grund;
        if (isEnabled() && (isDown() || underMouse()))
            grund = grund.darker(isDown() ? 112 : 105);
        p.setPen(m_rand.isValid() ? QPen(m_rand) : QPen(Qt::NoPen));
        p.setBrush(grund);
        p.drawRoundedRect(r, 8, 8);
        const double y = (height() - m_symbolGroesse) / 2.0;
        VeylIcons::paint(p, QRectF(10, y, m_symbolGroesse, m_symbolGroesse), m_symbol, m_symbolFarbe, m_symbolGroesse);
        p.setPen(m_textFarbe);
        p.setFont(font());
        p.drawText(QRectF(10 + m_symbolGroesse + 6, 0, width() - m_symbolGroesse - 22, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QString m_symbol;
    QColor m_symbolFarbe;
    QColor m_grund;
    QColor m_textFarbe;
    QColor m_rand;
    int m_symbolGroesse;
};

QLabel* tdText(const QString& text, const VeylTextStyle& stil, const QColor& farbe, QWidget* parent = nullptr,
               bool gestrichen = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    VeylStyle::applyTextStyle(label, stil.withColor(farbe));
    if (gestrichen) {
        QFont font = label->font();
        font.setStrikeOut(true);
        label->setFont(font);
    }
    return label;
}

QLabel* tdSymbol(const QString& name, const QColor& farbe, int groesse)
{
    auto* label = new QLabel;
    label->setPixmap(VeylIcons::pixmap(name, farbe, groesse));
    label->setFixedSize(groesse, groesse);
    return label;
}

QHBoxLayout* tdReihe(int abstand = 6)
{
    auto* reihe = new QHBoxLayout;
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(abstand);
    return reihe;
}

QString tdAktionName(ZellAktion aktion)
{
    static const char* const namen[] = {"dienstplan", "kopieren",   "einfuegen",  "bereitschaft",
                                        "verfuegbar", "frei",       "wunschfrei", "urlaub",
                                        "krank",      "quittieren", "quittierungAufheben",
                                        "storno",     "stornoAufheben", "loeschen"};
    return QString::fromLatin1(namen[int(aktion)]);
}

// The theme the view is drawn in: that of its future parent, else the application's.
struct TdStil {
    WochenplanFarben f;
    VeylTextTheme t;
};

TdStil tdStil(const QWidget* kontext)
{
    return {WochenplanFarben::aus(kontext), VeylContext::textStyles(kontext)};
}

QWidget* tdSchichtKarte(const WochenplanSchicht& schicht, int index, const QMap<QString, QString>& ortsKuerzel,
                        const TdStil& s)
{
    auto* karte = new TdKasten(s.f.veyl.surfaceSunken, 8);
    karte->setObjectName(QStringLiteral("tagesdetailsSchicht%1").arg(index + 1));
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(10, 8, 10, 8);
    spalte->setSpacing(2);
    auto* kopf = tdReihe(8);
    kopf->addWidget(tdText(QStringLiteral("Schicht %1").arg(index + 1), s.t.labelMedium, s.f.veyl.textMuted));
    const QString zeitText = zeit(schicht);
    if (!zeitText.isEmpty())
        kopf->addWidget(tdText(zeitText, VeylTypography::numeric(14, {}, 600), s.f.veyl.text));
    kopf->addStretch(1);
    if (schicht.ausfall) {
        kopf->addWidget(tdText(QStringLiteral("Storniert"), s.t.labelMedium.withWeight(700),
                               s.f.veyl.warning.onContainer));
    }
    spalte->addLayout(kopf);
    QString ort = schicht.ort;
    const QString kuerzel = ortKuerzel(schicht, &ortsKuerzel);
    if (!ort.isEmpty() && !kuerzel.isEmpty())
        ort += QStringLiteral(" (") + kuerzel + QLatin1Char(')');
    for (const QString& zeile : {schicht.taetigkeit, ort, schicht.kunde, schicht.bemerkung}) {
        if (!zeile.isEmpty())
            spalte->addWidget(tdText(zeile, s.t.bodyMedium, s.f.veyl.text, nullptr, schicht.ausfall));
    }
    return karte;
}

QWidget* tdHinweise(const std::vector<DienstplanWarnung>& warnungen, const TdStil& s)
{
    const VeylLocalizations& texte = veylTexts();
    const QColor schrift = s.f.veyl.warning.onContainer;
    auto* kasten = new TdKasten(s.f.veyl.warning.container, 8);
    kasten->setObjectName(QStringLiteral("tagesdetailsWarnungen"));
    auto* spalte = new QVBoxLayout(kasten);
    spalte->setContentsMargins(10, 8, 10, 8);
    spalte->setSpacing(4);
    auto* kopf = new QWidget;
    kopf->setObjectName(QStringLiteral("tagesdetailsWarnungenKopf"));
    kopf->setToolTip(texte.rosterWarnTooltip());
    auto* kopfReihe = tdReihe();
    kopf->setLayout(kopfReihe);
    kopfReihe->addWidget(tdSymbol(QStringLiteral("warning_amber"), s.f.veyl.warning.base, 16));
    kopfReihe->addWidget(
        tdText(texte.rosterWeekCellHints(qint64(warnungen.size())), s.t.bodyMedium.withWeight(700), schrift), 1);
    spalte->addWidget(kopf);
    const QSet<int> erklaert = ::veyl::roster_admin::erklaerungBei(warnungen);
    for (int i = 0; i < int(warnungen.size()); ++i) {
        spalte->addWidget(tdText(roster_admin::dienstplanWarnungText(warnungen.at(std::size_t(i)), texte),
                                 s.t.bodySmall, schrift));
        if (erklaert.contains(i)) {
            spalte->addWidget(
                tdText(roster_admin::dienstplanWarnungErklaerungZeile(warnungen, i, texte), s.t.labelSmall, schrift));
        }
    }
    QLabel* fuss = tdText(texte.rosterWarnFooter(), s.t.labelSmall, schrift);
    QFont kursiv = fuss->font();
    kursiv.setItalic(true);
    fuss->setFont(kursiv);
    spalte->addWidget(fuss);
    return kasten;
}

QWidget* tdInfoTeil(const TagesdetailsEingaben& e, const TdStil& s)
{
    auto* teil = new QWidget;
    teil->setObjectName(QStringLiteral("tagesdetailsInfo"));
    auto* spalte = new QVBoxLayout(teil);
    spalte->setContentsMargins(20, 20, 20, 16);
    spalte->setSpacing(10);
    const WochenplanTag& tag = e.tag;
    spalte->addWidget(tdText(::veyl::roster_admin::tagText(tag.datum.date()) + QStringLiteral(" · ") + e.name,
                             s.t.titleMedium.withWeight(700), s.f.veyl.text));
    if (!e.zweiteZeile.isEmpty()) {
        auto* reihe = tdReihe();
        if (e.zweiteZeile.split(QStringLiteral(" · ")).contains(QStringLiteral("inaktiv"))) {
            QLabel* symbol = tdSymbol(QStringLiteral("person_off"), s.f.veyl.warning.base, 16);
            symbol->setObjectName(QStringLiteral("tagesdetailsInaktiv"));
            reihe->addWidget(symbol);
        }
        reihe->addWidget(tdText(e.zweiteZeile, s.t.bodySmall, s.f.veyl.textMuted), 1);
        spalte->addLayout(reihe);
    }
    if (!e.geladen) {
        spalte->addWidget(tdText(QStringLiteral("Der Tag ist noch nicht geladen."), s.t.bodyMedium,
                                 s.f.veyl.textMuted));
        spalte->addStretch(1);
        return teil;
    }
    if (!tag.lesbar) {
        VeylBanner::Options optionen;
        optionen.dense = true;
        auto* banner = new VeylBanner(VeylBannerLevel::warning,
                                      QStringLiteral("Dieser Tageseintrag lässt sich nicht lesen. Der Tag ist NICHT "
                                                     "zwingend frei – bitte im Dienstplan prüfen."),
                                      optionen);
        banner->setObjectName(QStringLiteral("tagesdetailsUnlesbar"));
        spalte->addWidget(banner);
        spalte->addStretch(1);
        return teil;
    }

    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("tagesdetailsChips"));
    auto* fluss = new ::veyl::compat::FlowLayout(chips, 6, 6);
    auto chip = [&](const QString& symbol, const QColor& symbolFarbe, const QString& text, const QColor& grund,
                    const QColor& textFarbe) {
        auto* c = new TdChip(symbol, symbolFarbe, text, grund, textFarbe, s.f.veyl.outline, 16);
        c->setFocusPolicy(Qt::NoFocus);
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        fluss->addWidget(c);
    };
    if (tag.status != DayStatus::none || tag.hatInhalt()) {
        const DayStatusDarstellung& p = DayStatusDarstellung::fuerTag(tag.status, tag.bereitschaft);
        const VeylColorRole rolle = p.rolle(s.f.veyl);
        const QString label =
            p.istBereitschaft ? QStringLiteral("Bereitschaft") : ::veyl::day_document::label(tag.status);
        chip(p.symbol, rolle.base, label, rolle.container, rolle.onContainer);
    }
    if (e.sperre == ZellSperre::quittiert)
        chip(QStringLiteral("lock"), s.f.veyl.textMuted, QStringLiteral("Quittiert"), s.f.veyl.surfaceSunken,
             s.f.veyl.text);
    else if (e.sperre == ZellSperre::monatGesperrt)
        chip(QStringLiteral("lock"), s.f.veyl.textMuted, QStringLiteral("Monat gesperrt"), s.f.veyl.surfaceSunken,
             s.f.veyl.text);
    if (tag.bestaetigung == Stand::bestaetigt)
        chip(QStringLiteral("check_circle"), s.f.veyl.success.base, QStringLiteral("Bestätigt"),
             s.f.veyl.surfaceSunken, s.f.veyl.text);
    else if (tag.bestaetigung == Stand::offen)
        chip(QStringLiteral("hourglass_empty"), s.f.veyl.textMuted, QStringLiteral("Bestätigung offen"),
             s.f.veyl.surfaceSunken, s.f.veyl.text);
    if (fluss->count() > 0)
        spalte->addWidget(chips);
    else
        delete chips;

    if (!tag.hatInhalt())
        spalte->addWidget(tdText(QStringLiteral("Noch nichts eingetragen."), s.t.bodyMedium, s.f.veyl.textMuted));
    for (int i = 0; i < tag.schichten.size(); ++i)
        spalte->addWidget(tdSchichtKarte(tag.schichten.at(i), i, e.ortsKuerzel, s));
    if (!tag.hotel.isEmpty()) {
        auto* reihe = tdReihe();
        reihe->addWidget(tdSymbol(QStringLiteral("hotel"), s.f.veyl.textMuted, 18));
        reihe->addWidget(tdText(tag.hotel, s.t.bodyMedium, s.f.veyl.text), 1);
        spalte->addLayout(reihe);
    }
    if (!tag.bemerkung.isEmpty())
        spalte->addWidget(tdText(tag.bemerkung, s.t.bodyMedium, s.f.veyl.text));
    for (const EinsatzMangel& m : tag.maengel) {
        auto* reihe = tdReihe();
        const bool konflikt = m.istKonflikt();
        reihe->addWidget(konflikt ? tdSymbol(QStringLiteral("warning"), s.f.veyl.danger.base, 16)
                                  : tdSymbol(QStringLiteral("info_outline"), s.f.veyl.textMuted, 16));
        reihe->addWidget(
            tdText(m.beschreibung(), s.t.bodySmall, konflikt ? s.f.veyl.danger.onContainer : s.f.veyl.textMuted), 1);
        spalte->addLayout(reihe);
    }
    if (!tag.inhalt.schutz.isEmpty()) {
        spalte->addWidget(tdText(QStringLiteral("Am Tag steht außerdem: ") +
                                     ::veyl::roster_admin::schutzListe(tag.inhalt.schutz) + QLatin1Char('.'),
                                 s.t.bodySmall, s.f.veyl.textMuted));
    }
    if (!e.warnungen.empty())
        spalte->addWidget(tdHinweise(e.warnungen, s));
    spalte->addStretch(1);
    return teil;
}

} // namespace

QString zellAktionDetailText(ZellAktion aktion)
{
    if (aktion == ZellAktion::verfuegbar)
        return QStringLiteral("Verfügbar");
    if (aktion == ZellAktion::quittieren)
        return QStringLiteral("Quittieren");
    return ZellAktionen::text(aktion);
}

WochenplanTagesdetails::WochenplanTagesdetails(const TagesdetailsEingaben& e, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wochenplanTagesdetails"));
    const TdStil s = tdStil(parent);

    m_info = new QScrollArea(this);
    m_info->setObjectName(QStringLiteral("tagesdetailsInfoTeil"));
    m_info->setWidgetResizable(true);
    m_info->setFrameShape(QFrame::NoFrame);
    m_info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_info->setWidget(tdInfoTeil(e, s));
    m_info->viewport()->setAutoFillBackground(false);
    m_info->widget()->setAutoFillBackground(false);

    auto* aktionen = new QWidget;
    aktionen->setObjectName(QStringLiteral("tagesdetailsAktionen"));
    auto* spalte = new QVBoxLayout(aktionen);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);
    if (e.aktionen.contains(ZellAktion::dienstplan)) {
        QPushButton* knopf = VeylStyle::filledButton(ZellAktionen::text(ZellAktion::dienstplan));
        knopf->setObjectName(QStringLiteral("tagesdetailsAktion-dienstplan"));
        knopf->setIcon(VeylIcons::icon(QStringLiteral("edit_calendar"), s.f.onPrimary, 20));
        connect(knopf, &QPushButton::clicked, this, [this] { emit gewaehlt(ZellAktion::dienstplan); });
        spalte->addWidget(knopf);
    }
    auto* chips = new QWidget;
    auto* fluss = new ::veyl::compat::FlowLayout(chips, 8, 8);
    for (const ZellAktion aktion : e.aktionen) {
        if (aktion == ZellAktion::dienstplan)
            continue;
        auto* chip = new TdChip(ZellAktionen::symbol(aktion), ZellAktionen::farbe(aktion, s.f.veyl), zellAktionDetailText(aktion),
                                s.f.veyl.surfaceRaised, s.f.veyl.text, s.f.veyl.outline, 18);
        chip->setObjectName(QStringLiteral("tagesdetailsAktion-") + tdAktionName(aktion));
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QAbstractButton::clicked, this, [this, aktion] { emit gewaehlt(aktion); });
        fluss->addWidget(chip);
    }
    if (fluss->count() > 0)
        spalte->addWidget(chips);
    else
        delete chips;
    if (e.sperre) {
        const QString hinweis =
            *e.sperre == ZellSperre::quittiert
                ? QStringLiteral("Der Tag ist quittiert – erst die Quittierung aufheben, dann lässt er sich ändern.")
                : QStringLiteral("Der Monat ist gesperrt (Monatsabschluss) – der Tag lässt sich nicht ändern.");
        QLabel* label = tdText(hinweis, s.t.bodySmall, s.f.veyl.textMuted);
        label->setObjectName(QStringLiteral("tagesdetailsSperrHinweis"));
        spalte->addWidget(label);
    }
    spalte->addStretch(1);

    m_aktionen = new QScrollArea(this);
    m_aktionen->setObjectName(QStringLiteral("tagesdetailsAktionsTeil"));
    m_aktionen->setWidgetResizable(true);
    m_aktionen->setFrameShape(QFrame::NoFrame);
    m_aktionen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_aktionen->setWidget(aktionen);
    m_aktionen->viewport()->setAutoFillBackground(false);
    aktionen->setAutoFillBackground(false);

    m_linie = new QFrame(this);
    m_linie->setObjectName(QStringLiteral("tagesdetailsLinie"));
    m_linie->setAutoFillBackground(true);
    QPalette pal = m_linie->palette();
    pal.setColor(QPalette::Window, s.f.veyl.divider);
    m_linie->setPalette(pal);
}

QSize WochenplanTagesdetails::sizeHint() const
{
    const int breite = kTdDialogBreite;
    const auto hoehe = [breite](QScrollArea* bereich) {
        QWidget* inhalt = bereich->widget();
        return inhalt->hasHeightForWidth() ? inhalt->heightForWidth(breite) : inhalt->sizeHint().height();
    };
    return QSize(breite, hoehe(m_info) + 1 + hoehe(m_aktionen));
}

QStringList WochenplanTagesdetails::infoTexte() const
{
    QStringList texte;
    for (const QLabel* label : m_info->widget()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texte.append(label->text());
    }
    return texte;
}

void WochenplanTagesdetails::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anordnen();
}

void WochenplanTagesdetails::anordnen()
{
    const int w = width();
    const int h = height();
    m_nebeneinander = h < kTdNebenHoeheUnter && w >= kTdNebenBreiteAb;
    if (m_nebeneinander) {
        const int aktion = std::clamp(int(w * kTdAktionAnteil), kTdAktionMin, kTdAktionMax);
        const int info = std::max(w - aktion - 1, 0);
        m_info->setGeometry(0, 0, info, h);
        m_linie->setGeometry(info, 0, 1, h);
        m_aktionen->setGeometry(info + 1, 0, aktion, h);
        return;
    }
    QWidget* inhalt = m_aktionen->widget();
    const int bedarf = inhalt->hasHeightForWidth() ? inhalt->heightForWidth(w) : inhalt->sizeHint().height();
    const int aktion = std::min(bedarf, int(h * kTdAktionHoeheAnteil));
    const int info = std::max(h - aktion - 1, 0);
    m_info->setGeometry(0, 0, w, info);
    m_linie->setGeometry(0, info, w, 1);
    m_aktionen->setGeometry(0, info + 1, w, aktion);
}

namespace {

bool tdAlsBlatt(QWidget* kontext)
{
    const VeylWindow fenster = VeylContext::veylWindow(kontext);
    return kontext && !mitMaus(kontext) && fenster.width() < VeylWindowClasses::minWidth(VeylWindowClass::expanded);
}

// A touch screen's bottom sheet, at most 85 % of the window high.
VeylBottomSheet* tdBlatt(QWidget* kontext, const TagesdetailsEingaben& eingaben,
                         const std::shared_ptr<std::optional<ZellAktion>>& ergebnis)
{
    QWidget* fenster = kontext->window();
    auto* details = new WochenplanTagesdetails(eingaben, fenster);
    const int breite = VeylContext::veylWindow(kontext).height() >= 480 ? 560 : 760;
    auto* sheet = new VeylBottomSheet(fenster, details, kTdHoeheAnteil, breite);
    sheet->setObjectName(QStringLiteral("tagesdetailsBlatt"));
    QObject::connect(details, &WochenplanTagesdetails::gewaehlt, sheet, [sheet, ergebnis](ZellAktion aktion) {
        *ergebnis = aktion;
        sheet->done(1);
    });
    return sheet;
}

// The dialog: at most 480 wide and 85 % of the screen high.
QDialog* tdDialog(QWidget* kontext, const TagesdetailsEingaben& eingaben,
                  const std::shared_ptr<std::optional<ZellAktion>>& ergebnis)
{
    QWidget* fenster = kontext ? kontext->window() : nullptr;
    auto* dialog = new QDialog(fenster);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("tagesdetailsDialog"));
    dialog->setWindowTitle(::veyl::roster_admin::tagText(eingaben.tag.datum.date()) + QStringLiteral(" · ") +
                           eingaben.name);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* details = new WochenplanTagesdetails(eingaben, dialog);
    layout->addWidget(details);
    const QScreen* bildschirm = fenster && fenster->screen() ? fenster->screen() : dialog->screen();
    const int hoehe = bildschirm ? bildschirm->availableGeometry().height() : 800;
    const int maxHoehe = std::max(int(hoehe * kTdHoeheAnteil), 200);
    dialog->setMaximumSize(kTdDialogBreite, maxHoehe);
    dialog->resize(kTdDialogBreite, std::min(details->sizeHint().height(), maxHoehe));
    QObject::connect(details, &WochenplanTagesdetails::gewaehlt, dialog, [dialog, ergebnis](ZellAktion aktion) {
        *ergebnis = aktion;
        dialog->accept();
    });
    dialog->open();
    return dialog;
}

} // namespace

QCoro::Task<std::optional<ZellAktion>> tagesdetailsZeigen(QWidget* kontext, TagesdetailsEingaben eingaben)
{
    auto ergebnis = std::make_shared<std::optional<ZellAktion>>();
    if (tdAlsBlatt(kontext)) {
        VeylBottomSheet* sheet = tdBlatt(kontext, eingaben, ergebnis);
        co_await home::veylUntilClosed(sheet, &VeylOverlay::finished);
    } else {
        QDialog* dialog = tdDialog(kontext, eingaben, ergebnis);
        co_await home::veylUntilClosed(dialog, &QDialog::finished);
    }
    co_return std::optional<ZellAktion>(*ergebnis);
}

} // namespace veyl::legacy::weekly_plan
