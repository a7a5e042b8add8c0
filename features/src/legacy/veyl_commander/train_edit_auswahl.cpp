#include "train_edit_auswahl.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSet>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::veyl_commander {

using data_files::OperatingPoint;
using dispatch::RouteWaypoint;
using dispatch::TrainRun;
using personnel_file::TrainDriver;

namespace {

const QString kAuswahlSuchHinweis = QStringLiteral("Suchen...");
const QString kAuswahlKeineErgebnisse = QStringLiteral("Keine Ergebnisse gefunden");
const QString kAuswahlKeinVerlauf = QStringLiteral("Kein Suchverlauf vorhanden");

template <typename T>
compat::GenericSearchConfig<T> auswahlGrundform(const QString& titel, const QString& verlauf, QList<T> eintraege)
{
    compat::GenericSearchConfig<T> c;
    c.title = titel;
    c.hintText = kAuswahlSuchHinweis;
    c.items = std::move(eintraege);
    c.historyKey = verlauf;
    c.noResultsText = kAuswahlKeineErgebnisse;
    c.emptyHistoryText = kAuswahlKeinVerlauf;
    c.showStatsInitially = false;
    return c;
}

QLabel* auswahlFett(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel* auswahlKlein(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: gray;"));
    return label;
}

// A row of a search: an optional icon, then the lines top to bottom, then
// an optional trailing widget.
QWidget* auswahlZeile(QWidget* parent, VeylIconView* icon, const QList<QWidget*>& zeilen, QWidget* ende = nullptr)
{
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    if (icon) {
        icon->setParent(row);
        l->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    for (QWidget* z : zeilen) {
        z->setParent(row);
        spalte->addWidget(z);
    }
    l->addLayout(spalte, 1);
    if (ende) {
        ende->setParent(row);
        l->addWidget(ende, 0, Qt::AlignVCenter);
    }
    return row;
}

QString auswahlZeit(const std::optional<DateTime>& zeit)
{
    if (!zeit)
        return QStringLiteral("--:--");
    return QStringLiteral("%1:%2").arg(zeit->hour(), 2, 10, QLatin1Char('0')).arg(zeit->minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

QList<UnifiedDriver> unifiedDrivers(const QList<TrainDriver>& fahrer, const QList<EditorKonto>& konten)
{
    QList<UnifiedDriver> liste;
    QSet<QString> ids;
    for (const TrainDriver& f : fahrer) {
        liste.append({f.id, f.firstName + u' ' + f.lastName,
                      QStringLiteral("TF-Akte (BR: ") + f.vehicleSeries.join(QStringLiteral(", ")) + u')', false, f});
        ids.insert(f.id);
    }
    for (const EditorKonto& k : konten) {
        if (ids.contains(k.id))
            continue;
        ids.insert(k.id);
        liste.append({k.id, k.name, QStringLiteral("Nutzer-Account (") + k.rolle + u')', true, std::nullopt});
    }
    return liste;
}

TrainDriver fahrerAus(const UnifiedDriver& eintrag)
{
    if (eintrag.akte)
        return *eintrag.akte;
    return platzhalterFahrer(eintrag.id, eintrag.displayName, QString());
}

bool matchesStation(const OperatingPoint& station, const QString& query)
{
    const QString schluessel = compat::genericSearchKey(query);
    if (schluessel.isEmpty())
        return false;
    return compat::genericSearchKey(station.longName.value_or(QString())).contains(schluessel)
           || compat::genericSearchKey(station.shortName).contains(schluessel);
}

RouteWaypoint neuerWegpunkt(const QString& code, const DateTime& abfahrt)
{
    RouteWaypoint w;
    w.station = code;
    w.scheduledArrival = abfahrt.add(std::chrono::hours(1));
    w.scheduledDeparture = abfahrt.add(std::chrono::minutes(65));
    w.type = QStringLiteral("Halt");
    return w;
}

QString haltTypBeschriftung(const QString& typ)
{
    // Every type names itself; the choice and the card show it as stored.
    return typ;
}

const QStringList& haltTypen()
{
    static const QStringList typen{QStringLiteral("Halt"), QStringLiteral("Durchfahrt"), QStringLiteral("Betriebshalt")};
    return typen;
}

QString wegpunktZeile(const RouteWaypoint& wegpunkt)
{
    return haltTypBeschriftung(wegpunkt.type) + QStringLiteral(" | ") + auswahlZeit(wegpunkt.scheduledArrival)
           + QStringLiteral(" - ") + auswahlZeit(wegpunkt.scheduledDeparture);
}

TrainRun entwurf(const EditorFormular& form, const std::optional<TrainRun>& bearbeitet)
{
    TrainRun run;
    if (bearbeitet) {
        run.id = bearbeitet->id;
        run.tenantId = bearbeitet->tenantId;
    }
    run.trainNumber = form.zugnummer.trimmed();
    if (form.partner)
        run.partnerId = form.partner->name();
    else if (bearbeitet)
        run.partnerId = bearbeitet->partnerId;
    run.startStation = form.start;
    run.endStation = form.ziel;
    run.scheduledDeparture = form.abfahrt;
    run.scheduledArrival = form.ankunft;
    if (form.lok) {
        run.locoId = form.lok->nummer;
        run.locoSeries = form.lok->baureihe;
    } else {
        run.locoId = std::nullopt;
        run.locoSeries = std::nullopt;
    }
    return run;
}

bool partnerPasst(const directory::RailwayUndertakingContact& partner, const QString& query)
{
    return compat::genericSearchNormalize(partner.name()).contains(query);
}

bool lokPasst(const EditorLok& lok, const QString& query)
{
    return lok.nummer.toLower().contains(query) || lok.baureihe.toLower().contains(query);
}

bool fahrerPasst(const UnifiedDriver& eintrag, const QString& query)
{
    return compat::genericSearchNormalize(eintrag.displayName).contains(query);
}

bool hotelPasst(const hotel::HotelData& hotel, const QString& query)
{
    const QString q = compat::genericSearchNormalize(query);
    return compat::genericSearchNormalize(hotel.name).contains(q)
           || (hotel.location && compat::genericSearchNormalize(*hotel.location).contains(q));
}

QString hotelIdentitaet(const hotel::HotelData& hotel)
{
    return hotel.id.value_or(hotel.name);
}

compat::GenericSearchConfig<directory::RailwayUndertakingContact> partnerSuche(
    QList<directory::RailwayUndertakingContact> partner)
{
    auto c = auswahlGrundform(QStringLiteral("Partner-EVU wählen"), QStringLiteral("history_anue_customer_search"),
                              std::move(partner));
    c.filter = &partnerPasst;
    c.itemLabel = [](const directory::RailwayUndertakingContact& p) { return p.name(); };
    c.itemBuilder = [](QWidget* parent, const directory::RailwayUndertakingContact& p) {
        return auswahlZeile(parent, nullptr,
                            {auswahlFett(nullptr, p.name()), auswahlKlein(nullptr, QStringLiteral("Quelle: ") + p.source())},
                            new VeylIconView(QStringLiteral("chevron_right"), 20));
    };
    return c;
}

compat::GenericSearchConfig<OperatingPoint> stationSuche(const QString& titel, QList<OperatingPoint> stationen)
{
    auto c = auswahlGrundform(titel, QStringLiteral("station_search"), std::move(stationen));
    c.filter = &matchesStation;
    c.itemLabel = [](const OperatingPoint& s) { return s.shortName; };
    c.itemBuilder = [](QWidget* parent, const OperatingPoint& s) {
        return auswahlZeile(parent, nullptr,
                            {auswahlFett(nullptr, s.longName.value_or(QString())), auswahlKlein(nullptr, s.shortName)});
    };
    return c;
}

compat::GenericSearchConfig<EditorLok> lokSuche(QList<EditorLok> loks)
{
    lokSortieren(loks);
    auto c = auswahlGrundform(QStringLiteral("Triebfahrzeug wählen"), QStringLiteral("loco_search"), std::move(loks));
    c.filter = &lokPasst;
    c.itemLabel = [](const EditorLok& l) { return l.nummer; };
    c.itemBuilder = [](QWidget* parent, const EditorLok& l) {
        auto* icon = new VeylIconView(QStringLiteral("train"), 24);
        icon->setColor(l.isMine ? QColor(0x2E7D32) : QColor(0x607D8B));
        auto* kopf = new QWidget;
        auto* kl = new QHBoxLayout(kopf);
        kl->setContentsMargins(0, 0, 0, 0);
        kl->setSpacing(8);
        kl->addWidget(auswahlFett(kopf, l.nummer.isEmpty() ? QStringLiteral("N/A") : l.nummer));
        if (l.isMine) {
            auto* marke = new QLabel(QStringLiteral("EIGENE"), kopf);
            marke->setObjectName(QStringLiteral("lokEigene"));
            marke->setStyleSheet(QStringLiteral(
                "background: #2E7D32; color: white; border-radius: 4px; padding: 0 4px; font-size: 9px; font-weight: bold;"));
            kl->addWidget(marke);
        }
        kl->addStretch(1);
        const QString unten = QStringLiteral("BR: ") + (l.baureihe.isEmpty() ? QStringLiteral("N/A") : l.baureihe)
                              + u' ' + (l.isMine ? QString() : QStringLiteral("(Global Pool)"));
        return auswahlZeile(parent, icon, {kopf, auswahlKlein(nullptr, unten)});
    };
    return c;
}

compat::GenericSearchConfig<UnifiedDriver> personSuche(bool kastelor, QList<UnifiedDriver> eintraege)
{
    auto c = auswahlGrundform(kastelor ? QStringLiteral("Kastelor wählen") : QStringLiteral("Lokführer wählen"),
                              kastelor ? QStringLiteral("kast_search") : QStringLiteral("driver_search"),
                              std::move(eintraege));
    c.filter = &fahrerPasst;
    c.itemLabel = [](const UnifiedDriver& e) { return e.id; };
    c.itemBuilder = [](QWidget* parent, const UnifiedDriver& e) {
        auto* icon = new VeylIconView(e.istKonto ? QStringLiteral("person_outline") : QStringLiteral("person"), 24);
        return auswahlZeile(parent, icon, {auswahlFett(nullptr, e.displayName), auswahlKlein(nullptr, e.quelle)});
    };
    return c;
}

compat::GenericSearchConfig<hotel::HotelData> hotelSuche(QList<hotel::HotelData> hotels)
{
    auto c = auswahlGrundform(QStringLiteral("Hotel wählen"), QStringLiteral("hotel_search"), std::move(hotels));
    c.filter = &hotelPasst;
    c.itemLabel = &hotelIdentitaet;
    c.itemBuilder = [](QWidget* parent, const hotel::HotelData& h) {
        const QString ort = h.location && !h.location->isEmpty() ? *h.location : QStringLiteral("-");
        return auswahlZeile(parent, nullptr, {auswahlFett(nullptr, h.name), auswahlKlein(nullptr, ort)});
    };
    return c;
}

// ---- the field --------------------------------------------------------------

AuswahlFeld::AuswahlFeld(const QString& icon, const QString& wert, const QString& platzhalter, QWidget* parent)
    : QFrame(parent), m_wert(wert), m_platzhalter(platzhalter)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(6, 1, 2, 1);
    l->setSpacing(8);
    if (!icon.isEmpty())
        l->addWidget(new VeylIconView(icon, 18, this));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("auswahlText"));
    m_text->setMinimumWidth(20);
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_zeilen = new QVBoxLayout;
    m_zeilen->setSpacing(0);
    m_zeilen->addWidget(m_text);
    l->addLayout(m_zeilen, 1);
    zeigen();
}

QString AuswahlFeld::anzeige() const
{
    return m_wert.isEmpty() ? m_platzhalter : m_wert;
}

void AuswahlFeld::setzeEndSymbol(const QString& icon)
{
    if (!m_ende) {
        m_ende = new VeylIconView(icon, 18, this);
        layout()->addWidget(m_ende);
    }
    m_ende->setIconName(icon);
}

QToolButton* AuswahlFeld::setzeEntfernen(const QString& tooltip)
{
    if (!m_entfernen) {
        m_entfernen = new QToolButton(this);
        m_entfernen->setObjectName(QStringLiteral("entfernen"));
        m_entfernen->setAutoRaise(true);
        m_entfernen->setText(QStringLiteral("✕"));
        connect(m_entfernen, &QToolButton::clicked, this, &AuswahlFeld::entfernt);
        layout()->addWidget(m_entfernen);
    }
    m_entfernen->setToolTip(tooltip);
    return m_entfernen;
}

QLabel* AuswahlFeld::setzeUnterzeile(const QString& text)
{
    if (!m_unter) {
        m_unter = new QLabel(this);
        m_zeilen->addWidget(m_unter);
        static_cast<QHBoxLayout*>(layout())->setContentsMargins(10, 4, 2, 4);
    }
    m_unter->setText(text);
    zeigen();
    return m_unter;
}

void AuswahlFeld::amEnde(QWidget* widget)
{
    layout()->addWidget(widget);
}

void AuswahlFeld::setzeFehlerhaft(bool fehlerhaft)
{
    m_fehlerhaft = fehlerhaft;
    zeigen();
}

void AuswahlFeld::setzeEinzeilig(bool einzeilig)
{
    m_einzeilig = einzeilig;
    zeigen();
}

void AuswahlFeld::antippen()
{
    Q_EMIT angetippt();
}

void AuswahlFeld::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        antippen();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void AuswahlFeld::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        antippen();
        return;
    }
    QFrame::keyPressEvent(event);
}

void AuswahlFeld::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_einzeilig)
        zeigen();
}

void AuswahlFeld::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Shaped like the editor's input fields, in the theme's outline colour.
    const VeylColors farben = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : farben.outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void AuswahlFeld::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    zeigen();
}

void AuswahlFeld::zeigen()
{
    const VeylColors farben = VeylContext::veylColors(this);
    QFont f = font();
    f.setBold(!m_wert.isEmpty());
    m_text->setFont(f);
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::WindowText,
                 m_wert.isEmpty() ? farben.textMuted : (m_fehlerhaft ? QColor(0xC62828) : farben.text));
    m_text->setPalette(pal);
    if (m_unter) {
        QPalette unten = m_unter->palette();
        unten.setColor(QPalette::WindowText, farben.text);
        m_unter->setPalette(unten);
    }
    const QString text = anzeige();
    if (m_einzeilig && m_text->width() > 0)
        m_text->setText(QFontMetrics(f).elidedText(text, Qt::ElideRight, m_text->width()));
    else
        m_text->setText(text);
    m_text->setToolTip(m_einzeilig ? text : QString());
}

} // namespace veyl::veyl_commander
