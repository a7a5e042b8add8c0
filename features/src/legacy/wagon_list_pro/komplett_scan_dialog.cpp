#include "legacy/wagon_list_pro/komplett_scan_dialog.h"

#include "adaptive/veyl_context.h"
#include "tokens/veyl_icons.h"

#include <QCoroSignal>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <memory>

namespace veyl::legacy::wagon_list_pro {

namespace {

// The scan button's fill: light blue under black text, in both themes.
const QColor kScanBlau(0x4f, 0xc3, 0xf7);
const QColor kGrau(0x9e, 0x9e, 0x9e);

// The colours that carry a meaning, each readable on the dialog's own
// background (darker shades on white, lighter ones on the dark theme).
QColor hellblau(bool dunkel)
{
    return dunkel ? QColor(0x4f, 0xc3, 0xf7) : QColor(0x02, 0x88, 0xd1);
}
QColor orangeTon(bool dunkel)
{
    return dunkel ? QColor(0xff, 0xa7, 0x26) : QColor(0xef, 0x6c, 0x00);
}
QColor gruen(bool dunkel)
{
    return dunkel ? QColor(0x66, 0xbb, 0x6a) : QColor(0x2e, 0x7d, 0x32);
}
QColor grundFarbe(bool dunkel)
{
    return dunkel ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
}
// Text of the drawings and of the dialog.
QColor schriftFarbe(bool dunkel)
{
    return dunkel ? QColor(Qt::white) : QColor(Qt::black);
}
QColor leise(bool dunkel)
{
    return dunkel ? QColor(0xbd, 0xbd, 0xbd) : QColor(0x61, 0x61, 0x61);
}

QColor mitDeckkraft(QColor farbe, double deckkraft)
{
    farbe.setAlphaF(float(std::clamp(deckkraft, 0.0, 1.0)));
    return farbe;
}

QString rgbaText(const QColor& farbe)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(farbe.red())
        .arg(farbe.green())
        .arg(farbe.blue())
        .arg(farbe.alpha());
}

QFont schriftart(const QFont& basis, double pixel, bool fett = false, double abstand = 0)
{
    QFont font = basis;
    font.setPixelSize(int(std::lround(pixel)));
    font.setBold(fett);
    if (abstand != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, abstand);
    return font;
}

QLabel* beschriftung(const QString& text, const QColor& farbe, double pixel, bool fett = false, double abstand = 0)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(schriftart(label->font(), pixel, fett, abstand));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, farbe);
    label->setPalette(palette);
    return label;
}

// A caption in small spaced capitals; the text keeps its own spelling.
QLabel* kapitaelchen(const QString& text, const QColor& farbe)
{
    QLabel* label = beschriftung(text, farbe, 11, true, 1.4);
    QFont font = label->font();
    font.setCapitalization(QFont::AllUppercase);
    label->setFont(font);
    return label;
}

QLabel* symbolLabel(const QString& name, const QColor& farbe, int groesse)
{
    auto* label = new QLabel;
    label->setPixmap(VeylIcons::pixmap(name, farbe, groesse));
    label->setFixedSize(groesse, groesse);
    return label;
}

QFrame* trennlinie(bool senkrecht, bool dunkel)
{
    auto* linie = new QFrame;
    linie->setObjectName(QStringLiteral("trennlinie"));
    if (senkrecht)
        linie->setFixedWidth(1);
    else
        linie->setFixedHeight(1);
    linie->setStyleSheet(QStringLiteral("background: %1;").arg(rgbaText(mitDeckkraft(leise(dunkel), 0.35))));
    return linie;
}

QScrollArea* rollbar(QWidget* inhalt)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inhalt);
    scroll->viewport()->setAutoFillBackground(false);
    inhalt->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return scroll;
}

// Paints a glow around `kern`: layers from the outer edge of the blur inward,
// so that the glow reaches its full opacity at the spread and fades out over
// the blur.
void maleGlanz(QPainter& painter, const QRectF& kern, double radius, const PulsGlanz& glanz, const QColor& farbe)
{
    if (glanz.deckkraft <= 0)
        return;
    constexpr int kLagen = 10;
    const double jeLage = 1.0 - std::pow(1.0 - std::clamp(glanz.deckkraft, 0.0, 0.99), 1.0 / kLagen);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mitDeckkraft(farbe, jeLage));
    for (int lage = kLagen; lage >= 1; --lage) {
        const double weite = glanz.ausdehnung + glanz.unschaerfe * double(lage) / kLagen;
        const QRectF rand = kern.adjusted(-weite, -weite, weite, weite);
        painter.drawRoundedRect(rand, radius + weite, radius + weite);
    }
    painter.restore();
}

// Holds one child and paints the pulse's glow around it; the margin leaves
// room for the glow.
class GlanzRahmen : public QWidget {
public:
    GlanzRahmen(QWidget* kind, const double* puls, double radius, int rand)
        : m_kind(kind), m_puls(puls), m_radius(radius)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(rand, rand, rand, rand);
        layout->addWidget(kind);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        maleGlanz(painter, QRectF(m_kind->geometry()), m_radius, PulsGlanz::knopf(*m_puls), kScanBlau);
    }

private:
    QWidget* m_kind;
    const double* m_puls;
    double m_radius;
};

// A label that shows at most two lines and cuts the rest with an ellipsis.
class ZweiZeilen : public QLabel {
public:
    explicit ZweiZeilen(QString text) : m_voll(std::move(text))
    {
        setTextFormat(Qt::PlainText);
        setToolTip(m_voll);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_voll);
    }
    QString vollerText() const { return m_voll; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(gekuerzt(width()));
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(m_voll.section(QLatin1Char('\n'), 0, 0)), fm.lineSpacing() * 2};
    }
    QSize minimumSizeHint() const override { return {20, QFontMetrics(font()).lineSpacing()}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        const int zeilen = gekuerzt(breite).count(QLatin1Char('\n')) + 1;
        return QFontMetrics(font()).lineSpacing() * zeilen;
    }

