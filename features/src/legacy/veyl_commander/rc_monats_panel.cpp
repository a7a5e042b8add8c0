#include "rc_monats_panel.h"

#include "legacy/roster_admin/dienstplan_meldungen.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_progress.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace veyl::veyl_commander {

using dispatch_timeline::RcMonatsUebersicht;

const QColor RcMonatsPanel::kAmber = QColor::fromRgba(0xFFFFCE5C);
const QColor RcMonatsPanel::kRot = QColor::fromRgba(0xFFF96A5C);
const QColor RcMonatsPanel::kGruen = QColor::fromRgba(0xFF63C994);

QString stdFormat(double stunden)
{
    return QString::number(stunden, 'f', 1).replace(u'.', u',') + QStringLiteral(" h");
}

namespace RcMonatsTexte {
QString monthShiftsValue(int schichten, int tage)
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(schichten)
        .arg(tage)
        .arg(tage == 1 ? QStringLiteral("Tag") : QStringLiteral("Tage"));
}
} // namespace RcMonatsTexte

namespace RcMonatsRuhezeitTexte {

QString label(const RcMonatsUebersicht& zahlen, const VeylLocalizations& texts)
{
    return texts.rosterMonthShortRest(legacy::roster_admin::warnDauer(zahlen.mindestRuhezeit, texts));
}

QString tooltip(const RcMonatsUebersicht& zahlen, const VeylLocalizations& texts)
{
    QString text = texts.rosterMonthShortRestHint();
    if (zahlen.mindestRuhezeitEigen())
        text += u' ' + texts.rosterMonthShortRestCompany(
                           legacy::roster_admin::warnDauer(zahlen.mindestRuhezeit, texts),
                           legacy::roster_admin::warnDauer(std::chrono::hours(11), texts));
    return text;
}

} // namespace RcMonatsRuhezeitTexte

namespace RcKachelRaster {
int proZeile(int breite)
{
    return breite >= kDreiAb ? 3 : 2;
}

int kachelBreite(int breite)
{
    const int n = proZeile(breite);
    return std::max(0, (breite - (n - 1) * kAbstand) / n);
}
} // namespace RcKachelRaster

// --- RcMonatsKachel ---------------------------------------------------------

namespace {

constexpr int kRcKachelRand = 10;

QFont rcKachelLabelSchrift(const QFont& basis)
{
    QFont f = basis;
    f.setPointSizeF(std::max(7.0, basis.pointSizeF() - 1.5));
    return f;
}

QFont rcKachelWertSchrift(const QFont& basis)
{
    QFont f = basis;
    f.setPointSizeF(basis.pointSizeF() + 2);
    f.setBold(true);
    return f;
}

} // namespace

