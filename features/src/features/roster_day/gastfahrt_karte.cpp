#include "features/roster_day/gastfahrt_karte.h"

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/hotel_suche.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "day_document/shift_entries.h"
#include "hotel/hotel_data.h"

#include "async/veyl_detach.h"
#include "components/veyl_pickers.h"
#include "tokens/veyl_icons.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::roster_day {

using day_document::TravelData;
using day_document::TravelType;

QString uebernachtungenText(int nights)
{
    return nights > 0 ? QString::number(nights) + QStringLiteral(" Übernachtung(en)") : QString();
}

QString gastfahrtZeit(const std::optional<DateTime>& time)
{
    return time ? time->toLocal().toQDateTime().toString(QStringLiteral("dd.MM. HH:mm")) : QStringLiteral("--:--");
}

QString hotelDatumAnzeige(const std::optional<DateTime>& date)
{
    return date ? date->toLocal().date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("--.--.----");
}

GastfahrtWaehler standardGastfahrtWaehler()
{
    GastfahrtWaehler w;
    w.zeit = defaultDateTimePicker();
    w.datum = [](QWidget* context, QDate initial) {
        return showVeylDatePicker(context, initial, QDate(2020, 1, 1), QDate(2100, 1, 1), QLocale(QLocale::German));
    };
    w.hotel = [](QWidget* context) { return showHotelSearch(context, legacy::roster::DienstplanDaten()); };
    return w;
}

