#include "features/roster_day/zugfahrten_tabelle.h"

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/eingabefelder.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "day_document/shift_role_label.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace veyl::roster_day {

using day_document::DayData;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using legacy::roster::DienstplanViewModel;
using veyl::roster::DienstplanTagAktionen;
using veyl::roster::ZugfahrtAenderung;

namespace {

constexpr int kZeitenNebeneinanderAb = 360;
constexpr int kUebernahmeEinzeiligAb = 480;

const QString kTrenner = QStringLiteral("  •  ");

const ShiftSpecificData* schichtVon(const DienstplanViewModel& vm, int shift)
{
    const DayData* day = vm.currentData();
    if (!day || shift < 0 || std::size_t(shift) >= day->shifts.size())
        return nullptr;
    return &day->shifts[std::size_t(shift)];
}

// A small muted caption above a control.
QWidget* mitBeschriftung(const QString& text, QWidget* control)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* label = VeylStyle::label(text, "bodySmall");
    VeylStyle::setTone(label, "muted");
    column->addWidget(label);
    column->addWidget(control);
    return box;
}

} // namespace

QString fahrtSchluessel(int shift, int run)
{
    return QStringLiteral("run_%1_%2").arg(shift).arg(run);
}

QString fahrtStrecke(const TrainRunEntry& run)
{
    const QString von = run.departureLocation.trimmed();
    const QString nach = run.arrivalLocation.trimmed();
    if (von.isEmpty() && nach.isEmpty())
        return {};
    if (nach.isEmpty())
        return QStringLiteral("ab ") + von;
    if (von.isEmpty())
        return QStringLiteral("an ") + nach;
    return von + QStringLiteral(" → ") + nach;
}

QString fahrtZeitraum(const TrainRunEntry& run)
{
    const std::optional<DateTime> ab = run.departureTime;
    const std::optional<DateTime> an = run.arrivalTime ? run.arrivalTime : run.plannedArrivalTime;
    if (!ab && !an)
        return {};
    if (!an)
        return QStringLiteral("ab ") + formatTime(ab);
    if (!ab)
        return QStringLiteral("an ") + formatTime(an);
    return formatTime(ab) + QStringLiteral(" – ") + formatTime(an);
}

QString fahrtTitel(const TrainRunEntry& run, int index)
{
    if (!run.trainNumber.isEmpty())
        return QStringLiteral("Zug: ") + run.trainNumber;
    return QStringLiteral("Neue Zugfahrt ") + QString::number(index + 1);
}

QString fahrtLokZeile(const TrainRunEntry& run)
{
    QString line = run.locoNumber.isEmpty() ? QStringLiteral("Keine Loknr.") : QStringLiteral("Lok: ") + run.locoNumber;
    if (run.startMileage && run.endMileage) {
        const double km = *run.endMileage - *run.startMileage;
        if (km > 0)
            line += kTrenner + QString::number(std::llround(km)) + QStringLiteral(" km");
    }
    return line;
}

QString fahrtUnterzeile(const TrainRunEntry& run)
{
    QStringList parts;
    for (const QString& part : {fahrtStrecke(run), fahrtZeitraum(run)})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(kTrenner);
}

bool fahrtKarteStartetOffen(int index, int runCount)
{
    return index == 0 && runCount < 2;
}

QString fahrtHinzufuegenText(int runCount)
{
    return runCount == 0 ? QStringLiteral("Erste Zugfahrt hinzufügen") : QStringLiteral("Weitere Zugfahrt hinzufügen");
}

QList<std::pair<ServiceType, QString>> dienstarten()
{
    QList<std::pair<ServiceType, QString>> list;
    for (int i = 0; i <= int(ServiceType::arbeitszug); ++i) {
        const auto type = ServiceType(i);
        list.append({type, day_document::ShiftRoleLabel::serviceTypeLabel(type)});
    }
    return list;
}

std::optional<double> kilometerAusText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong km = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return double(km);
}

QString kilometerText(const std::optional<double>& km)
{
    return km ? QString::number(std::llround(*km)) : QString();
}

TrainRunEntry fahrtGeaendert(const TrainRunEntry& run, const ZugfahrtAenderung& changes, FahrtEntfernen entfernen)
{
    TrainRunEntry changed = veyl::roster::zugfahrtGeaendert(run, changes);
    if (entfernen.evuCustomer)
        changed.evuCustomer.reset();
    if (entfernen.takeoverTime)
        changed.takeoverTime.reset();
    if (entfernen.startMileage)
        changed.startMileage.reset();
    if (entfernen.endMileage)
        changed.endMileage.reset();
    return changed;
}

