#include "features/roster_day/schicht_status_dialog.h"

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/schichttausch_angebot.h"
#include "features/roster_day/shift_time_controls.h"
#include "features/roster_day/status_farben.h"
#include "features/roster_day/tagesdetail_felder.h"
#include "features/roster_day/tagesstatus_karte.h"
#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "day_document/shift_entries.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veyl::roster_day {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using legacy::roster::DienstplanViewModel;
using veyl::roster::DienstplanTagAktionen;

namespace {

SchichtStatusEintrag taetigkeit(const char* titel, const char* text, const char* symbol, const QColor& farbe,
                                std::optional<ServiceType> typ = std::nullopt, const char* untertitel = "")
{
    SchichtStatusEintrag e;
    e.titel = QString::fromUtf8(titel);
    e.untertitel = QString::fromUtf8(untertitel);
    e.symbol = QString::fromLatin1(symbol);
    e.farbe = farbe;
    e.wirkung = SchichtStatusWirkung::taetigkeit;
    e.taetigkeit = QString::fromUtf8(text);
    e.typ = typ;
    return e;
}

SchichtStatusEintrag mitWirkung(SchichtStatusEintrag e, SchichtStatusWirkung wirkung)
{
    e.wirkung = wirkung;
    e.taetigkeit.clear();
    e.typ.reset();
    return e;
}

SchichtStatusEintrag tagesstatus(const char* titel, const char* symbol, const QColor& farbe, DayStatus status,
                                 const char* untertitel = "")
{
    SchichtStatusEintrag e = mitWirkung(taetigkeit(titel, "", symbol, farbe, std::nullopt, untertitel),
                                        SchichtStatusWirkung::tagesstatus);
    e.status = status;
    return e;
}

} // namespace

QList<SchichtStatusEintrag> schichtStatusEintraege(bool driverView, int shiftCount)
{
    QList<SchichtStatusEintrag> list;
    if (driverView) {
        list.append(taetigkeit("Dienst (Normal)", "Dienst", "train", farben::blaugrau));
        list.append(mitWirkung(taetigkeit("Bereitschaft", "", "phone_in_talk", farben::helllila),
                               SchichtStatusWirkung::bereitschaft));
        list.append(taetigkeit("Gastfahrt innerhalb Dienst", "Gastfahrt innerhalb Dienst",
                               "airline_seat_recline_normal", farben::indigo, ServiceType::gastfahrtInnerhalb));
    } else {
        list.append(taetigkeit("Kastelor Dienst", "Kastelor Dienst", "engineering", farben::dunkelgrau));
        list.append(taetigkeit("Wagenuntersuchung (WU)", "WU", "search", farben::blau));
        list.append(taetigkeit("Rangierbegleitung (RB)", "RB", "sync_alt", farben::cyan));
        list.append(taetigkeit("WU + Rangierbegleitung", "WU + RB", "call_merge", farben::petrol, std::nullopt,
                               "Beides in einer Schicht"));
        list.append(taetigkeit("Bestreifung", "Bestreifung", "directions_walk", farben::braun));
        list.append(taetigkeit("Bremsprobe (BrPr)", "Bremsprobe", "speed", farben::tieforange));
        list.append(mitWirkung(taetigkeit("Bereitschaft (KAST)", "", "phone_in_talk", farben::helllila),
                               SchichtStatusWirkung::bereitschaft));
        list.append(mitWirkung(taetigkeit("Weitere Tätigkeit …", "", "more_horiz", farben::blaugrau, std::nullopt,
                                          "WSU, Schlüsseln, RID-Kontrolle, Freigabe …"),
                               SchichtStatusWirkung::weitereTaetigkeit));
    }
    SchichtStatusEintrag arbeitszug =
        taetigkeit("Arbeitszug (AZ / Fz Rb Bau)", "Arbeitszug", "construction", farben::bernstein, ServiceType::arbeitszug);
    arbeitszug.kennung = QStringLiteral("schichtstatus-arbeitszug");
    list.append(arbeitszug);
    list.append(taetigkeit("Schulung", "Schulung", "school", farben::blau, ServiceType::schulung));
    if (driverView)
        list.append(taetigkeit("Baureihenschulung", "Baureihenschulung", "menu_book", farben::indigo,
                               ServiceType::baureihenschulung));
    list.append(taetigkeit("warten auf Zug", "warten auf Zug", "hourglass_empty", farben::blaugrau, ServiceType::wartenAufZug));
    if (driverView)
        list.append(taetigkeit("Simulator", "Simulator", "computer", farben::petrol, ServiceType::simulator));
    list.append(mitWirkung(taetigkeit("Ausfall (Schicht)", "", "cancel", farben::hellorange), SchichtStatusWirkung::ausfall));
    if (shiftCount > 1)
        list.append(mitWirkung(taetigkeit("Schicht löschen", "", "delete", farben::rot), SchichtStatusWirkung::loeschen));
    list.append(tagesstatus("Frei", "weekend", farben::gruen, DayStatus::frei));
    list.append(tagesstatus("Urlaub", "beach_access", farben::blau, DayStatus::urlaub));
    list.append(tagesstatus("Krank", "medical_services", farben::orange, DayStatus::krank));
    list.append(tagesstatus("Verfügbar / Nicht verplant", "event_available", farben::lila, DayStatus::verfuegbar,
                            "Einsatzbereit, aber an diesem Tag nicht eingeteilt. Erzeugt keine Arbeitszeit."));
    return list;
}

