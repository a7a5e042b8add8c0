#include "uic_band1_page.h"

#include "legacy/compat/compat_log.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_navigation.h"
#include "components/veyl_overlays.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "home/frame/veyl_navigator.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {
namespace {

QLabel* textLabel(const QString& text, int pixel, bool fett, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixel);
    font.setBold(fett);
    label->setFont(font);
    return label;
}

// The label's own text colour, above what a row's button would pass on.
void uicFarbe(QLabel* label, const QColor& color)
{
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(veylColorToHex(color)));
}

QString kapitelText(const UicKapitel& kapitel)
{
    return kapitel.nummer + QStringLiteral("  ") + kapitel.titel;
}

QString uicRgba(QColor color, double deckung)
{
    color.setAlphaF(float(deckung));
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// A whole-width button that draws nothing of its own: rows of the sheets.
class ZeilenKnopf : public QAbstractButton {
public:
    explicit ZeilenKnopf(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 40); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(0, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!underMouse() && !isDown())
            return;
        QPainter p(this);
        QColor c = VeylContext::veylColors(this).text;
        c.setAlphaF(isDown() ? 0.10f : 0.05f);
        p.fillRect(rect(), c);
    }
    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }
};

QFrame* duenneLinie(QWidget* parent)
{
    QFrame* linie = VeylStyle::divider(parent);
    return linie;
}

} // namespace

// ---- page picture -------------------------------------------------------------

UicSeitenBild::UicSeitenBild(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_fehlt = new QLabel(QStringLiteral("Seite nicht verfügbar"), this);
    m_fehlt->setAlignment(Qt::AlignCenter);
    VeylStyle::setTone(m_fehlt, "muted");
    auto* mitte = new QVBoxLayout(this);
    mitte->addWidget(m_fehlt, 0, Qt::AlignCenter);
    m_fehlt->hide();
}

void UicSeitenBild::zeige(const QString& datei)
{
    zuruecksetzen();
    QImageReader leser(datei);
    m_bild = datei.isEmpty() ? QImage() : leser.read();
    m_fehlt->setVisible(m_bild.isNull());
    update();
}

void UicSeitenBild::setZoom(double zoom)
{
    const double neu = std::clamp(zoom, 1.0, kMaxZoom);
    if (neu == m_zoom)
        return;
    m_versatz *= neu / m_zoom;
    m_zoom = neu;
    begrenzen();
    update();
}

void UicSeitenBild::zuruecksetzen()
{
    m_zoom = 1.0;
    m_versatz = {};
    m_zieht = false;
    update();
}

QRectF UicSeitenBild::bildRechteck() const
{
    if (m_bild.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF passend = QSizeF(m_bild.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    const QPointF mitte = QPointF(width() / 2.0, height() / 2.0) + m_versatz;
    return QRectF(mitte.x() - passend.width() / 2, mitte.y() - passend.height() / 2, passend.width(),
                  passend.height());
}

void UicSeitenBild::begrenzen()
{
    // The picture never leaves the view further than its own overhang.
    const QRectF r = bildRechteck();
    const double dx = std::max(0.0, (r.width() - width()) / 2);
    const double dy = std::max(0.0, (r.height() - height()) / 2);
    m_versatz.setX(std::clamp(m_versatz.x(), -dx, dx));
    m_versatz.setY(std::clamp(m_versatz.y(), -dy, dy));
}

void UicSeitenBild::paintEvent(QPaintEvent*)
{
    if (m_bild.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(bildRechteck(), m_bild);
}

void UicSeitenBild::wheelEvent(QWheelEvent* event)
{
    const double stufen = event->angleDelta().y() / 120.0;
    if (stufen != 0)
        setZoom(m_zoom * std::pow(1.25, stufen));
    event->accept();
}

void UicSeitenBild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_zieht = true;
    m_druck = event->position().toPoint();
    m_versatzBeimDruck = m_versatz;
}

void UicSeitenBild::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_zieht || m_zoom <= 1.0)
        return;
    m_versatz = m_versatzBeimDruck + (event->position() - QPointF(m_druck));
    begrenzen();
    update();
}

