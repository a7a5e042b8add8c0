#include "driver_status_list.h"

#include "legacy/compat/ruduvuza.h"

#include "async/veyl_detach.h"
#include "day_document/day_data.h"
#include "dispatch/planner_data.h"
#include "errors/failure_text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

namespace veyl::veyl_commander {

using personnel_file::TrainDriver;

namespace {

constexpr int kFahrerRand = 8;
constexpr int kFahrerTextX = 68;
constexpr int kFahrerTagHoehe = 20;

QColor fahrerFarbe(StatusFarbe farbe)
{
    switch (farbe) {
    case StatusFarbe::blau:
        return QColor(0x1e, 0x88, 0xe5);
    case StatusFarbe::rot:
        return QColor(0xe5, 0x39, 0x35);
    case StatusFarbe::gruen:
        return QColor(0x43, 0xa0, 0x47);
    case StatusFarbe::orange:
        return QColor(0xfb, 0x8c, 0x00);
    case StatusFarbe::lila:
        return QColor(0x5e, 0x35, 0xb1);
    case StatusFarbe::grau:
        break;
    }
    return QColor(0x75, 0x75, 0x75);
}

// Where the parts of one card lie.
struct FahrerKartenLage {
    QRect karte;
    QRect lizenz;
    std::vector<std::pair<QRect, QString>> tags;
};

const QString kFahrerLizenzText = QStringLiteral("EU-Lizenz");

} // namespace

// The painted surface of the cards.
class FahrerKarten : public QWidget {
public:
    explicit FahrerKarten(DriverStatusList* liste) : QWidget(liste), m_liste(liste)
    {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }

    void neuLegen()
    {
        m_lagen.clear();
        const QFontMetrics klein(kleineSchrift());
        const int breite = std::max(width(), 240);
        int y = kFahrerRand;
        for (const DriverStatusList::Karte& karte : m_liste->m_karten) {
            FahrerKartenLage lage;
            const int rechts = breite - kFahrerRand - 36;
            int x = kFahrerTextX;
            int zeile = y + 52;
            bool zeileBelegt = false;
            const auto setzen = [&](const QString& text, QRect* ziel) {
                const int w = klein.horizontalAdvance(text) + 14;
                if (zeileBelegt && x + w > rechts) {
                    x = kFahrerTextX;
                    zeile += kFahrerTagHoehe + 4;
                }
                const QRect r(x, zeile, w, kFahrerTagHoehe);
                if (ziel)
                    *ziel = r;
                else
                    lage.tags.emplace_back(r, text);
                x += w + 6;
                zeileBelegt = true;
            };
            if (karte.lizenzWarnung)
                setzen(QStringLiteral("⚠ ") + kFahrerLizenzText, &lage.lizenz);
            for (const QString& serie : karte.serien.tags)
                setzen(serie, nullptr);
            if (karte.serien.mehr)
                setzen(QStringLiteral("..."), nullptr);
            const int unten = zeileBelegt ? zeile + kFahrerTagHoehe + 10 : y + 56;
            lage.karte = QRect(kFahrerRand, y, breite - 2 * kFahrerRand, unten - y);
            y = unten + kFahrerRand;
            m_lagen.push_back(std::move(lage));
        }
        setMinimumHeight(y);
        update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        neuLegen();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& karten = m_liste->m_karten;
        for (size_t i = 0; i < karten.size() && i < m_lagen.size(); ++i)
            malen(p, karten[i], m_lagen[i]);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int index = karteBei(event->position().toPoint());
        if (index >= 0)
            m_liste->karteGetippt(index);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const auto* hilfe = static_cast<QHelpEvent*>(event);
            const int index = karteBei(hilfe->pos());
            if (index >= 0 && m_lagen[size_t(index)].lizenz.contains(hilfe->pos()))
                QToolTip::showText(hilfe->globalPos(), QStringLiteral("EU-Lizenz läuft in weniger als 90 Tagen ab!"),
                                   this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(event);
    }

private:
    QFont kleineSchrift() const
    {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        return f;
    }

    int karteBei(const QPoint& punkt) const
    {
        for (size_t i = 0; i < m_lagen.size(); ++i)
            if (m_lagen[i].karte.contains(punkt))
                return int(i);
        return -1;
    }

    void malen(QPainter& p, const DriverStatusList::Karte& karte, const FahrerKartenLage& lage) const
    {
        const QColor farbe = fahrerFarbe(karte.status.farbe);
        p.setPen(QColor(0xe0, 0xe0, 0xe0));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(lage.karte).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

        const QRect kreis(lage.karte.left() + 12, lage.karte.top() + 12, 40, 40);
        QColor tint = farbe;
        tint.setAlpha(40);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(kreis);
        const QString vorname = karte.fahrer.firstName.trimmed();
        if (!vorname.isEmpty()) {
            QFont f = font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.2);
            p.setFont(f);
            p.setPen(farbe);
            p.drawText(kreis, Qt::AlignCenter, vorname.left(1).toUpper());
        }

        const int textBreite = lage.karte.right() - 36 - kFahrerTextX;
        QFont fett = font();
        fett.setBold(true);
        p.setFont(fett);
        p.setPen(QColor(0x21, 0x21, 0x21));
        const QRect nameRect(kFahrerTextX, lage.karte.top() + 10, textBreite, 20);
        p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(fett).elidedText(karte.fahrer.fullName(), Qt::ElideRight, textBreite));
        p.setFont(font());
        p.setPen(farbe);
        const QRect statusRect(kFahrerTextX, lage.karte.top() + 30, textBreite, 18);
        p.drawText(statusRect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font()).elidedText(karte.status.text, Qt::ElideRight, textBreite));