private:
    QString gekuerzt(int breite) const
    {
        if (breite <= 0)
            return m_voll;
        const QFontMetrics fm(font());
        QTextLayout layout(QString(m_voll).replace(QLatin1Char('\n'), QChar::LineSeparator), font());
        layout.beginLayout();
        QStringList zeilen;
        int start = 0;
        bool mehr = false;
        while (true) {
            QTextLine zeile = layout.createLine();
            if (!zeile.isValid())
                break;
            zeile.setLineWidth(breite);
            if (zeilen.size() == 1) {
                // The second line takes the rest of the text, cut to fit.
                mehr = true;
                start = zeile.textStart();
                break;
            }
            zeilen << m_voll.mid(zeile.textStart(), zeile.textLength()).trimmed();
        }
        layout.endLayout();
        if (mehr) {
            const QString rest = m_voll.mid(start).simplified();
            zeilen << fm.elidedText(rest, Qt::ElideRight, breite);
        }
        return zeilen.join(QLatin1Char('\n'));
    }

    QString m_voll;
};

// The ring of the header: filled to the share of the steps reached, the
// step's number in its middle.
class FortschrittRing : public QWidget {
public:
    FortschrittRing(int nummer, double anteil, bool dunkel) : m_nummer(nummer), m_anteil(anteil), m_dunkel(dunkel)
    {
        setFixedSize(38, 38);
        setObjectName(QStringLiteral("fortschrittRing"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF kreis = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(mitDeckkraft(hellblau(m_dunkel), 0.2), 3.5));
        painter.drawEllipse(kreis);
        QPen bogen(hellblau(m_dunkel), 3.5);
        bogen.setCapStyle(Qt::RoundCap);
        painter.setPen(bogen);
        painter.drawArc(kreis, 90 * 16, -int(std::lround(m_anteil * 360 * 16)));
        painter.setPen(schriftFarbe(m_dunkel));
        painter.setFont(schriftart(font(), 13, true));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_nummer));
    }

private:
    int m_nummer;
    double m_anteil;
    bool m_dunkel;
};

// The marker column of one time-line row: the round marker with its state
// colour, and the connecting line down to the next row.
class StrahlMarker : public QWidget {
public:
    static constexpr int kDurchmesser = 26;
    static constexpr int kRand = 10;