RcMonatsKachel::RcMonatsKachel(QString label, QString wert, std::optional<QColor> farbe, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_wert(std::move(wert)), m_farbe(std::move(farbe))
{
}

QSize RcMonatsKachel::sizeHint() const
{
    const QFontMetrics klein(rcKachelLabelSchrift(font()));
    const QFontMetrics fett(rcKachelWertSchrift(font()));
    return {120, 2 * kRcKachelRand + klein.height() + 4 + fett.height()};
}

QSize RcMonatsKachel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void RcMonatsKachel::paintEvent(QPaintEvent*)
{
    const VeylColors colors = VeylContext::veylColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_farbe.value_or(colors.divider), m_farbe ? 1.5 : 1));
    painter.setBrush(colors.surfaceRaised);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);

    const QRect innen = rect().adjusted(kRcKachelRand, kRcKachelRand, -kRcKachelRand, -kRcKachelRand);
    const QFont klein = rcKachelLabelSchrift(font());
    const QFont fett = rcKachelWertSchrift(font());
    const QFontMetrics kleinM(klein);
    const QFontMetrics fettM(fett);

    painter.setFont(klein);
    painter.setPen(colors.textMuted);
    painter.drawText(QRect(innen.left(), innen.top(), innen.width(), kleinM.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     kleinM.elidedText(m_label, Qt::ElideRight, innen.width()));
    painter.setFont(fett);
    painter.setPen(m_farbe.value_or(colors.text));
    painter.drawText(QRect(innen.left(), innen.top() + kleinM.height() + 4, innen.width(), fettM.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, fettM.elidedText(m_wert, Qt::ElideRight, innen.width()));
}

// --- the panel --------------------------------------------------------------

namespace {

// Places its tiles in rows by the width it gets; its height follows.
class RcKachelFluss : public QWidget {
public:
    explicit RcKachelFluss(QWidget* parent = nullptr) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void hinzu(RcMonatsKachel* kachel)
    {
        kachel->setParent(this);
        m_kacheln.append(kachel);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int breite) const override
    {
        if (m_kacheln.isEmpty())
            return 0;
        const int zeilen = int((m_kacheln.size() + RcKachelRaster::proZeile(breite) - 1) /
                               RcKachelRaster::proZeile(breite));
        return zeilen * zeilenHoehe() + (zeilen - 1) * RcKachelRaster::kAbstand;
    }

    QSize sizeHint() const override { return {RcKachelRaster::kDreiAb, heightForWidth(RcKachelRaster::kDreiAb)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 0)}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const int breite = event->size().width();
        const int n = RcKachelRaster::proZeile(breite);
        const int w = RcKachelRaster::kachelBreite(breite);
        const int h = zeilenHoehe();
        for (int i = 0; i < m_kacheln.size(); ++i) {
            const int zeile = i / n;
            const int spalte = i % n;
            m_kacheln[i]->setGeometry(spalte * (w + RcKachelRaster::kAbstand),
                                      zeile * (h + RcKachelRaster::kAbstand), w, h);
        }
    }

private:
    int zeilenHoehe() const { return m_kacheln.isEmpty() ? 0 : m_kacheln.first()->sizeHint().height(); }

    QList<RcMonatsKachel*> m_kacheln;
};

// One tile keyed "rcMonat_<key>".
RcMonatsKachel* kachel(const QString& key, const QString& label, const QString& wert, const QString& tooltip,
                       std::optional<QColor> farbe = std::nullopt)
{
    auto* k = new RcMonatsKachel(label, wert, std::move(farbe));
    k->setObjectName(QStringLiteral("rcMonat_") + key);
    k->setToolTip(tooltip);
    return k;
}

std::optional<QColor> rcAbEins(int wert, const QColor& farbe)
{
    return wert >= 1 ? std::optional<QColor>(farbe) : std::nullopt;
}

QLabel* rcPanelText(const QString& text, const QString& name, QWidget* parent, double punktPlus = 0,
                    bool fett = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    if (punktPlus != 0)
        f.setPointSizeF(f.pointSizeF() + punktPlus);
    f.setBold(fett);
    label->setFont(f);
    return label;
}

void rcTextFarbe(QLabel* label, const QColor& farbe)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(farbe.name(QColor::HexRgb)));
}

