#include "features/roster_day/weg_karte.h"

#include "features/roster_day/history_text_field.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::roster_day {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using day_document::TravelType;
using legacy::roster::DienstplanViewModel;
using veyl::roster::DienstplanTagAktionen;

namespace {

const QString kWegHistorie = QStringLiteral("history_weg_orte_v1");

// A blue grey frame as the other cards of the Kastelor view.
const QColor kBlaugrau{0x90, 0xA4, 0xAE};

} // namespace

QString formatDauer(Duration span)
{
    const qint64 minutes = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::minutes>(span).count());
    return QStringLiteral("%1:%2 h").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString wegSchluessel(bool vorher, int shift)
{
    return (vorher ? QStringLiteral("travelBefore_") : QStringLiteral("travelAfter_")) + QString::number(shift);
}

bool wegErfasst(const std::optional<TravelData>& leg)
{
    return leg && leg->dauer() >= std::chrono::minutes(1);
}

QString wegUntertitel(const std::optional<TravelData>& leg)
{
    if (!wegErfasst(leg))
        return QStringLiteral("nicht erfasst");
    const QString strecke = leg->streckeText();
    return (strecke.isEmpty() ? QStringLiteral("ohne Streckenangabe") : strecke) + QStringLiteral(" · ") +
           formatDauer(leg->dauer());
}

TravelData wegGeaendert(const std::optional<TravelData>& stored, bool vorher, const WegAenderung& aenderung)
{
    TravelData leg = stored.value_or(TravelData{});
    if (aenderung.von)
        leg.fromLocation = *aenderung.von;
    if (aenderung.bis)
        leg.toLocation = *aenderung.bis;
    if (aenderung.abfahrt)
        leg.startTime = aenderung.abfahrt;
    if (aenderung.ankunft)
        leg.endTime = aenderung.ankunft;
    leg.type = vorher ? TravelType::anreise : TravelType::abreise;
    return leg;
}

TravelData leererWeg(bool vorher)
{
    TravelData leg;
    leg.type = vorher ? TravelType::anreise : TravelType::abreise;
    return leg;
}

WegKarte::WegKarte(DienstplanViewModel& vm, DienstplanTagAktionen& aktionen, bool vorher, int shift,
                   DateTimePicker picker, QWidget* parent)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_vorher(vorher), m_shift(shift),
      m_picker(picker ? std::move(picker) : defaultDateTimePicker())
{
    setObjectName(QStringLiteral("wegKarte_") + schluessel());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_karte = new KlappKarte(vorher ? QStringLiteral("login") : QStringLiteral("logout"), this);
    m_karte->setTitel(vorher ? QStringLiteral("Anfahrt zur Schicht") : QStringLiteral("Abfahrt nach der Schicht"));
    outer->addWidget(m_karte);
    QVBoxLayout* body = m_karte->inhalt();

    auto* orte = new QHBoxLayout;
    orte->setSpacing(8);
    HistoryTextFieldOptions vonOptionen;
    vonOptionen.label = QStringLiteral("Von");
    vonOptionen.prefixIcon = QStringLiteral("trip_origin");
    vonOptionen.onChanged = [this](const QString& text) {
        WegAenderung aenderung;
        aenderung.von = text;
        aendern(aenderung);
    };
    vonOptionen.onSubmitted = [this] { m_bis->lineEdit()->setFocus(); };
    m_von = new HistoryTextField(kWegHistorie, vonOptionen);
    m_von->setObjectName(QStringLiteral("weg_von_") + schluessel());
    HistoryTextFieldOptions bisOptionen;
    bisOptionen.label = QStringLiteral("Bis");
    bisOptionen.prefixIcon = QStringLiteral("place");
    bisOptionen.onChanged = [this](const QString& text) {
        WegAenderung aenderung;
        aenderung.bis = text;
        aendern(aenderung);
    };
    bisOptionen.onSubmitted = [this] { m_bis->lineEdit()->clearFocus(); };
    m_bis = new HistoryTextField(kWegHistorie, bisOptionen);
    m_bis->setObjectName(QStringLiteral("weg_bis_") + schluessel());
    orte->addWidget(m_von, 1);
    orte->addWidget(m_bis, 1);
    body->addLayout(orte);

    auto* zeiten = new QHBoxLayout;
    zeiten->setSpacing(8);
    m_abfahrt = new WahlBox({QStringLiteral("schedule"), QStringLiteral("Abfahrt"), QStringLiteral("--:--")},
                            [this] { detach(zeitWaehlen(true), this, QStringLiteral("Abfahrt wählen")); });
    m_abfahrt->setObjectName(QStringLiteral("wegAbfahrt"));
    m_ankunft = new WahlBox({QStringLiteral("schedule"), QStringLiteral("Ankunft"), QStringLiteral("--:--")},
                            [this] { detach(zeitWaehlen(false), this, QStringLiteral("Ankunft wählen")); });
    m_ankunft->setObjectName(QStringLiteral("wegAnkunft"));
    zeiten->addWidget(m_abfahrt, 1);
    zeiten->addWidget(m_ankunft, 1);
    body->addLayout(zeiten);

    m_folgetag = new QWidget;
    m_folgetag->setObjectName(QStringLiteral("wegFolgetag"));
    auto* folgetag = new QHBoxLayout(m_folgetag);
    folgetag->setContentsMargins(0, 0, 0, 0);
    folgetag->setSpacing(6);
    folgetag->addWidget(new VeylIconView(QStringLiteral("nights_stay"), 16));
    QLabel* folgetagText = VeylStyle::label(QStringLiteral("Ankunft am Folgetag"), "bodySmall");
    VeylStyle::setTone(folgetagText, "muted");
    folgetag->addWidget(folgetagText);
    folgetag->addStretch(1);
    body->addWidget(m_folgetag);

    m_dauerZeile = new QWidget;
    m_dauerZeile->setObjectName(QStringLiteral("wegDauerZeile"));
    auto* dauer = new QHBoxLayout(m_dauerZeile);
    dauer->setContentsMargins(0, 0, 0, 0);
    dauer->addWidget(VeylStyle::label(QStringLiteral("Dauer: "), "bodyMedium"));
    m_dauer = VeylStyle::label(QString(), "titleSmall");
    m_dauer->setObjectName(QStringLiteral("wegDauer"));
    dauer->addWidget(m_dauer);
    dauer->addStretch(1);
    m_loeschen = VeylStyle::textButton(QStringLiteral("Löschen"));
    m_loeschen->setObjectName(QStringLiteral("wegLoeschen"));
    veylOnThemeChange(m_loeschen, [this] {
        m_loeschen->setIcon(VeylIcons::icon(QStringLiteral("delete"), VeylContext::veylColors(this).danger.base, 18));
    });
    connect(m_loeschen, &QPushButton::clicked, this,
            [this] { m_aktionen.updateTravelData(leererWeg(m_vorher), m_vorher, std::size_t(m_shift)); });
    dauer->addWidget(m_loeschen);
    body->addWidget(m_dauerZeile);

    connect(&m_vm, &DienstplanViewModel::changed, this, &WegKarte::aktualisieren);
    aktualisieren();
    m_karte->setOffen(wegErfasst(gespeichert() ? *gespeichert() : std::nullopt));
}