    StrahlMarker(StrahlZustand zustand, QString symbol, bool letzte, const double* puls, bool dunkel)
        : m_zustand(zustand), m_symbol(std::move(symbol)), m_letzte(letzte), m_puls(puls), m_dunkel(dunkel)
    {
        setFixedWidth(kDurchmesser + 2 * kRand);
        setMinimumHeight(kDurchmesser + 12);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

    QColor farbe() const
    {
        switch (m_zustand) {
        case StrahlZustand::aktuell: return hellblau(m_dunkel);
        case StrahlZustand::naechster: return orangeTon(m_dunkel);
        case StrahlZustand::erledigt: return gruen(m_dunkel);
        case StrahlZustand::spaeter: break;
        }
        return kGrau;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF kreis(kRand, 4, kDurchmesser, kDurchmesser);
        if (!m_letzte) {
            const QColor linie =
                m_zustand == StrahlZustand::erledigt ? mitDeckkraft(gruen(m_dunkel), 0.5) : mitDeckkraft(kGrau, 0.6);
            painter.fillRect(QRectF(kreis.center().x() - 1, kreis.bottom() + 2, 2, height() - kreis.bottom() - 2),
                             linie);
        }
        const bool aktuell = m_zustand == StrahlZustand::aktuell;
        if (aktuell)
            maleGlanz(painter, kreis, kDurchmesser / 2.0, PulsGlanz::marker(*m_puls), farbe());
        double fuellung = 0;
        if (aktuell)
            fuellung = 0.25;
        else if (m_zustand == StrahlZustand::erledigt)
            fuellung = 0.18;
        painter.setBrush(fuellung > 0 ? QBrush(mitDeckkraft(farbe(), fuellung)) : QBrush(grundFarbe(m_dunkel)));
        painter.setPen(QPen(farbe(), aktuell ? 2.5 : 1.5));
        painter.drawEllipse(kreis);
        const QString name = m_zustand == StrahlZustand::erledigt ? QStringLiteral("check") : m_symbol;
        VeylIcons::paint(painter, kreis, name, farbe(), 15);
    }

private:
    StrahlZustand m_zustand;
    QString m_symbol;
    bool m_letzte;
    const double* m_puls;
    bool m_dunkel;
};

// A framed panel of the drawings: white (dark grey in the dark theme) with a
// thin border and rounded corners.
class Tafel : public QFrame {
public:
    explicit Tafel(bool dunkel) : m_dunkel(dunkel)
    {
        setObjectName(QStringLiteral("tafel"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 6, 12, 6);
        layout->setSpacing(1);
        layout->setAlignment(Qt::AlignCenter);
    }
    void zeile(QWidget* inhalt) { static_cast<QVBoxLayout*>(layout())->addWidget(inhalt, 0, Qt::AlignHCenter); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(mitDeckkraft(schriftFarbe(m_dunkel), 0.7), 1.5));
        painter.setBrush(m_dunkel ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    }

private:
    bool m_dunkel;
};

enum class Groesse { gross, normal, klein };

QLabel* tafelZeile(const QString& text, Groesse groesse, bool dunkel)
{
    switch (groesse) {
    case Groesse::gross: return beschriftung(text, schriftFarbe(dunkel), 17, true, 1.0);
    case Groesse::klein: return beschriftung(text, schriftFarbe(dunkel), 11);
    case Groesse::normal: break;
    }
    return beschriftung(text, schriftFarbe(dunkel), 14);
}

Tafel* tafel(std::initializer_list<std::pair<QString, Groesse>> zeilen, bool dunkel)
{
    auto* panel = new Tafel(dunkel);
    for (const auto& [text, groesse] : zeilen)
        panel->zeile(tafelZeile(text, groesse, dunkel));
    return panel;
}

// The load-limit grid: a bold header row of line classes over a value row.
class Raster : public QWidget {
public:
    Raster(QStringList kopf, QStringList werte, bool dunkel)
        : m_kopf(std::move(kopf)), m_werte(std::move(werte)), m_dunkel(dunkel)
    {
        setObjectName(QStringLiteral("raster"));
        setFixedSize(34 * int(m_kopf.size()) + 1, 2 * 20 + 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(mitDeckkraft(schriftFarbe(m_dunkel), 0.6), 1));
        for (int spalte = 0; spalte < m_kopf.size(); ++spalte) {
            for (int reihe = 0; reihe < 2; ++reihe) {
                const QRect zelle(spalte * 34, reihe * 20, 34, 20);
                painter.setPen(QPen(mitDeckkraft(schriftFarbe(m_dunkel), 0.6), 1));
                painter.drawRect(zelle);
                painter.setPen(schriftFarbe(m_dunkel));
                painter.setFont(schriftart(font(), reihe == 0 ? 12 : 11, reihe == 0));
                painter.drawText(zelle, Qt::AlignCenter, reihe == 0 ? m_kopf.value(spalte) : m_werte.value(spalte));
            }
        }
    }

private:
    QStringList m_kopf;
    QStringList m_werte;
    bool m_dunkel;
};

// The length over buffers between two arrowheads.
class LaengenMass : public QWidget {
public:
    LaengenMass(QString text, bool dunkel) : m_text(std::move(text)), m_dunkel(dunkel)
    {
        setObjectName(QStringLiteral("laengenMass"));
        const QFontMetrics fm(schriftart(font(), 18, true));
        setFixedSize(fm.horizontalAdvance(m_text) + 2 * 30, 28);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor farbe = schriftFarbe(m_dunkel);
        const double mitte = height() / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(farbe);
        painter.drawPolygon(QPolygonF{{0, mitte}, {10, mitte - 6}, {10, mitte + 6}});
        painter.drawPolygon(QPolygonF{{double(width()), mitte}, {width() - 10.0, mitte - 6}, {width() - 10.0, mitte + 6}});
        painter.fillRect(QRectF(16, mitte - 7, 2, 14), farbe);
        painter.fillRect(QRectF(width() - 18.0, mitte - 7, 2, 14), farbe);
        painter.setPen(farbe);
        painter.setFont(schriftart(font(), 18, true));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    bool m_dunkel;
};

QLabel* kastenWert(const QString& text, bool dunkel)
{
    QLabel* label = beschriftung(text, schriftFarbe(dunkel), 12, true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(26);
    label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 2px; padding: 0px 3px; }")
                             .arg(rgbaText(mitDeckkraft(schriftFarbe(dunkel), 0.7))));
    return label;
}

QWidget* kastenReihe(const QStringList& werte, bool dunkel)
{
    auto* reihe = new QWidget;
    auto* layout = new QHBoxLayout(reihe);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (const QString& wert : werte)
        layout->addWidget(kastenWert(wert, dunkel));
    return reihe;
}

QWidget* bremstafel(bool dunkel)
{
    auto* panel = new Tafel(dunkel);
    panel->setObjectName(QStringLiteral("bremstafel"));
    panel->zeile(kastenReihe({QStringLiteral("23"), QStringLiteral("27"), QStringLiteral("59")}, dunkel));
    panel->zeile(beschriftung(QStringLiteral("BREMSGEWICHT"), schriftFarbe(dunkel), 7, true, 0.6));
    panel->zeile(kastenReihe({QStringLiteral("35"), QStringLiteral("50")}, dunkel));
    panel->zeile(beschriftung(QStringLiteral("UMSTELLGEWICHT"), schriftFarbe(dunkel), 7, true, 0.6));
    return panel;
}

QWidget* sohlenBilder(bool dunkel)
{
    auto* reihe = new QWidget;
    reihe->setObjectName(QStringLiteral("sohlenBilder"));
    auto* layout = new QHBoxLayout(reihe);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    const std::pair<const char*, const char*> sohlen[] = {{"K", "K"}, {"LL", "L / LL"}, {"D", "D"}};
    for (const auto& [zeichen, unterschrift] : sohlen) {
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(3);
        auto* bild = new QLabel;
        bild->setObjectName(QStringLiteral("sohle_") + QLatin1String(zeichen));
        bild->setPixmap(bremssohlenBild(QLatin1String(zeichen), 34, reihe->devicePixelRatioF()));
        bild->setFixedSize(34, 34);
        spalte->addWidget(bild, 0, Qt::AlignHCenter);
        QLabel* text = beschriftung(QLatin1String(unterschrift), schriftFarbe(dunkel), 11, true);
        text->setAlignment(Qt::AlignCenter);
        spalte->addWidget(text, 0, Qt::AlignHCenter);
        layout->addLayout(spalte);
    }
    return reihe;
}

// The orange placard: hazard number over UN number, divided by a black bar.
class GefahrTafel : public QFrame {
public:
    GefahrTafel()
    {
        setObjectName(QStringLiteral("gefahrtafel"));
        setFixedWidth(92);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 3, 4, 3);
        layout->setSpacing(2);
        // The numbers stay black on the orange plate in both themes, as on
        // the wagon.
        QLabel* oben = beschriftung(QStringLiteral("33"), Qt::black, 15, true);
        oben->setAlignment(Qt::AlignCenter);
        layout->addWidget(oben);
        auto* balken = new QFrame;
        balken->setFixedHeight(2);
        balken->setStyleSheet(QStringLiteral("background: black;"));
        layout->addWidget(balken);
        QLabel* unten = beschriftung(QStringLiteral("1203"), Qt::black, 15, true);
        unten->setAlignment(Qt::AlignCenter);
        layout->addWidget(unten);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(QColor(0xff, 0x98, 0x00));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
};

// A dialog without window frame, painted with rounded corners.
void maleRahmen(QWidget* dialog, bool dunkel, double radius, const std::function<void(QPainter&)>& innen = {})
{
    QPainter painter(dialog);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(dialog->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(form, grundFarbe(dunkel));
    if (innen) {
        painter.save();
        painter.setClipPath(form);
        innen(painter);
        painter.restore();
    }
    painter.setPen(QPen(mitDeckkraft(leise(dunkel), 0.45), 1));
    painter.drawPath(form);
}

// A dialog of fixed width whose wrapped texts need their full height.
void passeHoeheAn(QDialog* dialog)
{
    dialog->layout()->activate();
    const int hoehe = dialog->heightForWidth(dialog->width());
    if (hoehe > 0)
        dialog->setFixedHeight(hoehe);
    else
        dialog->adjustSize();
}

void rahmenlos(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setModal(true);
}

QString knopfStil(const QString& name, const QString& regeln)
{
    return QStringLiteral("QPushButton#%1 { %2 }").arg(name, regeln);
}

QPushButton* neuerKnopf(const QString& name, const QString& text, const QString& symbol, const QColor& symbolFarbe)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setIcon(VeylIcons::icon(symbol, symbolFarbe, 20));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

QPushButton* gefuellt(const QString& name, const QString& text, const QString& symbol, const QColor& fuellung,
                      const QColor& textFarbe)
{
    QPushButton* button = neuerKnopf(name, text, symbol, textFarbe);
    button->setStyleSheet(knopfStil(name, QStringLiteral("background: %1; color: %2; border: none; border-radius: 12px; "
                                                         "padding: 8px 14px;")
                                              .arg(fuellung.name(), textFarbe.name())));
    return button;
}

QPushButton* umrandet(const QString& name, const QString& text, const QString& symbol, const QColor& farbe)
{
    QPushButton* button = neuerKnopf(name, text, symbol, farbe);
    button->setStyleSheet(knopfStil(name, QStringLiteral("background: transparent; color: %1; border: 2px solid %1; "
                                                         "border-radius: 12px; padding: 6px 12px;")
                                              .arg(farbe.name())));
    return button;
}

QPushButton* schlicht(const QString& name, const QString& text, const QString& symbol, const QColor& farbe)
{
    QPushButton* button = neuerKnopf(name, text, symbol, farbe);
    button->setStyleSheet(knopfStil(
        name, QStringLiteral("background: transparent; color: %1; border: none; padding: 8px 12px;").arg(farbe.name())));
    return button;
}

// Opens a dialog modally and waits until it is finished, also when it is
// destroyed before (its window closed under it): the wait then ends with
// none. The choice is taken the moment the dialog finishes.
template <typename Wahl, typename Dialog>
QCoro::Task<std::optional<Wahl>> modalWarten(QPointer<Dialog> dialog)
{
    auto wahl = std::make_shared<std::optional<Wahl>>();
    QTimer wecker;
    wecker.setSingleShot(true);
    QObject::connect(dialog.data(), &QDialog::finished, &wecker, [&wecker, wahl, d = dialog.data()] {
        *wahl = d->wahl();
        wecker.start(0);
    });
    QObject::connect(dialog.data(), &QObject::destroyed, &wecker, [&wecker] { wecker.start(0); });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(&wecker, &QTimer::timeout);
    if (dialog)
        dialog->deleteLater();
    co_return *wahl;
}

QWidget* fenster(const QPointer<QWidget>& context)
{
    return context ? context->window() : nullptr;
}

} // namespace

// ---- pulse ----

PulsGlanz PulsGlanz::knopf(double puls)
{
    return {0.25 + 0.4 * puls, 8 + 14 * puls, 1.5 * puls};
}

PulsGlanz PulsGlanz::marker(double puls)
{
    return {0.35 + 0.45 * puls, 4 + 12 * puls, 2.5 * puls};
}

// ---- drawings ----

QPixmap bremssohlenBild(const QString& zeichen, int kante, double pixelVerhaeltnis)
{
    QPixmap bild(QSize(kante, kante) * pixelVerhaeltnis);
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xbd, 0xbd, 0xbd), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, kante - 1, kante - 1), 6, 6);
    const QRectF kreis(4, 4, kante - 8, kante - 8);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(kreis);
    QFont font;
    font.setBold(true);
    font.setPixelSize(zeichen.size() > 1 ? int(kante * 0.30) : int(kante * 0.42));
    painter.setFont(font);
    painter.drawText(kreis, Qt::AlignCenter, zeichen);
    return bild;
}

