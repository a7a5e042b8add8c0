#include "wagen_sortierung.h"

#include "pro_hilfe.h"
#include "sortierbare_liste.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_navigation.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace veyl::legacy::wagon_list_pro {

void PositionsEingabe::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textGeaendert(m_text);
}

WagenSortierung::WagenSortierung(QList<WagenSatz>& wagen, QObject* parent) : QObject(parent), m_wagen(wagen) {}

WagenSortierung::~WagenSortierung()
{
    qDeleteAll(m_positionen);
}

int WagenSortierung::markierterPlatz() const
{
    if (!m_markiert)
        return -1;
    for (int i = 0; i < m_wagen.size(); ++i)
        if (m_wagen[i] == m_markiert)
            return i;
    return -1;
}

void WagenSortierung::setMarkierteKarte(QWidget* karte)
{
    m_markierteKarte = karte;
}

void WagenSortierung::umschalten(bool an)
{
    m_aktiv = an;
    m_markiert.reset();
    if (an)
        positionenZuruecksetzen();
}

void WagenSortierung::markieren(const WagenSatz& wagen)
{
    // A desktop has no selection click to give.
    if (m_markiert && m_markiert == wagen)
        m_markiert.reset();
    else
        m_markiert = wagen;
}

bool WagenSortierung::schieben(int schritt)
{
    const int platz = markierterPlatz();
    if (platz < 0)
        return false;
    const int ziel = platz + schritt;
    if (ziel < 0 || ziel >= m_wagen.size())
        return false;
    sichern();
    m_wagen.move(platz, ziel);
    positionenZuruecksetzen();
    return true;
}

void WagenSortierung::umordnen(int alt, int neu)
{
    sichern();
    const WagenSatz wagen = m_wagen.takeAt(alt);
    m_wagen.insert(neu, wagen);
    positionenZuruecksetzen();
}

bool WagenSortierung::umkehren()
{
    if (m_wagen.size() < 2)
        return false;
    sichern();
    std::reverse(m_wagen.begin(), m_wagen.end());
    positionenZuruecksetzen();
    return true;
}

bool WagenSortierung::rueckgaengig()
{
    if (m_vorher.isEmpty())
        return false;
    m_wagen = m_vorher;
    m_vorher = {};
    positionenZuruecksetzen();
    return true;
}

namespace {

// A whole number as typed: an optional sign, blanks around it ignored.
std::optional<int> ganzzahl(const QString& text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(zahl) : std::nullopt;
}

} // namespace

std::optional<QString> WagenSortierung::reihungUebernehmen()
{
    const int n = int(m_wagen.size());
    const QString fehler = QStringLiteral("Fehler in Sortierspalte: Bitte eindeutige Zahlen von 1 bis ")
                           + QString::number(n) + QStringLiteral(" eingeben.");
    if (m_positionen.size() != n)
        return fehler;
    std::map<int, int> zeileJeNummer;
    for (int zeile = 0; zeile < n; ++zeile) {
        const std::optional<int> nummer = ganzzahl(m_positionen[zeile]->text());
        if (!nummer || *nummer < 1 || *nummer > n || zeileJeNummer.contains(*nummer))
            return fehler;
        zeileJeNummer.emplace(*nummer, zeile);
    }
    sichern();
    QList<WagenSatz> neu;
    neu.reserve(n);
    for (const auto& [nummer, zeile] : zeileJeNummer)
        neu.append(m_vorher[zeile]);
    m_wagen = neu;
    positionenZuruecksetzen();
    return std::nullopt;
}

QSet<int> WagenSortierung::falschePositionen() const
{
    const int n = int(m_positionen.size());
    QSet<int> falsch;
    std::map<int, QList<int>> zeilenJeNummer;
    for (int zeile = 0; zeile < n; ++zeile) {
        const QString& text = m_positionen[zeile]->text();
        if (text.isEmpty())
            continue;
        const std::optional<int> nummer = ganzzahl(text);
        if (!nummer || *nummer <= 0 || *nummer > n)
            falsch.insert(zeile);
        else
            zeilenJeNummer[*nummer].append(zeile);
    }
    for (const auto& [nummer, zeilen] : zeilenJeNummer)
        if (zeilen.size() > 1)
            for (int zeile : zeilen)
                falsch.insert(zeile);
    return falsch;
}

void WagenSortierung::positionenZuruecksetzen()
{
    while (m_positionen.size() < m_wagen.size())
        m_positionen.append(new PositionsEingabe);
    while (m_positionen.size() > m_wagen.size())
        // A field still shown in this frame goes after it.
        m_positionen.takeLast()->deleteLater();
    for (int i = 0; i < m_positionen.size(); ++i)
        m_positionen[i]->setText(QString::number(i + 1));
}

void WagenSortierung::markierteSichtbarHalten(int richtung)
{
    QTimer::singleShot(0, this, [this, richtung] {
        QWidget* karte = m_markierteKarte;
        if (!karte || !karte->isVisible())
            return;
        SortierbareListe::sichtbarMachen(karte, richtung < 0);
    });
}

void WagenSortierung::sichern()
{
    m_vorher = m_wagen;
}