void UicSeitenBild::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_zieht)
        return QWidget::mouseReleaseEvent(event);
    m_zieht = false;
    const int dx = event->position().toPoint().x() - m_druck.x();
    if (m_zoom <= 1.0 && std::abs(dx) > width() / 4)
        emit gewischt(dx < 0 ? 1 : -1);
}

void UicSeitenBild::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
        setZoom(m_zoom * 1.25);
        break;
    case Qt::Key_Minus:
        setZoom(m_zoom / 1.25);
        break;
    case Qt::Key_Left:
        emit gewischt(-1);
        break;
    case Qt::Key_Right:
        emit gewischt(1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---- search sheet ---------------------------------------------------------------

UicSucheBlatt::UicSucheBlatt(std::shared_ptr<const UicBand1> band, QWidget* parent)
    : QWidget(parent), m_band(std::move(band))
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 0, 16, 8);
    spalte->setSpacing(6);

    // The field's own outline holds the search icon and the clear button.
    m_feld = new QLineEdit(this);
    m_feld->setPlaceholderText(QStringLiteral("Im ganzen Werk suchen, z. B. „Lademaß“ oder „Reibung“"));
    auto* feldReihe = new QHBoxLayout(m_feld);
    feldReihe->setContentsMargins(10, 0, 4, 0);
    feldReihe->setSpacing(0);
    feldReihe->addWidget(new VeylIconView(QStringLiteral("search"), 20, m_feld), 0, Qt::AlignVCenter);
    feldReihe->addStretch(1);
    m_loeschen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Suche löschen"), m_feld);
    m_loeschen->setGlyphSize(18);
    m_loeschen->setMinimumTapSize(36);
    m_loeschen->hide();
    feldReihe->addWidget(m_loeschen, 0, Qt::AlignVCenter);
    m_feld->setTextMargins(24, 0, 32, 0);
    spalte->addWidget(m_feld);

    m_status = textLabel({}, 11, false, this);
    m_status->setWordWrap(true);
    VeylStyle::setTone(m_status, "muted");
    spalte->addWidget(m_status);
    spalte->addWidget(VeylStyle::divider(this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste = new QWidget(scroll);
    m_listeSpalte = new QVBoxLayout(m_liste);
    m_listeSpalte->setContentsMargins(0, 0, 0, 0);
    m_listeSpalte->setSpacing(0);
    m_listeSpalte->addStretch(1);
    scroll->setWidget(m_liste);
    spalte->addWidget(scroll, 1);

    connect(m_feld, &QLineEdit::textChanged, this, &UicSucheBlatt::suche);
    connect(m_loeschen, &QAbstractButton::clicked, this, [this] {
        m_feld->clear();
        suche(QString());
    });
    suche(QString());
    QTimer::singleShot(0, m_feld, [feld = QPointer<QLineEdit>(m_feld)] {
        if (feld)
            feld->setFocus();
    });
}

void UicSucheBlatt::suche(const QString& text)
{
    m_loeschen->setVisible(!text.isEmpty());
    m_gesucht = !text.trimmed().isEmpty();
    m_treffer = m_gesucht ? m_band->suche(text) : QList<UicTreffer>{};
    if (!m_gesucht)
        m_status->setText(
            QStringLiteral("Mehrere Wörter werden gemeinsam gesucht – es zählen nur Seiten, auf denen alle vorkommen."));
    else if (m_treffer.isEmpty())
        m_status->setText(QStringLiteral("Keine Treffer"));
    else
        m_status->setText(QString::number(m_treffer.size()) +
                          (m_treffer.size() == 1 ? QStringLiteral(" Seite") : QStringLiteral(" Seiten")));
    listeBauen();
}

QString UicSucheBlatt::hervorgehoben(const QString& ausschnitt) const
{
    const VeylColorScheme farben = VeylContext::colors(this);
    const QString stil = QStringLiteral("font-weight:700; color:%1; background-color:%2;")
                             .arg(veylColorToHex(farben.onPrimaryContainer), veylColorToHex(farben.primaryContainer));
    QString html;
    for (const UicTextLauf& lauf : uicHervorgehoben(ausschnitt, UicBand1::woerter(m_feld->text()))) {
        const QString teil = lauf.text.toHtmlEscaped();
        html += lauf.markiert ? QStringLiteral("<span style=\"%1\">%2</span>").arg(stil, teil) : teil;
    }
    return html;
}

QList<QAbstractButton*> UicSucheBlatt::trefferZeilen() const
{
    return m_liste->findChildren<QAbstractButton*>(QStringLiteral("uicTreffer"), Qt::FindDirectChildrenOnly);
}

void UicSucheBlatt::listeBauen()
{
    // Rows and their dividers go; the closing stretch stays.
    while (m_listeSpalte->count() > 1) {
        QLayoutItem* item = m_listeSpalte->takeAt(0);
        // Rebuilt only on a change of the text, never from inside a row.
        delete item->widget();
        delete item;
    }
    const VeylColorScheme farben = VeylContext::colors(this);
    const QColor text = VeylContext::veylColors(this).text;
    int position = 0;
    for (const UicTreffer& t : std::as_const(m_treffer)) {
        if (position > 0)
            m_listeSpalte->insertWidget(position++, duenneLinie(m_liste));
        auto* zeile = new ZeilenKnopf(m_liste);
        zeile->setObjectName(QStringLiteral("uicTreffer"));
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(4, 8, 8, 8);
        reihe->setSpacing(12);
        auto* marke = textLabel(QString::number(t.seite), 12, false, zeile);
        marke->setAlignment(Qt::AlignCenter);
        marke->setFixedSize(32, 32);
        marke->setStyleSheet(QStringLiteral("background-color:%1; color:%2; border-radius:16px;")
                                 .arg(veylColorToHex(farben.primaryContainer), veylColorToHex(farben.onPrimaryContainer)));
        reihe->addWidget(marke, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto* titel = textLabel(t.kapitel ? kapitelText(*t.kapitel) : QStringLiteral("Seite ") + QString::number(t.seite),
                                13, true, zeile);
        titel->setWordWrap(true);
        uicFarbe(titel, text);
        texte->addWidget(titel);
        auto* auszug = new QLabel(zeile);
        auszug->setObjectName(QStringLiteral("uicAusschnitt"));
        auszug->setTextFormat(Qt::RichText);
        auszug->setWordWrap(true);
        QFont font = auszug->font();
        font.setPixelSize(12);
        auszug->setFont(font);
        uicFarbe(auszug, text);
        auszug->setText(QStringLiteral("<div style=\"line-height:130%;\">") + hervorgehoben(t.ausschnitt) +
                        QStringLiteral("</div>"));
        // Three lines at most.
        auszug->setMaximumHeight(int(std::ceil(QFontMetricsF(font).height() * 1.3 * 3)) + 2);
        texte->addWidget(auszug);
        reihe->addLayout(texte, 1);
        connect(zeile, &QAbstractButton::clicked, this, [this, seite = t.seite] { emit gewaehlt(seite); });
        m_listeSpalte->insertWidget(position++, zeile);
    }
}

// ---- contents sheet ---------------------------------------------------------------

UicInhaltBlatt::UicInhaltBlatt(const UicBand1& band, QWidget* parent) : QWidget(parent)
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 8);
    spalte->setSpacing(0);
    auto* kopf = textLabel(QStringLiteral("Inhaltsverzeichnis"), 16, true, this);
    kopf->setContentsMargins(16, 0, 16, 8);
    spalte->addWidget(kopf);
    spalte->addWidget(VeylStyle::divider(this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* liste = new QWidget(scroll);
    auto* zeilen = new QVBoxLayout(liste);
    zeilen->setContentsMargins(0, 4, 0, 4);
    zeilen->setSpacing(0);
    for (const UicKapitel& kapitel : band.kapitel) {
        auto* zeile = new ZeilenKnopf(liste);
        zeile->setObjectName(QStringLiteral("uicKapitel"));
        auto* reihe = new QHBoxLayout(zeile);
        const int einzug = 16 + 16 * int(kapitel.nummer.count(QLatin1Char('.')));
        reihe->setContentsMargins(einzug, 6, 16, 6);
        const bool oben = kapitel.ebene() == 1;
        auto* text = textLabel(kapitelText(kapitel), oben ? 14 : 13, oben, zeile);
        text->setWordWrap(true);
        uicFarbe(text, VeylContext::veylColors(this).text);
        reihe->addWidget(text, 1);
        auto* seite = textLabel(QString::number(kapitel.seite), 12, false, zeile);
        VeylStyle::setTone(seite, "muted");
        reihe->addWidget(seite, 0, Qt::AlignRight | Qt::AlignVCenter);
        connect(zeile, &QAbstractButton::clicked, this, [this, s = kapitel.seite] { emit gewaehlt(s); });
        zeilen->addWidget(zeile);
        m_zeilen.append(zeile);
    }
    zeilen->addStretch(1);
    scroll->setWidget(liste);
    spalte->addWidget(scroll, 1);
}

// ---- about dialog ---------------------------------------------------------------

UicUeberDialog::UicUeberDialog(const UicBand1& band, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Über dieses Werk"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 20, 24, 16);
    spalte->setSpacing(12);
    spalte->addWidget(VeylStyle::label(QStringLiteral("Über dieses Werk"), "titleLarge", this));

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(8);
    raster->setVerticalSpacing(6);
    raster->setColumnMinimumWidth(0, 86);
    raster->setColumnStretch(1, 1);
    const std::pair<QString, QString> zeilen[] = {{QStringLiteral("Titel"), band.titel},
                                                  {QStringLiteral("Untertitel"), band.untertitel},
                                                  {QStringLiteral("Stand"), band.version},
                                                  {QStringLiteral("Herausgeber"), band.herausgeber}};
    int reihe = 0;
    for (const auto& [name, wert] : zeilen) {
        if (wert.isEmpty())
            continue;
        auto* links = textLabel(name, 12, false, this);
        links->setFixedWidth(86);
        links->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* rechts = textLabel(wert, 12, true, this);
        rechts->setWordWrap(true);
        raster->addWidget(links, reihe, 0);
        raster->addWidget(rechts, reihe, 1);
        m_zeilen << name;
        ++reihe;
    }
    spalte->addLayout(raster);

    m_hinweis = textLabel(band.hinweis, 12, false, this);
    m_hinweis->setObjectName(QStringLiteral("uicHinweis"));
    m_hinweis->setWordWrap(true);
    m_hinweis->setMinimumHeight(24);
    veylOnThemeChange(m_hinweis, [this] {
        m_hinweis->setStyleSheet(QStringLiteral("#uicHinweis { background-color:%1; border-radius:8px; padding:10px; }")
                                     .arg(uicRgba(VeylContext::veylColors(m_hinweis).orange.base, 0.15)));
    });
    spalte->addWidget(m_hinweis);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    QPushButton* verstanden = VeylStyle::filledButton(QStringLiteral("Verstanden"), this);
    // Styled before it is measured, so the label fits the styled font.
    verstanden->ensurePolished();
    verstanden->setMinimumWidth(
        std::max(verstanden->sizeHint().width(), verstanden->fontMetrics().horizontalAdvance(verstanden->text()) + 56));
    connect(verstanden, &QAbstractButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(verstanden);
    m_verstanden = verstanden;
    spalte->addLayout(knoepfe);
    setMinimumWidth(360);
}

// ---- the page ---------------------------------------------------------------------

UicBand1Page::UicBand1Page(int startSeite, QWidget* parent) : QWidget(parent), m_seite(startSeite)
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    m_leiste = new VeylAppBar(QString(), this);
    m_leiste->titleLabel()->hide();
    auto* titelBlock = new QWidget(m_leiste);
    auto* titelReihe = new QHBoxLayout(titelBlock);
    titelReihe->setContentsMargins(0, 0, 0, 0);
    titelReihe->setSpacing(0);
    m_verlassen = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), titelBlock);
    m_verlassen->hide();
    titelReihe->addWidget(m_verlassen);
    connect(m_verlassen, &QAbstractButton::clicked, this, [this] {
        VeylNavigator* navigator = VeylNavigator::of(this);
        QWidget* route = VeylNavigator::routeOf(this);
        if (navigator && route && !navigator->isFirst(route))
            navigator->remove(route);
        else
            window()->close();
    });
    auto* titelSpalte = new QVBoxLayout;
    titelReihe->addLayout(titelSpalte, 1);
    titelSpalte->setContentsMargins(12, 4, 0, 4);
    titelSpalte->setSpacing(0);
    m_titel = textLabel(QStringLiteral("UIC Verladerichtlinien"), 16, true, titelBlock);
    m_untertitel = textLabel(QStringLiteral("wird geladen …"), 11, false, titelBlock);
    titelSpalte->addWidget(m_titel);
    titelSpalte->addWidget(m_untertitel);
    m_leiste->setLeading(titelBlock);
    titelBlock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const struct {
        const char* icon;
        const char* tipp;
    } aktionen[] = {{"search", "Im Werk suchen"}, {"list", "Inhaltsverzeichnis"}, {"info_outline", "Über dieses Werk"}};
    for (const auto& a : aktionen) {
        auto* knopf = new VeylIconButton(QString::fromLatin1(a.icon), QString::fromUtf8(a.tipp), m_leiste);
        m_leiste->addAction(knopf);
        knopf->hide();
        m_aktionen << knopf;
    }
    connect(m_aktionen[0], &QAbstractButton::clicked, this, [this] { suchen(); });
    connect(m_aktionen[1], &QAbstractButton::clicked, this, [this] { inhalt(); });
    connect(m_aktionen[2], &QAbstractButton::clicked, this, [this] { ueber(); });
    spalte->addWidget(m_leiste);

    m_stapel = new QStackedWidget(this);
    spalte->addWidget(m_stapel, 1);

    // Loading.
    auto* ladeSeite = new QWidget(m_stapel);
    auto* ladeSpalte = new QVBoxLayout(ladeSeite);
    ladeSpalte->addWidget(new VeylCircularProgress(40, 4, ladeSeite), 0, Qt::AlignCenter);
    m_stapel->addWidget(ladeSeite);

    // Failed.
    auto* fehlerSeite = new QWidget(m_stapel);
    auto* fehlerSpalte = new QVBoxLayout(fehlerSeite);
    fehlerSpalte->addStretch(1);
    fehlerSpalte->addWidget(new VeylIconView(QStringLiteral("menu_book"), 48, fehlerSeite), 0, Qt::AlignCenter);
    auto* fehlerText = VeylStyle::label(QStringLiteral("Die Verladerichtlinien konnten nicht geladen werden."),
                                        "bodyLarge", fehlerSeite);
    fehlerText->setAlignment(Qt::AlignCenter);
    fehlerText->setWordWrap(true);
    fehlerSpalte->addWidget(fehlerText);
    auto* fehlerHinweis = VeylStyle::label(QStringLiteral("Meist fehlen die Seitendaten in dieser Installation."),
                                           "bodySmall", fehlerSeite);
    VeylStyle::setTone(fehlerHinweis, "muted");
    fehlerHinweis->setAlignment(Qt::AlignCenter);
    fehlerHinweis->setWordWrap(true);
    fehlerSpalte->addWidget(fehlerHinweis);
    fehlerSpalte->addSpacing(12);
    QPushButton* erneut = VeylStyle::filledButton(QStringLiteral("Erneut versuchen"), fehlerSeite);
    erneut->setIcon(VeylIcons::icon(QStringLiteral("refresh"), VeylContext::colors(this).onPrimary, 18));
    fehlerSpalte->addWidget(erneut, 0, Qt::AlignCenter);
    fehlerSpalte->addStretch(1);
    connect(erneut, &QAbstractButton::clicked, this, [this] {
        m_hatFehler = false;
        m_fehler.clear();
        laden();
    });
    m_erneut = erneut;
    m_stapel->addWidget(fehlerSeite);

    // Shown.
    m_gezeigt = new QWidget(m_stapel);
    auto* gezeigtSpalte = new QVBoxLayout(m_gezeigt);
    gezeigtSpalte->setContentsMargins(0, 0, 0, 0);
    gezeigtSpalte->setSpacing(0);
    m_kapitel = textLabel({}, 12, true, m_gezeigt);
    m_kapitel->setObjectName(QStringLiteral("uicKapitelLeiste"));
    m_kapitel->setWordWrap(true);
    m_kapitel->setContentsMargins(16, 8, 16, 8);
    veylOnThemeChange(m_kapitel, [this] {
        const QColor primaer = VeylContext::colors(m_kapitel).primary;
        m_kapitel->setStyleSheet(QStringLiteral("#uicKapitelLeiste { background-color:%1; color:%2; }")
                                     .arg(uicRgba(primaer, 0.08), veylColorToHex(primaer)));
        // Two lines at most.
        m_kapitel->setMaximumHeight(QFontMetrics(m_kapitel->font()).lineSpacing() * 2 + 16);
    });
    gezeigtSpalte->addWidget(m_kapitel);
    m_bild = new UicSeitenBild(m_gezeigt);
    gezeigtSpalte->addWidget(m_bild, 1);
    connect(m_bild, &UicSeitenBild::gewischt, this, [this](int richtung) {
        if (!m_band)
            return;
        const int ziel = m_seite - 1 + richtung;
        if (ziel >= 0 && ziel < m_band->seiten.size())
            gewischtAuf(ziel);
    });

    auto* fuss = new QFrame(m_gezeigt);
    fuss->setObjectName(QStringLiteral("uicFuss"));
    veylOnThemeChange(fuss, [fuss] {
        fuss->setStyleSheet(QStringLiteral("#uicFuss { border-top: 1px solid %1; }")
                                .arg(veylColorToHex(VeylContext::veylColors(fuss).divider)));
    });
    auto* fussZeile = new QHBoxLayout(fuss);
    fussZeile->setContentsMargins(4, 2, 4, 2);
    m_zurueck = new VeylIconButton(QStringLiteral("chevron_left"), QStringLiteral("Vorherige Seite"), fuss);
    m_weiter = new VeylIconButton(QStringLiteral("chevron_right"), QStringLiteral("Nächste Seite"), fuss);
    m_regler = new QSlider(Qt::Horizontal, fuss);
    m_regler->setSingleStep(1);
    m_regler->setPageStep(1);
    m_reglerText = textLabel({}, 12, true, fuss);
    m_reglerText->setMinimumWidth(64);
    m_reglerText->setAlignment(Qt::AlignCenter);
    m_reglerText->hide();
    fussZeile->addWidget(m_zurueck);
    fussZeile->addWidget(m_regler, 1);
    fussZeile->addWidget(m_reglerText);
    fussZeile->addWidget(m_weiter);
    gezeigtSpalte->addWidget(fuss);
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] { geheZu(m_seite - 1); });
    connect(m_weiter, &QAbstractButton::clicked, this, [this] { geheZu(m_seite + 1); });
    connect(m_regler, &QSlider::valueChanged, this, [this](int wert) {
        if (m_regler->isSliderDown())
            m_reglerText->setText(QStringLiteral("Seite ") + QString::number(wert));
        if (m_band && wert != m_seite)
            geheZu(wert);
    });
    connect(m_regler, &QSlider::sliderPressed, this, [this] {
        m_reglerText->setText(QStringLiteral("Seite ") + QString::number(m_regler->value()));
        m_reglerText->show();
    });
    connect(m_regler, &QSlider::sliderReleased, m_reglerText, &QWidget::hide);
    m_stapel->addWidget(m_gezeigt);

    laden();
}