QWidget* anschriftBeispiel(AnschriftBild bild, bool dunkel)
{
    QWidget* zeichnung = nullptr;
    switch (bild) {
    case AnschriftBild::wagennummer:
        zeichnung = tafel({{QStringLiteral("83 54 6985 385-6"), Groesse::gross}, {QStringLiteral("Faccns"), Groesse::klein}},
                          dunkel);
        break;
    case AnschriftBild::halter:
        zeichnung = tafel({{QStringLiteral("D-AZUDO"), Groesse::gross},
                           {QStringLiteral("info@wagenhalter.example"), Groesse::klein}},
                          dunkel);
        break;
    case AnschriftBild::leergewicht:
        zeichnung = tafel({{QStringLiteral("21 250 kg"), Groesse::gross}, {QStringLiteral("Fstb.  20 kN"), Groesse::klein}},
                          dunkel);
        break;
    case AnschriftBild::maxLadung: {
        auto* panel = new Tafel(dunkel);
        panel->zeile(new Raster({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
                                {QStringLiteral("41.9"), QStringLiteral("50.7"), QStringLiteral("59.5"),
                                 QStringLiteral("68.7")},
                                dunkel));
        zeichnung = panel;
        break;
    }
    case AnschriftBild::laenge: {
        auto* panel = new Tafel(dunkel);
        panel->zeile(new LaengenMass(QStringLiteral("12,68 m"), dunkel));
        zeichnung = panel;
        break;
    }
    case AnschriftBild::lastwechsel: zeichnung = bremstafel(dunkel); break;
    case AnschriftBild::bremssohle: zeichnung = sohlenBilder(dunkel); break;
    case AnschriftBild::revision:
        zeichnung = tafel({{QStringLiteral("REV"), Groesse::klein}, {QStringLiteral("15.03.27"), Groesse::gross}}, dunkel);
        break;
    case AnschriftBild::gefahrgut: zeichnung = new GefahrTafel; break;
    }
    if (zeichnung && zeichnung->objectName().isEmpty())
        zeichnung->setObjectName(QStringLiteral("beispiel"));
    return zeichnung;
}

// ---- step dialog ----

KomplettScanDialog::KomplettScanDialog(QList<ScanSchritt> schritte, int index, QList<std::optional<QString>> ergebnisse,
                                       QWidget* parent)
    : QDialog(parent), m_schritte(std::move(schritte)), m_index(index), m_ergebnisse(std::move(ergebnisse))
{
    rahmenlos(this);
    setWindowTitle(QStringLiteral("Wagen komplett scannen"));
    m_dunkel = VeylContext::isDarkMode(parent ? parent : this);

    // At most 560 × 620, 20 from the window's sides and 24 from its top and
    // bottom.
    const QSize platz = parent ? parent->window()->size() : QSize(600, 668);
    resize(std::clamp(platz.width() - 40, 240, 560), std::clamp(platz.height() - 48, 300, 620));

    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setKeyValueAt(0.5, 1.0);
    m_animation->setEndValue(0.0);
    m_animation->setDuration(2200);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& wert) { setzePuls(wert.toDouble()); });

    m_aussen = new QVBoxLayout(this);
    m_aussen->setContentsMargins(0, 0, 0, 12);
    m_aussen->setSpacing(0);
    m_aussen->addWidget(kopfzeile());
    baueKoerper(width() >= kBreitAb);
}