QWidget* rcMonatsKacheln(const RcMonatsUebersicht& z)
{
    const VeylLocalizations& texts = veylTexts();
    auto* fluss = new RcKachelFluss;
    fluss->setObjectName(QStringLiteral("rcMonatKacheln"));
    fluss->hinzu(kachel(QStringLiteral("geplant"), QStringLiteral("Geplant"), stdFormat(z.geplantStunden),
                        QStringLiteral("Summe der Planzeiten aller Schichten an Diensttagen (Beginn bis Ende laut "
                                       "Plan), ohne Ausfälle")));
    fluss->hinzu(kachel(QStringLiteral("erfasst"), QStringLiteral("Erfasst"), stdFormat(z.erfasstStunden),
                        QStringLiteral("Summe der erfassten Ist-Zeiten abzüglich der erfassten Pausen - nur "
                                       "Schichten mit Ist-Zeiten, ohne Ausfälle. Keine Lohnrechnung.")));
    fluss->hinzu(kachel(QStringLiteral("dienste"), QStringLiteral("Dienste"),
                        RcMonatsTexte::monthShiftsValue(z.schichten, z.diensttage),
                        QStringLiteral("Schichten im Monat; in Klammern die Tage mit Dienst")));
    fluss->hinzu(kachel(QStringLiteral("zugfahrten"), QStringLiteral("Zugfahrten"), QString::number(z.zugfahrten),
                        QStringLiteral("Geplante (Veyl-Commander) und vom Mitarbeiter gemeldete Zugfahrten - jede "
                                       "Zugnummer je Tag einmal, ohne ausgefallene")));
    fluss->hinzu(kachel(QStringLiteral("ausfaelle"), QStringLiteral("Ausfälle"), QString::number(z.ausfaelle),
                        QStringLiteral("Ausfallschichten und Tage mit Status „Ausfall“"),
                        rcAbEins(z.ausfaelle, RcMonatsPanel::kAmber)));
    fluss->hinzu(kachel(QStringLiteral("krank"), QStringLiteral("Krank"), QString::number(z.krankTage),
                        QStringLiteral("Tage mit Status „Krank“")));
    fluss->hinzu(kachel(QStringLiteral("urlaub"), QStringLiteral("Urlaub"), QString::number(z.urlaubTage),
                        QStringLiteral("Tage mit Status „Urlaub“")));
    fluss->hinzu(kachel(QStringLiteral("frei"), QStringLiteral("Frei"), QString::number(z.freiTage),
                        QStringLiteral("Tage mit Status „Frei“ oder „Wunschfrei“")));
    if (z.verfuegbarTage > 0)
        fluss->hinzu(kachel(QStringLiteral("verfuegbar"), QStringLiteral("Verfügbar"),
                            QString::number(z.verfuegbarTage),
                            QStringLiteral("Tage mit Status „Verfügbar“: nicht verplant, einsetzbar")));
    fluss->hinzu(kachel(QStringLiteral("nacht"), QStringLiteral("Nachtdienste"), QString::number(z.nachtdienste),
                        QStringLiteral("Schichten mit mehr als zwei Stunden zwischen 23 und 6 Uhr (Nachtarbeit nach "
                                       "Arbeitszeitgesetz). Die Zuschläge rechnet die Lohnabrechnung mit dem "
                                       "Nachtfenster des Vertrags.")));
    fluss->hinzu(kachel(QStringLiteral("wochenende"), QStringLiteral("Wochenende"),
                        QString::number(z.wochenendDienste),
                        QStringLiteral("Schichten, die an einem Samstag oder Sonntag beginnen")));
    fluss->hinzu(kachel(QStringLiteral("ruhezeit"), RcMonatsRuhezeitTexte::label(z, texts),
                        QString::number(z.kurzeRuhezeiten), RcMonatsRuhezeitTexte::tooltip(z, texts),
                        rcAbEins(z.kurzeRuhezeiten, RcMonatsPanel::kAmber)));
    fluss->hinzu(kachel(QStringLiteral("konflikte"), QStringLiteral("Konflikte"), QString::number(z.konflikte),
                        QStringLiteral("Konflikte der Zugfahrten dieses Mitarbeiters im Monat: Doppelbelegung, zu "
                                       "kurze Übergänge, Baureihe, Traktion, Bremsen, Zeiten"),
                        rcAbEins(z.konflikte, RcMonatsPanel::kRot)));
    fluss->hinzu(kachel(QStringLiteral("unbestaetigt"), QStringLiteral("Unbestätigt"),
                        QString::number(z.unbestaetigteTage),
                        QStringLiteral("Diensttage, die der Mitarbeiter noch nicht bestätigt hat"),
                        rcAbEins(z.unbestaetigteTage, RcMonatsPanel::kAmber)));
    return fluss;
}

} // namespace

RcMonatsPanel::RcMonatsPanel(QString name, std::optional<QString> funktion, QDate monat,
                             std::optional<RcMonatsUebersicht> zahlen, bool gesperrt, bool fahrtenNichtLesbar,
                             Aktionen aktionen)
    : m_name(std::move(name)),
      m_funktion(std::move(funktion)),
      m_monat(monat),
      m_zahlen(std::move(zahlen)),
      m_gesperrt(gesperrt),
      m_fahrtenNichtLesbar(fahrtenNichtLesbar),
      m_aktionen(std::move(aktionen))
{
}