void WagenSortierung::vergessen()
{
    m_vorher = {};
}

void WagenSortierung::dispose()
{
    for (PositionsEingabe* feld : std::as_const(m_positionen))
        feld->deleteLater();
    m_positionen.clear();
}

// --- Head bar and arrows -------------------------------------------------------------

namespace {

// The app bar in the warning role.
class WarnLeiste : public VeylAppBar {
public:
    using VeylAppBar::VeylAppBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylColors farben = VeylContext::veylColors(this);
        QPainter p(this);
        p.fillRect(rect(), farben.warning.container);
    }
};

VeylIconButton* leistenKnopf(QWidget* leiste, const QString& icon, const QString& tipp,
                             const std::function<void()>& aktion, const char* name)
{
    auto* knopf = new VeylIconButton(icon, tipp, leiste);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setColorPicker([](const VeylColors& c) { return c.warning.onContainer; });
    knopf->setEnabled(bool(aktion));
    if (aktion)
        QObject::connect(knopf, &QAbstractButton::clicked, leiste, aktion);
    return knopf;
}

// A round floating button in the warning role; a disabled one is drawn at
// 35 % and takes no taps.
class SchiebeKnopf : public QAbstractButton {
public:
    SchiebeKnopf(const QString& icon, const QString& tipp, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
    {
        setToolTip(tipp);
        setAccessibleName(tipp);
        setFixedSize(56, 56);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylColors farben = VeylContext::veylColors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(isEnabled() ? 1.0 : 0.35);
        QColor grund = farben.warning.container;
        if (isEnabled() && isDown())
            grund = grund.darker(110);
        p.setPen(Qt::NoPen);
        p.setBrush(grund);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        if (hasFocus()) {
            p.setPen(QPen(farben.warning.onContainer, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        VeylIcons::paint(p, rect(), m_icon, farben.warning.onContainer, 30);
    }

private:
    QString m_icon;
};

} // namespace

QWidget* sortierKopfleiste(QWidget* context, std::function<void()> beenden, std::function<void()> rueckgaengig,
                           std::function<void()> umkehren)
{
    auto* leiste = new WarnLeiste(QStringLiteral("Sortieren"), context);
    leiste->setObjectName(QStringLiteral("sortierKopfleiste"));
    const QColor vorne = VeylContext::veylColors(context).warning.onContainer;
    QPalette palette = leiste->titleLabel()->palette();
    palette.setColor(QPalette::WindowText, vorne);
    leiste->titleLabel()->setPalette(palette);
    leiste->titleLabel()->setStyleSheet(QStringLiteral("color: %1;").arg(vorne.name()));

    leiste->setLeading(leistenKnopf(leiste, QStringLiteral("arrow_back"), QStringLiteral("Zurück zur Wagenliste"),
                                    beenden, "sortierenZurueck"));
    leiste->addAction(ProHilfe::anbringen(leistenKnopf(leiste, QStringLiteral("undo"), QStringLiteral("Rückgängig"),
                                                       rueckgaengig, "sortierenRueckgaengig"),
                                          pro_hilfe::rueckgaengig));
    leiste->addAction(ProHilfe::anbringen(leistenKnopf(leiste, QStringLiteral("swap_vert"),
                                                       QStringLiteral("Reihenfolge umkehren"), umkehren,
                                                       "sortierenUmkehren"),
                                          pro_hilfe::umkehren));
    leiste->addAction(ProHilfe::anbringen(leistenKnopf(leiste, QStringLiteral("check"),
                                                       QStringLiteral("Sortieren beenden"), beenden, "sortierenBeenden"),
                                          pro_hilfe::sortieren));
    return leiste;
}

QWidget* schiebePfeile(QWidget* context, const WagenSortierung& sortierung, std::function<void(int)> beiSchieben)
{
    const int platz = sortierung.markierterPlatz();
    if (!sortierung.aktiv() || platz < 0)
        return nullptr;
    auto* paar = new QWidget(context);
    paar->setObjectName(QStringLiteral("schiebePfeile"));
    auto* spalte = new QVBoxLayout(paar);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    const auto knopf = [&](const char* icon, const char* tipp, const char* tag, bool an, int schritt) {
        auto* k = new SchiebeKnopf(QString::fromLatin1(icon), QString::fromUtf8(tipp), paar);
        k->setObjectName(QString::fromLatin1(tag));
        k->setEnabled(an);
        QObject::connect(k, &QAbstractButton::clicked, paar, [beiSchieben, schritt] {
            if (beiSchieben)
                beiSchieben(schritt);
        });
        spalte->addWidget(k);
    };
    knopf("arrow_upward", "Eine Position nach oben", "wagen_hoch", platz > 0, -1);
    knopf("arrow_downward", "Eine Position nach unten", "wagen_runter", platz < sortierung.wagen().size() - 1, +1);
    // The pair explains itself to screen readers; a long press here moves nothing and opens nothing.
    ProHilfe::anbringen(paar, pro_hilfe::markieren, false);
    paar->adjustSize();
    return paar;
}

} // namespace veyl::legacy::wagon_list_pro