KomplettScanDialog::~KomplettScanDialog() = default;

StrahlZustand KomplettScanDialog::zustand(int position) const
{
    if (position < m_index)
        return StrahlZustand::erledigt;
    if (position == m_index)
        return StrahlZustand::aktuell;
    if (position == m_index + 1)
        return StrahlZustand::naechster;
    return StrahlZustand::spaeter;
}

bool KomplettScanDialog::hatErgebnis(int position) const
{
    if (position < 0 || position >= m_ergebnisse.size())
        return false;
    const std::optional<QString>& ergebnis = m_ergebnisse.at(position);
    return ergebnis && !ergebnis->trimmed().isEmpty();
}

double KomplettScanDialog::ringAnteil() const
{
    return m_schritte.isEmpty() ? 0.0 : std::clamp(double(m_index + 1) / double(m_schritte.size()), 0.0, 1.0);
}

bool KomplettScanDialog::pulsLaeuft() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void KomplettScanDialog::setzePuls(double wert)
{
    m_puls = wert;
    for (QWidget* widget : std::as_const(m_glaenzend))
        widget->update();
}

QWidget* KomplettScanDialog::kopfzeile()
{
    auto* kopf = new QWidget;
    kopf->setObjectName(QStringLiteral("kopfzeile"));
    auto* layout = new QHBoxLayout(kopf);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(12);
    layout->addWidget(symbolLabel(QStringLiteral("document_scanner"), hellblau(m_dunkel), 28));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* titel = beschriftung(QStringLiteral("Wagen komplett scannen"), schriftFarbe(m_dunkel), 18, true);
    titel->setObjectName(QStringLiteral("titel"));
    texte->addWidget(titel);
    QLabel* schritt = beschriftung(QStringLiteral("Schritt %1 von %2").arg(m_index + 1).arg(m_schritte.size()),
                                leise(m_dunkel), 13);
    schritt->setObjectName(QStringLiteral("schrittZahl"));
    texte->addWidget(schritt);
    layout->addLayout(texte, 1);
    layout->addWidget(new FortschrittRing(m_index + 1, ringAnteil(), m_dunkel));
    return kopf;
}

QWidget* KomplettScanDialog::beispielKasten()
{
    auto* kasten = new QFrame;
    kasten->setObjectName(QStringLiteral("beispielKasten"));
    kasten->setStyleSheet(QStringLiteral("QFrame#beispielKasten { background: %1; }")
                              .arg(m_dunkel ? QStringLiteral("#2c2c2c") : QStringLiteral("#f2f2f2")));
    auto* layout = new QVBoxLayout(kasten);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(6);
    layout->addWidget(kapitaelchen(QStringLiteral("SO SIEHT SIE AUS"), leise(m_dunkel)));
    auto* flaeche = new QWidget;
    flaeche->setFixedHeight(96);
    auto* mitte = new QHBoxLayout(flaeche);
    mitte->setContentsMargins(0, 0, 0, 0);
    const ScanSchritt schritt = m_schritte.value(m_index);
    mitte->addWidget(anschriftBeispiel(schritt.bild, m_dunkel), 0, Qt::AlignCenter);
    layout->addWidget(flaeche);
    return kasten;
}