void schichtStatusAnwenden(const SchichtStatusEintrag& eintrag, DienstplanTagAktionen& aktionen, int shift)
{
    if (shift < 0)
        return;
    const auto position = std::size_t(shift);
    switch (eintrag.wirkung) {
    case SchichtStatusWirkung::taetigkeit:
        aktionen.updateActivity(eintrag.taetigkeit, position);
        if (eintrag.typ)
            aktionen.updateServiceType(eintrag.typ, position);
        return;
    case SchichtStatusWirkung::bereitschaft:
        aktionen.setShiftAsBereitschaft(position);
        return;
    case SchichtStatusWirkung::ausfall:
        aktionen.toggleShiftCancellation(position);
        return;
    case SchichtStatusWirkung::tagesstatus:
        if (eintrag.status)
            aktionen.setDayStatusWithAutoTime(*eintrag.status);
        return;
    case SchichtStatusWirkung::weitereTaetigkeit:
    case SchichtStatusWirkung::loeschen:
        // These open a dialog of their own (showShiftStatusDialog).
        return;
    }
}

// ---- the dialog ----

SchichtStatusDialog::SchichtStatusDialog(int shift, bool driverView, int shiftCount, QWidget* angebot,
                                         QWidget* parent)
    : QDialog(parent), m_eintraege(schichtStatusEintraege(driverView, shiftCount)), m_angebot(angebot)
{
    const QString title = QStringLiteral("Status für Schicht %1 ändern").arg(shift + 1);
    setObjectName(QStringLiteral("schichtStatusDialog"));
    setWindowTitle(title);
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 24, 0, 12);
    column->setSpacing(8);
    QLabel* heading = VeylStyle::label(title, "headlineSmall", this);
    heading->setContentsMargins(24, 0, 24, 4);
    column->addWidget(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("schichtStatusListe"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    bool tagesTeil = false;
    for (const SchichtStatusEintrag& eintrag : m_eintraege) {
        if (eintrag.wirkung == SchichtStatusWirkung::tagesstatus && !tagesTeil) {
            tagesTeil = true;
            if (m_angebot) {
                auto* holder = new QWidget(list);
                auto* line = new QHBoxLayout(holder);
                line->setContentsMargins(12, 4, 16, 4);
                m_angebot->setParent(holder);
                line->addWidget(m_angebot, 0, Qt::AlignLeft);
                line->addStretch(1);
                rows->addWidget(holder);
            }
            rows->addWidget(VeylStyle::divider(list));
            QLabel* caption = VeylStyle::label(QStringLiteral("Tages-Status (für alle Schichten)"), "labelMedium", list);
            caption->setContentsMargins(16, 8, 16, 4);
            VeylStyle::setTone(caption, "muted");
            rows->addWidget(caption);
        }
        auto* zeile = new StatusEintragZeile(eintrag.symbol, eintrag.farbe, eintrag.titel, eintrag.untertitel, list);
        if (!eintrag.kennung.isEmpty())
            zeile->setObjectName(eintrag.kennung);
        if (eintrag.wirkung == SchichtStatusWirkung::loeschen)
            zeile->setTitelInFarbe(true);
        connect(zeile, &StatusEintragZeile::clicked, this, [this, eintrag] {
            m_gewaehlt = eintrag;
            accept();
        });
        m_zeilen.append(zeile);
        rows->addWidget(zeile);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    resize(420, 640);
}

StatusEintragZeile* SchichtStatusDialog::zeile(const QString& titel) const
{
    for (StatusEintragZeile* row : m_zeilen)
        if (row->titel() == titel)
            return row;
    return nullptr;
}

QCoro::Task<void> confirmRemoveShift(QWidget* context, DienstplanTagAktionen& aktionen, int shift)
{
    DienstplanTagAktionen* edits = &aktionen;
    QPointer<QWidget> page(context);
    QCoro::Task<bool> asking =
        veylConfirm(context ? context->window() : nullptr, QStringLiteral("Schicht entfernen?"),
                    QStringLiteral("Möchten Sie diese komplette Schicht wirklich aus der Liste löschen?"),
                    QStringLiteral("Schicht löschen"), QStringLiteral("Abbrechen"), true);
    const bool ja = co_await std::move(asking);
    if (ja && page && shift >= 0)
        edits->removeShift(std::size_t(shift));
}

QCoro::Task<void> showShiftStatusDialog(QWidget* context, DienstplanViewModel& vm, DienstplanTagAktionen& aktionen,
                                        int shift, DaySelectionTarget* auswahl, SchichttauschAngebot angebot)
{
    QPointer<QWidget> page(context);
    QPointer<DienstplanViewModel> model(&vm);
    DienstplanTagAktionen* edits = &aktionen;
    const DayData* day = vm.currentData();
    if (!day)
        co_return;
    const int count = int(day->shifts.size());
    QWidget* parent = context ? context->window() : nullptr;

    if (!angebot) {
        const DateTime today = vm.jetzt();
        angebot = [today](const DateTime& date, const DayData& shown, int position, const QString& name,
                          std::function<void()> done) {
            return schichttauschAnbieten(date, shown, position, name, std::move(done), today);
        };
    }
    auto fertig = std::make_shared<QPointer<SchichtStatusDialog>>();
    QWidget* control = nullptr;
    if (!day->isAcknowledged && angebot) {
        control = angebot(vm.getDateForPage(vm.currentPageIndex), *day, shift, vm.anzeigename().value_or(QString()),
                          [fertig] {
                              if (*fertig)
                                  (*fertig)->reject();
                          });
    }
    QPointer<SchichtStatusDialog> dialog = new SchichtStatusDialog(shift, vm.isDriverView, count, control, parent);
    *fertig = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto gewaehlt = std::make_shared<std::optional<SchichtStatusEintrag>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(),
                     [gewaehlt, dialog](int) { *gewaehlt = dialog ? dialog->gewaehlt() : std::nullopt; });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!*gewaehlt || !model || !page)
        co_return;
    const SchichtStatusEintrag eintrag = **gewaehlt;
    if (eintrag.wirkung == SchichtStatusWirkung::weitereTaetigkeit) {
        if (auswahl) {
            QCoro::Task<void> searching = showActivitySearch(page, auswahl, shift);
            co_await std::move(searching);
        }
        co_return;
    }
    if (eintrag.wirkung == SchichtStatusWirkung::loeschen) {
        QCoro::Task<void> asking = confirmRemoveShift(page, *edits, shift);
        co_await std::move(asking);
        co_return;
    }
    schichtStatusAnwenden(eintrag, *edits, shift);
}

