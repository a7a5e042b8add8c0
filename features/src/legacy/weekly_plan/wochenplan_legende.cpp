#include "legacy/weekly_plan/wochenplan_legende.h"

#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_overlays.h"
#include "home/drawer/veyl_close_wait.h"
#include "roster/day_status_darstellung.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace veyl::legacy::weekly_plan {

namespace {

using day_document::DayStatus;
using roster_ui::DayStatusDarstellung;

enum class LegendenMuster { status, storno, konflikt, bestaetigt, gesperrt, unlesbar, hinweis, hotel };

struct LegendenEintrag {
    LegendenMuster muster;
    QString text;
    // The presentation of a status sample.
    const DayStatusDarstellung* darstellung = nullptr;
};

constexpr double kLegendeAbstand = 12;
constexpr double kLegendeZeilenAbstand = 8;
constexpr double kLegendeMusterLuecke = 4;
constexpr double kLegendeMusterHoehe = 16;

const std::vector<LegendenEintrag>& legendenEintraege()
{
    static const std::vector<LegendenEintrag> eintraege = [] {
        std::vector<LegendenEintrag> liste;
        const auto status = [&liste](DayStatus s, bool bereitschaft) {
            const DayStatusDarstellung& d = DayStatusDarstellung::fuerTag(s, bereitschaft);
            QString text = d.istBereitschaft ? QStringLiteral("Bereitschaft") : day_document::label(s);
            if (s == DayStatus::storniert)
                text += QStringLiteral(" (Tagesstatus)");
            liste.push_back({LegendenMuster::status, text, &d});
        };
        status(DayStatus::none, false);
        status(DayStatus::none, true);
        status(DayStatus::verfuegbar, false);
        status(DayStatus::frei, false);
        status(DayStatus::wunschfrei, false);
        status(DayStatus::urlaub, false);
        status(DayStatus::krank, false);
        status(DayStatus::storniert, false);
        liste.push_back({LegendenMuster::storno, QStringLiteral("Storno (Schicht, Kunde bleibt)")});
        liste.push_back({LegendenMuster::konflikt, QStringLiteral("Konflikt (roter Balken/Rand)")});
        liste.push_back({LegendenMuster::bestaetigt, QStringLiteral("Bestätigt")});
        liste.push_back({LegendenMuster::gesperrt, QStringLiteral("Quittiert / Monat gesperrt")});
        liste.push_back({LegendenMuster::unlesbar, QStringLiteral("Nicht lesbar")});
        // The note's text comes from the catalogue when it is asked for.
        liste.push_back({LegendenMuster::hinweis, QString()});
        liste.push_back({LegendenMuster::hotel, QStringLiteral("Hotel")});
        return liste;
    }();
    return eintraege;
}

QString legendenText(const LegendenEintrag& eintrag)
{
    return eintrag.muster == LegendenMuster::hinweis ? veylTexts().rosterWeekLegendHint() : eintrag.text;
}

double legendenMusterBreite(LegendenMuster muster)
{
    switch (muster) {
    case LegendenMuster::status:
    case LegendenMuster::konflikt:
        return 22;
    case LegendenMuster::storno:
        return 34;
    default:
        return 14;
    }
}

} // namespace

// The painted entries; lays itself out in one line or wrapping to its width.
class WochenplanLegendenFlaeche : public QWidget {
public:
    WochenplanLegendenFlaeche(bool einzeilig, QWidget* parent) : QWidget(parent), m_einzeilig(einzeilig)
    {
        QSizePolicy politik(einzeilig ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Preferred);
        politik.setHeightForWidth(!einzeilig);
        setSizePolicy(politik);
    }

    QFont schrift() const { return VeylContext::textStyles(this).labelSmall.toFont(); }
    double zeilenHoehe() const { return std::max(kLegendeMusterHoehe, QFontMetricsF(schrift()).height()); }

    double eintragsBreite(const LegendenEintrag& eintrag) const
    {
        return legendenMusterBreite(eintrag.muster) + kLegendeMusterLuecke
               + QFontMetricsF(schrift()).horizontalAdvance(legendenText(eintrag));
    }

    // Each entry's place for the given width (ignored in one line).
    std::vector<QRectF> anordnen(double breite) const
    {
        std::vector<QRectF> felder;
        const double h = zeilenHoehe();
        double x = 0;
        double y = 0;
        for (const LegendenEintrag& eintrag : legendenEintraege()) {
            // In wrapping lines an entry longer than the line is cut.
            const double w = m_einzeilig ? eintragsBreite(eintrag) : std::min(eintragsBreite(eintrag), breite);
            if (!m_einzeilig && x > 0 && x + w > breite) {
                x = 0;
                y += h + kLegendeZeilenAbstand;
            }
            felder.emplace_back(x, y, w, h);
            x += w + kLegendeAbstand;
        }
        return felder;
    }

