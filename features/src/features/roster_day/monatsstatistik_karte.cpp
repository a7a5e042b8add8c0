#include "features/roster_day/monatsstatistik_karte.h"

#include "features/roster_day/status_farben.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "legacy/personal_kern/holiday_helper.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "roster_day_rules/hour_figures.h"
#include "time_off/time_off.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace veyl::roster_day {

using day_document::TravelType;
using legacy::roster::DienstplanViewModel;

namespace {

const QColor kTieflila{0x67, 0x3A, 0xB7};
const QColor kLilaAkzent{0xE0, 0x40, 0xFB};

// A label that cuts a text too long for its width with an ellipsis.
class KuerzendesLabel : public QLabel {
public:
    KuerzendesLabel(const QString& text, QWidget* parent) : QLabel(parent), m_voll(text)
    {
        setTextFormat(Qt::PlainText);
        setToolTip(text);
        setMinimumWidth(40);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_voll, Qt::ElideRight, width()));
    }

private:
    QString m_voll;
};

std::vector<QDate> datenVon(const std::vector<DateTime>& days)
{
    std::vector<QDate> dates;
    dates.reserve(days.size());
    for (const DateTime& d : days)
        dates.push_back(d.toLocal().date());
    return dates;
}

QString datumText(const DateTime& time)
{
    return time.toLocal().date().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString dezimalStundenText(double hours, bool mitVorzeichen)
{
    // Rounded first, so that -0.001 reads +0,00 h rather than -0,00 h.
    const double rounded = std::round(hours * 100.0) / 100.0;
    QString text = QString::number(std::abs(rounded), 'f', 2).replace(u'.', u',') + QStringLiteral(" h");
    if (mitVorzeichen)
        return (rounded < 0 ? QStringLiteral("-") : QStringLiteral("+")) + text;
    return rounded < 0 ? QStringLiteral("-") + text : text;
}

QString zeitkontoGrundText(time_off::TimeAccountReason reason)
{
    switch (reason) {
    case time_off::TimeAccountReason::payout:
        return QStringLiteral("Auszahlung");
    case time_off::TimeAccountReason::timeOff:
        return QStringLiteral("Freizeitausgleich");
    case time_off::TimeAccountReason::correction:
        break;
    }
    return QStringLiteral("Korrektur");
}

Duration reisezeitDesTages(const DienstplanViewModel& vm, TravelType type)
{
    const auto found = vm.dayCache.find(vm.currentPageIndex);
    if (found == vm.dayCache.end() || !found->second)
        return Duration::zero();
    Duration sum = Duration::zero();
    for (const day_document::ShiftSpecificData& shift : found->second->shifts) {
        for (const std::optional<day_document::TravelData>* leg : {&shift.travelBefore, &shift.travelAfter}) {
            if (!*leg || (*leg)->type != type || !(*leg)->startTime || !(*leg)->endTime)
                continue;
            Duration span = *(*leg)->endTime - *(*leg)->startTime;
            if (span < Duration::zero())
                span += std::chrono::hours(24);
            sum += span;
        }
    }
    return sum;
}

std::optional<MonatsHinweis> monatsHinweis(const DienstplanViewModel& vm)
{
    if (vm.monatLadeGesamt >= 1)
        return MonatsHinweis{vm.monatLadefortschritt(), QStringLiteral("Tage werden geladen (") + vm.monatLadetext()
                                                            + QStringLiteral(") – die Summen sind noch unvollständig.")};
    if (vm.isCalculatingMonth)
        return MonatsHinweis{std::nullopt, QStringLiteral("Monatssummen werden neu gerechnet …")};
    return std::nullopt;
}

QString sonntagsdiensteText(const DienstplanViewModel& vm)
{
    return veyl::roster::sundayDutyLabel(datenVon(vm.sonntagsdienste));
}

QString feiertagsdiensteText(const DienstplanViewModel& vm)
{
    return veyl::roster::holidayDutyLabel(datenVon(vm.feiertagsdienste), [](const QDate& date) {
        return personal_kern::HolidayHelper::getHolidayName(date);
    });
}

// ---- the card ----

MonatsstatistikKarte::MonatsstatistikKarte(DienstplanViewModel& vm, QWidget* parent) : QFrame(parent), m_vm(vm)
{
    setObjectName(QStringLiteral("monatsstatistikKarte"));
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(16, 12, 16, 16);
    m_spalte->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    QLabel* titel = VeylStyle::label(QStringLiteral("Tagesauswertung"), "titleMedium", this);
    titel->setObjectName(QStringLiteral("monatsstatistikTitel"));
    kopf->addWidget(titel, 1);
    auto* refresh = new VeylIconButton(QStringLiteral("refresh"), QStringLiteral("Monat neu berechnen"), this);
    refresh->setObjectName(QStringLiteral("monatsstatistikNeu"));
    kopf->addWidget(refresh);
    m_spalte->addLayout(kopf);
    connect(refresh, &QAbstractButton::clicked, this, &MonatsstatistikKarte::neuBerechnen);

    connect(&m_vm, &DienstplanViewModel::changed, this, &MonatsstatistikKarte::rebuild);
    veylOnThemeChange(this, [this] { rebuild(); });
    rebuild();
}

void MonatsstatistikKarte::neuBerechnen()
{
    detach(m_vm.calculateAndCacheMonthlySummary(true), this, QStringLiteral("Monatssummen"));
}

std::optional<QString> MonatsstatistikKarte::wert(const QString& zeile) const
{
    const QLabel* label = m_werte.value(zeile);
    return label ? std::optional<QString>(label->text()) : std::nullopt;
}

QString MonatsstatistikKarte::detail(const QString& zeile) const
{
    return m_details.value(zeile);
}

QColor MonatsstatistikKarte::farbe(const QString& zeile) const
{
    const QLabel* label = m_werte.value(zeile);
    return label ? label->palette().color(QPalette::WindowText) : QColor();
}

std::optional<QString> MonatsstatistikKarte::hinweisText() const
{
    return m_hinweis ? std::optional<QString>(m_hinweis->text()) : std::nullopt;
}

std::optional<double> MonatsstatistikKarte::hinweisAnteil() const
{
    if (!m_balken || m_balken->maximum() == 0)
        return std::nullopt;
    return double(m_balken->value()) / double(m_balken->maximum());
}

void MonatsstatistikKarte::zeile(QVBoxLayout* into, const QString& label, const QString& value, const QColor& color,
                                 bool bold, bool small)
{
    const VeylTextTheme styles = VeylContext::textStyles(this);
    const VeylColors colors = VeylContext::veylColors(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, small ? 0 : 2, 0, small ? 0 : 2);
    auto* links = new KuerzendesLabel(label, m_inhalt);
    VeylStyle::applyTextStyle(links, VeylStyle::textStyle(styles, small ? "bodySmall" : "bodyMedium").withColor(colors.text));
    row->addWidget(links, 1);
    auto* rechts = new QLabel(value, m_inhalt);
    rechts->setTextFormat(Qt::PlainText);
    VeylTextStyle style = VeylStyle::textStyle(styles, small ? "bodySmall" : "bodyMedium")
                              .withColor(color.isValid() ? color : colors.text)
                              .withWeight(bold ? 700 : 400);
    VeylStyle::applyTextStyle(rechts, style);
    if (small) {
        QFont font = rechts->font();
        font.setItalic(true);
        rechts->setFont(font);
    }
    QPalette palette = rechts->palette();
    palette.setColor(QPalette::WindowText, color.isValid() ? color : colors.text);
    rechts->setPalette(palette);
    row->addWidget(rechts, 0, Qt::AlignRight);
    into->addLayout(row);
    m_werte.insert(label, rechts);
}

void MonatsstatistikKarte::zeileMitDetail(QVBoxLayout* into, const QString& label, const QString& value,
                                          const QString& detail, const QColor& color)
{
    zeile(into, label, value, color, false, true);
    if (detail.isEmpty())
        return;
    m_details.insert(label, detail);
    QLabel* line = VeylStyle::label(detail, "bodySmall", m_inhalt);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setContentsMargins(12, 0, 0, 2);
    VeylStyle::setTone(line, "muted");
    into->addWidget(line);
}

void MonatsstatistikKarte::rebuild()
{
    if (m_zeitkonto)
        m_zeitkontoOffen = m_zeitkonto->offen();
    if (m_tage)
        m_tageOffen = m_tage->offen();
    m_werte.clear();
    m_details.clear();
    m_buchungen.clear();
    m_balken = nullptr;
    m_hinweis = nullptr;
    m_zeitkonto = nullptr;
    m_tage = nullptr;
    if (m_inhalt) {
        m_inhalt->hide();
        m_inhalt->deleteLater();
    }
    m_inhalt = new QWidget(this);
    m_spalte->addWidget(m_inhalt);
    auto* spalte = new QVBoxLayout(m_inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);

    const VeylColors colors = VeylContext::veylColors(this);
    const VeylTextTheme styles = VeylContext::textStyles(this);
    const veyl::roster::DailyHourStats heute = m_vm.currentDailyStats();

    // The day's work time in a framed box.
    auto* box = new QFrame(m_inhalt);
    box->setObjectName(QStringLiteral("arbeitszeitHeute"));
    box->setStyleSheet(QStringLiteral("QFrame#arbeitszeitHeute { border: 1px solid %1; border-radius: 12px; }")
                           .arg(colors.divider.name()));
    auto* boxSpalte = new QVBoxLayout(box);
    boxSpalte->setContentsMargins(12, 10, 12, 10);
    auto* heuteZeile = new QHBoxLayout;
    QLabel* heuteLabel = VeylStyle::label(QStringLiteral("ARBEITSZEIT HEUTE"), "labelMedium", box);
    VeylStyle::setTone(heuteLabel, "muted");
    heuteZeile->addWidget(heuteLabel, 1);
    auto* heuteWert = new QLabel(stundenMinutenText(heute.workTime), box);
    VeylStyle::applyTextStyle(heuteWert,
                              VeylStyle::textStyle(styles, "headlineSmall").withWeight(700).withColor(colors.text));
    heuteZeile->addWidget(heuteWert, 0, Qt::AlignRight);
    boxSpalte->addLayout(heuteZeile);
    m_werte.insert(QStringLiteral("ARBEITSZEIT HEUTE"), heuteWert);
    boxSpalte->addWidget(VeylStyle::divider(box));
    {
        // The compact row "Geplant".
        auto* row = new QHBoxLayout;
        QLabel* label = VeylStyle::label(QStringLiteral("Geplant"), "bodySmall", box);
        VeylStyle::setTone(label, "muted");
        row->addWidget(label, 1);
        auto* value = new QLabel(stundenMinutenText(heute.plannedTime), box);
        VeylStyle::applyTextStyle(value, VeylStyle::textStyle(styles, "bodyMedium").withColor(colors.text));
        row->addWidget(value, 0, Qt::AlignRight);
        boxSpalte->addLayout(row);
        m_werte.insert(QStringLiteral("Geplant"), value);
    }
    spalte->addWidget(box);

    QLabel* monat = VeylStyle::label(QStringLiteral("Monatsübersicht"), "titleSmall", m_inhalt);
    monat->setContentsMargins(0, 8, 0, 2);
    spalte->addWidget(monat);

    if (const std::optional<MonatsHinweis> hinweis = monatsHinweis(m_vm)) {
        m_balken = new QProgressBar(m_inhalt);
        m_balken->setTextVisible(false);
        m_balken->setMaximumHeight(4);
        if (hinweis->anteil) {
            m_balken->setRange(0, 1000);
            m_balken->setValue(int(std::lround(*hinweis->anteil * 1000)));
        } else {
            m_balken->setRange(0, 0);
        }
        spalte->addWidget(m_balken);
        m_hinweis = new QLabel(hinweis->text, m_inhalt);
        m_hinweis->setObjectName(QStringLiteral("monatsHinweis"));
        m_hinweis->setTextFormat(Qt::PlainText);
        m_hinweis->setWordWrap(true);
        VeylStyle::applyTextStyle(m_hinweis, VeylStyle::textStyle(styles, "bodySmall").withColor(farben::orange));
        QFont font = m_hinweis->font();
        font.setItalic(true);
        m_hinweis->setFont(font);
        spalte->addWidget(m_hinweis);
    }

    const bool nachweis = m_vm.monatsNachweis.has_value();
    if (nachweis)
        zeile(spalte, QStringLiteral("Soll-Stunden"), m_vm.sollStundenText);
    zeile(spalte, QStringLiteral("Ist-Stunden (Haben)"), m_vm.istStundenText);
    if (m_vm.sonderstunden > 0)
        zeile(spalte, QStringLiteral("Sonderstunden (o. Mindestabn.)"), m_vm.sonderstundenText, farben::petrol);
    if (nachweis) {
        zeile(spalte, QStringLiteral("Aufstockung (Mindestabnahme)"), m_vm.aufstockungText, farben::orange);
        zeile(spalte, QStringLiteral("Nachtstunden"), m_vm.nachtstundenText, farben::indigo);
        zeile(spalte, QStringLiteral("Sonntags-/Feiertagsstunden"), m_vm.sonnFeiertagsstundenText, farben::lila);
        zeile(spalte, QStringLiteral("Saldo des Monats"), m_vm.monatsSaldoText, {}, true);
        zeile(spalte, QStringLiteral("Zeitkonto (Stand)"), m_vm.zeitkontoStandText, farben::blau, true);
    }

    // The time-account block.
    m_zeitkonto = new KlappKarte(QString(), m_inhalt);
    m_zeitkonto->setObjectName(QStringLiteral("zeitkontoBlock"));
    m_zeitkonto->symbol()->hide();
    m_zeitkonto->setTitel(QStringLiteral("Zeitkonto-Buchungen (bis Monatsende)"));
    {
        auto* summe = new QLabel(dezimalStundenText(m_vm.zeitkontoStand, true), m_zeitkonto);
        VeylStyle::applyTextStyle(summe,
                                  VeylStyle::textStyle(styles, "bodyMedium").withWeight(700).withColor(farben::blau));
        m_zeitkonto->kopfSpalte()->addWidget(summe);
        m_werte.insert(QStringLiteral("Zeitkonto-Buchungen (bis Monatsende)"), summe);
    }
    const QList<time_off::TimeAccountEntry> bookings = m_vm.zeitkontoBuchungen();
    if (bookings.isEmpty()) {
        QLabel* none = VeylStyle::label(QStringLiteral("Keine Buchungen."), "bodySmall", m_zeitkonto);
        VeylStyle::setTone(none, "muted");
        QFont font = none->font();
        font.setItalic(true);
        none->setFont(font);
        m_zeitkonto->inhalt()->addWidget(none);
    }
    for (const time_off::TimeAccountEntry& entry : bookings) {
        Buchungszeile line;
        line.links = datumText(entry.date) + QStringLiteral("  ") + zeitkontoGrundText(entry.reason);
        if (!entry.note.isEmpty())
            line.links += QStringLiteral(" - ") + entry.note;
        line.rechts = dezimalStundenText(entry.hours, true);
        line.gestrichen = entry.cancelled;
        m_buchungen.append(line);
        auto* row = new QHBoxLayout;
        auto* links = new QLabel(line.links, m_zeitkonto);
        links->setTextFormat(Qt::PlainText);
        links->setWordWrap(true);
        auto* rechts = new QLabel(line.rechts, m_zeitkonto);
        rechts->setTextFormat(Qt::PlainText);
        VeylStyle::applyTextStyle(links, VeylStyle::textStyle(styles, "bodySmall").withColor(colors.text));
        VeylStyle::applyTextStyle(rechts, VeylStyle::textStyle(styles, "bodySmall").withWeight(700).withColor(colors.text));
        if (entry.cancelled) {
            for (QLabel* label : {links, rechts}) {
                QFont font = label->font();
                font.setStrikeOut(true);
                label->setFont(font);
            }
        }
        row->addWidget(links, 1);
        row->addWidget(rechts, 0, Qt::AlignRight | Qt::AlignTop);
        m_zeitkonto->inhalt()->addLayout(row);
    }
    m_zeitkonto->setOffen(m_zeitkontoOffen);
    spalte->addWidget(m_zeitkonto);

    // The day's travel and the month's.
    QLabel* reisen = VeylStyle::label(QStringLiteral("Gastfahrten / Reisen (heute)"), "labelMedium", m_inhalt);
    reisen->setContentsMargins(0, 8, 0, 0);
    QFont reisenFont = reisen->font();
    reisenFont.setBold(true);
    reisen->setFont(reisenFont);
    spalte->addWidget(reisen);
    zeile(spalte, QStringLiteral("↳ Gastfahrt"), stundenMinutenText(reisezeitDesTages(m_vm, TravelType::gastfahrt)),
          farben::petrol);
    zeile(spalte, QStringLiteral("↳ Anreise"), stundenMinutenText(reisezeitDesTages(m_vm, TravelType::anreise)),
          farben::indigo);
    zeile(spalte, QStringLiteral("↳ Abreise"), stundenMinutenText(reisezeitDesTages(m_vm, TravelType::abreise)),
          kTieflila);
    if (m_vm.reisezeitStunden > 0)
        zeile(spalte, QStringLiteral("Reisezeit im Monat"), dezimalStundenText(m_vm.reisezeitStunden, false),
              farben::indigo, true);

    spalte->addWidget(VeylStyle::divider(m_inhalt));
    m_tage = new KlappKarte(QString(), m_inhalt);
    m_tage->setObjectName(QStringLiteral("tageAbschnitt"));
    m_tage->symbol()->hide();
    m_tage->setTitel(QStringLiteral("Details anzeigen (Tage)"));
    QVBoxLayout* tage = m_tage->inhalt();
    tage->setSpacing(2);
    zeile(tage, QStringLiteral("Diensttage"), QString::number(m_vm.diensttage), {}, false, true);
    zeile(tage, QStringLiteral("Freie Tage"), QString::number(m_vm.freieTage), {}, false, true);
    zeile(tage, QStringLiteral("Bereitschaftstage"), QString::number(m_vm.bereitschaftstage), {}, false, true);
    zeileMitDetail(tage, QStringLiteral("Sonntagsdienste (ohne Bereitschaft)"),
                   QString::number(m_vm.sonntagsdienste.size()), sonntagsdiensteText(m_vm), farben::lila);
    zeile(tage, QStringLiteral("So.-Bereitschaft (Passiv/Voll)"), QString::number(m_vm.soBereitschaftPassiv),
          farben::lila, false, true);
    zeile(tage, QStringLiteral("So.-Bereitschaft (Aktiv)"), QString::number(m_vm.soBereitschaftAktiv), farben::lila,
          false, true);
    zeileMitDetail(tage, QStringLiteral("Feiertagsdienste"), QString::number(m_vm.feiertagsdienste.size()),
                   feiertagsdiensteText(m_vm), kLilaAkzent);
    zeile(tage, QStringLiteral("Urlaubstage"), QString::number(m_vm.urlaubstage), farben::blau, false, true);
    zeile(tage, QStringLiteral("Kranktage"), QString::number(m_vm.kranktage), farben::rot, false, true);
    m_tage->setOffen(m_tageOffen);
    spalte->addWidget(m_tage);
}

} // namespace veyl::roster_day