UicBand1Page::~UicBand1Page() = default;

void UicBand1Page::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_verlassen->setVisible(veylHatSeiteDarunter(this) || isWindow());
}

QAbstractButton* UicBand1Page::zurueckZurListe() const
{
    return m_verlassen;
}

UicBand1Page* oeffneUicBand1(QWidget* context)
{
    auto* page = new UicBand1Page(1);
    if (VeylNavigator* navigator = context ? VeylNavigator::of(context) : nullptr) {
        navigator->push(page);
        return page;
    }
    page->setParent(context ? context->window() : nullptr, Qt::Window);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(900, 760);
    page->show();
    return page;
}

UicBand1Page::Zustand UicBand1Page::zustand() const
{
    if (m_band)
        return Zustand::gezeigt;
    return m_hatFehler ? Zustand::fehler : Zustand::laden;
}

QAbstractButton* UicBand1Page::zurueck() const
{
    return m_zurueck;
}

QAbstractButton* UicBand1Page::weiter() const
{
    return m_weiter;
}

void UicBand1Page::laden()
{
    aktualisieren();
    const int ladung = ++m_ladung;
    // The read starts once the loading state is on screen.
    QTimer::singleShot(0, this, [this, ladung] {
        auto ablauf = [](QPointer<UicBand1Page> seite, int nummer) -> QCoro::Task<void> {
            std::shared_ptr<const UicBand1> band;
            QString fehler;
            try {
                band = co_await UicBand1::laden();
            } catch (...) {
                fehler = veylFailureText(std::current_exception());
                compat::compatLog(QStringLiteral("UIC Band 1 konnte nicht geladen werden: ") + fehler);
            }
            if (!seite || nummer != seite->m_ladung)
                co_return;
            if (band) {
                seite->m_band = std::move(band);
                seite->zeigeBand();
            } else {
                seite->m_hatFehler = true;
                seite->m_fehler = fehler;
                seite->aktualisieren();
            }
            emit seite->geladen();
        };
        detach(ablauf(QPointer<UicBand1Page>(this), ladung), this, QStringLiteral("UIC Band 1 laden"));
    });
}

