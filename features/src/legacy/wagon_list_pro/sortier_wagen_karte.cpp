#include "sortier_wagen_karte.h"

#include "pro_hilfe.h"
#include "sortierbare_liste.h"
#include "wagon_format_utils.h"
#include "wagon_view_parts.h"

#include "legacy/compat/desktop_components.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_fonts.h"
#include "value/veyl_value.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {
namespace {

std::optional<QString> skText(const VeylMap& wagen, const char* key)
{
    return wagen.value(QString::fromUtf8(key)).textForm();
}

double skZahl(const VeylMap& wagen, const char* key)
{
    return WagonFormat::safeDouble(wagen.value(QString::fromUtf8(key)));
}

// A mark that reports a tap.
class TippMarke : public QFrame {
public:
    explicit TippMarke(std::function<void()> beiTippen) : m_beiTippen(std::move(beiTippen)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override { event->setAccepted(bool(m_beiTippen)); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_beiTippen)
            return event->ignore();
        event->accept();
        if (rect().contains(event->position().toPoint()))
            m_beiTippen();
    }

private:
    std::function<void()> m_beiTippen;
};

} // namespace

// --- position field -------------------------------------------------------------------

SortierPositionsFeld::SortierPositionsFeld(PositionsEingabe* eingabe, bool falsch, std::function<void()> beiAenderung,
                                           QWidget* parent)
    : QLineEdit(parent), m_eingabe(eingabe), m_falsch(falsch), m_beiAenderung(std::move(beiAenderung))
{
    setObjectName(QStringLiteral("positionsFeld"));
    setFixedWidth(42);
    setAlignment(Qt::AlignCenter);
    setMaxLength(3);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    setInputMethodHints(Qt::ImhDigitsOnly);
    QFont font = this->font();
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    if (m_eingabe) {
        setText(m_eingabe->text());
        connect(m_eingabe, &PositionsEingabe::textGeaendert, this, [this](const QString& neu) {
            if (text() != neu)
                setText(neu);
        });
    }
    connect(this, &QLineEdit::textEdited, this, [this](const QString& neu) {
        if (m_eingabe)
            m_eingabe->setText(neu);
        if (m_beiAenderung)
            m_beiAenderung();
    });
    veylOnThemeChange(this, [this] { rahmen(); });
}

void SortierPositionsFeld::rahmen()
{
    const VeylColorScheme s = VeylContext::colors(this);
    const double breite = m_falsch || hasFocus() ? 1.5 : 1.0;
    setStyleSheet(QStringLiteral("QLineEdit#positionsFeld { border: %1px solid %2; border-radius: 4px; padding: 2px 0; }")
                      .arg(breite)
                      .arg(cssFarbe(m_falsch ? s.error : s.primary)));
}

void SortierPositionsFeld::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    rahmen();
}

void SortierPositionsFeld::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    rahmen();
}

// --- the card ----------------------------------------------------------------------------

SortierKartenDaten SortierKartenDaten::aus(const VeylMap& wagen, int index, const QString& versand, const QString& ziel)
{
    SortierKartenDaten d;
    d.nummer = skText(wagen, "Wagennummer").value_or(QStringLiteral("Wagen ") + QString::number(index + 1));
    d.gattung = skText(wagen, "Gattung").value_or(QString());
    d.achsen = skText(wagen, "Achsen").value_or(QStringLiteral("4"));
    const double leer = skZahl(wagen, "Leergewicht");
    const double last = skZahl(wagen, "Gewicht Ladung");
    const QString sohle = skText(wagen, "Bremssohle").value_or(QString());
    const QString bestimmung =
        skText(wagen, "Bestimmungsbahnhof").value_or(skText(wagen, "Bestimmungsbahnhof Kürzel").value_or(ziel));
    d.gefahrgut = skText(wagen, "Sonstiges RID").value_or(QString()).remove(QStringLiteral("UN "));
    d.schaden = skText(wagen, "Schadcodes").value_or(QString());
    d.fakten << QStringLiteral("Achsen: ") + d.achsen
             << QStringLiteral("LüP: ") + WagonFormat::fmt(skZahl(wagen, "LüP")) + QStringLiteral(" m")
             << QStringLiteral("Leer: ") + WagonFormat::fmt(leer) << QStringLiteral("Last: ") + WagonFormat::fmt(last)
             << QStringLiteral("Ges: ") + WagonFormat::fmt(leer + last) + QStringLiteral(" t")
             << QStringLiteral("Br: ") + WagonFormat::fmt(skZahl(wagen, "Bremsgewicht (berechnet)"));
    if (!sohle.isEmpty())
        d.fakten << QStringLiteral("S: ") + sohle;
    if (!versand.isEmpty() || !bestimmung.isEmpty())
        d.fakten << versand + QStringLiteral(" ➝ ") + bestimmung;
    return d;
}