QString WegKarte::schluessel() const
{
    return wegSchluessel(m_vorher, m_shift);
}

const std::optional<TravelData>* WegKarte::gespeichert() const
{
    const DayData* day = m_vm.currentData();
    if (!day || m_shift < 0 || std::size_t(m_shift) >= day->shifts.size())
        return nullptr;
    const ShiftSpecificData& shift = day->shifts[std::size_t(m_shift)];
    return m_vorher ? &shift.travelBefore : &shift.travelAfter;
}

void WegKarte::feldSetzen(HistoryTextField* feld, const QString& text)
{
    // Typing is never overwritten: a stored value comes in while the field
    // is not being edited.
    if (feld->lineEdit()->hasFocus() || feld->text() == text)
        return;
    feld->setText(text);
    feld->lineEdit()->setCursorPosition(int(text.size()));
}

void WegKarte::aktualisieren()
{
    const std::optional<TravelData>* stored = gespeichert();
    const std::optional<TravelData> leg = stored ? *stored : std::nullopt;
    m_karte->setUntertitel(wegUntertitel(leg));
    m_karte->setRahmen(m_vm.overlapKeys.contains(schluessel()) ? std::optional<QColor>(kUeberschneidungsFarbe)
                                                               : std::optional<QColor>(kBlaugrau),
                       m_vm.overlapKeys.contains(schluessel()) ? 2 : 1);
    feldSetzen(m_von, leg ? leg->vonOrt() : QString());
    feldSetzen(m_bis, leg ? leg->bisOrt() : QString());
    m_abfahrt->setWert(leg && leg->startTime ? formatDatumZeit(leg->startTime) : QString());
    m_ankunft->setWert(leg && leg->endTime ? formatDatumZeit(leg->endTime) : QString());
    m_folgetag->setVisible(leg && leg->ueberTagwechsel());
    const bool erfasst = wegErfasst(leg);
    m_dauerZeile->setVisible(erfasst);
    m_dauer->setText(erfasst ? formatDauer(leg->dauer()) : QString());
}

void WegKarte::aendern(const WegAenderung& aenderung)
{
    const std::optional<TravelData>* stored = gespeichert();
    if (!stored)
        return;
    m_aktionen.updateTravelData(wegGeaendert(*stored, m_vorher, aenderung), m_vorher, std::size_t(m_shift));
}

QCoro::Task<void> WegKarte::zeitWaehlen(bool abfahrt)
{
    QPointer<WegKarte> self(this);
    const std::optional<TravelData>* stored = gespeichert();
    const std::optional<TravelData> leg = stored ? *stored : std::nullopt;
    const DateTime seite = m_vm.getDateForPage(m_vm.currentPageIndex);
    std::optional<DateTime> wert;
    if (leg)
        wert = abfahrt ? leg->startTime : leg->endTime;
    const DateTime initial = wert.value_or(leg && leg->startTime ? *leg->startTime : seite);
    QCoro::Task<std::optional<DateTime>> picking = m_picker(this, initial);
    const std::optional<DateTime> chosen = co_await std::move(picking);
    if (!chosen || !self)
        co_return;
    WegAenderung aenderung;
    (abfahrt ? aenderung.abfahrt : aenderung.ankunft) = chosen;
    self->aendern(aenderung);
}

} // namespace veyl::roster_day