        p.setFont(kleineSchrift());
        if (!lage.lizenz.isNull()) {
            const QColor orange = fahrerFarbe(StatusFarbe::orange);
            p.setPen(Qt::NoPen);
            p.setBrush(orange);
            p.drawRoundedRect(lage.lizenz, 4, 4);
            p.setPen(Qt::white);
            p.drawText(lage.lizenz, Qt::AlignCenter, QStringLiteral("⚠ ") + kFahrerLizenzText);
        }
        for (const auto& [rect, text] : lage.tags) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xee, 0xee, 0xee));
            p.drawRoundedRect(rect, 4, 4);
            p.setPen(QColor(0x61, 0x61, 0x61));
            p.drawText(rect, Qt::AlignCenter, text);
        }

        QFont pfeil = font();
        pfeil.setPointSizeF(pfeil.pointSizeF() * 1.6);
        p.setFont(pfeil);
        p.setPen(QColor(0x9e, 0x9e, 0x9e));
        p.drawText(QRect(lage.karte.right() - 32, lage.karte.top(), 24, lage.karte.height()), Qt::AlignCenter,
                   QStringLiteral("›"));
    }

    DriverStatusList* m_liste;
    std::vector<FahrerKartenLage> m_lagen;
};

DriverStatusList::Quellen DriverStatusList::quellen(const compat::Ruduvuza& basis)
{
    Quellen q;
    q.fahrer = [basis](std::optional<QString>) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.tfLaufend().map([](const dispatch::PlannerRecords<TrainDriver>& akten) { return akten.records; });
    };
    q.tag = [basis](QString userId, DateTime tag) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.tagLaufend(std::move(userId), tag);
    };
    q.konto = [basis](QString userId) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.konto(std::move(userId));
    };
    q.uhr = &DateTime::now;
    return q;
}