QFrame* SortierWagenKarte::marke(const QString& icon, const VeylColorRole& rolle, const QString& inhalt)
{
    auto* m = new QFrame;
    m->setObjectName(QStringLiteral("marke"));
    m->setStyleSheet(QStringLiteral("QFrame#marke { background: %1; border-radius: 4px; }").arg(cssFarbe(rolle.container)));
    auto* zeile = new QHBoxLayout(m);
    zeile->setContentsMargins(6, 2, 6, 2);
    zeile->setSpacing(4);
    auto* symbol = new VeylIconView(icon, 12);
    symbol->setColor(rolle.onContainer);
    zeile->addWidget(symbol);
    QLabel* text = farbText(inhalt, 11, rolle.onContainer, true);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->setToolTip(inhalt);
    zeile->addWidget(text, 1);
    return m;
}

SortierWagenKarte::SortierWagenKarte(WagenSatz wagen, int index, WagenSortierung& sortierung, bool positionFalsch,
                                     std::function<void()> beiAenderung, QString versand, QString ziel,
                                     std::function<void()> beiSchaden, QWidget* parent)
    : QFrame(parent),
      m_wagen(std::move(wagen)),
      m_sortierung(sortierung),
      m_beiAenderung(std::move(beiAenderung))
{
    setObjectName(QStringLiteral("sortierWagenKarte"));
    const VeylMap leer;
    const VeylMap& w = m_wagen ? *m_wagen : leer;
    const SortierKartenDaten d = SortierKartenDaten::aus(w, index, versand, ziel);
    const VeylColors vc = VeylContext::veylColors(this);
    const VeylColorScheme s = VeylContext::colors(this);
    const bool ist = markiert();
    setStyleSheet(QStringLiteral("QFrame#sortierWagenKarte { background: %1; border: %2px solid %3; border-radius: 12px; }")
                      .arg(cssFarbe(s.surfaceContainer))
                      .arg(ist ? 3 : 1)
                      .arg(cssFarbe(ist ? vc.warning.base : s.outlineVariant)));
    if (ist)
        m_sortierung.setMarkierteKarte(this);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(8, 6, 4, 6);
    zeile->setSpacing(8);

    QLabel* kreis = farbText(QString::number(index + 1), 12, s.onPrimary, true);
    kreis->setObjectName(QStringLiteral("platz"));
    kreis->setAlignment(Qt::AlignCenter);
    kreis->setFixedSize(26, 26);
    kreis->setStyleSheet(kreis->styleSheet() + QStringLiteral("background: %1; border-radius: 13px;").arg(cssFarbe(s.primary)));
    zeile->addWidget(kreis);
    const QList<PositionsEingabe*>& positionen = m_sortierung.positionen();
    if (index >= 0 && index < positionen.size())
        zeile->addWidget(new SortierPositionsFeld(positionen[index], positionFalsch, m_beiAenderung));

    auto* mitte = new QVBoxLayout;
    mitte->setSpacing(2);
    auto* titel = new QHBoxLayout;
    titel->setSpacing(6);
    QLabel* nummer = farbText(d.nummer, 14, s.onSurface, true);
    nummer->setObjectName(QStringLiteral("nummer"));
    QFont mono = nummer->font();
    mono.setFamily(VeylFonts::family(VeylFontFamily::mono));
    nummer->setFont(mono);
    titel->addWidget(nummer);
    if (!d.gattung.isEmpty()) {
        QLabel* chip = farbText(d.gattung, 11, s.onSecondaryContainer, true);
        chip->setObjectName(QStringLiteral("gattung"));
        chip->setStyleSheet(chip->styleSheet()
                            + QStringLiteral("background: %1; border-radius: 4px; padding: 0 5px;").arg(cssFarbe(s.secondaryContainer)));
        titel->addWidget(chip);
    }
    titel->addStretch(1);
    mitte->addLayout(titel);

    auto* faktenWidget = new QWidget;
    faktenWidget->setObjectName(QStringLiteral("fakten"));
    auto* fakten = new QHBoxLayout(faktenWidget);
    fakten->setContentsMargins(0, 0, 0, 0);
    fakten->setSpacing(6);
    const double last = WagonFormat::safeDouble(w.value(QStringLiteral("Gewicht Ladung")));
    for (int i = 0; i < d.fakten.size(); ++i) {
        if (i > 0) {
            auto* strich = new QFrame;
            strich->setFixedSize(1, 10);
            strich->setStyleSheet(QStringLiteral("background: %1;").arg(cssFarbe(s.outlineVariant)));
            fakten->addWidget(strich);
        }
        const QString& f = d.fakten[i];
        const bool gesamt = f.startsWith(QLatin1String("Ges: "));
        const bool hell = gesamt || (f.startsWith(QLatin1String("Last: ")) && last > 0);
        fakten->addWidget(farbText(f, 12, hell ? s.onSurface : s.onSurfaceVariant, gesamt));
    }
    fakten->addStretch(1);
    auto* rollen = new compat::HorizontalWheelScrollView(faktenWidget, {}, false, false);
    rollen->setFixedHeight(faktenWidget->sizeHint().height());
    rollen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    mitte->addWidget(rollen);

    if (!d.gefahrgut.isEmpty() || !d.schaden.isEmpty()) {
        auto* marken = new QHBoxLayout;
        marken->setSpacing(6);
        if (!d.gefahrgut.isEmpty()) {
            QFrame* m = marke(QStringLiteral("warning"), vc.warning, d.gefahrgut);
            m->setObjectName(QStringLiteral("gefahrgutMarke"));
            marken->addWidget(m, 1);
        }
        if (!d.schaden.isEmpty()) {
            auto* tipp = new TippMarke(std::move(beiSchaden));
            tipp->setObjectName(QStringLiteral("schadenMarke"));
            auto* innen = new QHBoxLayout(tipp);
            innen->setContentsMargins(0, 0, 0, 0);
            innen->addWidget(marke(QStringLiteral("build"), vc.danger, d.schaden));
            marken->addWidget(tipp, 1);
        }
        if (d.gefahrgut.isEmpty() || d.schaden.isEmpty())
            marken->addStretch(1);
        mitte->addLayout(marken);
    }
    zeile->addLayout(mitte, 1);
    zeile->addWidget(new ZiehGriff);

    new LangDruck(this, [this] {
        m_sortierung.markieren(m_wagen);
        if (m_beiAenderung)
            m_beiAenderung();
    });
}

