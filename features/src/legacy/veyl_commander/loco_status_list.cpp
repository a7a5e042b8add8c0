#include "loco_status_list.h"

#include "legacy/compat/ruduvuza.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::veyl_commander {

namespace {

constexpr int kLokRand = 8;
constexpr int kLokKarteHoehe = 60;
constexpr int kLokKopfHoehe = 32;
constexpr int kLokHinweisHoehe = 32;
constexpr int kLokLuecke = 16;

int lokZeilenHoehe(LokZeile::Art art)
{
    switch (art) {
    case LokZeile::Art::ueberschrift:
        return kLokKopfHoehe;
    case LokZeile::Art::hinweis:
        return kLokHinweisHoehe;
    case LokZeile::Art::luecke:
        return kLokLuecke;
    case LokZeile::Art::lok:
        break;
    }
    return kLokKarteHoehe + kLokRand;
}

} // namespace

// The painted surface of the list. A card reacts to a tap but does nothing.
class LokKarten : public QWidget {
public:
    explicit LokKarten(LocoStatusList* liste) : QWidget(liste), m_liste(liste) {}

    void neuLegen()
    {
        int h = kLokRand;
        for (const LokZeile& zeile : m_liste->m_zeilen)
            h += lokZeilenHoehe(zeile.art);
        setMinimumHeight(h + kLokRand);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int breite = width() - 2 * kLokRand;
        int y = kLokRand;
        for (const LokZeile& zeile : m_liste->m_zeilen) {
            const int h = lokZeilenHoehe(zeile.art);
            if (zeile.art == LokZeile::Art::ueberschrift) {
                QFont f = font();
                f.setBold(true);
                f.setPointSizeF(f.pointSizeF() * 0.9);
                f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
                p.setFont(f);
                p.setPen(QColor(0x75, 0x75, 0x75));
                p.drawText(QRect(kLokRand + 4, y, breite, h), Qt::AlignLeft | Qt::AlignVCenter, zeile.text.toUpper());
            } else if (zeile.art == LokZeile::Art::hinweis) {
                p.setFont(font());
                p.setPen(QColor(0x75, 0x75, 0x75));
                p.drawText(QRect(kLokRand, y, breite, h), Qt::AlignCenter, zeile.text);
            } else if (zeile.art == LokZeile::Art::lok) {
                karte(p, zeile, QRect(kLokRand, y, breite, kLokKarteHoehe));
            }
            y += h;
        }
    }

private:
    void karte(QPainter& p, const LokZeile& zeile, const QRect& r) const
    {
        const QColor blau(0x1e, 0x88, 0xe5);
        const QColor grau(0x9e, 0x9e, 0x9e);
        p.setPen(QColor(0xe0, 0xe0, 0xe0));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

        // The locomotive symbol: a small body on two wheels.
        const QColor symbol = zeile.zug ? blau : grau;
        const QRect s(r.left() + 14, r.top() + 16, 30, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(symbol);
        p.drawRoundedRect(QRect(s.left(), s.top(), s.width(), 18), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRect(s.left() + 4, s.top() + 4, 8, 6));
        p.setBrush(symbol);
        p.drawEllipse(QRect(s.left() + 3, s.top() + 19, 8, 8));
        p.drawEllipse(QRect(s.right() - 10, s.top() + 19, 8, 8));

        QString rechts;
        QColor rechtsFarbe;
        if (zeile.zug) {
            rechts = QStringLiteral("Zug ") + *zeile.zug;
            rechtsFarbe = blau;
        } else {
            rechts = QStringLiteral("Verfügbar");
            rechtsFarbe = QColor(0x43, 0xa0, 0x47);
        }
        const QFontMetrics fm(font());
        const int tagBreite = fm.horizontalAdvance(rechts) + 16;
        const QRect tag(r.right() - 12 - tagBreite, r.center().y() - 11, tagBreite, 22);
        if (zeile.zug) {
            QColor tint = blau;
            tint.setAlpha(30);
            p.setBrush(tint);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(tag, 6, 6);
        }
        p.setFont(font());
        p.setPen(rechtsFarbe);
        p.drawText(tag, Qt::AlignCenter, rechts);

        const int textX = r.left() + 58;
        const int textBreite = tag.left() - 8 - textX;
        QFont fett = font();
        fett.setBold(true);
        p.setFont(fett);
        p.setPen(QColor(0x21, 0x21, 0x21));
        p.drawText(QRect(textX, r.top() + 10, textBreite, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(fett).elidedText(zeile.lok.nummerText(), Qt::ElideRight, textBreite));
        p.setFont(font());
        p.setPen(QColor(0x75, 0x75, 0x75));
        p.drawText(QRect(textX, r.top() + 30, textBreite, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(zeile.lok.zeile(), Qt::ElideRight, textBreite));
    }

    LocoStatusList* m_liste;
};

LocoStatusList::Quelle LocoStatusList::quelle(const compat::Ruduvuza& basis)
{
    return [basis]() -> VeylStream<QList<VeylMap>> {
        VeylStore* store = basis.speicher();
        if (!store)
            throw StateError(QStringLiteral("Kein Speicher eingetragen."));
        const std::optional<VeylSession> sitzung = basis.sitzung();
        if (!sitzung)
            throw StateError(compat::Ruduvuza::nichtAngemeldet());
        return store->watch(VeylQuery::of(collections::locomotives, *sitzung))
            .map([](const QList<VeylDocument>& dokumente) {
                QList<VeylMap> loks;
                loks.reserve(dokumente.size());
                for (const VeylDocument& dokument : dokumente) {
                    VeylMap felder = dokument.data();
                    felder.insert(QStringLiteral("id"), dokument.id());
                    loks.append(std::move(felder));
                }
                return loks;
            });
    };
}

LocoStatusList::LocoStatusList(QString tenantId, std::vector<dispatch::TrainRun> runs, Quelle quelle, QWidget* parent)
    : QWidget(parent), m_tenantId(std::move(tenantId)), m_runs(std::move(runs)), m_quelle(std::move(quelle))
{
    setObjectName(QStringLiteral("LocoStatusList"));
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
    m_flaeche = new LokKarten(this);
    m_rollen->setWidget(m_flaeche);
    layout->addWidget(m_fortschritt, 0, Qt::AlignCenter);
    layout->addWidget(m_hinweis, 1);
    layout->addWidget(m_rollen, 1);
    lesen();
}

LocoStatusList::~LocoStatusList()
{
    ++m_ladung;
}

void LocoStatusList::setTenantId(QString tenantId)
{
    if (tenantId == m_tenantId)
        return;
    m_tenantId = std::move(tenantId);
    lesen();
}

void LocoStatusList::setRuns(std::vector<dispatch::TrainRun> runs)
{
    m_runs = std::move(runs);
    zeigen();
}

QString LocoStatusList::hinweis() const
{
    if (m_fehler)
        return QStringLiteral("Fehler: ") + *m_fehler;
    return {};
}

void LocoStatusList::lesen()
{
    const quint64 ladung = ++m_ladung;
    m_abo.cancel();
    m_loks.reset();
    m_fehler.reset();
    zeigen();
    QPointer<LocoStatusList> self(this);
    const auto aktuell = [self, ladung] { return self && self->m_ladung == ladung; };
    const auto fehler = [self, aktuell](std::exception_ptr e) {
        if (!aktuell())
            return;
        self->m_fehler = veylFailureText(e);
        self->zeigen();
    };
    try {
        m_abo = m_quelle().listen(
            [self, aktuell](const QList<VeylMap>& loks) {
                if (!aktuell())
                    return;
                self->m_loks = loks;
                self->m_fehler.reset();
                self->zeigen();
            },
            fehler);
    } catch (...) {
        fehler(std::current_exception());
    }
}

void LocoStatusList::zeigen()
{
    m_zeilen = m_loks ? lokZeilen(*m_loks, m_tenantId, m_runs) : std::vector<LokZeile>();
    const QString text = hinweis();
    m_fortschritt->setVisible(!m_loks && !m_fehler);
    m_hinweis->setText(text);
    m_hinweis->setVisible(!text.isEmpty());
    m_rollen->setVisible(m_loks && !m_fehler);
    m_flaeche->neuLegen();
}

} // namespace veyl::veyl_commander