// ---- one run ----

ZugfahrtKarte::ZugfahrtKarte(DienstplanViewModel& vm, DienstplanTagAktionen& aktionen, int shift, int index,
                             bool platzhalter, DaySelectionTarget* auswahl, DateTimePicker picker, QWidget* parent)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_shift(shift), m_index(index), m_platzhalter(platzhalter),
      m_auswahl(auswahl), m_picker(picker ? std::move(picker) : defaultDateTimePicker())
{
    setObjectName(QStringLiteral("zugfahrtKarte"));
    // The card follows the width it is given and lays its rows out for it,
    // rather than holding the page wide with the side-by-side rows.
    setMinimumWidth(260);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_karte = new KlappKarte(QStringLiteral("train"), this);
    outer->addWidget(m_karte);

    // Header lines below the title.
    m_lokZeile = VeylStyle::label(QString(), "bodySmall");
    m_lokZeile->setObjectName(QStringLiteral("zugfahrtLok"));
    m_lokZeile->setTextFormat(Qt::PlainText);
    VeylStyle::setTone(m_lokZeile, "muted");
    m_karte->kopfSpalte()->addWidget(m_lokZeile);
    m_streckenZeile = new QWidget;
    auto* strecke = new QHBoxLayout(m_streckenZeile);
    strecke->setContentsMargins(0, 0, 0, 0);
    strecke->setSpacing(4);
    strecke->addWidget(new VeylIconView(QStringLiteral("arrow_forward"), 14), 0, Qt::AlignTop | Qt::AlignLeft);
    m_strecke = VeylStyle::label(QString(), "bodySmall");
    m_strecke->setObjectName(QStringLiteral("zugfahrtStrecke"));
    m_strecke->setTextFormat(Qt::PlainText);
    m_strecke->setWordWrap(true);
    VeylStyle::setTone(m_strecke, "muted");
    strecke->addWidget(m_strecke, 1);
    m_karte->kopfSpalte()->addWidget(m_streckenZeile);

    QVBoxLayout* body = m_karte->inhalt();
    const auto starte = [this](QCoro::Task<void> task, const char* where) {
        detach(std::move(task), this, QString::fromUtf8(where));
    };

    // Service type and company.
    auto* artRow = new QHBoxLayout;
    artRow->setSpacing(8);
    m_dienstart = new QComboBox;
    m_dienstart->setObjectName(QStringLiteral("dienstart"));
    m_dienstart->setPlaceholderText(QStringLiteral("Dienstart"));
    // The longest type must not hold the card wide on a narrow window.
    m_dienstart->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dienstart->setMinimumContentsLength(8);
    for (const auto& [type, label] : dienstarten())
        m_dienstart->addItem(label.toUpper(), int(type));
    connect(m_dienstart, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_setzt || i < 0)
            return;
        ZugfahrtAenderung changes;
        changes.serviceType = ServiceType(m_dienstart->itemData(i).toInt());
        speichern(changes);
    });
    artRow->addWidget(mitBeschriftung(QStringLiteral("Dienstart"), m_dienstart), 5);
    m_evu = new WahlBox({QStringLiteral("business"), QStringLiteral("EVU"), QStringLiteral("Wählen..."), {},
                         QStringLiteral("Entfernen")},
                        [this, starte] { starte(evuWaehlen(), "EVU wählen"); },
                        [this] {
                            FahrtEntfernen weg;
                            weg.evuCustomer = true;
                            speichern({}, weg);
                        });
    m_evu->setObjectName(QStringLiteral("zugfahrtEvu"));
    artRow->addWidget(m_evu, 8, Qt::AlignBottom);
    body->addLayout(artRow);

    // Departure and arrival.
    m_zeiten = new QBoxLayout(QBoxLayout::LeftToRight);
    m_zeiten->setSpacing(6);
    m_abfahrt = new WahlBox({{}, QStringLiteral("Abfahrt"), QStringLiteral("--:--"), QStringLiteral("calendar_today")},
                            [this, starte] { starte(zeitWaehlen(0), "Abfahrt wählen"); });
    m_abfahrt->setObjectName(QStringLiteral("zugfahrtAbfahrt"));
    m_ankunft = new WahlBox({{}, QStringLiteral("Ankunft"), QStringLiteral("--:--"), QStringLiteral("calendar_today")},
                            [this, starte] { starte(zeitWaehlen(1), "Ankunft wählen"); });
    m_ankunft->setObjectName(QStringLiteral("zugfahrtAnkunft"));
    m_zeitPfeil = new VeylIconView(QStringLiteral("arrow_forward"), 18);
    m_zeiten->addWidget(m_abfahrt, 1);
    m_zeiten->addWidget(m_zeitPfeil, 0, Qt::AlignCenter);
    m_zeiten->addWidget(m_ankunft, 1);
    body->addLayout(m_zeiten);

    // Train and loco number.
    auto* nummern = new QHBoxLayout;
    nummern->setSpacing(8);
    DienstplanInputFieldOptions zugOptionen;
    zugOptionen.maxLength = 5;
    zugOptionen.hint = QStringLiteral("12345");
    zugOptionen.bold = true;
    m_zugnr = new DienstplanInputField(
        QString(), QStringLiteral("Zugnr."),
        [this](const QString& text) {
            ZugfahrtAenderung changes;
            changes.trainNumber = text;
            speichern(changes);
        },
        zugOptionen);
    m_zugnr->setObjectName(QStringLiteral("zugfahrtZugnr"));
    nummern->addWidget(m_zugnr, 5);
    m_loknr = new LocoNumberField(QString(), [this](const QString& text) {
        ZugfahrtAenderung changes;
        changes.locoNumber = text;
        speichern(changes);
    });
    nummern->addWidget(m_loknr, 8);
    body->addLayout(nummern);

    // Takeover and km readings.
    m_uebernahmeRaster = new QGridLayout;
    m_uebernahmeRaster->setHorizontalSpacing(8);
    m_uebernahmeRaster->setVerticalSpacing(8);
    m_uebernahme = new WahlBox({QStringLiteral("schedule"), QStringLiteral("Tfz Übernahme"), QStringLiteral("--:--"),
                                {}, QStringLiteral("Entfernen")},
                               [this, starte] { starte(zeitWaehlen(2), "Tfz-Übernahme wählen"); },
                               [this] {
                                   FahrtEntfernen weg;
                                   weg.takeoverTime = true;
                                   speichern({}, weg, true);
                               });
    m_uebernahme->setObjectName(QStringLiteral("zugfahrtUebernahme"));
    DienstplanInputFieldOptions kmOptionen;
    kmOptionen.digitsOnly = true;
    const auto kmFeld = [this, kmOptionen](const QString& label, bool start) {
        return new DienstplanInputField(
            QString(), label,
            [this, start](const QString& text) {
                const std::optional<double> km = kilometerAusText(text);
                ZugfahrtAenderung changes;
                FahrtEntfernen weg;
                (start ? changes.startMileage : changes.endMileage) = km;
                (start ? weg.startMileage : weg.endMileage) = !km.has_value();
                speichern(changes, weg);
            },
            kmOptionen);
    };
    m_kmStart = kmFeld(QStringLiteral("Km Start"), true);
    m_kmStart->setObjectName(QStringLiteral("zugfahrtKmStart"));
    m_kmEnde = kmFeld(QStringLiteral("Km Ende"), false);
    m_kmEnde->setObjectName(QStringLiteral("zugfahrtKmEnde"));
    body->addLayout(m_uebernahmeRaster);

    // The two places.
    const auto ortZeile = [this, starte, body](bool abfahrt, WahlBox*& box, QWidget*& finder) {
        auto* kopf = new QHBoxLayout;
        kopf->setContentsMargins(0, 0, 0, 0);
        QLabel* label = VeylStyle::label(abfahrt ? QStringLiteral("Abfahrtsort") : QStringLiteral("Ankunftsort"),
                                         "labelMedium");
        kopf->addWidget(label);
        auto* search = new VeylIconButton(QStringLiteral("search"),
                                          QStringLiteral("Betriebsstelle im Finder öffnen - Gleise, Kontakte, Besonderheiten"));
        search->setObjectName(abfahrt ? QStringLiteral("abfahrtsortFinder") : QStringLiteral("ankunftsortFinder"));
        search->setGlyphSize(18);
        search->setMinimumTapSize(28);
        connect(search, &QAbstractButton::clicked, this, [this, abfahrt] {
            openBetriebsstellenFinder(this, abfahrt ? m_run.departureLocation : m_run.arrivalLocation);
        });
        kopf->addWidget(search);
        kopf->addStretch(1);
        finder = search;
        body->addLayout(kopf);
        box = new WahlBox({QStringLiteral("place"), QString(), QStringLiteral("Ort wählen...")},
                          [this, starte, abfahrt] { starte(ortWaehlen(abfahrt), "Ort wählen"); });
        box->setObjectName(abfahrt ? QStringLiteral("zugfahrtAbfahrtsort") : QStringLiteral("zugfahrtAnkunftsort"));
        body->addWidget(box);
    };
    ortZeile(true, m_abfahrtsort, m_abfahrtsortFinder);
    ortZeile(false, m_ankunftsort, m_ankunftsortFinder);

    m_entfernen = VeylStyle::textButton(QStringLiteral("Fahrt komplett entfernen"));
    m_entfernen->setObjectName(QStringLiteral("zugfahrtEntfernen"));
    VeylStyle::setDestructive(m_entfernen, true);
    veylOnThemeChange(m_entfernen, [this] {
        m_entfernen->setIcon(VeylIcons::icon(QStringLiteral("delete"), VeylContext::veylColors(this).danger.base, 18));
    });
    connect(m_entfernen, &QPushButton::clicked, this, [this, starte] { starte(entfernenFragen(), "Fahrt entfernen"); });
    body->addWidget(m_entfernen, 0, Qt::AlignLeft);

    anordnen(width() > 0 ? width() : 600);
    setFahrt(TrainRunEntry{}, false);
}