QWidget* KomplettScanDialog::knopfSpalte()
{
    const ScanSchritt schritt = m_schritte.value(m_index);
    auto* spalte = new QWidget;
    spalte->setObjectName(QStringLiteral("knopfSpalte"));
    auto* layout = new QVBoxLayout(spalte);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->setSpacing(6);
    layout->addWidget(kapitaelchen(QStringLiteral("Jetzt scannen"), hellblau(m_dunkel)));
    QLabel* titel = beschriftung(schritt.titel, schriftFarbe(m_dunkel), 20, true);
    titel->setObjectName(QStringLiteral("schrittTitel"));
    titel->setWordWrap(true);
    layout->addWidget(titel);
    auto* ort = new QHBoxLayout;
    ort->setSpacing(6);
    ort->addWidget(symbolLabel(QStringLiteral("place"), leise(m_dunkel), 16), 0, Qt::AlignTop);
    QLabel* fundort = beschriftung(schritt.fundort, leise(m_dunkel), 13);
    fundort->setObjectName(QStringLiteral("fundort"));
    fundort->setWordWrap(true);
    ort->addWidget(fundort, 1);
    layout->addLayout(ort);
    layout->addSpacing(4);

    m_scannen = gefuellt(QStringLiteral("scannen"), QStringLiteral("SCANNEN"), QStringLiteral("photo_camera"), kScanBlau,
                         Qt::black);
    m_scannen->setMinimumHeight(48);
    connect(m_scannen, &QPushButton::clicked, this, [this] { schliesse(ScanWahl::scannen); });
    auto* glanz = new GlanzRahmen(m_scannen, &m_puls, 12, 8);
    m_glaenzend << glanz;
    layout->addWidget(glanz);

    m_ueberspringen =
        umrandet(QStringLiteral("ueberspringen"), QStringLiteral("Überspringen"), QStringLiteral("skip_next"),
                 orangeTon(m_dunkel));
    connect(m_ueberspringen, &QPushButton::clicked, this, [this] { schliesse(ScanWahl::ueberspringen); });
    auto* abstand = new QHBoxLayout;
    abstand->setContentsMargins(8, 0, 8, 0);
    abstand->addWidget(m_ueberspringen);
    layout->addLayout(abstand);

    m_beenden =
        schlicht(QStringLiteral("beenden"), QStringLiteral("Ablauf beenden"), QStringLiteral("close"), leise(m_dunkel));
    connect(m_beenden, &QPushButton::clicked, this, [this] { schliesse(ScanWahl::beenden); });
    layout->addWidget(m_beenden, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return spalte;
}

QWidget* KomplettScanDialog::zeitstrahl()
{
    auto* strahl = new QWidget;
    strahl->setObjectName(QStringLiteral("zeitstrahl"));
    auto* layout = new QVBoxLayout(strahl);
    layout->setContentsMargins(6, 10, 12, 10);
    layout->setSpacing(0);
    for (int position = 0; position < m_schritte.size(); ++position)
        layout->addWidget(strahlZeile(position));
    layout->addStretch(1);
    return strahl;
}

QWidget* KomplettScanDialog::strahlZeile(int position)
{
    const ScanSchritt& schritt = m_schritte.at(position);
    const StrahlZustand z = zustand(position);
    auto* zeile = new QWidget;
    zeile->setObjectName(QStringLiteral("strahlZeile"));
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* marker = new StrahlMarker(z, schritt.symbol, position == m_schritte.size() - 1, &m_puls, m_dunkel);
    marker->setObjectName(QStringLiteral("marker"));
    if (z == StrahlZustand::aktuell)
        m_glaenzend << marker;
    layout->addWidget(marker);

    auto* texte = new QVBoxLayout;
    texte->setContentsMargins(0, 7, 0, 12);
    texte->setSpacing(2);
    QColor titelFarbe = schriftFarbe(m_dunkel);
    if (z == StrahlZustand::aktuell)
        titelFarbe = hellblau(m_dunkel);
    else if (z == StrahlZustand::erledigt)
        titelFarbe = leise(m_dunkel);
    QLabel* titel = beschriftung(schritt.titel, titelFarbe, 14, z == StrahlZustand::aktuell);
    titel->setObjectName(QStringLiteral("strahlTitel"));
    titel->setWordWrap(true);
    if (z == StrahlZustand::erledigt) {
        QFont font = titel->font();
        font.setStrikeOut(true);
        titel->setFont(font);
    }
    texte->addWidget(titel);
    if (z == StrahlZustand::aktuell || z == StrahlZustand::naechster) {
        const QString text =
            z == StrahlZustand::aktuell ? schritt.fundort : QStringLiteral("danach: ") + schritt.fundort;
        QLabel* ort = beschriftung(text, marker->farbe(), 11);
        ort->setObjectName(QStringLiteral("strahlOrt"));
        ort->setWordWrap(true);
        texte->addWidget(ort);
    }
    if (hatErgebnis(position))
        texte->addWidget(ergebnisChip(*m_ergebnisse.at(position)));
    layout->addLayout(texte, 1);
    return zeile;
}

QWidget* KomplettScanDialog::ergebnisChip(const QString& text)
{
    const QColor farbe = gruen(m_dunkel);
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("ergebnisChip"));
    chip->setStyleSheet(QStringLiteral("QFrame#ergebnisChip { background: %1; border: 1px solid %2; border-radius: 6px; }")
                            .arg(rgbaText(mitDeckkraft(farbe, 0.12)), rgbaText(mitDeckkraft(farbe, 0.7))));
    auto* layout = new QHBoxLayout(chip);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(4);
    layout->addWidget(symbolLabel(QStringLiteral("check_circle"), farbe, 14), 0, Qt::AlignTop);
    auto* label = new ZweiZeilen(text);
    label->setObjectName(QStringLiteral("ergebnisText"));
    label->setFont(schriftart(label->font(), 12, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, farbe);
    label->setPalette(palette);
    layout->addWidget(label, 1);
    return chip;
}

void KomplettScanDialog::baueKoerper(bool breit)
{
    if (m_breit == breit)
        return;
    m_breit = breit;
    m_glaenzend.clear();
    if (m_koerper) {
        m_aussen->removeWidget(m_koerper);
        m_koerper->deleteLater();
    }
    m_koerper = new QWidget;
    m_koerper->setObjectName(QStringLiteral("koerper"));
    if (breit) {
        auto* layout = new QHBoxLayout(m_koerper);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        QScrollArea* links = rollbar(zeitstrahl());
        links->setObjectName(QStringLiteral("zeitstrahlRolle"));
        layout->addWidget(links, 1);
        layout->addWidget(trennlinie(true, m_dunkel));
        auto* rechts = new QWidget;
        auto* spalte = new QVBoxLayout(rechts);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(0);
        spalte->addWidget(beispielKasten());
        spalte->addWidget(knopfSpalte());
        QScrollArea* rechtsRolle = rollbar(rechts);
        rechtsRolle->setObjectName(QStringLiteral("knopfRolle"));
        layout->addWidget(rechtsRolle, 1);
    } else {
        auto* layout = new QVBoxLayout(m_koerper);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* spalte = new QWidget;
        auto* inhalt = new QVBoxLayout(spalte);
        inhalt->setContentsMargins(0, 0, 0, 0);
        inhalt->setSpacing(0);
        inhalt->addWidget(beispielKasten());
        inhalt->addWidget(trennlinie(false, m_dunkel));
        inhalt->addWidget(zeitstrahl());
        inhalt->addWidget(trennlinie(false, m_dunkel));
        inhalt->addWidget(knopfSpalte());
        QScrollArea* rolle = rollbar(spalte);
        rolle->setObjectName(QStringLiteral("spaltenRolle"));
        layout->addWidget(rolle);
    }
    m_aussen->addWidget(m_koerper, 1);
}

void KomplettScanDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_animation && m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
}

void KomplettScanDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    baueKoerper(width() >= kBreitAb);
}

void KomplettScanDialog::paintEvent(QPaintEvent*)
{
    const QWidget* kopf = findChild<QWidget*>(QStringLiteral("kopfzeile"));
    maleRahmen(this, m_dunkel, 20, [this, kopf](QPainter& painter) {
        if (!kopf)
            return;
        const QRectF band(0, 0, width(), kopf->geometry().bottom() + 1);
        QLinearGradient verlauf(band.topLeft(), band.bottomRight());
        verlauf.setColorAt(0, mitDeckkraft(hellblau(m_dunkel), 0.22));
        verlauf.setColorAt(1, mitDeckkraft(hellblau(m_dunkel), 0.05));
        painter.fillRect(band, verlauf);
    });
}

void KomplettScanDialog::done(int result)
{
    // The pulse lives exactly as long as the dialog is shown.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    QDialog::done(result);
}

void KomplettScanDialog::schliesse(ScanWahl wahl)
{
    m_wahl = wahl;
    accept();
}

QCoro::Task<std::optional<ScanWahl>> KomplettScanDialog::zeigen(QPointer<QWidget> context, QList<ScanSchritt> schritte,
                                                                int index, QList<std::optional<QString>> ergebnisse)
{
    if (!context)
        co_return std::nullopt;
    QPointer<KomplettScanDialog> dialog =
        new KomplettScanDialog(std::move(schritte), index, std::move(ergebnisse), fenster(context));
    co_return co_await modalWarten<ScanWahl>(dialog);
}

// ---- preview dialog ----

ScanVorschauDialog::ScanVorschauDialog(ScanSchritt schritt, QString text, bool viaAi, QWidget* parent)
    : QDialog(parent)
{
    rahmenlos(this);
    setWindowTitle(schritt.titel);
    m_dunkel = VeylContext::isDarkMode(parent ? parent : this);
    const QSize platz = parent ? parent->window()->size() : QSize(480, 400);
    setFixedWidth(std::clamp(platz.width() - 40, 280, 440));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->setSpacing(10);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(symbolLabel(schritt.symbol, hellblau(m_dunkel), 26));
    QLabel* titel = beschriftung(schritt.titel, schriftFarbe(m_dunkel), 18, true);
    titel->setObjectName(QStringLiteral("titel"));
    titel->setWordWrap(true);
    kopf->addWidget(titel, 1);
    layout->addLayout(kopf);

    layout->addWidget(kapitaelchen(QStringLiteral("ERKANNT"), leise(m_dunkel)));
    const QColor farbe = gruen(m_dunkel);
    auto* kasten = new QFrame;
    kasten->setObjectName(QStringLiteral("erkannt"));
    kasten->setStyleSheet(QStringLiteral("QFrame#erkannt { background: %1; border: 1.5px solid %2; border-radius: 10px; }")
                              .arg(rgbaText(mitDeckkraft(farbe, 0.1)), farbe.name()));
    auto* kastenLayout = new QVBoxLayout(kasten);
    kastenLayout->setContentsMargins(14, 12, 14, 12);
    QLabel* wert = beschriftung(text, farbe, 19, true);
    wert->setObjectName(QStringLiteral("erkannterText"));
    wert->setWordWrap(true);
    kastenLayout->addWidget(wert);
    layout->addWidget(kasten);

    auto* quelle = new QHBoxLayout;
    quelle->setSpacing(6);
    quelle->addWidget(symbolLabel(viaAi ? QStringLiteral("smart_toy") : QStringLiteral("bolt"), leise(m_dunkel), 16));
    QLabel* quelleText = beschriftung(viaAi ? QStringLiteral("über die KI erkannt") : QStringLiteral("lokal erkannt, ohne KI"),
                                   leise(m_dunkel), 12);
    quelleText->setObjectName(QStringLiteral("quelle"));
    quelle->addWidget(quelleText, 1);
    layout->addLayout(quelle);

    QLabel* frage =
        beschriftung(QStringLiteral("Stimmt das mit der Anschrift am Wagen überein?"), schriftFarbe(m_dunkel), 14);
    frage->setObjectName(QStringLiteral("frage"));
    frage->setWordWrap(true);
    layout->addWidget(frage);
    layout->addSpacing(4);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    m_verwerfen = schlicht(QStringLiteral("verwerfen"), QStringLiteral("Verwerfen"), QStringLiteral("delete"),
                           leise(m_dunkel));
    connect(m_verwerfen, &QPushButton::clicked, this, [this] { schliesse(VorschauWahl::verwerfen); });
    knoepfe->addWidget(m_verwerfen);
    knoepfe->addStretch(1);
    m_wiederholen = umrandet(QStringLiteral("wiederholen"), QStringLiteral("Wiederholen"), QStringLiteral("refresh"),
                             orangeTon(m_dunkel));
    connect(m_wiederholen, &QPushButton::clicked, this, [this] { schliesse(VorschauWahl::wiederholen); });
    knoepfe->addWidget(m_wiederholen);
    m_uebernehmen = gefuellt(QStringLiteral("uebernehmen"), QStringLiteral("Übernehmen"), QStringLiteral("check"),
                             QColor(0x2e, 0x7d, 0x32), Qt::white);
    connect(m_uebernehmen, &QPushButton::clicked, this, [this] { schliesse(VorschauWahl::uebernehmen); });
    knoepfe->addWidget(m_uebernehmen);
    layout->addLayout(knoepfe);
    passeHoeheAn(this);
}

