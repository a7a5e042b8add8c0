#include "woche_statuszeile.h"

#include "legacy/roster_admin/dienstplan_meldungen.h"

#include "adaptive/veyl_context.h"
#include "roster/day_status_darstellung.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QAccessible>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QCursor>

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace veyl::legacy::month_editor {

using day_document::DayStatus;
using ::veyl::roster_admin::RequestType;
using ::veyl::roster_admin::WochenDatenStand;
using ::veyl::roster_admin::WochenKennzahlen;
using ::veyl::roster_admin::WochenLage;

namespace {

constexpr int kWsChipAbstand = 8;
constexpr int kWsRand = 12;
constexpr int kWsSymbol = 16;
constexpr int kWsTippFlaeche = 48;
constexpr int kWsTooltipMs = 500;

QString wsStatusSymbol(DayStatus status)
{
    switch (status) {
    case DayStatus::frei:
        return QStringLiteral("home");
    case DayStatus::urlaub:
        return QStringLiteral("beach_access");
    case DayStatus::krank:
        return QStringLiteral("sick");
    case DayStatus::wunschfrei:
        return QStringLiteral("star");
    case DayStatus::storniert:
        return QStringLiteral("event_busy");
    case DayStatus::verfuegbar:
        return QStringLiteral("event_available");
    case DayStatus::none:
        break;
    }
    return QString();
}

DayStatus wsStatusVon(RequestType art)
{
    switch (art) {
    case RequestType::urlaub:
        return DayStatus::urlaub;
    case RequestType::wunschfrei:
        return DayStatus::wunschfrei;
    case RequestType::krank:
        return DayStatus::krank;
    }
    return DayStatus::none;
}

QString wsArtName(RequestType art)
{
    switch (art) {
    case RequestType::urlaub:
        return QStringLiteral("urlaub");
    case RequestType::wunschfrei:
        return QStringLiteral("wunschfrei");
    case RequestType::krank:
        return QStringLiteral("krank");
    }
    return QString();
}

QString wsAntragLabel(RequestType art, const VeylLocalizations& t)
{
    switch (art) {
    case RequestType::urlaub:
        return t.rosterStatusRequestedVacation();
    case RequestType::wunschfrei:
        return t.rosterStatusRequestedWishOff();
    case RequestType::krank:
        return t.rosterStatusRequestedSick();
    }
    return QString();
}

QString wsZeilen(const QStringList& zeilen)
{
    return zeilen.join(QLatin1Char('\n'));
}

// The colours of a chip: border and icon, fill, text.
struct WsFarben {
    QColor rand;
    QColor fuellung;
    QColor text;
};

WsFarben wsFarben(const StatusChipInhalt& inhalt, const VeylColors& farben)
{
    auto ausRolle = [](const VeylColorRole& rolle) { return WsFarben{rolle.base, rolle.container, rolle.onContainer}; };
    using roster_ui::DayStatusDarstellung;
    switch (inhalt.farbe) {
    case ChipFarbe::status:
        return ausRolle(DayStatusDarstellung::fuerTag(inhalt.status, false).rolle(farben));
    case ChipFarbe::statusHell: {
        WsFarben f = ausRolle(DayStatusDarstellung::fuerTag(inhalt.status, false).rolle(farben));
        f.fuellung.setAlphaF(0.45f);
        f.rand.setAlphaF(0.55f);
        return f;
    }
    case ChipFarbe::dienst:
        return ausRolle(DayStatusDarstellung::fuerTag(DayStatus::none, false).rolle(farben));
    case ChipFarbe::frei:
        return ausRolle(DayStatusDarstellung::fuerTag(DayStatus::frei, false).rolle(farben));
    case ChipFarbe::bereitschaft:
        return ausRolle(DayStatusDarstellung::fuerTag(DayStatus::none, true).rolle(farben));
    case ChipFarbe::warnung:
        return ausRolle(farben.warning);
    case ChipFarbe::neutral:
        break;
    }
    return WsFarben{farben.outline, farben.surfaceSunken, farben.text};
}

VeylTextStyle wsLabelStil(const QWidget* kontext)
{
    return VeylContext::textStyles(kontext).labelMedium.withWeight(600);
}

} // namespace

// ---- texts ------------------------------------------------------------------------

QString statuszeileDatum(const QDate& tag, const QString& skeleton, const QString& localeCode)
{
    const QByteArray locale = localeCode.toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator* generator = udatpg_open(locale.constData(), &status);
    if (U_FAILURE(status))
        return QLocale(localeCode).toString(tag, QLocale::ShortFormat);
    UChar muster[128];
    const int32_t musterLaenge =
        udatpg_getBestPattern(generator, reinterpret_cast<const UChar*>(skeleton.utf16()), int32_t(skeleton.size()),
                              muster, 128, &status);
    udatpg_close(generator);
    if (U_FAILURE(status))
        return QLocale(localeCode).toString(tag, QLocale::ShortFormat);
    // The date is handed over as noon UTC and formatted in UTC, so the
    // machine's zone never moves it to another day.
    static const UChar utc[] = {u'U', u'T', u'C', 0};
    UDateFormat* format = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(), utc, 3, muster, musterLaenge, &status);
    if (U_FAILURE(status))
        return QLocale(localeCode).toString(tag, QLocale::ShortFormat);
    const QDateTime mittag(tag, QTime(12, 0), Qt::UTC);
    UChar aus[256];
    const int32_t laenge = udat_format(format, UDate(mittag.toMSecsSinceEpoch()), aus, 256, nullptr, &status);
    udat_close(format);
    if (U_FAILURE(status))
        return QLocale(localeCode).toString(tag, QLocale::ShortFormat);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(aus), laenge);
}