QString ZugfahrtKarte::schluessel() const
{
    return fahrtSchluessel(m_shift, m_index);
}

void ZugfahrtKarte::setFahrt(const TrainRunEntry& run, bool ueberschneidet)
{
    m_run = run;
    m_ueberschneidet = ueberschneidet && !m_platzhalter;
    m_setzt = true;
    if (run.serviceType) {
        m_dienstart->setCurrentIndex(m_dienstart->findData(int(*run.serviceType)));
    } else {
        m_dienstart->setCurrentIndex(-1);
    }
    m_setzt = false;
    m_evu->setWert(run.evuCustomer.value_or(QString()));
    m_abfahrt->setWert(run.departureTime ? formatDatumZeit(run.departureTime) : QString());
    m_ankunft->setWert(run.arrivalTime ? formatDatumZeit(run.arrivalTime) : QString());
    m_zugnr->setValue(run.trainNumber);
    m_loknr->setValue(run.locoNumber);
    m_uebernahme->setWert(run.takeoverTime ? formatDatumZeit(run.takeoverTime) : QString());
    m_kmStart->setValue(kilometerText(run.startMileage));
    m_kmEnde->setValue(kilometerText(run.endMileage));
    m_abfahrtsort->setWert(run.departureLocation);
    m_ankunftsort->setWert(run.arrivalLocation);
    m_abfahrtsortFinder->setVisible(!run.departureLocation.trimmed().isEmpty());
    m_ankunftsortFinder->setVisible(!run.arrivalLocation.trimmed().isEmpty());
    m_entfernen->setVisible(!m_platzhalter);
    kopfAktualisieren();
}