namespace {

constexpr TravelType kGastfahrtTypen[] = {TravelType::anreise, TravelType::abreise, TravelType::gastfahrt};

QWidget* gastfahrtBeschriftet(QWidget* parent, const QString& label, QWidget* field)
{
    auto* box = new QWidget(parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* title = new QLabel(label, box);
    title->setStyleSheet(QStringLiteral("font-size: 11px; color: gray;"));
    lines->addWidget(title);
    lines->addWidget(field);
    return box;
}

} // namespace

GastfahrtKarte::GastfahrtKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                               std::size_t shift, bool before, QWidget* parent, GastfahrtWaehler waehler)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_shift(shift), m_before(before), m_waehler(std::move(waehler))
{
    setObjectName(before ? QStringLiteral("gastfahrtVor") : QStringLiteral("gastfahrtNach"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(8);

    m_kopf = new QPushButton(before ? QStringLiteral("Gastfahrt VOR dem Dienst") : QStringLiteral("Gastfahrt NACH dem Dienst"),
                             this);
    m_kopf->setFlat(true);
    m_kopf->setCheckable(true);
    m_kopf->setIcon(VeylIcons::icon(before ? QStringLiteral("flight_land") : QStringLiteral("flight_takeoff"),
                                    QColor(0x607D8B), 22));
    QFont title = m_kopf->font();
    title.setPointSize(14);
    title.setBold(true);
    m_kopf->setFont(title);
    m_kopf->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 6px; }"));
    column->addWidget(m_kopf);

    m_inhalt = new QWidget(this);
    auto* inhalt = new QVBoxLayout(m_inhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(8);

    auto* row1 = new QHBoxLayout;
    m_typ = new QComboBox(m_inhalt);
    QFont small = m_typ->font();
    small.setPointSize(12);
    m_typ->setFont(small);
    for (TravelType type : kGastfahrtTypen)
        m_typ->addItem(name(type).toUpper());
    m_strecke = new QLineEdit(m_inhalt);
    m_strecke->setObjectName(QStringLiteral("gastfahrtStrecke"));
    row1->addWidget(gastfahrtBeschriftet(m_inhalt, QStringLiteral("Typ"), m_typ));
    row1->addWidget(gastfahrtBeschriftet(m_inhalt, QStringLiteral("Strecke"), m_strecke), 1);
    inhalt->addLayout(row1);

    const WertFeld beginn = wertFeld(QStringLiteral("Beginn"), QStringLiteral("schedule"), m_inhalt);
    const WertFeld ende = wertFeld(QStringLiteral("Ende"), QStringLiteral("schedule"), m_inhalt);
    m_beginn = beginn.wert;
    m_ende = ende.wert;
    inhalt->addLayout(wertFeldZeile(beginn, ende));

    const WertFeld hotel = wertFeld(QStringLiteral("Zugeordnetes Hotel (optional)"), QStringLiteral("hotel"), m_inhalt);
    m_hotel = hotel.wert;
    inhalt->addWidget(hotel.box);

    m_checkZeile = new QWidget(m_inhalt);
    auto* checks = new QVBoxLayout(m_checkZeile);
    checks->setContentsMargins(0, 0, 0, 0);
    checks->setSpacing(4);
    const WertFeld checkIn = wertFeld(QStringLiteral("Check-in"), QStringLiteral("calendar_today"), m_checkZeile);
    const WertFeld checkOut = wertFeld(QStringLiteral("Check-out"), QStringLiteral("calendar_today"), m_checkZeile);
    m_checkIn = checkIn.wert;
    m_checkOut = checkOut.wert;
    checks->addLayout(wertFeldZeile(checkIn, checkOut));
    m_naechte = new QLabel(m_checkZeile);
    m_naechte->setStyleSheet(QStringLiteral("color: #607D8B; font-size: 11pt; font-style: italic;"));
    checks->addWidget(m_naechte);
    inhalt->addWidget(m_checkZeile);
    column->addWidget(m_inhalt);

    connect(m_kopf, &QPushButton::toggled, this, [this](bool open) { m_inhalt->setVisible(open); });
    connect(m_typ, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_fuellt)
            return;
        TravelData leg = basis();
        leg.type = index >= 0 && index < 3 ? kGastfahrtTypen[index] : TravelType::gastfahrt;
        schreibe(leg);
    });
    connect(m_strecke, &QLineEdit::textEdited, this, [this](const QString& text) {
        TravelData leg = basis();
        leg.route = text;
        schreibe(leg);
    });
    connect(m_beginn, &QPushButton::clicked, this,
            [this] { detach(waehleZeit(true), this, QStringLiteral("Gastfahrt Beginn")); });
    connect(m_ende, &QPushButton::clicked, this,
            [this] { detach(waehleZeit(false), this, QStringLiteral("Gastfahrt Ende")); });
    connect(m_hotel, &QPushButton::clicked, this, [this] { detach(waehleHotel(), this, QStringLiteral("Hotelwahl")); });
    connect(m_checkIn, &QPushButton::clicked, this,
            [this] { detach(waehleDatum(true), this, QStringLiteral("Check-in")); });
    connect(m_checkOut, &QPushButton::clicked, this,
            [this] { detach(waehleDatum(false), this, QStringLiteral("Check-out")); });
    connect(&m_vm, &legacy::roster::DienstplanViewModel::changed, this, &GastfahrtKarte::rebuild);
    m_inhalt->hide();
    rebuild();
}

std::optional<TravelData> GastfahrtKarte::reise() const
{
    const day_document::DayData* day = m_vm.currentData();
    if (!day || m_shift >= day->shifts.size())
        return std::nullopt;
    const day_document::ShiftSpecificData& shift = day->shifts[m_shift];
    return m_before ? shift.travelBefore : shift.travelAfter;
}

bool GastfahrtKarte::ueberschneidet() const
{
    return m_vm.overlapKeys.contains((m_before ? QStringLiteral("travelBefore_") : QStringLiteral("travelAfter_")) +
                                     QString::number(m_shift));
}

bool GastfahrtKarte::aufgeklappt() const { return m_kopf->isChecked(); }

void GastfahrtKarte::setAufgeklappt(bool value) { m_kopf->setChecked(value); }

TravelData GastfahrtKarte::basis() const
{
    if (std::optional<TravelData> leg = reise())
        return *leg;
    return TravelData{};
}

void GastfahrtKarte::schreibe(const TravelData& leg) { m_aktionen.updateTravelData(leg, m_before, m_shift); }