// ---- the four fields of the shift edit dialog ----

SchichtBearbeitenFelder::SchichtBearbeitenFelder(DienstplanViewModel& vm, DienstplanTagAktionen& aktionen, int shift,
                                                 DaySelectionTarget* auswahl, std::function<void()> refresh,
                                                 Zeitwahl zeitwahl, QWidget* parent)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_shift(shift), m_auswahl(auswahl),
      m_refresh(std::move(refresh)), m_zeitwahl(zeitwahl ? std::move(zeitwahl) : Zeitwahl(&selectDateTime))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const auto start = [this](QCoro::Task<void> (SchichtBearbeitenFelder::*pick)(), const char* where) {
        return [this, pick, where] { detach((this->*pick)(), this, QString::fromLatin1(where)); };
    };
    const auto optionen = [](const QString& symbol, const QString& label) {
        return WahlBox::Optionen{symbol, label, QStringLiteral("Wählen..."), QStringLiteral("chevron_right"),
                                 QStringLiteral("Leeren"), true};
    };
    m_ort = new WahlBox(optionen(QStringLiteral("location_on"), QStringLiteral("Einsatzort")),
                        start(&SchichtBearbeitenFelder::ortWaehlen, "Einsatzort wählen"),
                        [this] {
                            m_aktionen.updateLocationName(QString(), std::size_t(m_shift));
                            geaendert();
                        },
                        this);
    m_kunde = new WahlBox(optionen(QStringLiteral("business_center"), QStringLiteral("Kunde")),
                          start(&SchichtBearbeitenFelder::kundeWaehlen, "Kunde wählen"),
                          [this] {
                              m_aktionen.updateClientName(QString(), std::size_t(m_shift));
                              m_aktionen.updateEvuCustomer(std::nullopt, std::size_t(m_shift));
                              geaendert();
                          },
                          this);
    m_beginn = new WahlBox(optionen(QStringLiteral("login"), QStringLiteral("Geplanter Beginn")),
                           start(&SchichtBearbeitenFelder::beginnWaehlen, "Geplanten Beginn wählen"), {}, this);
    m_ende = new WahlBox(optionen(QStringLiteral("logout"), QStringLiteral("Geplantes Ende")),
                         start(&SchichtBearbeitenFelder::endeWaehlen, "Geplantes Ende wählen"), {}, this);
    for (WahlBox* field : {m_ort, m_kunde, m_beginn, m_ende})
        column->addWidget(field);
    aktualisieren();
}