void UicBand1Page::zeigeBand()
{
    const int anzahl = int(m_band->seiten.size());
    {
        const QSignalBlocker stumm(m_regler);
        m_regler->setRange(1, std::max(1, anzahl));
        // A volume of one page has nothing to choose.
        m_regler->setEnabled(anzahl > 1);
    }
    geheZu(m_seite);
}

void UicBand1Page::geheZu(int n)
{
    m_seite = n;
    if (m_band) {
        const int i = n - 1;
        m_bild->zeige(i >= 0 && i < m_band->seiten.size() ? m_band->seiten[i].bildDatei() : QString());
    }
    aktualisieren();
}

void UicBand1Page::gewischtAuf(int i)
{
    geheZu(i + 1);
}

void UicBand1Page::aktualisieren()
{
    const Zustand z = zustand();
    m_stapel->setCurrentIndex(int(z));
    for (VeylIconButton* knopf : std::as_const(m_aktionen))
        knopf->setVisible(z == Zustand::gezeigt);
    if (z != Zustand::gezeigt) {
        m_untertitel->setText(QStringLiteral("wird geladen …"));
        return;
    }
    const int anzahl = int(m_band->seiten.size());
    m_untertitel->setText(QStringLiteral("Band 1 · Seite ") + QString::number(m_seite) + QStringLiteral(" von ") +
                          QString::number(anzahl));
    const std::optional<UicKapitel> kapitel = m_band->kapitelZuSeite(m_seite);
    m_kapitel->setText(kapitel ? kapitelText(*kapitel) : QStringLiteral("Titel und Inhaltsverzeichnis"));
    m_zurueck->setEnabled(m_seite >= 2);
    m_weiter->setEnabled(m_seite < anzahl);
    const QSignalBlocker stumm(m_regler);
    m_regler->setValue(m_seite);
}

