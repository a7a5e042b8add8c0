#include "dienstplan_tag_seite.h"

#include "dienstplan_konstanten.h"
#include "dienstplan_navigation.h"
#include "dienstplan_tag_adapter.h"
#include "dienstplan_tag_aktionen.h"
#include "dienstplan_tag_texte.h"
#include "dienstplan_tag_umfeld.h"
#include "dienstplan_view_model.h"
#include "dienstplan_zeilen.h"
#include "roster_pager.h"
#include "schicht_karte.h"
#include "schichtpapiere_im_dienstplan.h"

#include "features/acknowledgements/roster_change_widgets.h"
#include "features/roster_day/bearbeitungsmodus_leiste.h"
#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/hotel_karte.h"
#include "features/roster_day/schicht_status_dialog.h"
#include "features/roster_day/monatsstatistik_karte.h"
#include "features/roster_day/schichttausch_karte.h"
#include "features/roster_day/urlaubsantrag_karte.h"
#include "features/roster_day/tagesstatus_karte.h"
#include "features/roster_day/map_launcher.h"
#include "features/roster_day/shift_time_controls.h"
#include "features/roster_day/tages_hinweise.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl::legacy::roster {

namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

const QString kQuittiertTooltip = QStringLiteral("Der Tag ist quittiert und kann nicht mehr geändert werden");

// The month-jump icon: three chevrons at 0, 5 and 10 inside 28 × 18.
class MonatsPfeil : public QWidget {
public:
    MonatsPfeil(bool links, QColor farbe, QWidget* parent) : QWidget(parent), m_links(links), m_farbe(farbe)
    {
        setFixedSize(28, 18);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QString name = m_links ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
        for (const int x : {0, 5, 10})
            VeylIcons::paint(painter, QRectF(x, 0, 18, 18), name, m_farbe, 18);
    }

private:
    bool m_links;
    QColor m_farbe;
};

QAbstractButton* kopfKnopf(const QString& icon, const QString& tooltip, const QColor& farbe, QWidget* parent)
{
    auto* button = new VeylIconButton(icon, tooltip, parent);
    button->setMinimumTapSize(34);
    button->setGlyphSize(22);
    button->setColorPicker([farbe](const VeylColors&) { return farbe; });
    return button;
}

QAbstractButton* monatsKnopf(bool links, const QString& tooltip, const QColor& farbe, QWidget* parent)
{
    auto* button = new VeylIconButton(QString(), tooltip, parent);
    button->setMinimumTapSize(34);
    auto* arrow = new MonatsPfeil(links, farbe, button);
    arrow->move(3, 8);
    return button;
}

QLabel* kleinerTitel(const QString& text, const QColor& farbe, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(11);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    font.setBold(true);
    label->setFont(font);
    QColor faint = farbe;
    faint.setAlpha(180);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(faint.name(QColor::HexArgb)));
    return label;
}

QLabel* wert(const QString& text, int px, const QColor& farbe, QWidget* parent, bool bold = true)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(px);
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(farbe.name()));
    return label;
}

// _statusAktion: a small outlined button; disabled (and saying why) without action.
QPushButton* statusAktion(const QString& tooltip, const QString& icon, std::function<void()> action,
                          const QString& label, const QColor& farbe, bool hervorgehoben, QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    button->setFixedHeight(36);
    QColor color = farbe;
    if (!action)
        color.setAlpha(110);
    button->setIcon(VeylIcons::icon(icon, color, 16));
    QFont font = button->font();
    font.setPixelSize(12);
    font.setWeight(hervorgehoben ? QFont::Bold : QFont::DemiBold);
    button->setFont(font);
    QColor tint = farbe;
    tint.setAlpha(hervorgehoben && action ? 30 : 0);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 8px; padding: 0 10px; background: %2; }")
            .arg(color.name(QColor::HexArgb), tint.name(QColor::HexArgb)));
    button->setToolTip(action ? tooltip : kQuittiertTooltip);
    button->setEnabled(bool(action));
    if (action)
        QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