QString statuszeileStunden(Duration dauer, const QString& localeCode)
{
    const qint64 minuten = std::chrono::duration_cast<std::chrono::minutes>(dauer).count();
    const double stunden = std::round(double(minuten) / 60.0 * 100.0) / 100.0;
    const QLocale locale(localeCode);
    return locale.toString(stunden, 'f', QLocale::FloatingPointShortest);
}

QString statuszeileTage(const QList<QDate>& tage, const QString& localeCode)
{
    QStringList teile;
    for (const QDate& tag : tage)
        teile.append(statuszeileDatum(tag, QStringLiteral("E"), localeCode) + QLatin1Char(' ')
                     + statuszeileDatum(tag, QStringLiteral("Md"), localeCode));
    return teile.join(QStringLiteral(", "));
}

QString statuszeileStatusText(DayStatus status, const VeylLocalizations& t)
{
    switch (status) {
    case DayStatus::frei:
        return t.assignmentHintOff();
    case DayStatus::urlaub:
        return t.assignmentHintVacation();
    case DayStatus::krank:
        return t.assignmentHintSick();
    case DayStatus::wunschfrei:
        return t.assignmentHintWishOff();
    case DayStatus::storniert:
        return t.rosterStatusDayCancelled();
    case DayStatus::verfuegbar:
        return t.rosterStatusDayAvailable();
    case DayStatus::none:
        break;
    }
    return QString();
}

std::vector<StatusChipInhalt> tagChips(const ::veyl::roster_admin::TagesstatusAnzeige& anzeige, const QDate& tag,
                                       const VeylLocalizations& t)
{
    std::vector<StatusChipInhalt> chips;
    const QString tagText = statuszeileDatum(tag, QStringLiteral("MMMMEEEEd"), t.localeCode());
    if (anzeige.status != DayStatus::none) {
        StatusChipInhalt c;
        c.schluessel = QStringLiteral("statuszeile.tag");
        c.symbol = wsStatusSymbol(anzeige.status);
        c.label = statuszeileStatusText(anzeige.status, t);
        c.tooltip = t.rosterStatusDayHint(tagText);
        c.farbe = ChipFarbe::status;
        c.status = anzeige.status;
        c.betont = true;
        chips.push_back(c);
    }
    for (RequestType art : anzeige.offeneArten) {
        StatusChipInhalt c;
        c.schluessel = QStringLiteral("statuszeile.antrag.") + wsArtName(art);
        c.symbol = QStringLiteral("hourglass_top");
        c.label = wsAntragLabel(art, t);
        c.tooltip = t.rosterStatusRequestedHint(tagText);
        c.farbe = ChipFarbe::statusHell;
        c.status = wsStatusVon(art);
        c.aktion = ChipAktion::antraegeOeffnen;
        chips.push_back(c);
    }
    return chips;
}