void GastfahrtKarte::rebuild()
{
    const std::optional<TravelData> leg = reise();
    m_fuellt = true;
    const TravelType type = leg ? leg->type : TravelType::gastfahrt;
    for (int i = 0; i < 3; ++i)
        if (kGastfahrtTypen[i] == type)
            m_typ->setCurrentIndex(i);
    const QString route = leg ? leg->route : QString();
    if (m_strecke->text() != route) {
        m_strecke->setText(route);
        m_strecke->setCursorPosition(int(route.size()));
    }
    m_fuellt = false;
    m_beginn->setText(gastfahrtZeit(leg ? leg->startTime : std::nullopt));
    m_ende->setText(gastfahrtZeit(leg ? leg->endTime : std::nullopt));
    const bool hatHotel = leg && !leg->hotelName.isEmpty();
    m_hotel->setText(hatHotel ? leg->hotelName : QStringLiteral("Kein Hotel gewählt"));
    m_hotel->setStyleSheet(hatHotel ? QStringLiteral("QPushButton { text-align: left; padding: 6px 8px; }")
                                    : QStringLiteral("QPushButton { text-align: left; padding: 6px 8px; color: gray; }"));
    m_checkZeile->setVisible(hatHotel);
    if (hatHotel) {
        m_checkIn->setText(hotelDatumAnzeige(leg->hotelCheckIn));
        m_checkOut->setText(hotelDatumAnzeige(leg->hotelCheckOut));
        const QString nights = uebernachtungenText(leg->hotelNights());
        m_naechte->setText(nights);
        m_naechte->setVisible(!nights.isEmpty());
    }
    update();
}

// Coroutine rules: core/src/async/README.md.
QCoro::Task<void> GastfahrtKarte::waehleZeit(bool start)
{
    QPointer<GastfahrtKarte> self(this);
    const std::optional<TravelData> leg = reise();
    const DateTime seite = m_vm.getDateForPage(m_vm.currentPageIndex);
    DateTime initial = seite;
    if (start && leg && leg->startTime)
        initial = *leg->startTime;
    else if (!start && leg && leg->endTime)
        initial = *leg->endTime;
    else if (!start && leg && leg->startTime)
        initial = *leg->startTime;
    DateTimePicker picker = m_waehler.zeit;
    QCoro::Task<std::optional<DateTime>> picking = picker(this, initial);
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    TravelData next = basis();
    (start ? next.startTime : next.endTime) = *picked;
    schreibe(next);
}

QCoro::Task<void> GastfahrtKarte::waehleHotel()
{
    QPointer<GastfahrtKarte> self(this);
    HotelWahl wahl = m_waehler.hotel;
    QCoro::Task<std::optional<hotel::HotelData>> picking = wahl(this);
    const std::optional<hotel::HotelData> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    TravelData next = basis();
    next.hotelName = picked->name;
    next.hotelId = picked->id.value_or(QString());
    schreibe(next);
}

QCoro::Task<void> GastfahrtKarte::waehleDatum(bool checkIn)
{
    QPointer<GastfahrtKarte> self(this);
    const std::optional<TravelData> leg = reise();
    QDate initial = m_vm.getDateForPage(m_vm.currentPageIndex).date();
    if (checkIn && leg && leg->hotelCheckIn)
        initial = leg->hotelCheckIn->toLocal().date();
    else if (checkIn && leg && leg->startTime)
        initial = leg->startTime->toLocal().date();
    else if (!checkIn && leg && leg->hotelCheckOut)
        initial = leg->hotelCheckOut->toLocal().date();
    else if (!checkIn && leg && leg->hotelCheckIn)
        initial = leg->hotelCheckIn->toLocal().date();
    KalenderWahl wahl = m_waehler.datum;
    QCoro::Task<std::optional<QDate>> picking = wahl(this, initial);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    TravelData next = basis();
    const DateTime midnight = DateTime::local(picked->year(), picked->month(), picked->day());
    (checkIn ? next.hotelCheckIn : next.hotelCheckOut) = midnight;
    schreibe(next);
}

void GastfahrtKarte::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool overlap = ueberschneidet();
    QColor border = overlap ? QColor(0xFF9800) : QColor(0x607D8B);
    if (!overlap)
        border.setAlpha(50);
    const double width = overlap ? 2.0 : 1.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 12, 12);
    painter.fillPath(path, palette().base());
    painter.setPen(QPen(border, width));
    painter.drawPath(path);
}

} // namespace veyl::roster_day