// _statusZeile: icon, label, value, extra line and the map, call and finder actions.
QWidget* statusZeile(const QString& icon, const QString& label, const QColor& farbe, const QString& value,
                     const QString& zusatz, std::function<void()> aufKarte, std::function<void()> anrufen,
                     std::function<void()> imFinder, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("statusZeile"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* symbol = new VeylIconView(icon, 16, row);
    QColor faint = farbe;
    faint.setAlpha(170);
    symbol->setColor(faint);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(kleinerTitel(label, farbe, row));
    QLabel* valueLabel = wert(value, 15, farbe, row);
    valueLabel->setObjectName(QStringLiteral("statusWert"));
    valueLabel->setMaximumHeight(valueLabel->fontMetrics().lineSpacing() * 2 + 4);
    texts->addWidget(valueLabel);
    if (!zusatz.isEmpty()) {
        QLabel* extra = wert(zusatz, 12, farbe, row, false);
        extra->setObjectName(QStringLiteral("statusZusatz"));
        texts->addWidget(extra);
    }
    layout->addLayout(texts, 1);
    if (aufKarte || anrufen) {
        if (imFinder)
            layout->addWidget(roster_day::statusSymbolAktion(
                QStringLiteral("Betriebsstelle im Finder öffnen - Gleise, Kontakte, Besonderheiten"),
                QStringLiteral("travel_explore"), imFinder, farbe, false, row));
        auto* stack = new QVBoxLayout;
        if (aufKarte)
            stack->addWidget(roster_day::statusSymbolAktion(QStringLiteral("In der Karten-App öffnen"),
                                                            QStringLiteral("map"), aufKarte, farbe, false, row));
        if (anrufen)
            stack->addWidget(roster_day::statusSymbolAktion(QStringLiteral("Hinterlegte Telefonnummer anrufen"),
                                                            QStringLiteral("call"), anrufen, farbe, false, row));
        layout->addLayout(stack);
    }
    return row;
}

// A card that opens its action when clicked on a free spot.
class TippKarte : public QFrame {
public:
    TippKarte(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {}
    void tippen()
    {
        if (m_onTap)
            m_onTap();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            tippen();
    }

private:
    std::function<void()> m_onTap;
};

void snack(QWidget* context, const QString& text, bool fehler = false)
{
    if (!context)
        return;
    VeylSnackBarMessage message;
    message.text = text;
    message.duration = std::chrono::seconds(2);
    const VeylColors colors = VeylContext::veylColors(context);
    message.background = fehler ? colors.danger.base : colors.success.base;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    if (fehler)
        host->dismiss();
    host->show(std::move(message));
}

} // namespace

DienstplanTagSeite::DienstplanTagSeite(DienstplanTagUmfeld& umfeld, int pageIndex, QWidget* parent)
    : QWidget(parent), m_umfeld(umfeld), m_page(pageIndex), m_date(getDateForPage(pageIndex))
{
    setObjectName(QStringLiteral("dienstplanTag"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString label = dayLabel(m_date.date());
    const int comma = label.indexOf(u',');
    m_wochentag = comma < 0 ? label : label.left(comma);
    m_kw = QStringLiteral("KW ") + QString::number(isoWeekNumber(m_date.date()));
    aktualisieren();
    // The status colours are worked out when the page is built: a new theme
    // builds it again.
    veylOnThemeChange(this, [this] {
        if (!m_gebaut || VeylContext::theme(this).get() == m_themaBeimAufbau)
            return;
        m_gestalt = VeylMap();
        aktualisieren();
    });
}

QString DienstplanTagSeite::wochentagText() const { return m_wochentag; }
QString DienstplanTagSeite::kalenderwocheText() const { return m_kw; }

VeylMap DienstplanTagSeite::gestalt(DayData& day) const
{
    // What the page shows; the texts typed on the page and the save stamps
    // are left out, so typing and saving never rebuild the page under the
    // cursor. The travel cards follow the view model themselves.
    VeylMap map = day.toJson();
    for (const char* key : {"contactName", "contactPhone", "remarksShift1", "remarksShift2", "lastSavedAt",
                            "viewedByDriverAt", "updatedAt"})
        map.remove(QString::fromLatin1(key));
    VeylList shifts;
    const VeylValue stored = map.value(u"shifts");
    if (stored.isList())
        for (const VeylValue& value : stored.toList()) {
            if (!value.isMap()) {
                shifts.push_back(value);
                continue;
            }
            VeylMap shift = value.toMap();
            for (const char* key : {"employeeRemarks", "contactName", "contactPhone", "travelBefore", "travelAfter"})
                shift.remove(QString::fromLatin1(key));
            shifts.push_back(VeylValue(shift));
        }
    map.insert(QStringLiteral("shifts"), VeylValue(shifts));
    const DienstplanViewModel& vm = *m_umfeld.vm;
    map.insert(QStringLiteral("~fahrer"), vm.isDriverView);
    map.insert(QStringLiteral("~gesperrt"), vm.planGesperrt());
    map.insert(QStringLiteral("~freigabe"), vm.freigabeGrund().value_or(QString()));
    // The checks are left out too: they have their own place on the page.
    QStringList overlaps = vm.overlapKeys.values();
    overlaps.sort();
    map.insert(QStringLiteral("~ueberlappung"), overlaps.join(u','));
    return map;
}

void DienstplanTagSeite::aktualisieren()
{
    if (!m_gebaut) {
        neuAufbauen();
        return;
    }
    // The view model notifies from inside the signals of the page's own
    // fields: the page changes after the signal has returned.
    if (m_geplant)
        return;
    m_geplant = true;
    QTimer::singleShot(0, this, [this] {
        m_geplant = false;
        neuAufbauen();
    });
}

void DienstplanTagSeite::neuAufbauen()
{
    DayData* day = m_umfeld.vm->dayAt(m_page);
    if (!day)
        return;
    VeylMap neu = gestalt(*day);
    if (m_gebaut && neu == m_gestalt) {
        if (m_pruefStand != m_umfeld.vm->validationMessages.join(u'\n'))
            pruefHinweiseAufbauen(*day);
        return;
    }
    m_gestalt = std::move(neu);
    m_gebaut = true;
    aufbauen(*day);
}

void DienstplanTagSeite::pruefHinweiseAufbauen(DayData& day)
{
    DienstplanViewModel& vm = *m_umfeld.vm;
    m_pruefStand = vm.validationMessages.join(u'\n');
    if (!m_pruefPlatz)
        return;
    QLayout* spalte = m_pruefPlatz->layout();
    while (QLayoutItem* item = spalte->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_pruefPlatz->setVisible(!vm.validationMessages.isEmpty());
    if (vm.validationMessages.isEmpty())
        return;
    std::function<void(bool)> acknowledge;
    if (!day.isAcknowledged) {
        veyl::roster::DienstplanTagAktionen& aktionen = m_umfeld.adapter->aktionen();
        acknowledge = [&aktionen](bool value) { aktionen.acknowledgePauseViolation(value); };
    }
    QWidget* box = roster_day::pruefHinweisBox(vm.validationMessages, day.isPauseViolationAcknowledged,
                                               std::move(acknowledge), m_pruefPlatz);
    spalte->addWidget(box);
    box->show();
}

QWidget* DienstplanTagSeite::kopf(const DayData& day)
{
    const roster_day::StatusTheme look = roster_day::statusTheme(day, m_umfeld.vm->isDriverView);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("datumKopf"));
    header->setStyleSheet(QStringLiteral("#datumKopf { background: %1; border-bottom-left-radius: 24px; "
                                         "border-bottom-right-radius: 24px; }")
                              .arg(look.hintergrund.name()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 8, 12);
    RosterPager* pager = m_umfeld.pager;
    const QColor fg = look.vordergrund;
    const auto add = [&](QAbstractButton* button, std::function<void()> action, const char* name) {
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
        row->addWidget(button);
    };
    add(monatsKnopf(true, QStringLiteral("Zum Ersten des Vormonats"), fg, header),
        [pager] { pager->jumpToMonthStart(-1); }, "vormonat");
    add(kopfKnopf(QStringLiteral("keyboard_double_arrow_left"), QStringLiteral("Eine Woche zurueck"), fg, header),
        [pager] { pager->jumpPages(-7); }, "wocheZurueck");
    add(kopfKnopf(QStringLiteral("chevron_left"), QStringLiteral("Ein Tag zurueck"), fg, header),
        [pager] { pager->jumpPages(-1); }, "tagZurueck");

    auto* titel = new QWidget(header);
    auto* titelLayout = new QVBoxLayout(titel);
    titelLayout->setContentsMargins(0, 0, 0, 0);
    titelLayout->setSpacing(0);
    auto* tag = new QLabel(m_wochentag, titel);
    tag->setObjectName(QStringLiteral("wochentag"));
    tag->setAlignment(Qt::AlignCenter);
    QFont tagFont = tag->font();
    tagFont.setPixelSize(22);
    tagFont.setBold(true);
    tag->setFont(tagFont);
    tag->setStyleSheet(QStringLiteral("color: %1;").arg(fg.name()));
    tag->setMinimumWidth(40);
    titelLayout->addWidget(tag);
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(8);
    zeile->addStretch(1);
    QColor faint = fg;
    faint.setAlpha(200);
    auto* kw = new QLabel(m_kw, titel);
    kw->setObjectName(QStringLiteral("kalenderwoche"));
    QFont kwFont = kw->font();
    kwFont.setPixelSize(13);
    kwFont.setBold(true);
    kw->setFont(kwFont);
    kw->setStyleSheet(QStringLiteral("color: %1;").arg(faint.name(QColor::HexArgb)));
    const QString label = dayLabel(m_date.date());
    const int comma = label.indexOf(u',');
    auto* datum = new QLabel(comma < 0 ? QString() : label.mid(comma + 1), titel);
    datum->setObjectName(QStringLiteral("datumText"));
    QFont datumFont = datum->font();
    datumFont.setPixelSize(15);
    datum->setFont(datumFont);
    datum->setStyleSheet(QStringLiteral("color: %1;").arg(faint.name(QColor::HexArgb)));
    zeile->addWidget(kw);
    zeile->addWidget(datum);
    zeile->addStretch(1);
    titelLayout->addLayout(zeile);
    row->addWidget(titel, 1);

    add(kopfKnopf(QStringLiteral("chevron_right"), QStringLiteral("Ein Tag vor"), fg, header),
        [pager] { pager->jumpPages(1); }, "tagVor");
    add(kopfKnopf(QStringLiteral("keyboard_double_arrow_right"), QStringLiteral("Eine Woche vor"), fg, header),
        [pager] { pager->jumpPages(7); }, "wocheVor");
    add(monatsKnopf(false, QStringLiteral("Zum Ersten des Folgemonats"), fg, header),
        [pager] { pager->jumpToMonthStart(1); }, "folgemonat");
    return header;
}

void DienstplanTagSeite::aufbauen(DayData& day)
{
    ++m_aufbauten;
    m_themaBeimAufbau = VeylContext::theme(this).get();
    if (m_inhalt) {
        m_inhalt->hide();
        m_inhalt->deleteLater();
    }
    m_inhalt = new QWidget(this);
    layout()->addWidget(m_inhalt);
    auto* column = new QVBoxLayout(m_inhalt);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(kopf(day));

    auto* scroll = new QScrollArea(m_inhalt);
    scroll->setObjectName(QStringLiteral("tagScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* body = new QWidget(scroll);
    auto* blocks = new QVBoxLayout(body);
    blocks->setContentsMargins(16, 16, 16, 96);
    blocks->setSpacing(12);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    DienstplanViewModel& vm = *m_umfeld.vm;
    veyl::roster::DienstplanTagAktionen& aktionen = m_umfeld.adapter->aktionen();
    const bool quittiert = day.isAcknowledged;
    const bool gesperrt = vm.planGesperrt();
    const bool fahrer = vm.isDriverView;

    // 1. The dispatcher's change of this day, while not confirmed.
    blocks->addWidget(new acknowledgements::RosterChangeBanner(m_date, body));
    // 2. The edit-mode bar.
    if (!quittiert)
        blocks->addWidget(new roster_day::BearbeitungsLeiste(vm, body));
    // 3. The day's checks.
    m_pruefPlatz = new QWidget(body);
    m_pruefPlatz->setObjectName(QStringLiteral("pruefPlatz"));
    auto* pruefSpalte = new QVBoxLayout(m_pruefPlatz);
    pruefSpalte->setContentsMargins(0, 0, 0, 0);
    blocks->addWidget(m_pruefPlatz);
    pruefHinweiseAufbauen(day);
    // 4. and 5. The office's lock, the own confirmation.
    if (quittiert)
        blocks->addWidget(roster_day::gesperrtHinweisBox(body));
    else if (day.confirmedByDriverAt)
        blocks->addWidget(roster_day::bestaetigtHinweisBox(*day.confirmedByDriverAt, body));
    // 6. Confirm the day.
    if (!quittiert && !day.confirmedByDriverAt && !day.isEmpty()) {
        auto* confirm = VeylStyle::filledButton(QStringLiteral("Dienstplan quittieren / bestätigen"), body);
        confirm->setObjectName(QStringLiteral("tagBestaetigen"));
        confirm->setMinimumHeight(44);
        veylOnThemeChange(confirm, [confirm] {
            const VeylColorRole& green = VeylContext::veylColors(confirm).success;
            confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 10px; }")
                                       .arg(green.base.name()));
        });
        connect(confirm, &QPushButton::clicked, this,
                [&aktionen, this] { detach(aktionen.confirmDay(), this, QStringLiteral("Tag bestätigen")); });
        blocks->addWidget(confirm);
    }
    // 7. Delete the day's runs or Kastelor shift.
    if (!quittiert && (!gesperrt || fahrer) && !aktionen.loeschUmfang().istLeer()) {
        auto* remove = VeylStyle::outlinedButton(
            fahrer ? QStringLiteral("Zugfahrten dieses Tages löschen") : QStringLiteral("Kastelorschicht löschen"), body);
        remove->setObjectName(QStringLiteral("tagLoeschen"));
        VeylStyle::setDestructive(remove, true);
        connect(remove, &QPushButton::clicked, this,
                [this] { detach(loeschenBestaetigen(), this, QStringLiteral("Löschen bestätigen")); });
        blocks->addWidget(remove);
    }
    // 8. The day's papers.
    if (QWidget* papers = schichtpapiereAmTag(m_date, day, quittiert, body))
        blocks->addWidget(papers);

    // 9. The day's content.
    auto* content = new QWidget(body);
    content->setObjectName(QStringLiteral("tagInhalt"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(16);
    if (quittiert) {
        // Faded, and deaf to every input.
        auto* fade = new QGraphicsOpacityEffect(content);
        fade->setOpacity(0.8);
        content->setGraphicsEffect(fade);
        content->setEnabled(false);
    }
    if (!fahrer)
        contentLayout->addWidget(statusKarte(day));
    else if (day.dayStatus != DayStatus::none)
        contentLayout->addWidget(new roster_day::TagesstatusKarte(vm, aktionen, content));
    const bool ohneStatus = day.dayStatus == DayStatus::none;
    if (ohneStatus && day.shifts.empty()) {
        auto* card = VeylStyle::card(content);
        card->setObjectName(QStringLiteral("keineSchichten"));
        auto* cardLayout = new QVBoxLayout(card);
        auto* text = new QLabel(QStringLiteral("Keine Schichten geplant."), card);
        text->setAlignment(Qt::AlignCenter);
        cardLayout->addWidget(text);
        if (!quittiert && !gesperrt) {
            auto* add = VeylStyle::filledButton(QStringLiteral("Schicht hinzufügen"), card);
            add->setObjectName(QStringLiteral("schichtHinzufuegen"));
            connect(add, &QPushButton::clicked, this, [&aktionen] { aktionen.addShift(); });
            cardLayout->addWidget(add, 0, Qt::AlignCenter);
        }
        contentLayout->addWidget(card);
    } else if (ohneStatus) {
        for (int i = 0; i < int(day.shifts.size()); ++i)
            contentLayout->addWidget(new SchichtKarte(m_umfeld, m_date, day, i, content));
        if (!quittiert && !gesperrt && day.shifts.size() < veyl::roster::DienstplanTagAktionen::kMaxShifts) {
            auto* more = VeylStyle::textButton(QStringLiteral("Weitere Schicht hinzufügen"), content);
            more->setObjectName(QStringLiteral("weitereSchicht"));
            connect(more, &QPushButton::clicked, this, [&aktionen] { aktionen.addShift(); });
            contentLayout->addWidget(more, 0, Qt::AlignCenter);
        }
    }
    // The hotel card below the shifts keeps its open state over rebuilds.
    auto* hotel = new roster_day::HotelKarte(vm, aktionen, content);
    hotel->setAufgeklappt(property("hotelKarteOffen").toBool());
    connect(hotel->kopf(), &QPushButton::toggled, this, [this](bool open) { setProperty("hotelKarteOffen", open); });
    contentLayout->addWidget(hotel);
    // The time-off card closes the day's content.
    contentLayout->addWidget(new roster_day::UrlaubsantragKarte(vm, content));
    blocks->addWidget(content);
    // 10. The swap card and the month figures stay usable on an acknowledged day.
    auto* swap = new roster_day::SchichttauschKarte(vm.anzeigename().value_or(QString()), m_umfeld.tauschboerse, body);
    swap->setObjectName(QStringLiteral("schichttauschKarte"));
    blocks->addWidget(swap);
    blocks->addWidget(new roster_day::MonatsstatistikKarte(vm, body));
    blocks->addStretch(1);
    // Shown at once with everything in it, not at the layout's next turn.
    m_inhalt->show();
}

QWidget* DienstplanTagSeite::statusKarte(const DayData& day)
{
    const roster_day::StatusTheme look = roster_day::statusTheme(day, m_umfeld.vm->isDriverView);
    const QColor fg = look.vordergrund;
    const bool quittiert = day.isAcknowledged;
    std::function<void()> onTap;
    if (!quittiert)
        onTap = [this] { m_umfeld.tagesstatusDialog(this); };
    auto* card = new TippKarte(onTap, this);
    card->setObjectName(QStringLiteral("statusKarte"));
    card->setStyleSheet(QStringLiteral("#statusKarte { background: %1; border-radius: 16px; }").arg(look.hintergrund.name()));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 14);

    // 1. Header row.
    auto* head = new QHBoxLayout;
    auto* icon = new VeylIconView(look.symbol, 32, card);
    icon->setColor(fg);
    head->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(kleinerTitel(QStringLiteral("STATUS"), fg, card));
    QLabel* title = wert(look.titel, 20, fg, card);
    title->setObjectName(QStringLiteral("statusTitel"));
    titles->addWidget(title);
    head->addLayout(titles, 1);
    auto* count = new QVBoxLayout;
    count->setSpacing(0);
    count->addWidget(kleinerTitel(QStringLiteral("SCHICHTEN"), fg, card), 0, Qt::AlignRight);
    QLabel* number = wert(QString::number(day.shifts.size()), 24, fg, card);
    number->setObjectName(QStringLiteral("schichtZahl"));
    number->setAlignment(Qt::AlignRight);
    count->addWidget(number);
    head->addLayout(count);
    layout->addLayout(head);

    // 2. Kind and the one shift's actions.
    const bool artZeigen = !look.art.isEmpty() && look.art != QStringLiteral("-")
                           && look.art.toLower() != look.titel.toLower();
    const bool eineSchicht = day.shifts.size() == 1;
    if (artZeigen || eineSchicht) {
        auto* second = new QHBoxLayout;
        if (artZeigen) {
            auto* art = new QVBoxLayout;
            art->addWidget(kleinerTitel(QStringLiteral("ART"), fg, card));
            art->addWidget(wert(look.art, 17, fg, card));
            second->addLayout(art, 1);
        } else {
            second->addStretch(1);
        }
        if (eineSchicht) {
            std::function<void()> status;
            std::function<void()> bearbeiten;
            if (!quittiert) {
                status = [this] { m_umfeld.schichtStatusDialog(this, 0); };
                bearbeiten = [this] { detach(schichtBearbeiten(0), this, QStringLiteral("Schicht bearbeiten")); };
            }
            QWidget* statusButton =
                roster_day::statusSymbolAktion(QStringLiteral("Schichtstatus ändern - Dienst, Bereitschaft, Ausfall"),
                                               QStringLiteral("tune"), status, fg, false, card);
            statusButton->setObjectName(QStringLiteral("schichtStatusSymbol"));
            QWidget* editButton =
                roster_day::statusSymbolAktion(QStringLiteral("Einsatzort, Kunde und geplante Dienstzeit ändern"),
                                               QStringLiteral("edit"), bearbeiten, fg, true, card);
            editButton->setObjectName(QStringLiteral("schichtBearbeitenSymbol"));
            second->addWidget(statusButton);
            second->addWidget(editButton);
        }
        layout->addLayout(second);
    }

    const QString kunde = kundeDesTages(day);
    const QStringList orte = einsatzorteDesTages(day);
    const QString hotel = day.hotelName.text().trimmed();
    const QString hotelOrt = day.hotelLocation.text().trimmed();
    const QString hotelTelefon = day.hotelPhone.text().trimmed();
    const QString folge = day.showNextHotel ? day.nextHotelName.text().trimmed() : QString();
    const QString folgeOrt = day.showNextHotel ? day.nextHotelLocation.text().trimmed() : QString();
    const QString folgeTelefon = day.showNextHotel ? day.nextHotelPhone.text().trimmed() : QString();

    // 3. Divider, 4. the shifts.
    if (!kunde.isEmpty() || !orte.isEmpty() || !hotel.isEmpty() || !folge.isEmpty()) {
        auto* line = new QFrame(card);
        line->setFixedHeight(1);
        QColor faint = fg;
        faint.setAlpha(60);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(faint.name(QColor::HexArgb)));
        layout->addWidget(line);
    }
    for (int i = 0; i < int(day.shifts.size()); ++i)
        schichtAbschnitt(layout, day, i, fg);

    // 5. and 6. Hotel and next hotel.
    const auto hotelZeile = [&](const QString& icon, const QString& label, const QString& name, const QString& ort,
                                const QString& telefon, const QString& zusatz) {
        const QString value = ort.isEmpty() ? name : name + QStringLiteral(", ") + ort;
        QPointer<QWidget> self(this);
        std::function<void()> karte = [self, value] { roster_day::MapLauncher::launchMaps(self, value); };
        std::function<void()> anrufen;
        if (!telefon.isEmpty())
            anrufen = [self, telefon] { roster_day::MapLauncher::launchPhone(self, telefon); };
        layout->addWidget(statusZeile(icon, label, fg, value, zusatz, karte, anrufen, {}, card));
    };
    if (!hotel.isEmpty())
        hotelZeile(QStringLiteral("hotel"), QStringLiteral("HOTEL"), hotel, hotelOrt, hotelTelefon,
                   hotelZeitraum(day.arrivalDate.text(), day.departureDate.text()));
    if (!folge.isEmpty())
        hotelZeile(QStringLiteral("next_plan"), QStringLiteral("FOLGEHOTEL"), folge, folgeOrt, folgeTelefon, QString());
    return card;
}

void DienstplanTagSeite::schichtAbschnitt(QVBoxLayout* layout, const DayData& day, int index, const QColor& fg)
{
    const ShiftSpecificData& shift = day.shifts[std::size_t(index)];
    const DienstplanViewModel& vm = *m_umfeld.vm;
    const int n = int(day.shifts.size());
    QWidget* card = layout->parentWidget();
    const QString ort = shift.locationName.text().trimmed();
    const QString kunde = kundeDerSchicht(shift);
    QString telefon = shift.clientPhone.text().trimmed();
    if (telefon.isEmpty() && !kunde.isEmpty())
        telefon = vm.evuTelefonFuer(kunde).value_or(QString());
    const QString zeit = geplanteDienstzeit(shift);
    QString ortText;
    if (!ort.isEmpty()) {
        const std::optional<QString> kurz = vm.getShortNameForLocation(ort);
        ortText = kurz ? ort + QStringLiteral(" (") + *kurz + QStringLiteral(")") : ort;
    }
    if (n > 1) {
        QString header = QStringLiteral("SCHICHT ") + QString::number(index + 1);
        QColor color = fg;
        if (shift.isCancelled) {
            header += QStringLiteral(" (AUSFALL)");
            color = VeylContext::veylColors(this).orange.base;
        }
        QLabel* label = kleinerTitel(header, color, card);
        label->setObjectName(QStringLiteral("schichtKopf"));
        layout->addWidget(label);
    }
    QPointer<QWidget> self(this);
    if (!kunde.isEmpty()) {
        std::function<void()> anrufen;
        if (!telefon.isEmpty())
            anrufen = [self, telefon] { roster_day::MapLauncher::launchPhone(self, telefon); };
        layout->addWidget(statusZeile(QStringLiteral("business"), QStringLiteral("KUNDE"), fg, kunde, QString(), {},
                                      anrufen, {}, card));
    }
    if (!ortText.isEmpty()) {
        const DienstplanViewModel* model = &vm;
        std::function<void()> karte = [self, model, ort] {
            const auto coordinates = model->getCoordinatesForLocation(ort);
            const QString ziel = coordinates ? QString::number(coordinates->first, 'f', 6) + u','
                                                   + QString::number(coordinates->second, 'f', 6)
                                             : ort;
            roster_day::MapLauncher::launchMaps(self, ziel);
        };
        std::function<void()> finder = [self, ort] { roster_day::openBetriebsstellenFinder(self, ort); };
        layout->addWidget(statusZeile(QStringLiteral("location_on"), QStringLiteral("EINSATZORT"), fg, ortText,
                                      QString(), karte, {}, finder, card));
    }
    if (!zeit.isEmpty())
        layout->addWidget(statusZeile(QStringLiteral("schedule"), QStringLiteral("GEPLANTE DIENSTZEIT"), fg, zeit,
                                      QString(), {}, {}, {}, card));
    const QString fahrten = fahrtenUebersicht(shift);
    if (!fahrten.isEmpty())
        layout->addWidget(statusZeile(QStringLiteral("route"), QStringLiteral("ZUGFAHRTEN"), fg, fahrten,
                                      schichtKilometer(shift), {}, {}, {}, card));
    if (n > 1) {
        auto* row = new QHBoxLayout;
        std::function<void()> status;
        std::function<void()> bearbeiten;
        if (!day.isAcknowledged) {
            status = [this, index] { m_umfeld.schichtStatusDialog(this, index); };
            bearbeiten = [this, index] { detach(schichtBearbeiten(index), this, QStringLiteral("Schicht bearbeiten")); };
        }
        QPushButton* statusButton = statusAktion(QStringLiteral("Status dieser Schicht ändern - Dienst, Bereitschaft, Ausfall"),
                                                 QStringLiteral("tune"), status, QStringLiteral("Status"), fg, false, card);
        statusButton->setObjectName(QStringLiteral("schichtStatusKnopf"));
        QPushButton* editButton =
            statusAktion(QStringLiteral("Einsatzort, Kunde und geplante Dienstzeit dieser Schicht ändern"),
                         QStringLiteral("edit"), bearbeiten, QStringLiteral("Bearbeiten"), fg, true, card);
        editButton->setObjectName(QStringLiteral("schichtBearbeitenKnopf"));
        row->addWidget(statusButton, 1);
        row->addWidget(editButton, 1);
        layout->addLayout(row);
    }
}

QCoro::Task<void> DienstplanTagSeite::schichtBearbeiten(int index)
{
    QPointer<DienstplanTagSeite> self(this);
    DienstplanViewModel& vm = *m_umfeld.vm;
    const DayData* day = vm.dayAt(vm.currentPageIndex);
    if (!day || index < 0 || index >= int(day->shifts.size()))
        co_return;
    DienstplanTagAdapter* adapter = m_umfeld.adapter;
    veyl::roster::DienstplanTagAktionen& aktionen = adapter->aktionen();
    roster_day::DateTimePicker picker = m_umfeld.picker ? m_umfeld.picker : roster_day::defaultDateTimePicker();

    auto* dialog = new QDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("schichtBearbeitenDialog"));
    dialog->setWindowTitle(day->shifts.size() < 2
                               ? QStringLiteral("Schicht bearbeiten")
                               : QStringLiteral("Schicht ") + QString::number(index + 1) + QStringLiteral(" bearbeiten"));
    auto* layout = new QVBoxLayout(dialog);
    auto* fields = new QWidget(dialog);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fields);
    auto* done = VeylStyle::filledButton(QStringLiteral("Fertig"), dialog);
    done->setObjectName(QStringLiteral("fertig"));
    layout->addWidget(done, 0, Qt::AlignRight);
    QObject::connect(done, &QPushButton::clicked, dialog, &QDialog::accept);

    auto* felder = new roster_day::SchichtBearbeitenFelder(vm, aktionen, index, adapter, {}, picker, fields);
    felder->setObjectName(QStringLiteral("schichtBearbeitenFelder"));
    fieldsLayout->addWidget(felder);
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    if (self)
        self->aktualisieren();
}

QCoro::Task<void> DienstplanTagSeite::loeschenBestaetigen()
{
    QPointer<DienstplanTagSeite> self(this);
    veyl::roster::DienstplanTagAktionen& aktionen = m_umfeld.adapter->aktionen();
    const veyl::roster::LoeschUmfang umfang = aktionen.loeschUmfang();
    const bool fahrer = umfang.isDriverView;
    if (umfang.istLeer()) {
        snack(this,
              fahrer ? QStringLiteral("Für diesen Tag sind keine Zugfahrten erfasst.")
                     : QStringLiteral("Für diesen Tag ist keine Kastelorschicht erfasst."),
              true);
        co_return;
    }
    QDialog* dialog = roster_day::loeschDialog(umfang, window());
    QPointer<QDialog> gezeigt(dialog);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (gezeigt)
        gezeigt->deleteLater();
    const bool ok = result == QDialog::Accepted;
    if (!self || !ok)
        co_return;
    QPointer<QWidget> anchor(window());
    co_await aktionen.clearAktuelleAnsicht();
    if (anchor)
        snack(anchor, fahrer ? QStringLiteral("Zugfahrten gelöscht") : QStringLiteral("Kastelorschicht gelöscht"));
}

} // namespace veyl::legacy::roster