void SchichtBearbeitenFelder::aktualisieren()
{
    const DayData* day = m_vm.currentData();
    const ShiftSpecificData* shift =
        day && m_shift >= 0 && std::size_t(m_shift) < day->shifts.size() ? &day->shifts[std::size_t(m_shift)] : nullptr;
    m_ort->setWert(shift ? shift->locationName.text() : QString());
    m_kunde->setWert(shift ? shift->clientName.text() : QString());
    m_beginn->setWert(shift && shift->scheduleStartTime ? formatTime(shift->scheduleStartTime) : QString());
    m_ende->setWert(shift && shift->scheduleEndTime ? formatTime(shift->scheduleEndTime) : QString());
}

void SchichtBearbeitenFelder::geaendert()
{
    aktualisieren();
    if (m_refresh)
        m_refresh();
}

QCoro::Task<void> SchichtBearbeitenFelder::ortWaehlen()
{
    QPointer<SchichtBearbeitenFelder> self(this);
    if (!m_auswahl)
        co_return;
    QCoro::Task<void> searching = showStationSearch(this, m_auswahl, [self](const QString& name) {
        if (!self)
            return;
        self->m_aktionen.updateLocationName(name, std::size_t(self->m_shift));
        self->geaendert();
    });
    co_await std::move(searching);
}

QCoro::Task<void> SchichtBearbeitenFelder::kundeWaehlen()
{
    QPointer<SchichtBearbeitenFelder> self(this);
    if (!m_auswahl)
        co_return;
    QCoro::Task<void> searching = showEvuSearch(this, m_auswahl, m_shift, [self](const QString& name) {
        if (!self)
            return;
        self->m_aktionen.updateClientName(name, std::size_t(self->m_shift));
        self->m_aktionen.updateEvuCustomer(name, std::size_t(self->m_shift));
        self->geaendert();
    });
    co_await std::move(searching);
}