void ZugfahrtKarte::kopfAktualisieren()
{
    m_karte->setTitel(fahrtTitel(m_run, m_index));
    m_lokZeile->setText(fahrtLokZeile(m_run));
    const QString unterzeile = fahrtUnterzeile(m_run);
    m_strecke->setText(unterzeile);
    m_streckenZeile->setVisible(!unterzeile.isEmpty());
    if (m_ueberschneidet) {
        m_karte->setRahmen(kUeberschneidungsFarbe, 2);
        m_karte->setSymbolFarbe(kUeberschneidungsFarbe);
    } else {
        m_karte->setRahmen(std::nullopt);
        m_karte->setSymbolFarbe(std::nullopt);
    }
}

void ZugfahrtKarte::speichern(const ZugfahrtAenderung& changes, FahrtEntfernen entfernen, bool mitPruefung)
{
    const TrainRunEntry changed = fahrtGeaendert(m_run, changes, entfernen);
    m_run = changed;
    // The first edit of the placeholder stores it as the shift's first run
    // (the section then keeps this card for it).
    m_aktionen.updateTrainRun(std::size_t(m_index), changed, std::size_t(m_shift), !mitPruefung);
}

QCoro::Task<void> ZugfahrtKarte::evuWaehlen()
{
    QPointer<ZugfahrtKarte> self(this);
    if (!m_auswahl)
        co_return;
    QCoro::Task<void> searching = showEvuSearch(this, m_auswahl, m_shift, [self](const QString& name) {
        if (!self)
            return;
        ZugfahrtAenderung changes;
        changes.evuCustomer = name;
        self->speichern(changes);
    });
    co_await std::move(searching);
}