ScanVorschauDialog::~ScanVorschauDialog() = default;

void ScanVorschauDialog::paintEvent(QPaintEvent*)
{
    maleRahmen(this, m_dunkel, 18);
}

void ScanVorschauDialog::schliesse(VorschauWahl wahl)
{
    m_wahl = wahl;
    accept();
}

QCoro::Task<std::optional<VorschauWahl>> ScanVorschauDialog::zeigen(QPointer<QWidget> context, ScanSchritt schritt,
                                                                    QString text, bool viaAi)
{
    if (!context)
        co_return std::nullopt;
    QPointer<ScanVorschauDialog> dialog =
        new ScanVorschauDialog(std::move(schritt), std::move(text), viaAi, fenster(context));
    co_return co_await modalWarten<VorschauWahl>(dialog);
}

// ---- refused value ----

WertVerworfenDialog::WertVerworfenDialog(ScanSchritt schritt, QWidget* parent) : QDialog(parent)
{
    rahmenlos(this);
    setWindowTitle(QStringLiteral("Wert nicht übernommen"));
    m_dunkel = VeylContext::isDarkMode(parent ? parent : this);
    const QSize platz = parent ? parent->window()->size() : QSize(480, 400);
    setFixedWidth(std::clamp(platz.width() - 40, 280, 420));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(symbolLabel(QStringLiteral("error_outline"), orangeTon(m_dunkel), 26));
    QLabel* titel = beschriftung(QStringLiteral("Wert nicht übernommen"), schriftFarbe(m_dunkel), 18, true);
    titel->setObjectName(QStringLiteral("titel"));
    kopf->addWidget(titel, 1);
    layout->addLayout(kopf);
    QLabel* inhalt = beschriftung(text(schritt), schriftFarbe(m_dunkel), 14);
    inhalt->setObjectName(QStringLiteral("text"));
    inhalt->setWordWrap(true);
    layout->addWidget(inhalt);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_spaeter = schlicht(QStringLiteral("spaeter"), QStringLiteral("Später nachtragen"), QString(), leise(m_dunkel));
    connect(m_spaeter, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(m_spaeter);
    m_nochmal =
        gefuellt(QStringLiteral("nochmal"), QStringLiteral("Noch einmal"), QStringLiteral("photo_camera"), kScanBlau,
                 Qt::black);
    connect(m_nochmal, &QPushButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(m_nochmal);
    layout->addLayout(knoepfe);
    passeHoeheAn(this);
}

WertVerworfenDialog::~WertVerworfenDialog() = default;

QString WertVerworfenDialog::text(const ScanSchritt& schritt)
{
    return QStringLiteral("Der gelesene Wert für „") + schritt.titel +
           QStringLiteral("\" liegt außerhalb dessen, was an einem Güterwagen vorkommt, und wurde deshalb nicht "
                          "eingetragen.\n\nMeist hilft eine zweite Aufnahme aus geringerem Abstand.");
}

void WertVerworfenDialog::paintEvent(QPaintEvent*)
{
    maleRahmen(this, m_dunkel, 18);
}

QCoro::Task<bool> WertVerworfenDialog::zeigen(QPointer<QWidget> context, ScanSchritt schritt)
{
    if (!context)
        co_return false;
    QPointer<WertVerworfenDialog> dialog = new WertVerworfenDialog(std::move(schritt), fenster(context));
    const std::optional<bool> nochmal = co_await modalWarten<bool>(dialog);
    co_return nochmal.value_or(false);
}

// ---- the guided scan's own dialogs ----

KomplettScanDialoge KomplettScanDialoge::standard()
{
    KomplettScanDialoge dialoge;
    dialoge.schritt = &KomplettScanDialog::zeigen;
    dialoge.vorschau = &ScanVorschauDialog::zeigen;
    dialoge.verworfen = &WertVerworfenDialog::zeigen;
    return dialoge;
}

} // namespace veyl::legacy::wagon_list_pro