std::vector<StatusChipInhalt> wocheChips(const std::optional<WochenKennzahlen>& kennzahlen, WochenDatenStand stand,
                                         const VeylLocalizations& t)
{
    std::vector<StatusChipInhalt> chips;
    if (!kennzahlen) {
        StatusChipInhalt c;
        c.schluessel = QStringLiteral("statuszeile.schichten");
        if (stand == WochenDatenStand::fehler) {
            c.symbol = QStringLiteral("sync_problem");
            c.label = t.rosterStatusWeekFailed();
            c.tooltip = t.rosterStatusWeekFailedHint();
            c.farbe = ChipFarbe::warnung;
            c.aktion = ChipAktion::wiederholen;
        } else {
            c.symbol = QStringLiteral("hourglass_empty");
            c.label = t.rosterStatusWeekLoading();
            c.tooltip = c.label;
        }
        chips.push_back(c);
        return chips;
    }
    const WochenKennzahlen& k = *kennzahlen;
    const QString sprache = t.localeCode();
    const QString bereich = t.rosterStatusWeekRange(k.kalenderwoche, statuszeileDatum(k.montag, QStringLiteral("Md"), sprache),
                                                    statuszeileDatum(k.sonntag(), QStringLiteral("Md"), sprache));

    StatusChipInhalt schichten;
    schichten.schluessel = QStringLiteral("statuszeile.schichten");
    schichten.symbol = QStringLiteral("work");
    switch (k.lage) {
    case WochenLage::kommend:
        schichten.label = t.rosterStatusShiftsPlanned(k.schichten);
        break;
    case WochenLage::laufend:
        schichten.label = t.rosterStatusShiftsSoFar(k.schichten, k.schichtenBeendet);
        break;
    case WochenLage::vorbei:
        schichten.label = t.rosterStatusShifts(k.schichten);
        break;
    }
    schichten.tooltip = wsZeilen({bereich,
                                  t.rosterStatusShiftsDetail(k.schichtenBeendet, k.beendetMitIst,
                                                             k.schichten - k.schichtenBeendet),
                                  t.rosterStatusShiftsHint()});
    schichten.farbe = k.schichten >= 1 ? ChipFarbe::dienst : ChipFarbe::neutral;
    chips.push_back(schichten);

    StatusChipInhalt stunden;
    stunden.schluessel = QStringLiteral("statuszeile.stunden");
    stunden.symbol = QStringLiteral("schedule");
    const QString geplant = statuszeileStunden(k.geplanteZeit, sprache);
    switch (k.lage) {
    case WochenLage::kommend:
        stunden.label = t.rosterStatusHoursPlanned(geplant);
        break;
    case WochenLage::laufend:
        stunden.label = t.rosterStatusHoursSoFar(statuszeileStunden(k.bisherZeit, sprache), geplant);
        break;
    case WochenLage::vorbei:
        stunden.label = t.rosterStatusHours(geplant);
        break;
    }
    stunden.tooltip = wsZeilen({bereich,
                                t.rosterStatusHoursDetail(::veyl::legacy::roster_admin::warnDauer(k.bisherZeit, t),
                                                          ::veyl::legacy::roster_admin::warnDauer(k.geplanteZeit, t)),
                                t.rosterStatusHoursHint()});
    stunden.farbe = k.geplanteZeit > Duration::zero() ? ChipFarbe::dienst : ChipFarbe::neutral;
    chips.push_back(stunden);

    StatusChipInhalt frei;
    frei.schluessel = QStringLiteral("statuszeile.frei");
    frei.symbol = QStringLiteral("home");
    const int freiAnzahl = int(k.freieTage.size() + k.wunschfreiTage.size());
    frei.label = t.rosterStatusFree(freiAnzahl);
    QStringList freiZeilen{bereich};
    if (!k.freieTage.isEmpty())
        freiZeilen.append(t.rosterStatusFreeDays(statuszeileTage(k.freieTage, sprache)));
    if (!k.wunschfreiTage.isEmpty())
        freiZeilen.append(t.rosterStatusWishOffDays(statuszeileTage(k.wunschfreiTage, sprache)));
    if (freiAnzahl == 0)
        freiZeilen.append(t.rosterStatusFreeNone());
    freiZeilen.append(t.rosterStatusFreeHint());
    frei.tooltip = wsZeilen(freiZeilen);
    frei.farbe = freiAnzahl >= 1 ? ChipFarbe::frei : ChipFarbe::neutral;
    chips.push_back(frei);

    StatusChipInhalt bereitschaft;
    bereitschaft.schluessel = QStringLiteral("statuszeile.bereitschaft");
    bereitschaft.symbol = QStringLiteral("phone");
    bereitschaft.label = t.rosterStatusStandby(k.bereitschaftsTage.size());
    bereitschaft.tooltip = wsZeilen(
        {bereich,
         k.bereitschaftsTage.isEmpty()
             ? t.rosterStatusStandbyNone()
             : t.rosterStatusStandbyDetail(statuszeileTage(k.bereitschaftsTage, sprache),
                                           ::veyl::legacy::roster_admin::warnDauer(k.bereitschaftsZeit, t)),
         t.rosterStatusStandbyHint()});
    bereitschaft.farbe = k.bereitschaftsTage.isEmpty() ? ChipFarbe::neutral : ChipFarbe::bereitschaft;
    chips.push_back(bereitschaft);
    return chips;
}