QCoro::Task<void> ZugfahrtKarte::zeitWaehlen(int welche)
{
    QPointer<ZugfahrtKarte> self(this);
    const DateTime seite = m_vm.getDateForPage(m_vm.currentPageIndex);
    const DateTime initial = welche == 1 ? m_run.departureTime.value_or(seite) : seite;
    QCoro::Task<std::optional<DateTime>> picking = m_picker(this, initial);
    const std::optional<DateTime> chosen = co_await std::move(picking);
    if (!chosen || !self)
        co_return;
    ZugfahrtAenderung changes;
    if (welche == 0)
        changes.departureTime = chosen;
    else if (welche == 1)
        changes.arrivalTime = chosen;
    else
        changes.takeoverTime = chosen;
    self->speichern(changes, {}, true);
}

QCoro::Task<void> ZugfahrtKarte::ortWaehlen(bool abfahrt)
{
    QPointer<ZugfahrtKarte> self(this);
    if (!m_auswahl)
        co_return;
    QCoro::Task<void> searching = showStationSearch(this, m_auswahl, [self, abfahrt](const QString& name) {
        if (!self)
            return;
        ZugfahrtAenderung changes;
        (abfahrt ? changes.departureLocation : changes.arrivalLocation) = name;
        self->speichern(changes);
    });
    co_await std::move(searching);
}

QCoro::Task<void> ZugfahrtKarte::entfernenFragen()
{
    QPointer<ZugfahrtKarte> self(this);
    DienstplanTagAktionen* aktionen = &m_aktionen;
    const std::size_t index = std::size_t(m_index);
    const std::size_t shift = std::size_t(m_shift);
    QCoro::Task<bool> asking =
        veylConfirm(window(), QStringLiteral("Fahrt entfernen?"),
                    QStringLiteral("Möchten Sie diese komplette Zugfahrt wirklich aus der Liste löschen?"),
                    QStringLiteral("Fahrt löschen"), QStringLiteral("Abbrechen"), true);
    const bool ja = co_await std::move(asking);
    if (ja && self)
        aktionen->deleteTrainRun(index, shift);
}

void ZugfahrtKarte::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anordnen(event->size().width());
}

