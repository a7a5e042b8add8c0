#include "features/roster_day/hotel_karte.h"

#include "features/roster_day/hotel_suche.h"
#include "features/roster_day/map_launcher.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_tag_texte.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "day_document/day_records.h"
#include "hotel/hotel_data.h"

#include "async/veyl_detach.h"
#include "components/veyl_pickers.h"
#include "home/drawer/veyl_close_wait.h"
#include "tokens/veyl_icons.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::roster_day {

using day_document::DayData;

bool hotelKarteBearbeitbar(const DayData& day, const DateTime& dayDate, const DateTime& now)
{
    return legacy::roster::isTodayOrLater(dayDate, now) && !day.isAcknowledged;
}

QDate hotelDatumStart(const DayData& day, const QDate& shownDay, bool arrival)
{
    const std::optional<QDate> anreise = day_document::HotelDatum::lesen(day.arrivalDate.text());
    if (arrival)
        return anreise.value_or(shownDay);
    if (const std::optional<QDate> abreise = day_document::HotelDatum::lesen(day.departureDate.text()))
        return *abreise;
    return anreise ? anreise->addDays(1) : shownDay.addDays(1);
}

namespace {

// Coroutine rules: core/src/async/README.md.
QCoro::Task<std::optional<QDate>> hotelKalender(QWidget* context, QDate initial, QString title)
{
    QPointer<VeylDatePickerDialog> dialog =
        new VeylDatePickerDialog(initial, QDate(2020, 1, 1), QDate(2100, 1, 1), context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->calendar()->setLocale(QLocale(QLocale::German));
    auto picked = std::make_shared<std::optional<QDate>>();
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, picked] {
        if (dialog)
            *picked = dialog->selectedDate();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    co_return std::optional<QDate>(*picked);
}

constexpr const char* kHotelKarteQuittiert = "Der Tag ist quittiert und kann nicht mehr geändert werden";

QLabel* hotelKarteGrau(const QString& text, QWidget* parent, int size = 11)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: gray; font-size: %1px;").arg(size));
    return label;
}

} // namespace

HotelKartenWaehler standardHotelKartenWaehler()
{
    HotelKartenWaehler w;
    w.datum = [](QWidget* context, QDate initial, QString title) {
        return hotelKalender(context, initial, std::move(title));
    };
    w.hotel = [](QWidget* context) { return showHotelSearch(context, legacy::roster::DienstplanDaten()); };
    return w;
}