DriverStatusList::DriverStatusList(QString tenantId, QDate tag, Quellen quellen, QWidget* parent)
    : QWidget(parent), m_tenantId(std::move(tenantId)), m_tag(tag), m_quellen(std::move(quellen))
{
    setObjectName(QStringLiteral("DriverStatusList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fortschritt = new QProgressBar(this);
    m_fortschritt->setRange(0, 0);
    m_fortschritt->setTextVisible(false);
    m_fortschritt->setMaximumWidth(160);
    m_hinweis = new QLabel(this);
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setWordWrap(true);
    m_rollen = new QScrollArea(this);
    m_rollen->setWidgetResizable(true);
    m_rollen->setFrameShape(QFrame::NoFrame);
    m_flaeche = new FahrerKarten(this);
    m_rollen->setWidget(m_flaeche);
    layout->addWidget(m_fortschritt, 0, Qt::AlignCenter);
    layout->addWidget(m_hinweis, 1);
    layout->addWidget(m_rollen, 1);
    fahrerLesen();
}

DriverStatusList::~DriverStatusList()
{
    ++m_ladung;
}

void DriverStatusList::setTenantId(QString tenantId)
{
    if (tenantId == m_tenantId)
        return;
    m_tenantId = std::move(tenantId);
    fahrerLesen();
}

void DriverStatusList::setTag(QDate tag)
{
    if (tag == m_tag)
        return;
    m_tag = tag;
    m_tagAbos.clear();
    for (Karte& karte : m_karten)
        karte.status = fahrerTagesStatus(nullptr);
    tageLesen();
    zeigen();
}

const std::vector<DriverStatusList::Karte>& DriverStatusList::karten() const
{
    return m_karten;
}

QString DriverStatusList::hinweis() const
{
    if (m_fehler)
        return QStringLiteral("Fehler: ") + *m_fehler;
    if (!m_erhalten)
        return {};
    if (m_karten.empty())
        return QStringLiteral("Keine Lokführer für diesen Mandanten angelegt.");
    return {};
}

void DriverStatusList::fahrerLesen()
{
    const quint64 ladung = ++m_ladung;
    m_fahrerAbo.cancel();
    m_tagAbos.clear();
    m_karten.clear();
    m_erhalten = false;
    m_fehler.reset();
    zeigen();
    QPointer<DriverStatusList> self(this);
    const auto aktuell = [self, ladung] { return self && self->m_ladung == ladung; };
    const auto fehler = [self, aktuell](std::exception_ptr e) {
        if (!aktuell())
            return;
        self->m_fehler = veylFailureText(e);
        self->zeigen();
    };
    try {
        const std::optional<QString> mandant(m_tenantId);
        m_fahrerAbo = m_quellen.fahrer(mandant).listen(
            [self, aktuell](const QList<TrainDriver>& fahrer) {
                if (aktuell())
                    self->fahrerErhalten(fahrer);
            },
            fehler);
    } catch (...) {
        fehler(std::current_exception());
    }
}

void DriverStatusList::fahrerErhalten(const QList<TrainDriver>& fahrer)
{
    std::map<QString, FahrerStatus> bisher;
    for (const Karte& karte : m_karten)
        bisher.emplace(karte.fahrer.firebaseUserId.trimmed(), karte.status);
    const DateTime jetzt = m_quellen.uhr();
    m_karten.clear();
    for (const TrainDriver& f : fahrer) {
        const QString konto = f.firebaseUserId.trimmed();
        if (konto.isEmpty())
            continue;
        const auto alt = bisher.find(konto);
        m_karten.push_back({f, alt != bisher.end() ? alt->second : fahrerTagesStatus(nullptr),
                            lizenzLaeuftAb(f.licenseValidUntil, jetzt), serienTags(f.vehicleSeries)});
    }
    m_erhalten = true;
    m_fehler.reset();
    tageLesen();
    zeigen();
}

void DriverStatusList::tageLesen()
{
    const quint64 ladung = m_ladung;
    QPointer<DriverStatusList> self(this);
    const DateTime tag = DateTime::local(m_tag.year(), m_tag.month(), m_tag.day());
    std::map<QString, VeylSubscription> abos;
    for (const Karte& karte : m_karten) {
        const QString konto = karte.fahrer.firebaseUserId.trimmed();
        if (abos.count(konto))
            continue;
        const auto laufend = m_tagAbos.find(konto);
        if (laufend != m_tagAbos.end()) {
            abos.emplace(konto, std::move(laufend->second));
            continue;
        }
        try {
            abos.emplace(konto, m_quellen.tag(konto, tag).listen(
                                    [self, ladung, konto](const std::optional<VeylDocument>& dokument) {
                                        if (self && self->m_ladung == ladung)
                                            self->tagErhalten(konto, dokument);
                                    },
                                    [konto](std::exception_ptr e) {
                                        qDebug().noquote() << QStringLiteral("DriverStatusList: Tag von ") + konto
                                                                  + QStringLiteral(" nicht lesbar: ")
                                                                  + veylFailureText(e);
                                    }));
        } catch (...) {
            qDebug().noquote() << QStringLiteral("DriverStatusList: Tag von ") + konto
                                      + QStringLiteral(" nicht lesbar: ") + veylFailureText(std::current_exception());
        }
    }
    m_tagAbos = std::move(abos);
}

void DriverStatusList::tagErhalten(const QString& userId, const std::optional<VeylDocument>& dokument)
{
    FahrerStatus status = fahrerTagesStatus(nullptr);
    if (dokument) {
        try {
            day_document::DayData tag = day_document::DayData::fromJson(dokument->data(), m_quellen.uhr);
            try {
                status = fahrerTagesStatus(&tag);
            } catch (...) {
                tag.disposeControllers();
                throw;
            }
            tag.disposeControllers();
        } catch (...) {
            qDebug().noquote() << QStringLiteral("DriverStatusList: Tag ") + dokument->id() + QStringLiteral(" von ")
                                      + userId + QStringLiteral(" nicht lesbar: ")
                                      + veylFailureText(std::current_exception());
        }
    }
    for (Karte& karte : m_karten)
        if (karte.fahrer.firebaseUserId.trimmed() == userId)
            karte.status = status;
    m_flaeche->update();
}

void DriverStatusList::zeigen()
{
    const QString text = hinweis();
    m_fortschritt->setVisible(!m_erhalten && !m_fehler);
    m_hinweis->setText(text);
    m_hinweis->setVisible(!text.isEmpty());
    m_rollen->setVisible(m_erhalten && !m_fehler && !m_karten.empty());
    m_flaeche->neuLegen();
}

void DriverStatusList::karteGetippt(int index)
{
    if (index < 0 || size_t(index) >= m_karten.size())
        return;
    const QString konto = m_karten[size_t(index)].fahrer.firebaseUserId.trimmed();
    if (konto.isEmpty())
        return;
    detach(kontoOeffnen(konto, m_tag), this, QStringLiteral("DriverStatusList: Konto"));
}

// Coroutines here follow core/src/async/README.md#coroutine-rules.
QCoro::Task<void> DriverStatusList::kontoOeffnen(QString userId, QDate tag)
{
    QPointer<DriverStatusList> self(this);
    const auto lesen = m_quellen.konto;
    QCoro::Task<std::optional<VeylDocument>> laden = lesen(userId);
    const std::optional<VeylDocument> konto = co_await std::move(laden);
    if (!self || !self->isVisible() || !konto)
        co_return;
    Q_EMIT self->mitarbeiterOeffnen(userId, konto->data(), tag);
}

} // namespace veyl::veyl_commander