// ---- StatusChip --------------------------------------------------------------------

StatusChip::StatusChip(StatusChipInhalt inhalt, std::function<void()> aktion, QWidget* parent)
    : QAbstractButton(parent), m_inhalt(std::move(inhalt)), m_aktion(std::move(aktion))
{
    setObjectName(m_inhalt.schluessel);
    setText(m_inhalt.label);
    setToolTip(m_inhalt.tooltip);
    setAccessibleName(m_inhalt.label);
    setAccessibleDescription(m_inhalt.tooltip);
    if (m_aktion) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The action runs once control is back in the event loop: it may
        // rebuild the line and so delete this chip.
        connect(this, &QAbstractButton::clicked, this, [aktion = m_aktion] { QTimer::singleShot(0, aktion); });
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
    m_tooltipZeit = new QTimer(this);
    m_tooltipZeit->setSingleShot(true);
    m_tooltipZeit->setInterval(kWsTooltipMs);
    connect(m_tooltipZeit, &QTimer::timeout, this, [this] {
        if (underMouse() && !m_inhalt.tooltip.isEmpty())
            QToolTip::showText(QCursor::pos(), m_inhalt.tooltip, this);
    });
}

bool StatusChip::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ToolTip:
        // The chip shows its tooltip on its own timer.
        return true;
    case QEvent::Enter:
        m_tooltipZeit->start();
        break;
    case QEvent::Leave:
        m_tooltipZeit->stop();
        QToolTip::hideText();
        break;
    default:
        break;
    }
    return QAbstractButton::event(e);
}

double StatusChip::chipHoehe(const QWidget* kontext)
{
    const VeylTextStyle stil = VeylContext::textStyles(kontext).labelMedium;
    const double groesse = stil.size > 0 ? stil.size : 12.5;
    const double zeile = stil.height > 0 ? stil.height : 1.2;
    return std::max(16.0, groesse * zeile) + 10.0;
}

QSize StatusChip::sizeHint() const
{
    const QFontMetricsF masse(wsLabelStil(this).toFont());
    const double breite = 10 + kWsSymbol + 6 + masse.horizontalAdvance(m_inhalt.label) + 12;
    const int hoehe = int(std::ceil(chipHoehe(this)));
    if (m_aktion)
        return QSize(std::max(kWsTippFlaeche, int(std::ceil(breite))), std::max(kWsTippFlaeche, hoehe));
    return QSize(int(std::ceil(breite)), hoehe);
}

void StatusChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const WsFarben f = wsFarben(m_inhalt, VeylContext::veylColors(this));
    const double hoehe = chipHoehe(this);
    const double randBreite = m_inhalt.betont ? 2.0 : 1.0;
    QRectF pille(0, (height() - hoehe) / 2.0, width(), hoehe);
    pille.adjust(randBreite / 2, randBreite / 2, -randBreite / 2, -randBreite / 2);
    p.setPen(QPen(f.rand, randBreite));
    p.setBrush(f.fuellung);
    p.drawRoundedRect(pille, pille.height() / 2, pille.height() / 2);
    if (hasFocus()) {
        QPen fokus(f.rand, 1, Qt::DotLine);
        p.setPen(fokus);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pille.adjusted(-1, -1, 1, 1), pille.height() / 2, pille.height() / 2);
    }

    const QRectF symbol(pille.left() + 10, pille.center().y() - kWsSymbol / 2.0, kWsSymbol, kWsSymbol);
    if (!m_inhalt.symbol.isEmpty())
        VeylIcons::paint(p, symbol, m_inhalt.symbol, f.rand, kWsSymbol);
    p.setFont(wsLabelStil(this).toFont());
    p.setPen(f.text);
    const QRectF text(symbol.right() + 6, pille.top(), pille.right() - symbol.right() - 6 - 10, pille.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_inhalt.label);
}

// ---- WochenStatuszeile --------------------------------------------------------------

WochenStatuszeile::WochenStatuszeile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wochenStatuszeile"));
    setFixedHeight(hoehe(parent ? parent : this));
}

WochenStatuszeile::WochenStatuszeile(Eingaben eingaben, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wochenStatuszeile"));
    const VeylLocalizations& texte = veylTexts();
    std::vector<StatusChipInhalt> inhalte = tagChips(eingaben.anzeige, eingaben.tag, texte);
    const std::vector<StatusChipInhalt> woche = wocheChips(eingaben.kennzahlen, eingaben.stand, texte);
    inhalte.insert(inhalte.end(), woche.begin(), woche.end());
    aufbauen(inhalte, eingaben);
}

int WochenStatuszeile::hoehe(const QWidget* kontext)
{
    return std::max(48, int(std::ceil(StatusChip::chipHoehe(kontext) + 8)));
}

void WochenStatuszeile::aufbauen(const std::vector<StatusChipInhalt>& inhalte, const Eingaben& eingaben)
{
    const VeylLocalizations& texte = veylTexts();
    setAccessibleName(texte.rosterStatusLineLabel());
    setFixedHeight(hoehe(parentWidget() ? parentWidget() : this));

    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QScrollArea(this);
    rolle->setObjectName(QStringLiteral("wochenStatuszeileRolle"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row scrolls sideways by wheel, swipe and focus; a bar would not
    // fit into the line's height.
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    rolle->viewport()->setAutoFillBackground(false);
    aussen->addWidget(rolle);

    auto* reihe = new QWidget(rolle);
    reihe->setObjectName(QStringLiteral("wochenStatuszeileChips"));
    reihe->setAutoFillBackground(false);
    reihe->setAttribute(Qt::WA_TranslucentBackground);
    reihe->setAccessibleName(texte.rosterStatusLineLabel());
    auto* layout = new QHBoxLayout(reihe);
    layout->setContentsMargins(kWsRand, 0, kWsRand, 0);
    layout->setSpacing(kWsChipAbstand);
    for (const StatusChipInhalt& inhalt : inhalte) {
        std::function<void()> aktion;
        if (inhalt.aktion == ChipAktion::antraegeOeffnen)
            aktion = eingaben.antraegeOeffnen;
        else if (inhalt.aktion == ChipAktion::wiederholen)
            aktion = eingaben.wiederholen;
        layout->addWidget(new StatusChip(inhalt, std::move(aktion), reihe), 0, Qt::AlignVCenter);
    }
    layout->addStretch(1);
    rolle->setWidget(reihe);
}

QList<StatusChip*> WochenStatuszeile::chips() const
{
    return findChildren<StatusChip*>();
}

StatusChip* WochenStatuszeile::chip(const QString& schluessel) const
{
    return findChild<StatusChip*>(schluessel);
}

} // namespace veyl::legacy::month_editor