QCoro::Task<void> SchichtBearbeitenFelder::beginnWaehlen()
{
    QPointer<SchichtBearbeitenFelder> self(this);
    const DayData* day = m_vm.currentData();
    if (!day || m_shift < 0 || std::size_t(m_shift) >= day->shifts.size())
        co_return;
    const ShiftSpecificData& shift = day->shifts[std::size_t(m_shift)];
    const DateTime initial = shift.scheduleStartTime.value_or(m_vm.getDateForPage(m_vm.currentPageIndex));
    QCoro::Task<std::optional<DateTime>> picking = m_zeitwahl(this, initial);
    const std::optional<DateTime> chosen = co_await std::move(picking);
    if (!chosen || !self)
        co_return;
    self->m_aktionen.updateScheduleStartTime(*chosen, std::size_t(self->m_shift));
    self->geaendert();
}

QCoro::Task<void> SchichtBearbeitenFelder::endeWaehlen()
{
    QPointer<SchichtBearbeitenFelder> self(this);
    const DayData* day = m_vm.currentData();
    if (!day || m_shift < 0 || std::size_t(m_shift) >= day->shifts.size())
        co_return;
    const ShiftSpecificData& shift = day->shifts[std::size_t(m_shift)];
    const DateTime initial = shift.scheduleEndTime.value_or(
        shift.scheduleStartTime.value_or(m_vm.getDateForPage(m_vm.currentPageIndex)));
    QCoro::Task<std::optional<DateTime>> picking = m_zeitwahl(this, initial);
    const std::optional<DateTime> chosen = co_await std::move(picking);
    if (!chosen || !self)
        co_return;
    self->m_aktionen.updateScheduleEndTime(*chosen, std::size_t(self->m_shift));
    self->geaendert();
}

// ---- status symbol buttons ----

namespace {

class StatusSymbolKnopf : public QToolButton {
public:
    StatusSymbolKnopf(const QString& symbol, const QColor& farbe, bool hervorgehoben, QWidget* parent)
        : QToolButton(parent), m_symbol(symbol), m_farbe(farbe), m_hervorgehoben(hervorgehoben)
    {
        setObjectName(QStringLiteral("statusSymbolAktion"));
        setMinimumSize(40, 40);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool aktiv = isEnabled();
        if (m_hervorgehoben) {
            QColor fill = m_farbe;
            fill.setAlpha(aktiv ? 38 : 12);
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 10, 10);
            painter.fillPath(path, fill);
        } else if (aktiv && underMouse()) {
            QColor fill = m_farbe;
            fill.setAlpha(20);
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 10, 10);
            painter.fillPath(path, fill);
        }
        QColor icon = m_farbe;
        if (!aktiv)
            icon.setAlpha(90);
        const QRectF box((width() - 20) / 2.0, (height() - 20) / 2.0, 20, 20);
        VeylIcons::paint(painter, box, m_symbol, icon, 20);
        if (hasFocus()) {
            painter.setPen(QPen(m_farbe, 2));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        }
    }

private:
    QString m_symbol;
    QColor m_farbe;
    bool m_hervorgehoben;
};

} // namespace

QWidget* statusSymbolAktion(const QString& label, const QString& symbol, std::function<void()> action,
                            const QColor& farbe, bool hervorgehoben, QWidget* parent)
{
    auto* button = new StatusSymbolKnopf(symbol, farbe, hervorgehoben, parent);
    if (action) {
        button->setToolTip(label);
        button->setAccessibleName(label);
        QObject::connect(button, &QToolButton::clicked, button, [action] { action(); });
    } else {
        button->setEnabled(false);
        button->setToolTip(QStringLiteral("Der Tag ist quittiert und kann nicht mehr geändert werden"));
        button->setAccessibleName(label);
    }
    return button;
}

} // namespace veyl::roster_day