bool SortierWagenKarte::markiert() const
{
    return m_wagen && m_sortierung.markiert() == m_wagen;
}

void SortierWagenKarte::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    event->accept();
}

void SortierWagenKarte::mouseReleaseEvent(QMouseEvent* event)
{
    // The card has no tap action.
    event->accept();
}

void sortierZeileErneuern(QWidget* zeile, const std::function<void(QVBoxLayout*)>& fuellen)
{
    auto* altesFeld = zeile->findChild<SortierPositionsFeld*>();
    const bool hatteFokus = altesFeld && altesFeld->hasFocus();
    const int cursor = altesFeld ? altesFeld->cursorPosition() : 0;
    auto* spalte = static_cast<QVBoxLayout*>(zeile->layout());
    while (QLayoutItem* eintrag = spalte->takeAt(0)) {
        if (QWidget* alt = eintrag->widget()) {
            alt->hide();
            alt->deleteLater();
        }
        delete eintrag;
    }
    fuellen(spalte);
    if (!hatteFokus)
        return;
    // The old card is still there until it is deleted: the new one is the last.
    const QList<SortierPositionsFeld*> felder = zeile->findChildren<SortierPositionsFeld*>();
    for (SortierPositionsFeld* feld : felder)
        if (feld != altesFeld) {
            feld->setFocus();
            feld->setCursorPosition(std::min(cursor, int(feld->text().size())));
            break;
        }
}

} // namespace veyl::legacy::wagon_list_pro