HotelKarte::HotelKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                       QWidget* parent, HotelKartenWaehler waehler)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_waehler(std::move(waehler))
{
    setObjectName(QStringLiteral("hotelKarte"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(8);
    // "&&" shows one ampersand on a button.
    m_kopf = new QPushButton(QStringLiteral("Hotel && Spesen"), this);
    m_kopf->setCheckable(true);
    m_kopf->setFlat(true);
    m_kopf->setIcon(VeylIcons::icon(QStringLiteral("hotel"), QColor(0x607D8B), 22));
    QFont title = m_kopf->font();
    title.setBold(true);
    m_kopf->setFont(title);
    m_kopf->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 6px; }"));
    column->addWidget(m_kopf);

    m_inhalt = new QWidget(this);
    auto* inhalt = new QVBoxLayout(m_inhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(6);
    auto* hotels = new QWidget(m_inhalt);
    m_hotels = new QVBoxLayout(hotels);
    m_hotels->setContentsMargins(0, 0, 0, 0);
    m_hotels->setSpacing(6);
    inhalt->addWidget(hotels);

    const WertFeld anreise = wertFeld(QStringLiteral("Anreise"), QStringLiteral("calendar_today"), m_inhalt, true);
    const WertFeld abreise = wertFeld(QStringLiteral("Abreise"), QStringLiteral("calendar_today"), m_inhalt, true);
    m_anreise = anreise.wert;
    m_anreiseLeeren = anreise.leeren;
    m_abreise = abreise.wert;
    m_abreiseLeeren = abreise.leeren;
    QHBoxLayout* dates = wertFeldZeile(anreise, abreise);
    inhalt->addLayout(dates);

    auto* line = new QFrame(m_inhalt);
    line->setFrameShape(QFrame::HLine);
    inhalt->addWidget(line);
    m_fruehstueck = new QCheckBox(QStringLiteral("Frühstück inklusive"), m_inhalt);
    inhalt->addWidget(m_fruehstueck);
    m_abwesenheit = new QCheckBox(QStringLiteral("Auswärtstätigkeit ohne Hotel"), m_inhalt);
    inhalt->addWidget(m_abwesenheit);
    inhalt->addWidget(hotelKarteGrau(QStringLiteral("Nur setzen, wenn Sie ohne Hoteleintrag auswärts waren (z. B. Schlafwagen). "
                                          "Bei hinterlegtem Hotel wird die Pauschale automatisch ermittelt."),
                           m_inhalt));
    column->addWidget(m_inhalt);
    m_inhalt->hide();

    connect(m_kopf, &QPushButton::toggled, this, [this](bool open) { m_inhalt->setVisible(open); });
    connect(m_anreise, &QPushButton::clicked, this,
            [this] { detach(waehleHotelDatum(true), this, QStringLiteral("Anreise wählen")); });
    connect(m_abreise, &QPushButton::clicked, this,
            [this] { detach(waehleHotelDatum(false), this, QStringLiteral("Abreise wählen")); });
    connect(m_anreiseLeeren, &QPushButton::clicked, this, [this] { m_aktionen.updateHotelDatum(std::nullopt, true); });
    connect(m_abreiseLeeren, &QPushButton::clicked, this, [this] { m_aktionen.updateHotelDatum(std::nullopt, false); });
    connect(m_fruehstueck, &QCheckBox::clicked, this, [this](bool on) { m_aktionen.updateFruehstueckChecked(on); });
    connect(m_abwesenheit, &QCheckBox::clicked, this, [this](bool on) { m_aktionen.updateAbwesenheitChecked(on); });
    connect(&m_vm, &legacy::roster::DienstplanViewModel::changed, this, &HotelKarte::rebuild);
    rebuild();
}

bool HotelKarte::aufgeklappt() const { return m_kopf->isChecked(); }

void HotelKarte::setAufgeklappt(bool value) { m_kopf->setChecked(value); }

QPushButton* HotelKarte::knopf(const QString& text) const
{
    for (QPushButton* button : m_inhalt->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisibleTo(m_inhalt))
            return button;
    return nullptr;
}

std::optional<QString> HotelKarte::zeile(const QString& label, bool secondHotel) const
{
    for (QWidget* row : m_inhalt->findChildren<QWidget*>(QStringLiteral("hotelZeile")))
        if (row->property("label").toString() == label && row->property("second").toBool() == secondHotel &&
            row->isVisibleTo(m_inhalt))
            return row->property("wert").toString();
    return std::nullopt;
}

QWidget* HotelKarte::hotelBlock(const DayData& day, bool second)
{
    auto* block = new QWidget;
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    const QString name = (second ? day.nextHotelName : day.hotelName).text();
    const QString address = (second ? day.nextHotelLocation : day.hotelLocation).text();
    const QString phone = (second ? day.nextHotelPhone : day.hotelPhone).text();
    auto row = [&](const char* icon, const QString& label, const QString& value, std::function<void()> tap) {
        if (value.isEmpty())
            return;
        auto* line = new QWidget(block);
        line->setObjectName(QStringLiteral("hotelZeile"));
        line->setProperty("label", label);
        line->setProperty("second", second);
        line->setProperty("wert", value);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        auto* mark = new QLabel(line);
        mark->setPixmap(VeylIcons::pixmap(QString::fromLatin1(icon), QColor(0x607D8B), 18));
        h->addWidget(mark);
        auto* caption = hotelKarteGrau(label, line);
        caption->setMinimumWidth(76);
        caption->setWordWrap(false);
        h->addWidget(caption);
        if (tap) {
            auto* link = new QPushButton(value, line);
            link->setFlat(true);
            link->setCursor(Qt::PointingHandCursor);
            link->setIcon(VeylIcons::icon(QStringLiteral("open_in_new"), QColor(0x1976D2), 14));
            link->setLayoutDirection(Qt::RightToLeft);
            link->setStyleSheet(QStringLiteral("QPushButton { text-decoration: underline; text-align: left; border: none; }"));
            connect(link, &QPushButton::clicked, this, std::move(tap));
            h->addWidget(link, 1);
        } else {
            auto* text = new QLabel(value, line);
            text->setWordWrap(true);
            h->addWidget(text, 1);
        }
        lines->addWidget(line);
    };
    row("hotel", QStringLiteral("Hotelname"), name.isEmpty() ? QStringLiteral("—") : name, {});
    QPointer<HotelKarte> self(this);
    row("place", QStringLiteral("Adresse"), address, [self, address] {
        if (self)
            MapLauncher::launchMaps(self, address);
    });
    row("phone", QStringLiteral("Telefon"), phone, [self, phone] {
        if (self)
            MapLauncher::launchPhone(self, phone);
    });
    if (m_bearbeitbar)
        lines->addWidget(aktionsZeile(second, !name.trimmed().isEmpty()));
    return block;
}

QWidget* HotelKarte::aktionsZeile(bool second, bool present)
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* choose = new QPushButton(present ? QStringLiteral("Hotel wechseln") : QStringLiteral("Hotel wählen"), row);
    choose->setIcon(VeylIcons::icon(QStringLiteral("search"), QColor(0x1976D2), 18));
    connect(choose, &QPushButton::clicked, this,
            [this, second] { detach(waehleHotel(second), this, QStringLiteral("Hotelwahl")); });
    h->addWidget(choose);
    if (present || second) {
        auto* clear = new QPushButton(second ? QStringLiteral("Entfernen") : QStringLiteral("Leeren"), row);
        clear->setStyleSheet(QStringLiteral("QPushButton { color: #D32F2F; }"));
        connect(clear, &QPushButton::clicked, this, [this, second] { m_aktionen.clearHotelSelection(second); });
        h->addWidget(clear);
    }
    if (m_vm.currentData()) {
        // Suggestions for the day's station come with the hotel directory's
        // station links; until then the button only explains itself.
        auto* suggest = new QPushButton(QStringLiteral("Vorschlag"), row);
        suggest->setObjectName(QStringLiteral("hotelVorschlag"));
        suggest->setEnabled(false);
        suggest->setToolTip(QStringLiteral("Hotelvorschläge zum Bahnhof des Tages sind hier noch nicht verfügbar."));
        h->addWidget(suggest);
    }
    h->addStretch(1);
    return row;
}

void HotelKarte::rebuild()
{
    while (QLayoutItem* item = m_hotels->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Gone from the card at once; deleted once a tap on it returned.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const DayData* day = m_vm.currentData();
    setVisible(day != nullptr);
    if (!day)
        return;
    const DateTime date = m_vm.getDateForPage(m_vm.currentPageIndex);
    m_bearbeitbar = hotelKarteBearbeitbar(*day, date, m_vm.jetzt());
    m_hotels->addWidget(hotelBlock(*day, false));
    if (day->showNextHotel) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        m_hotels->addWidget(line);
        auto* title = new QLabel(QStringLiteral("Übergangshotel"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        m_hotels->addWidget(title);
        m_hotels->addWidget(hotelKarteGrau(QStringLiteral("Zweites Haus für die Nacht nach diesem Tag. Zählt für den "
                                                "Verpflegungsmehraufwand als Übernachtung."),
                                 nullptr));
        m_hotels->addWidget(hotelBlock(*day, true));
    } else if (m_bearbeitbar) {
        auto* add = new QPushButton(QStringLiteral("Übergangshotel hinzufügen"));
        add->setFlat(true);
        add->setIcon(VeylIcons::icon(QStringLiteral("add"), QColor(0x1976D2), 18));
        connect(add, &QPushButton::clicked, this, [this] { m_aktionen.toggleUebergangshotel(); });
        m_hotels->addWidget(add);
    }

    // Shown now, not at the layout's next turn.
    for (int k = 0; k < m_hotels->count(); ++k)
        if (QWidget* w = m_hotels->itemAt(k)->widget())
            w->show();

    const QString anreise = day_document::HotelDatum::anzeigen(day->arrivalDate.text());
    const QString abreise = day_document::HotelDatum::anzeigen(day->departureDate.text());
    m_anreise->setText(anreise.isEmpty() ? QStringLiteral("—") : anreise);
    m_abreise->setText(abreise.isEmpty() ? QStringLiteral("—") : abreise);
    m_anreiseLeeren->setVisible(!day->arrivalDate.text().isEmpty());
    m_abreiseLeeren->setVisible(!day->departureDate.text().isEmpty());
    m_fruehstueck->setChecked(day->fruehstueckChecked);
    m_abwesenheit->setChecked(day->abwesenheitChecked);

    // An acknowledged day shows everything and accepts no input.
    m_inhalt->setEnabled(!day->isAcknowledged);
    m_inhalt->setToolTip(day->isAcknowledged ? QString::fromUtf8(kHotelKarteQuittiert) : QString());
    update();
}

// Coroutine rules: core/src/async/README.md.
QCoro::Task<void> HotelKarte::waehleHotel(bool second)
{
    QPointer<HotelKarte> self(this);
    HotelWahl wahl = m_waehler.hotel;
    QCoro::Task<std::optional<hotel::HotelData>> picking = wahl(this);
    const std::optional<hotel::HotelData> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    m_aktionen.applyHotelSelection(picked->name, picked->phoneNumber, picked->location, second);
}

QCoro::Task<void> HotelKarte::waehleHotelDatum(bool arrival)
{
    QPointer<HotelKarte> self(this);
    const DayData* day = m_vm.currentData();
    if (!day)
        co_return;
    const QDate initial = hotelDatumStart(*day, m_vm.getDateForPage(m_vm.currentPageIndex).date(), arrival);
    HotelKalender kalender = m_waehler.datum;
    const QString title = arrival ? QStringLiteral("Anreise wählen") : QStringLiteral("Abreise wählen");
    QCoro::Task<std::optional<QDate>> picking = kalender(this, initial, title);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    m_aktionen.updateHotelDatum(*picked, arrival);
}

void HotelKarte::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border(0x607D8B);
    border.setAlpha(50);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, palette().base());
    if (m_inhalt && !m_inhalt->isEnabled())
        painter.setOpacity(0.5);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

} // namespace veyl::roster_day