QWidget* RcMonatsPanel::_knopf(const QString& tooltip, const QString& icon, const QString& label,
                               const std::function<void()>& aktion, bool erster) const
{
    auto* knopf = new QPushButton(label);
    knopf->setToolTip(tooltip);
    knopf->setProperty("rcErster", erster);
    knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    knopf->setCursor(Qt::PointingHandCursor);
    QObject::connect(knopf, &QPushButton::clicked, knopf, [aktion] {
        if (aktion)
            aktion();
    });
    // Colours follow the theme the button is shown in.
    const auto faerben = [knopf, icon, erster] {
        const VeylColors colors = VeylContext::veylColors(knopf);
        const QColor grund = erster ? colors.highlight.base : colors.highlight.container;
        const QColor schrift = erster ? QColor(Qt::white) : colors.highlight.onContainer;
        knopf->setIcon(VeylIcons::icon(icon, schrift, 18));
        knopf->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                            "border-radius: 8px; min-height: 24px; padding: 8px 12px; font-weight: %3; }"
                                            "QPushButton:hover { background: %4; }")
                                 .arg(grund.name(), schrift.name(), erster ? QStringLiteral("bold") : QStringLiteral("normal"),
                                      grund.darker(110).name()));
    };
    faerben();
    return knopf;
}