void ZugfahrtKarte::anordnen(int breite)
{
    // The rows lie inside the card's frame and body margins.
    const int zeile = breite - 28;
    const bool nebeneinander = zeile >= kZeitenNebeneinanderAb;
    if (nebeneinander != m_zeitenNebeneinander || m_zeiten->direction() == QBoxLayout::TopToBottom) {
        m_zeitenNebeneinander = nebeneinander;
        m_zeiten->setDirection(nebeneinander ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        static_cast<VeylIconView*>(m_zeitPfeil)
            ->setIconName(nebeneinander ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_downward"));
    }
    const bool einzeilig = zeile >= kUebernahmeEinzeiligAb;
    if (einzeilig == m_uebernahmeEinzeilig && m_uebernahmeRaster->count() > 0)
        return;
    m_uebernahmeEinzeilig = einzeilig;
    for (QWidget* w : {static_cast<QWidget*>(m_uebernahme), static_cast<QWidget*>(m_kmStart),
                       static_cast<QWidget*>(m_kmEnde)})
        m_uebernahmeRaster->removeWidget(w);
    for (int c = 0; c < 3; ++c)
        m_uebernahmeRaster->setColumnStretch(c, 0);
    if (einzeilig) {
        m_uebernahmeRaster->addWidget(m_uebernahme, 0, 0, Qt::AlignBottom);
        m_uebernahmeRaster->addWidget(m_kmStart, 0, 1);
        m_uebernahmeRaster->addWidget(m_kmEnde, 0, 2);
        m_uebernahmeRaster->setColumnStretch(0, 4);
        m_uebernahmeRaster->setColumnStretch(1, 3);
        m_uebernahmeRaster->setColumnStretch(2, 3);
    } else {
        m_uebernahmeRaster->addWidget(m_uebernahme, 0, 0, 1, 2);
        m_uebernahmeRaster->addWidget(m_kmStart, 1, 0);
        m_uebernahmeRaster->addWidget(m_kmEnde, 1, 1);
        m_uebernahmeRaster->setColumnStretch(0, 1);
        m_uebernahmeRaster->setColumnStretch(1, 1);
    }
}

// ---- the section ----

ZugfahrtenAbschnitt::ZugfahrtenAbschnitt(DienstplanViewModel& vm, DienstplanTagAktionen& aktionen, int shift,
                                         DaySelectionTarget* auswahl, DateTimePicker picker, QWidget* parent)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_shift(shift), m_auswahl(auswahl), m_picker(std::move(picker))
{
    setObjectName(QStringLiteral("zugfahrtenAbschnitt"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_kartenHost = new QWidget(this);
    auto* karten = new QVBoxLayout(m_kartenHost);
    karten->setContentsMargins(0, 0, 0, 0);
    karten->setSpacing(8);
    column->addWidget(m_kartenHost);
    m_hinzufuegen = VeylStyle::outlinedButton(QString());
    m_hinzufuegen->setObjectName(QStringLiteral("zugfahrtHinzufuegen"));
    m_hinzufuegen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    veylOnThemeChange(m_hinzufuegen, [this] {
        m_hinzufuegen->setIcon(VeylIcons::icon(QStringLiteral("add"), VeylContext::colors(this).primary, 18));
    });
    connect(m_hinzufuegen, &QPushButton::clicked, this, [this] { m_aktionen.addTrainRun(std::size_t(m_shift)); });
    column->addWidget(m_hinzufuegen);
    m_grenze = VeylStyle::label(QStringLiteral("Mehr als 5 Zugfahrten je Schicht sind nicht möglich."), "bodySmall");
    m_grenze->setObjectName(QStringLiteral("zugfahrtGrenze"));
    VeylStyle::setTone(m_grenze, "muted");
    column->addWidget(m_grenze);
    connect(&m_vm, &DienstplanViewModel::changed, this, &ZugfahrtenAbschnitt::aktualisieren);
    aktualisieren();
}

void ZugfahrtenAbschnitt::aktualisieren()
{
    const DayData* day = m_vm.currentData();
    const ShiftSpecificData* shift = schichtVon(m_vm, m_shift);
    const int n = shift ? int(shift->trainRuns.size()) : 0;
    const int karten = std::max(n, 1);
    // Cards beyond the list go; a card on screen stays with its position.
    while (m_karten.size() > karten) {
        ZugfahrtKarte* weg = m_karten.takeLast();
        weg->hide();
        weg->deleteLater();
    }
    for (int i = 0; i < karten; ++i) {
        const bool platzhalter = n == 0;
        if (i < m_karten.size() && m_karten[i]->platzhalter() && !platzhalter) {
            // The placeholder became the first run: the same card goes on.
            m_karten[i]->setPlatzhalter(false);
        } else if (i < m_karten.size() && !m_karten[i]->platzhalter() && platzhalter) {
            // The last run was deleted: a fresh placeholder.
            ZugfahrtKarte* weg = m_karten.takeAt(i);
            weg->hide();
            weg->deleteLater();
        }
        if (i >= m_karten.size() || (platzhalter && !m_karten[i]->platzhalter())) {
            auto* karte = new ZugfahrtKarte(m_vm, m_aktionen, m_shift, i, platzhalter, m_auswahl, m_picker, m_kartenHost);
            karte->karte()->setOffen(fahrtKarteStartetOffen(i, n));
            m_kartenHost->layout()->addWidget(karte);
            m_karten.insert(i, karte);
        }
        ZugfahrtKarte* karte = m_karten[i];
        if (platzhalter) {
            karte->setFahrt(TrainRunEntry{}, false);
        } else {
            karte->setFahrt(shift->trainRuns[std::size_t(i)], m_vm.overlapKeys.contains(fahrtSchluessel(m_shift, i)));
        }
    }
    const bool quittiert = day && day->isAcknowledged;
    m_hinzufuegen->setText(fahrtHinzufuegenText(n));
    m_hinzufuegen->setVisible(shift && !quittiert && n < kMaxZugfahrten);
    m_grenze->setVisible(n >= kMaxZugfahrten);
}

} // namespace veyl::roster_day