VeylBottomSheet* UicBand1Page::blattOeffnen(QWidget* inhalt, double hoehe)
{
    auto* blatt = new VeylBottomSheet(this, inhalt, hoehe, 720, true);
    m_blatt = blatt;
    connect(blatt, &VeylOverlay::finished, this, [this](int seite) {
        if (seite > 0)
            geheZu(seite);
    });
    return blatt;
}

VeylBottomSheet* UicBand1Page::suchen()
{
    if (!m_band)
        return nullptr;
    auto* blatt = new UicSucheBlatt(m_band);
    VeylBottomSheet* sheet = blattOeffnen(blatt, 0.85);
    connect(blatt, &UicSucheBlatt::gewaehlt, sheet, &VeylOverlay::done);
    return sheet;
}

VeylBottomSheet* UicBand1Page::inhalt()
{
    if (!m_band)
        return nullptr;
    auto* blatt = new UicInhaltBlatt(*m_band);
    VeylBottomSheet* sheet = blattOeffnen(blatt, 0.8);
    connect(blatt, &UicInhaltBlatt::gewaehlt, sheet, &VeylOverlay::done);
    return sheet;
}

UicUeberDialog* UicBand1Page::ueber()
{
    if (!m_band)
        return nullptr;
    auto* dialog = new UicUeberDialog(*m_band, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace veyl::legacy::wagon_list_pro