QWidget* RcMonatsPanel::build(QWidget* parent) const
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("rcMonatsPanel"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("rcMonatsInhalt"));
    const VeylColors colors = VeylContext::veylColors(parent ? parent : inhalt);
    const VeylColorScheme schema = VeylContext::colors(parent ? parent : inhalt);
    // The column paints its own surface and ink, so it reads the same in the
    // sidebar and on its own.
    inhalt->setAttribute(Qt::WA_StyledBackground, true);
    inhalt->setStyleSheet(QStringLiteral("#rcMonatsInhalt { background: %1; } QLabel { color: %2; }")
                              .arg(schema.surface.name(), schema.onSurface.name()));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(10);

    // Who.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    const QString anfang = m_name.isEmpty() ? QStringLiteral("?") : m_name.left(1).toUpper();
    auto* badge = rcPanelText(anfang, QStringLiteral("rcMonatInitiale"), inhalt, 2, true);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(40, 40);
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 20px;")
                             .arg(colors.highlight.container.name(), colors.highlight.onContainer.name()));
    kopf->addWidget(badge, 0, Qt::AlignTop);
    auto* wer = new QVBoxLayout;
    wer->setSpacing(2);
    auto* name = rcPanelText(m_name, QStringLiteral("rcMonatName"), inhalt, 1, true);
    name->setWordWrap(true);
    wer->addWidget(name);
    if (m_funktion && !m_funktion->trimmed().isEmpty()) {
        auto* funktion = rcPanelText(m_funktion->trimmed(), QStringLiteral("rcMonatFunktion"), inhalt);
        funktion->setWordWrap(true);
        rcTextFarbe(funktion, colors.textMuted);
        wer->addWidget(funktion);
    }
    kopf->addLayout(wer, 1);
    spalte->addLayout(kopf);

    // Which month.
    spalte->addWidget(rcPanelText(QStringLiteral("Monatsübersicht"), QStringLiteral("rcMonatTitel"), inhalt, 2, true));
    auto* monat = rcPanelText(QLocale(QLocale::German, QLocale::Germany).toString(m_monat, QStringLiteral("MMMM yyyy")),
                              QStringLiteral("rcMonatMonat"), inhalt);
    rcTextFarbe(monat, colors.textMuted);
    spalte->addWidget(monat);

    if (m_gesperrt) {
        auto* sperre = new QFrame(inhalt);
        sperre->setObjectName(QStringLiteral("rcMonatGesperrt"));
        sperre->setToolTip(QStringLiteral("Die Buchhaltung hat den Monat geprüft und gesperrt: Der Mitarbeiter ändert "
                                          "darin nichts mehr. Aufheben kann sie die Sperre in der Buchhaltungs-Akte."));
        QColor grund = kGruen;
        grund.setAlphaF(0.15);
        sperre->setStyleSheet(QStringLiteral("#rcMonatGesperrt { border: 1px solid %1; border-radius: 12px; "
                                             "background: rgba(%2, %3, %4, %5); }")
                                  .arg(kGruen.name())
                                  .arg(grund.red())
                                  .arg(grund.green())
                                  .arg(grund.blue())
                                  .arg(grund.alphaF()));
        auto* zeile = new QHBoxLayout(sperre);
        zeile->setContentsMargins(8, 3, 10, 3);
        zeile->setSpacing(4);
        auto* symbol = new QLabel(sperre);
        symbol->setPixmap(VeylIcons::pixmap(QStringLiteral("lock"), kGruen, 16));
        zeile->addWidget(symbol);
        auto* text = rcPanelText(QStringLiteral("Monat gesperrt"), QStringLiteral("rcMonatGesperrtText"), sperre, 0, true);
        rcTextFarbe(text, kGruen);
        zeile->addWidget(text);
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(sperre);
        reihe->addStretch(1);
        spalte->addLayout(reihe);
    }

    auto* trenner = new QFrame(inhalt);
    trenner->setObjectName(QStringLiteral("rcMonatTrenner"));
    trenner->setFixedHeight(1);
    trenner->setStyleSheet(QStringLiteral("background: %1;").arg(colors.divider.name()));
    spalte->addWidget(trenner);

    if (m_zahlen) {
        spalte->addWidget(rcMonatsKacheln(*m_zahlen));
    } else {
        auto* laedt = new VeylCircularProgress(32, 3, inhalt);
        laedt->setObjectName(QStringLiteral("rcMonatLaedt"));
        laedt->setFixedSize(40, 40);
        spalte->addWidget(laedt, 0, Qt::AlignHCenter);
    }

    if (m_fahrtenNichtLesbar) {
        auto* hinweis = rcPanelText(QStringLiteral("Die Zugfahrten des Monats ließen sich nicht laden - die Zahlen "
                                                   "zeigen nur den Dienstplan."),
                                    QStringLiteral("rcMonatFahrtenNichtLesbar"), inhalt);
        hinweis->setWordWrap(true);
        // Amber on a light page is hard to read as text; its tint carries the
        // colour there and the text keeps the page's ink.
        QColor grund = kAmber;
        grund.setAlphaF(0.22);
        hinweis->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 6px; padding: 6px; "
                                              "background: rgba(%2, %3, %4, %5); color: %6;")
                                   .arg(kAmber.name())
                                   .arg(grund.red())
                                   .arg(grund.green())
                                   .arg(grund.blue())
                                   .arg(grund.alphaF())
                                   .arg(schema.onSurface.name()));
        spalte->addWidget(hinweis);
    }

    auto* info = rcPanelText(QStringLiteral("Monatsabschluss (Sperre, DATEV-Export, Monatsnachweis) und "
                                            "Wirtschaftlichkeit: Buchhaltungs-Akte › Lohnabrechnung"),
                             QStringLiteral("rcMonatInfo"), inhalt, -1);
    info->setWordWrap(true);
    rcTextFarbe(info, colors.textMuted);
    spalte->addWidget(info);

    spalte->addSpacing(4);
    spalte->addWidget(rcPanelText(QStringLiteral("PDF Export (Einsatzplan)"), QStringLiteral("rcMonatExportTitel"),
                                  inhalt, 1, true));
    QWidget* ganz = _knopf(QStringLiteral("Einsatzplan des ganzen Monats als PDF"), QStringLiteral("picture_as_pdf"),
                           QStringLiteral("Ganzer Monat"), m_aktionen.ganzerMonat, true);
    ganz->setObjectName(QStringLiteral("rcMonatExportGanz"));
    spalte->addWidget(ganz);
    QWidget* zeitraum = _knopf(QStringLiteral("Einsatzplan für einen frei gewählten Zeitraum als PDF"),
                               QStringLiteral("date_range"), QStringLiteral("Zeitraum wählen"), m_aktionen.zeitraum,
                               false);
    zeitraum->setObjectName(QStringLiteral("rcMonatExportZeitraum"));
    spalte->addWidget(zeitraum);
    QWidget* tage = _knopf(QStringLiteral("Einsatzplan des Monats als PDF - einzelne Tage vorher abwählen"),
                           QStringLiteral("event_busy"), QStringLiteral("Monat, Tage ausblenden"),
                           m_aktionen.monatMitTagauswahl, false);
    tage->setObjectName(QStringLiteral("rcMonatExportTage"));
    spalte->addWidget(tage);
    spalte->addStretch(1);

    scroll->setWidget(inhalt);
    return scroll;
}

} // namespace veyl::veyl_commander