    QSize sizeHint() const override
    {
        const std::vector<QRectF> felder = anordnen(m_einzeilig ? 1e9 : std::max(width(), 200));
        QRectF alles;
        for (const QRectF& f : felder)
            alles = alles.united(f);
        return QSize(int(std::ceil(alles.width())), int(std::ceil(alles.height())));
    }
    QSize minimumSizeHint() const override
    {
        return m_einzeilig ? sizeHint() : QSize(0, int(std::ceil(zeilenHoehe())));
    }
    bool hasHeightForWidth() const override { return !m_einzeilig; }
    int heightForWidth(int breite) const override
    {
        const std::vector<QRectF> felder = anordnen(breite);
        return felder.empty() ? 0 : int(std::ceil(felder.back().bottom()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VeylColors farben = VeylContext::veylColors(this);
        const VeylColorScheme schema = VeylContext::colors(this);
        const QFont font = schrift();
        const std::vector<QRectF> felder = anordnen(width());
        const auto& eintraege = legendenEintraege();
        for (std::size_t i = 0; i < eintraege.size(); ++i) {
            const QRectF& feld = felder[i];
            const LegendenEintrag& eintrag = eintraege[i];
            const double mw = legendenMusterBreite(eintrag.muster);
            const QRectF muster(feld.left(), feld.center().y() - (eintrag.muster <= LegendenMuster::konflikt ? 8 : 7),
                                mw, eintrag.muster <= LegendenMuster::konflikt ? 16 : 14);
            zeichneMuster(painter, muster, eintrag, farben, schema);
            painter.setFont(font);
            painter.setPen(farben.text);
            painter.drawText(QRectF(muster.right() + kLegendeMusterLuecke, feld.top(),
                                    feld.width() - mw - kLegendeMusterLuecke, feld.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(font).elidedText(legendenText(eintrag), Qt::ElideRight,
                                                            std::max(0.0, feld.width() - mw - kLegendeMusterLuecke)));
        }
    }

private:
    static QFont musterSchrift()
    {
        QFont f = VeylTextStyle{}.withSize(9).withWeight(700).toFont();
        return f;
    }

    static void zeichneMuster(QPainter& p, const QRectF& r, const LegendenEintrag& eintrag, const VeylColors& farben,
                              const VeylColorScheme& schema)
    {
        p.save();
        switch (eintrag.muster) {
        case LegendenMuster::status: {
            const VeylColorRole rolle = eintrag.darstellung->rolle(farben);
            p.setPen(QPen(rolle.onContainer, 1));
            p.setBrush(rolle.container);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            p.setFont(musterSchrift());
            p.drawText(r, Qt::AlignCenter, eintrag.darstellung->kuerzel);
            break;
        }
        case LegendenMuster::storno: {
            p.setPen(QPen(schema.outline, 1));
            p.setBrush(schema.surfaceContainerHighest);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            QFont f = musterSchrift();
            f.setStrikeOut(true);
            p.setFont(f);
            p.setPen(farben.textMuted);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("06:00"));
            break;
        }
        case LegendenMuster::konflikt:
            p.setPen(Qt::NoPen);
            p.setBrush(farben.danger.base);
            p.drawRect(QRectF(r.left(), r.top(), r.width(), 3));
            p.drawRect(QRectF(r.left(), r.top(), 3, r.height()));
            break;
        case LegendenMuster::bestaetigt:
            VeylIcons::paint(p, r, QStringLiteral("check_circle"), farben.success.base, 14);
            break;
        case LegendenMuster::gesperrt:
            VeylIcons::paint(p, r, QStringLiteral("lock"), farben.textMuted, 14);
            break;
        case LegendenMuster::unlesbar:
            VeylIcons::paint(p, r, QStringLiteral("warning_amber"), farben.warning.base, 14);
            break;
        case LegendenMuster::hinweis:
            VeylIcons::paint(p, r, QStringLiteral("warning"), farben.warning.base, 14);
            break;
        case LegendenMuster::hotel:
            VeylIcons::paint(p, r, QStringLiteral("hotel"), farben.textMuted, 14);
            break;
        }
        p.restore();
    }

    bool m_einzeilig;
};

WochenplanLegende::WochenplanLegende(bool einzeilig, QWidget* parent) : QWidget(parent), m_einzeilig(einzeilig)
{
    setObjectName(QStringLiteral("WochenplanLegende"));
    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    m_flaeche = new WochenplanLegendenFlaeche(einzeilig, this);
    if (einzeilig) {
        m_rollbereich = new QScrollArea(this);
        m_rollbereich->setFrameShape(QFrame::NoFrame);
        m_rollbereich->setWidgetResizable(false);
        m_rollbereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_rollbereich->setWidget(m_flaeche);
        m_flaeche->resize(m_flaeche->sizeHint());
        // Room for the line and the sideways scrollbar under it.
        m_rollbereich->setFixedHeight(m_flaeche->sizeHint().height()
                                      + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 8);
        lage->setContentsMargins(8, 4, 8, 0);
        lage->addWidget(m_rollbereich);
    } else {
        lage->addWidget(m_flaeche);
    }
}

QStringList WochenplanLegende::texte() const
{
    QStringList texte;
    for (const LegendenEintrag& eintrag : legendenEintraege())
        texte << legendenText(eintrag);
    return texte;
}

std::vector<QRect> WochenplanLegende::eintragsFelder() const
{
    std::vector<QRect> felder;
    for (const QRectF& f : m_flaeche->anordnen(m_flaeche->width()))
        felder.push_back(f.toAlignedRect());
    return felder;
}

QString bedienungText(bool mitMaus)
{
    const QString anfang = QStringLiteral("‹ › blättern, „Heute“ springt zurück, die KW antippen wählt ein Datum. "
                                          "Zelle antippen: Tagesdetails mit allen Aktionen. ");
    const QString mitte = mitMaus ? QStringLiteral("Mit der Maus ziehen: verschieben. Rechtsklick auf Zelle oder Name: "
                                                   "Menü.")
                                  : QStringLiteral("Lange drücken und ziehen: verschieben. Name lange drücken: Menü "
                                                   "(Ausblenden, Anrufen).");
    const QString ende = QStringLiteral(" Spaltenkopf antippen: Filter und Sortierung des Tages. Nach jeder Änderung: "
                                        "„Rückgängig“. Rot markiert ist ein Konflikt: fehlende oder gesperrte "
                                        "EVU-Freigabe, geplante Schicht trotz Urlaub, Krank oder Frei.");
    return anfang + mitte + ende;
}

QString wochenplanTastenText()
{
    return QStringLiteral("Tasten: Alt+←/→ oder Bild ↑/↓ Woche · Pos1 Heute · Strg+Z Rückgängig · F5 Neu laden · "
                          "Umschalt+Mausrad blättert · Pfeile wählen eine Zelle, Eingabe öffnet sie, Strg+C/Strg+V "
                          "kopieren/einfügen, Entf löscht.");
}

QWidget* wochenplanLegendenInhalt(bool mitMaus, QWidget* parent)
{
    auto* inhalt = new QWidget(parent);
    inhalt->setObjectName(QStringLiteral("wochenplanLegendenInhalt"));
    const VeylTextTheme stile = VeylContext::textStyles(parent);
    auto* lage = new QVBoxLayout(inhalt);
    lage->setContentsMargins(16, 12, 16, 16);
    lage->setSpacing(10);
    const auto text = [&](const QString& t, const VeylTextStyle& stil, const char* name) {
        auto* label = new QLabel(t, inhalt);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(stil.toFont());
        label->setWordWrap(true);
        lage->addWidget(label);
        return label;
    };
    text(QStringLiteral("Legende"), stile.titleLarge, "legendeTitel");
    lage->addWidget(new WochenplanLegende(false, inhalt));
    text(QStringLiteral("Bedienung"), stile.titleSmall, "bedienungTitel");
    text(bedienungText(mitMaus), stile.bodySmall, "bedienungText");
    if (mitMaus)
        text(wochenplanTastenText(), stile.bodySmall, "tastenText");
    lage->addStretch(1);
    return inhalt;
}

QCoro::Task<void> legendeZeigen(QPointer<QWidget> kontext)
{
    if (!kontext)
        co_return;
    const bool maus = mitMaus(kontext.data());
    auto* rollen = new QScrollArea;
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->setWidget(wochenplanLegendenInhalt(maus, kontext.data()));
    if (maus) {
        auto* dialog = new QDialog(kontext->window());
        dialog->setObjectName(QStringLiteral("wochenplanLegende"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QStringLiteral("Legende"));
        dialog->setMaximumWidth(560);
        dialog->resize(560, 520);
        auto* lage = new QVBoxLayout(dialog);
        rollen->setParent(dialog);
        lage->addWidget(rollen, 1);
        auto* knoepfe = new QDialogButtonBox(dialog);
        QPushButton* schliessen = knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
        schliessen->setObjectName(QStringLiteral("legendeSchliessen"));
        QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        lage->addWidget(knoepfe);
        dialog->open();
        co_await home::veylUntilClosed(dialog, &QDialog::finished);
        co_return;
    }
    auto* blatt = new VeylBottomSheet(kontext->window(), rollen, 0.9, 560);
    blatt->setObjectName(QStringLiteral("wochenplanLegende"));
    QObject::connect(blatt, &VeylOverlay::finished, blatt, &QObject::deleteLater);
    blatt->show();
    co_await home::veylUntilClosed(blatt, &VeylOverlay::finished);
}

} // namespace veyl::legacy::weekly_plan
