#include "legacy/wagon_list_pro/pro_cockpit.h"

#include "legacy/wagon_list_pro/brw_hilfe_dialog.h"
#include "legacy/wagon_list_pro/living_effekte.h"
#include "legacy/wagon_list_pro/pro_hilfe.h"
#include "legacy/wagon_list_pro/text_formatters.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kPcCyan(0x00, 0xBC, 0xD4);
const QColor kPcAmber(0xFF, 0xC1, 0x07);
const QColor kPcOrange(0xFF, 0x98, 0x00);
const QColor kPcDunkelrot(0x8B, 0x00, 0x00);
const QColor kPcGruen(0x2E, 0x7D, 0x32);
const QColor kPcRot(0xD3, 0x2F, 0x2F);
const QColor kPcBlau(0x19, 0x76, 0xD2);

// The text scale, kept within 1.0 to 1.6; the desktop has no text scale of
// its own, so it is 1.0.
double pcSchriftFaktor()
{
    return 1.0;
}

bool pcDunkel(const QWidget* w)
{
    return VeylContext::isDarkMode(w);
}

// Sizes are in pixels, as the cockpit's measures are.
QFont pcFett(double pixel)
{
    QFont f = QApplication::font();
    f.setPixelSize(qRound(pixel));
    f.setBold(true);
    return f;
}

// The look of a small button of the cockpit, free of the theme's button padding.
QString pcKnopfCss(double pixel, const QString& mehr = {})
{
    return QStringLiteral("min-height: 0px; min-width: 0px; padding: 0px 2px; font-size: %1px; font-weight: bold; %2")
        .arg(qRound(pixel))
        .arg(mehr);
}

QLabel* pcBeschriftung(const QString& text, double punkte, QWidget* parent, bool istFett = true)
{
    auto* label = new QLabel(text, parent);
    QFont f = pcFett(punkte);
    f.setBold(istFett);
    label->setFont(f);
    return label;
}

QToolButton* pcIconKnopf(const QString& icon, const QString& tooltip, int groesse, QColor farbe, QWidget* parent)
{
    auto* knopf = new QToolButton(parent);
    knopf->setIcon(VeylIcons::icon(icon, farbe, groesse));
    knopf->setIconSize(QSize(groesse, groesse));
    knopf->setToolTip(tooltip);
    knopf->setAutoRaise(true);
    knopf->setCursor(Qt::PointingHandCursor);
    knopf->setStyleSheet(QStringLiteral("QToolButton { %1 }").arg(pcKnopfCss(11)));
    return knopf;
}

void pcRufe(const std::function<void()>& f)
{
    if (f)
        f();
}

QString pcFarbe(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

// --- Building blocks ---------------------------------------------------------------------------

ProEingabeFeld::ProEingabeFeld(int breite, ProFeldOptionen optionen, QWidget* parent)
    : QWidget(parent)
    , m_optionen(std::move(optionen))
{
    m_rahmen = new QWidget(this);
    m_edit = new QLineEdit(m_rahmen);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFont(pcFett(13 * pcSchriftFaktor()));
    m_edit->setReadOnly(m_optionen.nurLesen);
    m_edit->setFrame(false);
    m_edit->installEventFilter(this);
    m_edit->setInputMethodHints(m_optionen.istZahl ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    // The rule runs first on every edit; the entry then takes the text it left.
    if (m_optionen.formatter)
        formatiereEingabe(m_edit, m_optionen.formatter);
    else if (m_optionen.istZahl)
        formatiereEingabe(m_edit, &OneDecimalFormatter::formatEditUpdate);
    auto* zeile = new QHBoxLayout(m_rahmen);
    zeile->setContentsMargins(2, 0, 2, 0);
    zeile->setSpacing(0);
    zeile->addWidget(m_edit, 1);
    if (!m_optionen.icon.isEmpty()) {
        auto* icon = pcIconKnopf(m_optionen.icon, {}, 16, QApplication::palette().color(QPalette::Text), m_rahmen);
        icon->setObjectName(QStringLiteral("feldIcon"));
        connect(icon, &QToolButton::clicked, this, [this] {
            pcRufe(m_optionen.iconTippen);
            if (!m_optionen.iconTippen)
                emit angetippt();
        });
        zeile->addWidget(icon);
    }
    const int hoehe = int(34 * pcSchriftFaktor());
    auto* border = new LivingBorder(m_rahmen, LivingMode::alertPulse, m_optionen.fuelltHoehe ? m_optionen.radius : 4,
                                    true, this);
    m_border = border;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(border);
    if (m_optionen.fuelltBreite)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setFixedWidth(breite);
    if (m_optionen.fuelltHoehe)
        setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    else
        setFixedHeight(hoehe);
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        stil();
        emit bearbeitet(m_edit->text());
    });
    stil();
}

void ProEingabeFeld::zeigen(const QString& text)
{
    if (m_edit->text() != text)
        m_edit->setText(text);
    stil();
}

void ProEingabeFeld::setRahmenfarbe(std::optional<QColor> farbe)
{
    if (m_rahmenfarbe == farbe)
        return;
    m_rahmenfarbe = farbe;
    stil();
}

void ProEingabeFeld::setTextfarbe(std::optional<QColor> farbe)
{
    if (m_textfarbe == farbe)
        return;
    m_textfarbe = farbe;
    stil();
}

LivingMode ProEingabeFeld::modus() const
{
    return m_edit->text().trimmed().isEmpty() ? LivingMode::alertPulse : LivingMode::beam;
}

bool ProEingabeFeld::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::MouseButtonPress) {
            emit angetippt();
            pcRufe(m_optionen.tippen);
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            stil();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProEingabeFeld::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        stil();
}

void ProEingabeFeld::stil()
{
    const VeylColorScheme s = VeylContext::colors(this);
    const bool fokus = m_edit->hasFocus();
    const QColor rand = m_rahmenfarbe.value_or(pcDunkel(this) ? QColor(0x75, 0x75, 0x75) : QColor(0xBD, 0xBD, 0xBD));
    const QColor fuellung = m_optionen.nurLesen ? s.surfaceContainerHighest : s.surfaceContainerLow;
    const QColor text = m_textfarbe.value_or(s.onSurface);
    m_rahmen->setObjectName(QStringLiteral("feldRahmen"));
    m_rahmen->setAttribute(Qt::WA_StyledBackground, true);
    m_rahmen->setStyleSheet(QStringLiteral("#feldRahmen { background: %1; border: %2px solid %3; border-radius: %4px; }"
                                           "QLineEdit { background: transparent; color: %5; border: none; padding: 0px; "
                                           "min-height: 0px; font-size: %6px; font-weight: bold; }")
                                .arg(pcFarbe(fuellung))
                                .arg(fokus ? 2 : 1)
                                .arg(pcFarbe(rand))
                                .arg(m_optionen.radius)
                                .arg(pcFarbe(text))
                                .arg(qRound(m_optionen.schrift * pcSchriftFaktor())));
    if (auto* border = qobject_cast<LivingBorder*>(m_border.data()))
        border->setMode(modus());
}

ProNeonKnopf::ProNeonKnopf(QColor farbe, const ProHilfeEintrag& hilfe, QString icon, QString tooltip, QWidget* parent)
    : QToolButton(parent)
    , m_farbe(farbe)
    , m_icon(std::move(icon))
{
    setFixedSize(46, 42);
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
    ProHilfe::anbringen(this, hilfe);
}

void ProNeonKnopf::setFarbe(QColor farbe, QString icon)
{
    m_farbe = farbe;
    m_icon = std::move(icon);
    update();
}

void ProNeonKnopf::setPulsiert(bool pulsiert)
{
    if (m_pulsiert == pulsiert)
        return;
    m_pulsiert = pulsiert;
    if (pulsiert) {
        if (!m_animation) {
            m_animation = new QVariantAnimation(this);
            m_animation->setStartValue(0.0);
            m_animation->setKeyValueAt(0.5, 1.0);
            m_animation->setEndValue(0.0);
            m_animation->setDuration(1600);
            m_animation->setLoopCount(-1);
            connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                m_puls = v.toDouble();
                update();
            });
        }
        m_animation->start();
    } else if (m_animation) {
        m_animation->stop();
        m_puls = 0;
    }
    update();
}

void ProNeonKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool aktiv = isEnabled();
    const QColor farbe = aktiv ? m_farbe : QColor(0x75, 0x75, 0x75);
    const QRectF kachel = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (aktiv) {
        const double staerke = m_pulsiert ? 0.3 + 0.55 * m_puls : 0.45;
        const double weite = m_pulsiert ? 2.5 * m_puls : 0;
        for (int i = 3; i >= 1; --i) {
            QColor glanz = farbe;
            glanz.setAlphaF(staerke / (i * 2.5));
            p.setPen(QPen(glanz, 1.5 * i + weite));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(kachel, 8, 8);
        }
    }
    p.setBrush(QColor(0x1A, 0x1F, 0x2B));
    QColor rand = farbe;
    rand.setAlphaF(aktiv ? 0.9 : 0.35);
    p.setPen(QPen(rand, 1.2));
    p.drawRoundedRect(kachel, 8, 8);
    VeylIcons::paint(p, kachel, m_icon, farbe, 22);
    if (!m_badge.isEmpty())
        VeylIcons::paint(p, QRectF(kachel.right() - 14, kachel.bottom() - 14, 12, 12), m_badge, farbe, 12);
}

ProKleinerSchalter::ProKleinerSchalter(QString text, QWidget* parent)
    : QPushButton(std::move(text), parent)
{
    setFont(pcFett(11));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(42, 22);
    setStyleSheet(QStringLiteral("QPushButton { %1 border: none; }")
                      .arg(pcKnopfCss(11, QStringLiteral("min-width: 42px; min-height: 22px;"))));
}

void ProKleinerSchalter::setGewaehlt(bool gewaehlt)
{
    m_gewaehlt = gewaehlt;
    update();
}

void ProKleinerSchalter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme s = VeylContext::colors(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_gewaehlt) {
        p.setBrush(s.error);
        p.setPen(QPen(s.error, 1));
    } else {
        QColor rand = s.outline;
        rand.setAlphaF(0.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rand, 1));
    }
    p.drawRoundedRect(r, 4, 4);
    p.setPen(m_gewaehlt ? s.onError : s.error);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

QComboBox* proAuswahlFeld(const QStringList& werte, int breite, QWidget* parent)
{
    auto* auswahl = new QComboBox(parent);
    auswahl->addItems(werte);
    auswahl->setFixedSize(breite, int(34 * pcSchriftFaktor()));
    auswahl->setStyleSheet(QStringLiteral("QComboBox { min-height: 0px; padding: 0px 4px; font-size: 13px; "
                                          "font-weight: bold; }"));
    auswahl->setCurrentIndex(-1);
    return auswahl;
}

void proAuswahlZeigen(QComboBox* auswahl, const QString& wert)
{
    const int index = auswahl->findText(wert);
    if (auswahl->currentIndex() != index)
        auswahl->setCurrentIndex(index);
}

// --- The wagon number field ------------------------------------------------------------------

ProWagonNumberField::ProWagonNumberField(std::function<void(QString)> abschicken, std::function<void()> suchen,
                                         QWidget* parent)
    : QWidget(parent)
{
    VeylWagonNumberFieldOptions optionen;
    optionen.onSubmitted = [abschicken](const QString& text) {
        if (abschicken)
            abschicken(text);
    };
    optionen.showCheckDigit = true;
    optionen.submitWhenComplete = true;
    optionen.badgeColor = kPcAmber;
    optionen.badgeTextColor = Qt::black;
    m_feld = new VeylWagonNumberField(optionen, this);
    m_feld->setMaxLength(18);
    m_feld->setPlaceholderText(QStringLiteral("XX XX ..."));
    QFont f = pcFett(18);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    m_feld->setFont(f);
    m_feld->setFrame(false);
    m_suchen = pcIconKnopf(QStringLiteral("search"), QStringLiteral("Nach Endziffern suchen"), 20, Qt::white, this);
    m_suchen->setFixedWidth(24);
    connect(m_suchen, &QToolButton::clicked, this, [suchen] {
        if (suchen)
            suchen();
    });
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(2, 0, 0, 0);
    zeile->setSpacing(2);
    zeile->addWidget(m_feld, 1);
    zeile->addWidget(m_suchen);
    const bool d = pcDunkel(this);
    m_feld->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; border: none; padding: 0px; "
                                         "min-height: 0px; font-size: 17px; font-weight: bold; letter-spacing: 1.2px; }")
                              .arg(d ? QStringLiteral("white") : QStringLiteral("black")));
    setAttribute(Qt::WA_StyledBackground, true);
    setObjectName(QStringLiteral("proNummernFeld"));
    setStyleSheet(QStringLiteral("#proNummernFeld { background: %1; border-radius: 6px; }")
                      .arg(d ? QStringLiteral("#263238") : QStringLiteral("#EEEEEE")));
}

// --- Sections ------------------------------------------------------------------------------------

ProCockpitAbschnitt::ProCockpitAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent)
    : QFrame(parent)
    , m_umgebung(umgebung)
    , m_faktor(pcSchriftFaktor())
{
    setMinimumHeight(int(196 * m_faktor));
}

void ProCockpitAbschnitt::geaendert()
{
    pcRufe(m_umgebung.geaendert);
}

int ProCockpitAbschnitt::feldHoehe() const
{
    return int(34 * m_faktor);
}

ProEingabeFeld* ProCockpitAbschnitt::feld(QString ProEingabe::*wert, int breite, ProFeldOptionen optionen)
{
    auto* f = new ProEingabeFeld(breite, std::move(optionen), this);
    connect(f, &ProEingabeFeld::bearbeitet, this, [this, wert](const QString& text) {
        e().*wert = text;
        geaendert();
    });
    connect(f, &ProEingabeFeld::angetippt, this, [this, f] {
        if (m_umgebung.sprachZiel)
            m_umgebung.sprachZiel(f->edit());
    });
    m_felder.append({f, wert});
    return f;
}

QWidget* ProCockpitAbschnitt::gruppe(const QString& label, QWidget* feld, const QString& hilfe,
                                     const QString& vorschlagsKey, std::function<void()> kopieren,
                                     std::function<void()> kamera, const ProHilfeEintrag* proHilfe,
                                     std::function<QString()> vorschlagText)
{
    auto* box = new QWidget(this);
    auto* spalte = new QVBoxLayout(box);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(2);
    auto* titel = pcBeschriftung(label, 10, box);
    titel->setFixedHeight(int(15 * m_faktor));
    kopf->addWidget(titel);
    if (!hilfe.isEmpty()) {
        auto* knopf = new BrwHilfeButton(hilfe, std::nullopt, 12, int(15 * m_faktor), box);
        kopf->addWidget(knopf);
    } else if (proHilfe) {
        auto* knopf = pcIconKnopf(QStringLiteral("help_outline"), QStringLiteral("Erklärung"), 12,
                                QApplication::palette().color(QPalette::PlaceholderText), box);
        const ProHilfeEintrag* eintrag = proHilfe;
        connect(knopf, &QToolButton::clicked, box,
                [box, eintrag] { detach(zeigeProHilfe(QPointer<QWidget>(box), *eintrag), box); });
        kopf->addWidget(knopf);
    }
    kopf->addStretch(1);
    spalte->addLayout(kopf);
    spalte->addWidget(feld);
    auto* unten = new QHBoxLayout;
    unten->setSpacing(2);
    if (kamera) {
        auto* knopf = pcIconKnopf(QStringLiteral("camera_alt"), QString(), 16, kPcCyan, box);
        ProHilfe::anbringen(knopf, pro_hilfe::feldKamera);
        connect(knopf, &QToolButton::clicked, box, [kamera] { kamera(); });
        unten->addWidget(knopf);
    }
    auto* chip = new QPushButton(box);
    chip->setObjectName(QStringLiteral("vorschlag"));
    chip->setFlat(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFixedHeight(18);
    chip->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px solid %2; border-radius: 9px; text-align: left; }")
                            .arg(pcKnopfCss(11), pcDunkel(this) ? QStringLiteral("#455A64") : QStringLiteral("#CFD8DC")));
    ProHilfe::anbringen(chip, pro_hilfe::vorwert);
    unten->addWidget(chip, 1);
    spalte->addLayout(unten);
    if (kopieren)
        connect(chip, &QPushButton::clicked, box, [kopieren] { kopieren(); });
    const auto text = [this, vorschlagsKey, vorschlagText, label]() -> QString {
        QString t = vorschlagText ? vorschlagText()
                                  : (m_umgebung.vorschlag ? m_umgebung.vorschlag(vorschlagsKey) : QString());
        if (label == u"Gattung")
            t = WagonFormat::formatGattung(t);
        return t;
    };
    m_aktualisierer.append([chip, text] {
        const QString t = text();
        const QString gekuerzt = chip->fontMetrics().elidedText(t, Qt::ElideRight, 65);
        chip->setText(t.isEmpty() ? QStringLiteral("│ ⟲") : gekuerzt + QStringLiteral(" │ ⟲"));
        chip->setToolTip(t);
    });
    return box;
}

void ProCockpitAbschnitt::felderZeigen()
{
    for (const auto& [f, wert] : m_felder)
        f->zeigen(e().*wert);
    for (const auto& a : m_aktualisierer)
        a();
}


// --- Number box ------------------------------------------------------------------------------------

ProNummernBox::ProNummernBox(ProCockpitUmgebung& umgebung, QWidget* parent)
    : ProCockpitAbschnitt(umgebung, parent)
{
    setFixedWidth(255);
    setObjectName(QStringLiteral("proNummernBox"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#proNummernBox { background: #111A24; border-radius: 10px; }"
                                 "#proNummernBox QLabel { color: #ECEFF1; }"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(6, 6, 6, 6);
    spalte->setSpacing(4);

    auto* titelZeile = new QHBoxLayout;
    m_titel = pcBeschriftung(QString(), 15, this);
    titelZeile->addWidget(m_titel);
    titelZeile->addWidget(new BrwHilfeButton(QStringLiteral("wlReihung"), std::nullopt, 12, std::nullopt, this));
    titelZeile->addStretch(1);
    m_quelle = pcBeschriftung(QString(), 9, this);
    m_quelle->setStyleSheet(QStringLiteral("color: %1;").arg(kPcAmber.name()));
    titelZeile->addWidget(m_quelle);
    spalte->addLayout(titelZeile);

    m_rahmen = new QFrame(this);
    m_rahmen->setObjectName(QStringLiteral("nummernRahmen"));
    m_rahmen->setFixedHeight(int(46 * faktor()));
    auto* rahmenZeile = new QHBoxLayout(m_rahmen);
    rahmenZeile->setContentsMargins(1, 1, 1, 1);
    m_nummer = new ProWagonNumberField(
        [this](QString text) {
            if (m_umgebung.nummerAbschicken)
                m_umgebung.nummerAbschicken(text);
        },
        [this] { pcRufe(m_umgebung.wagenSuchen); }, m_rahmen);
    rahmenZeile->addWidget(m_nummer);
    spalte->addWidget(m_rahmen);
    m_nummer->feld()->setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::wagennummer)));
    // The field may complete itself inside a change (12 digits become 11):
    // the text it ends with counts, not the one the signal carried.
    connect(m_nummer->feld(), &QLineEdit::textChanged, this, [this] {
        const QString text = m_nummer->feld()->text();
        if (e().wagennummer == text)
            return;
        e().wagennummer = text;
        geaendert();
    });
    m_nummer->feld()->installEventFilter(this);

    m_doppeltZeile = new QWidget(this);
    auto* doppeltZeile = new QHBoxLayout(m_doppeltZeile);
    doppeltZeile->setContentsMargins(0, 0, 0, 0);
    auto* warn = new QLabel(m_doppeltZeile);
    warn->setPixmap(VeylIcons::pixmap(QStringLiteral("warning_amber"), kPcOrange, 14));
    doppeltZeile->addWidget(warn);
    m_doppelt = pcBeschriftung(QString(), 10, m_doppeltZeile);
    m_doppelt->setStyleSheet(QStringLiteral("color: %1;").arg(kPcOrange.name()));
    doppeltZeile->addWidget(m_doppelt, 1);
    spalte->addWidget(m_doppeltZeile);

    auto* unten = new QHBoxLayout;
    unten->setSpacing(6);
    auto* links = new QVBoxLayout;
    links->setSpacing(4);
    const auto ziffernKnopf = [this](int anzahl, int breite) {
        auto* knopf = new QPushButton(this);
        knopf->setFixedSize(breite, 30);
        knopf->setFont(pcFett(11));
        knopf->setCursor(Qt::PointingHandCursor);
        knopf->setStyleSheet(QStringLiteral("QPushButton { %1 background: #263238; color: #ECEFF1; border: 1px solid "
                                            "#546E7A; border-radius: 6px; } QPushButton:disabled { color: #607D8B; "
                                            "border-color: #37474F; }")
                                 .arg(pcKnopfCss(13, QStringLiteral("min-width: %1px; min-height: 30px;").arg(breite))));
        ProHilfe::anbringen(knopf, pro_hilfe::ziffern);
        connect(knopf, &QPushButton::clicked, this, [this, anzahl] {
            if (m_umgebung.ziffernKopieren)
                m_umgebung.ziffernKopieren(anzahl);
        });
        return knopf;
    };
    auto* reihe1 = new QHBoxLayout;
    reihe1->setSpacing(4);
    m_ziffern2 = ziffernKnopf(2, 45);
    m_pfeil = pcIconKnopf(QStringLiteral("arrow_upward"), QString(), 18, Qt::white, this);
    m_pfeil->setFixedSize(30, 30);
    ProHilfe::anbringen(m_pfeil, pro_hilfe::ziffern);
    connect(m_pfeil, &QToolButton::clicked, this, [this] { pcRufe(m_umgebung.kopierQuelleWechseln); });
    m_sperre = pcIconKnopf(QStringLiteral("lock_open"), QString(), 18, Qt::white, this);
    m_sperre->setFixedSize(30, 30);
    ProHilfe::anbringen(m_sperre, pro_hilfe::sperre);
    connect(m_sperre, &QToolButton::clicked, this, [this] {
        if (m_umgebung.setGesperrt && m_umgebung.gesperrt)
            m_umgebung.setGesperrt(!m_umgebung.gesperrt());
        geaendert();
    });
    reihe1->addWidget(m_ziffern2);
    reihe1->addWidget(m_pfeil);
    reihe1->addWidget(m_sperre);
    reihe1->addStretch(1);
    links->addLayout(reihe1);
    m_ziffern4 = ziffernKnopf(4, 70);
    m_ziffern8 = ziffernKnopf(8, 115);
    links->addWidget(m_ziffern4);
    links->addWidget(m_ziffern8);
    unten->addLayout(links);

    auto* rechts = new QGridLayout;
    rechts->setSpacing(4);
    m_sprache = new ProNeonKnopf(QColor(0xB0, 0xBE, 0xC5), pro_hilfe::sprache, QStringLiteral("mic_none"),
                                 QStringLiteral("Spracheingabe"), this);
    connect(m_sprache, &QToolButton::clicked, this, [this] {
        if (m_umgebung.spracheUmschalten)
            m_umgebung.spracheUmschalten(nullptr);
    });
    m_kamera = new ProNeonKnopf(QColor(0x81, 0xD4, 0xFA), pro_hilfe::kamera, QStringLiteral("camera_alt"),
                                QStringLiteral("Wagennummer scannen"), this);
    connect(m_kamera, &QToolButton::clicked, this, [this] { pcRufe(m_umgebung.nummerScannen); });
    m_vorlage = new ProNeonKnopf(kPcOrange, pro_hilfe::vorlage, QStringLiteral("history"),
                                 QStringLiteral("Daten eines früheren Wagens übernehmen"), this);
    connect(m_vorlage, &QToolButton::clicked, this, [this] { pcRufe(m_umgebung.vorlageKopieren); });
    m_gewicht = new ProNeonKnopf(QColor(0x26, 0xA6, 0x9A), pro_hilfe::gewichtsscan, QStringLiteral("camera_alt"),
                                 QStringLiteral("Gewichtsanschrift scannen"), this);
    m_gewicht->setBadge(QStringLiteral("south_east"));
    connect(m_gewicht, &QToolButton::clicked, this, [this] { pcRufe(m_umgebung.gewichtScannen); });
    rechts->addWidget(m_sprache, 0, 0);
    rechts->addWidget(m_kamera, 0, 1);
    rechts->addWidget(m_vorlage, 1, 0);
    rechts->addWidget(m_gewicht, 1, 1);
    unten->addLayout(rechts);
    spalte->addLayout(unten);
    spalte->addStretch(1);
    aktualisieren();
}

QPushButton* ProNummernBox::ziffern(int anzahl) const
{
    return anzahl == 2 ? m_ziffern2 : anzahl == 4 ? m_ziffern4 : m_ziffern8;
}

void ProNummernBox::aktualisieren()
{
    const QList<VeylMap> wagen = m_umgebung.wagen ? m_umgebung.wagen() : QList<VeylMap>{};
    const std::optional<int> bearbeitet = m_umgebung.editingIndex ? m_umgebung.editingIndex() : std::nullopt;
    const int offset = m_umgebung.kopierOffset ? m_umgebung.kopierOffset() : 0;
    const int quelle = ProNummer::kopierQuelle(int(wagen.size()), offset);

    m_titel->setText(QStringLiteral("Wagen Nr. ") + QString::number(ProNummer::position(bearbeitet, int(wagen.size()))));
    m_quelle->setVisible(offset > 0 && quelle >= 0);
    m_quelle->setText(QStringLiteral("(Quelle: Wagen ") + QString::number(quelle + 1) + u')');

    if (m_nummer->feld()->text() != e().wagennummer)
        m_nummer->feld()->setText(e().wagennummer);
    const std::optional<int> doppelt = ProNummer::doppelterWagen(wagen, e().wagennummer, bearbeitet);
    m_doppeltZeile->setVisible(doppelt.has_value());
    if (doppelt)
        m_doppelt->setText(QStringLiteral("Bereits als Wagen ") + QString::number(*doppelt + 1)
                           + QStringLiteral(" in der Liste!"));

    const QString roh = quelle >= 0 ? wagen[quelle].value(u"Wagennummer_RAW_11_DIGIT").toText() : QString();
    for (int anzahl : {2, 4, 8}) {
        QPushButton* knopf = ziffern(anzahl);
        knopf->setText(ProNummer::ziffernKopieText(roh, anzahl));
        knopf->setEnabled(quelle >= 0);
    }
    m_pfeil->setEnabled(wagen.size() >= 2);
    const bool gesperrt = m_umgebung.gesperrt && m_umgebung.gesperrt();
    m_sperre->setIcon(VeylIcons::icon(gesperrt ? QStringLiteral("lock") : QStringLiteral("lock_open"), Qt::white, 18));
    m_sperre->setStyleSheet(gesperrt ? QStringLiteral("QToolButton { background: %1; border-radius: 6px; }")
                                           .arg(kPcDunkelrot.name())
                                     : QString());
    m_sperre->setToolTip(gesperrt ? QStringLiteral("Datenabfrage gesperrt") : QStringLiteral("Datenabfrage aktiv"));

    const bool hoertZu = m_umgebung.hoertZu && m_umgebung.hoertZu();
    m_sprache->setFarbe(hoertZu ? kPcRot : QColor(0xB0, 0xBE, 0xC5), hoertZu ? QStringLiteral("mic") : QStringLiteral("mic_none"));
    m_vorlage->setEnabled(!wagen.isEmpty());
    m_vorlage->setPulsiert(m_umgebung.bauartVorlageVorhanden && m_umgebung.bauartVorlageVorhanden());

    const bool fokus = m_nummer->feld()->hasFocus();
    m_rahmen->setStyleSheet(QStringLiteral("#nummernRahmen { border: %1px solid %2; border-radius: 8px; }")
                                .arg(fokus ? 2.0 : 1.5)
                                .arg(kPcCyan.name()));
}

bool ProNummernBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nummer->feld() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (event->type() == QEvent::FocusIn && m_umgebung.sprachZiel)
            m_umgebung.sprachZiel(m_nummer->feld());
        aktualisieren();
    }
    return ProCockpitAbschnitt::eventFilter(watched, event);
}

// --- Technical data ----------------------------------------------------------------------------------

namespace {

QFrame* pcTrennstrich(QWidget* parent)
{
    auto* linie = new QFrame(parent);
    linie->setFrameShape(QFrame::HLine);
    linie->setFixedHeight(1);
    linie->setStyleSheet(QStringLiteral("color: %1; background: %1;")
                             .arg(pcDunkel(parent) ? QStringLiteral("#37474F") : QStringLiteral("#E0E0E0")));
    return linie;
}

QLabel* pcZeichen(const QString& text, QWidget* parent)
{
    auto* label = pcBeschriftung(text, 16, parent);
    label->setStyleSheet(QStringLiteral("color: grey;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void pcAbschnittRahmen(QFrame* frame)
{
    frame->setObjectName(QStringLiteral("cockpitAbschnitt"));
    frame->setAttribute(Qt::WA_StyledBackground, true);
    frame->setStyleSheet(QStringLiteral("#cockpitAbschnitt { border: 1px solid %1; border-radius: 10px; }")
                             .arg(pcDunkel(frame) ? QStringLiteral("#37474F") : QStringLiteral("#E0E0E0")));
}

} // namespace

ProTechnikAbschnitt::ProTechnikAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent)
    : ProCockpitAbschnitt(umgebung, parent)
{
    pcAbschnittRahmen(this);
    const auto kopiere = [this](const QString& key) {
        return [this, key] {
            if (m_umgebung.wertKopieren)
                m_umgebung.wertKopieren(key);
        };
    };
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 6, 8, 6);
    spalte->setSpacing(4);

    auto* oben = new QHBoxLayout;
    oben->setSpacing(6);
    ProFeldOptionen text;
    text.istZahl = false;
    text.formatter = &GattungFormatter::formatEditUpdate;
    auto* gattung = feld(&ProEingabe::gattung, 76, text);
    gattung->edit()->setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::gattung)));
    oben->addWidget(gruppe(QStringLiteral("Gattung"), gattung, QStringLiteral("wlFahrzeugdaten"),
                           QStringLiteral("Gattung"), kopiere(QStringLiteral("Gattung"))));
    m_achsen = proAuswahlFeld({"2", "4", "6", "8", "10", "12"}, 60, this);
    connect(m_achsen, &QComboBox::activated, this, [this](int) {
        e().achsen = m_achsen->currentText().toInt();
        geaendert();
    });
    oben->addWidget(gruppe(QStringLiteral("Achsen"), m_achsen, {}, QStringLiteral("Achsen"), [this] {
        const QList<VeylMap> wagen = m_umgebung.wagen ? m_umgebung.wagen() : QList<VeylMap>{};
        if (wagen.isEmpty())
            return;
        const VeylValue& achsen = wagen.last().value(u"Achsen");
        if (!achsen.isInt())
            return;
        e().achsen = int(achsen.toInt());
        geaendert();
    }));
    ProFeldOptionen laenge;
    laenge.icon = QStringLiteral("camera_alt");
    laenge.iconTippen = [this] { pcRufe(m_umgebung.laengeScannen); };
    auto* luep = feld(&ProEingabe::luep, 50, laenge);
    luep->edit()->setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::luep)));
    oben->addWidget(gruppe(QStringLiteral("LüP (m)"), luep, QStringLiteral("wlLaenge"), QStringLiteral("LüP"),
                           kopiere(QStringLiteral("LüP"))));
    oben->addStretch(1);
    spalte->addLayout(oben);
    spalte->addWidget(pcTrennstrich(this));

    auto* unten = new QHBoxLayout;
    unten->setSpacing(4);
    auto* leer = feld(&ProEingabe::leergewicht, 62);
    leer->edit()->setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::leergewicht)));
    unten->addWidget(gruppe(QStringLiteral("Leer (t)"), leer, QStringLiteral("wlGewichte"),
                            QStringLiteral("Leergewicht"), kopiere(QStringLiteral("Leergewicht"))));
    unten->addWidget(pcZeichen(QStringLiteral("+"), this));
    m_ladung = feld(&ProEingabe::ladung, 62);
    m_ladung->edit()->setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::ladung)));
    unten->addWidget(gruppe(QStringLiteral("Ladung (t)"), m_ladung, {}, QStringLiteral("Gewicht Ladung"),
                            kopiere(QStringLiteral("Gewicht Ladung"))));
    unten->addWidget(pcZeichen(QStringLiteral("="), this));

    auto* gesamtBox = new QWidget(this);
    auto* gesamtSpalte = new QVBoxLayout(gesamtBox);
    gesamtSpalte->setContentsMargins(0, 0, 0, 0);
    gesamtSpalte->setSpacing(2);
    gesamtSpalte->addWidget(pcBeschriftung(QStringLiteral("Gesamt"), 10, gesamtBox));
    m_gesamt = pcBeschriftung(QString(), 13, gesamtBox);
    m_gesamt->setObjectName(QStringLiteral("gesamt"));
    m_gesamt->setFixedSize(62, feldHoehe());
    m_gesamt->setAlignment(Qt::AlignCenter);
    gesamtSpalte->addWidget(m_gesamt);
    auto* nullLadung = new QPushButton(QStringLiteral("Ldg. = 0t"), gesamtBox);
    nullLadung->setFlat(true);
    nullLadung->setStyleSheet(QStringLiteral("QPushButton { %1 border-radius: 9px; }").arg(pcKnopfCss(9)));
    nullLadung->setFixedHeight(18);
    nullLadung->setCursor(Qt::PointingHandCursor);
    connect(nullLadung, &QPushButton::clicked, this, [this] {
        e().ladung = QStringLiteral("0");
        geaendert();
    });
    gesamtSpalte->addWidget(nullLadung);
    unten->addWidget(gesamtBox);
    unten->addStretch(1);
    spalte->addLayout(unten);
    spalte->addStretch(1);
    aktualisieren();
}

void ProTechnikAbschnitt::aktualisieren()
{
    felderZeigen();
    proAuswahlZeigen(m_achsen, QString::number(e().achsen));
    const bool ueber = ProEingabeRegeln::istUeberladen(e());
    m_ladung->setRahmenfarbe(ueber ? std::optional<QColor>(kPcRot) : std::nullopt);
    m_ladung->setTextfarbe(ueber ? std::optional<QColor>(kPcRot) : std::nullopt);
    m_ladung->setToolTip(ProEingabeRegeln::ladungTooltip(e()));
    m_gesamt->setText(QString::number(ProEingabeRegeln::gesamtgewicht(e()), 'f', 1));
    m_gesamt->setStyleSheet(ueber ? QStringLiteral("color: %1;").arg(kPcRot.name()) : QString());
}

// --- Miscellaneous -------------------------------------------------------------------------------------

ProSonstigesAbschnitt::ProSonstigesAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent)
    : ProCockpitAbschnitt(umgebung, parent)
{
    pcAbschnittRahmen(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 6, 8, 6);
    spalte->setSpacing(4);
    auto* oben = new QHBoxLayout;
    oben->setSpacing(6);

    static const QStringList sohlen{"K", "L", "LL", "D", "GG"};
    m_sohle = proAuswahlFeld(sohlen, 65, this);
    connect(m_sohle, &QComboBox::activated, this, [this](int) {
        e().bremssohle = m_sohle->currentText();
        geaendert();
    });
    oben->addWidget(gruppe(QStringLiteral("Sohle"), m_sohle, QStringLiteral("wlBremse"), QStringLiteral("Bremssohle"),
                           [this] {
                               const QString v = m_umgebung.vorschlag ? m_umgebung.vorschlag(QStringLiteral("Bremssohle"))
                                                                      : QString();
                               if (!sohlen.contains(v))
                                   return;
                               e().bremssohle = v;
                               geaendert();
                           }));
    m_fstb = proAuswahlFeld({"H", "(H)", "keine"}, 65, this);
    connect(m_fstb, &QComboBox::activated, this, [this](int) {
        e().fstb = m_fstb->currentText();
        geaendert();
    });
    oben->addWidget(gruppe(QStringLiteral("Fstb. Art"), m_fstb, QStringLiteral("wlFeststellbremse"),
                           QStringLiteral("Fstb."), [this] {
                               const QList<VeylMap> wagen = m_umgebung.wagen ? m_umgebung.wagen() : QList<VeylMap>{};
                               if (wagen.isEmpty())
                                   return;
                               const QString art = wagen.last().value(u"Fstb.").toText();
                               if (art.isEmpty())
                                   return;
                               e().fstb = art;
                               geaendert();
                           }));
    auto* kraft = feld(&ProEingabe::feststellbremse, 65);
    kraft->edit()->setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::feststellbremse)));
    oben->addWidget(gruppe(QStringLiteral("Fstb (kN)"), kraft, {}, QStringLiteral("Feststellbremse kN"), [this] {
        if (m_umgebung.wertKopieren)
            m_umgebung.wertKopieren(QStringLiteral("Feststellbremse kN"));
    }));
    oben->addStretch(1);
    spalte->addLayout(oben);
    spalte->addWidget(pcTrennstrich(this));

    ProFeldOptionen bemerkung;
    bemerkung.istZahl = false;
    bemerkung.fuelltBreite = true;
    bemerkung.icon = QStringLiteral("mic_none");
    ProEingabeFeld* rid = feld(&ProEingabe::rid, 0, bemerkung);
    rid->edit()->setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::bemerkung)));
    m_mikro = rid->findChild<QToolButton*>(QStringLiteral("feldIcon"));
    QLineEdit* ridEdit = rid->edit();
    connect(m_mikro, &QToolButton::clicked, this, [this, ridEdit] {
        if (m_umgebung.spracheUmschalten)
            m_umgebung.spracheUmschalten(ridEdit);
    });
    spalte->addWidget(gruppe(QStringLiteral("Bemerkung"), rid, QStringLiteral("wlBemerkung"),
                             QStringLiteral("Bemerkung"), [this] {
                                 if (m_umgebung.wertKopieren)
                                     m_umgebung.wertKopieren(QStringLiteral("Bemerkung"));
                             }));
    spalte->addStretch(1);
    setMinimumWidth(240);
    aktualisieren();
}

void ProSonstigesAbschnitt::aktualisieren()
{
    felderZeigen();
    proAuswahlZeigen(m_sohle, e().bremssohle);
    proAuswahlZeigen(m_fstb, e().fstb);
    const bool hoertZu = m_umgebung.hoertZu && m_umgebung.hoertZu();
    m_mikro->setIcon(VeylIcons::icon(hoertZu ? QStringLiteral("mic") : QStringLiteral("mic_none"),
                                     QApplication::palette().color(QPalette::Text), 16));
}

// --- Brake section -----------------------------------------------------------------------------------------

ProBremsAbschnitt::ProBremsAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent)
    : ProCockpitAbschnitt(umgebung, parent)
{
    setObjectName(QStringLiteral("bremsAbschnitt"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 6);
    spalte->setSpacing(4);
    m_kopf = kopf();
    spalte->addWidget(m_kopf);
    m_auto = eingaben(BremsModus::automatisch);
    m_drei = eingaben(BremsModus::dreistufig);
    m_zwei = eingaben(BremsModus::zweistufig);
    spalte->addWidget(m_auto);
    spalte->addWidget(m_drei);
    spalte->addWidget(m_zwei);
    spalte->addStretch(1);
    setMinimumWidth(300);
    setMaximumWidth(380);
    aktualisieren();
}

QWidget* ProBremsAbschnitt::kopf()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("bremsKopf"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    auto* zeilen = new QHBoxLayout(band);
    zeilen->setContentsMargins(8, 4, 8, 4);
    auto* links = new QVBoxLayout;
    links->setSpacing(2);
    auto* titelZeile = new QHBoxLayout;
    titelZeile->setSpacing(2);
    m_titel = pcBeschriftung(QStringLiteral("BREMSE"), 14, band);
    titelZeile->addWidget(m_titel);
    titelZeile->addWidget(new BrwHilfeButton(QStringLiteral("wlBremse"), std::nullopt, 12, std::nullopt, band));
    m_kopieren = pcIconKnopf(QStringLiteral("history"), QStringLiteral("Alle Bremsdaten vom letzten Wagen kopieren"), 18,
                           QApplication::palette().color(QPalette::Text), band);
    connect(m_kopieren, &QToolButton::clicked, this, [this] { bremsdatenKopieren(); });
    m_leeren = pcIconKnopf(QStringLiteral("delete_outline"), QStringLiteral("Leeren"), 18,
                         QApplication::palette().color(QPalette::Text), band);
    connect(m_leeren, &QToolButton::clicked, this, [this] {
        ProEingabeRegeln::bremsdatenLeeren(e());
        geaendert();
    });
    titelZeile->addWidget(m_kopieren);
    titelZeile->addWidget(m_leeren);
    titelZeile->addStretch(1);
    links->addLayout(titelZeile);

    auto* werkzeuge = new QHBoxLayout;
    werkzeuge->setSpacing(4);
    auto* ventilBox = new QVBoxLayout;
    ventilBox->setSpacing(0);
    ventilBox->addWidget(pcBeschriftung(QStringLiteral("Ventile"), 9, band));
    m_ventile = proAuswahlFeld({"1", "2", "4", "6"}, 52, band);
    m_ventile->setFixedHeight(26);
    connect(m_ventile, &QComboBox::activated, this, [this](int) {
        e().currentSteuerventile = m_ventile->currentText();
        geaendert();
        pcRufe(m_umgebung.entwurfSpeichern);
    });
    ventilBox->addWidget(m_ventile);
    werkzeuge->addLayout(ventilBox);
    m_scan = new QToolButton(band);
    m_scan->setText(QStringLiteral("Scan"));
    m_scan->setIcon(VeylIcons::icon(QStringLiteral("document_scanner"), kPcBlau, 16));
    m_scan->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_scan->setStyleSheet(QStringLiteral("QToolButton { %1 color: %2; border: 1px solid %2; border-radius: 6px; }")
                              .arg(pcKnopfCss(11), kPcBlau.name()));
    m_scan->setFixedHeight(26);
    ProHilfe::anbringen(m_scan, pro_hilfe::lastwechselscan);
    connect(m_scan, &QToolButton::clicked, this, [this] { pcRufe(m_umgebung.bremsScan); });
    werkzeuge->addWidget(m_scan, 0, Qt::AlignBottom);
    m_bremseAus = new QToolButton(band);
    m_bremseAus->setText(QStringLiteral("Bremse aus"));
    m_bremseAus->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_bremseAus->setCheckable(true);
    m_bremseAus->setFixedHeight(26);
    connect(m_bremseAus, &QToolButton::clicked, this, [this] {
        ProEingabeRegeln::bremseAusUmschalten(e());
        geaendert();
    });
    werkzeuge->addWidget(m_bremseAus, 0, Qt::AlignBottom);
    werkzeuge->addStretch(1);
    links->addLayout(werkzeuge);
    zeilen->addLayout(links, 1);

    auto* modi = new QVBoxLayout;
    modi->setSpacing(3);
    auto* reihe1 = new QHBoxLayout;
    reihe1->setSpacing(3);
    auto* reihe2w = new QWidget(band);
    auto* reihe2 = new QHBoxLayout(reihe2w);
    reihe2->setContentsMargins(0, 0, 0, 0);
    reihe2->setSpacing(3);
    const auto schalter = [this](const QString& text, QHBoxLayout* reihe, QWidget* eltern, std::function<void()> tun) {
        auto* s = new ProKleinerSchalter(text, eltern);
        connect(s, &QPushButton::clicked, this, [this, tun] {
            tun();
            geaendert();
        });
        reihe->addWidget(s);
        m_schalter.append(s);
    };
    schalter(QStringLiteral("Auto"), reihe1, band, [this] { e().hatAutomLastabbremsung = true; });
    schalter(QStringLiteral("Man."), reihe1, band, [this] { e().hatAutomLastabbremsung = false; });
    schalter(QStringLiteral("2-St"), reihe2, reihe2w, [this] { e().isThreeStageMode = false; });
    schalter(QStringLiteral("3-St"), reihe2, reihe2w, [this] { e().isThreeStageMode = true; });
    m_zweiteReihe = reihe2w;
    modi->addLayout(reihe1);
    modi->addWidget(reihe2w);
    modi->addStretch(1);
    zeilen->addLayout(modi);
    return band;
}

QWidget* ProBremsAbschnitt::eingaben(BremsModus modus)
{
    auto* box = new QWidget(this);
    auto* spalte = new QVBoxLayout(box);
    spalte->setContentsMargins(8, 0, 8, 0);
    spalte->setSpacing(4);
    struct Eingabe {
        const char* label;
        QString ProEingabe::*wert;
        const char* key;
        EingabeFeld fokus;
    };
    QList<QList<Eingabe>> reihen;
    switch (modus) {
    case BremsModus::automatisch:
        reihen = {{{"Max.", &ProEingabe::maxBrakeAuto, "Bremsgewicht (beladen)", EingabeFeld::maxBrakeAuto}}};
        break;
    case BremsModus::dreistufig:
        reihen = {{{"Leer", &ProEingabe::man3Leer, "Bremsgewicht (leer)", EingabeFeld::bremsLeer},
                   {"Teil", &ProEingabe::man3Teil, "Bremsgewicht (beladen)", EingabeFeld::bremsBeladen},
                   {"Voll", &ProEingabe::man3Voll, "Bremsgewicht (voll)", EingabeFeld::bremsVoll}},
                  {{"Umst. 1", &ProEingabe::man3Umst1, "Umstellgewicht1", EingabeFeld::umstell1},
                   {"Umst. 2", &ProEingabe::man3Umst2, "Umstellgewicht2", EingabeFeld::umstell2}}};
        break;
    case BremsModus::zweistufig:
        reihen = {{{"Leer", &ProEingabe::man2Leer, "Bremsgewicht (leer)", EingabeFeld::bremsLeer},
                   {"Bel.", &ProEingabe::man2Bel, "Bremsgewicht (beladen)", EingabeFeld::bremsBeladen}},
                  {{"Umst.", &ProEingabe::man2Umst, "Umstellgewicht1", EingabeFeld::umstell1}}};
        break;
    }
    for (int r = 0; r < reihen.size(); ++r) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(4);
        if (modus == BremsModus::dreistufig && r == 1)
            zeile->addSpacing(40);
        for (const Eingabe& eingabe : reihen[r]) {
            ProFeldOptionen optionen;
            optionen.fuelltBreite = true;
            optionen.fuelltHoehe = true;
            ProEingabeFeld* f = feld(eingabe.wert, 0, optionen);
            f->setParent(box);
            f->edit()->setObjectName(QStringLiteral("eingabe_%1").arg(int(eingabe.fokus)));
            const QString key = QString::fromUtf8(eingabe.key);
            const QString label = QString::fromUtf8(eingabe.label);
            // Label and suggestion at the side, the field filling the box.
            auto* gruppe = new QFrame(box);
            gruppe->setObjectName(QStringLiteral("seitenGruppe"));
            gruppe->setFixedHeight(feldHoehe());
            gruppe->setStyleSheet(QStringLiteral("#seitenGruppe { border: 1px solid %1; border-radius: 6px; }")
                                      .arg(pcDunkel(this) ? QStringLiteral("#455A64") : QStringLiteral("#CFD8DC")));
            auto* g = new QHBoxLayout(gruppe);
            g->setContentsMargins(2, 0, 0, 0);
            g->setSpacing(2);
            auto* seite = new QPushButton(gruppe);
            seite->setObjectName(QStringLiteral("seitenLabel"));
            seite->setFlat(true);
            seite->setFixedWidth(44);
            seite->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; text-align: left; }")
                                     .arg(pcKnopfCss(10, QStringLiteral("min-width: 44px;"))));
            g->addWidget(seite);
            g->addWidget(f, 1);
            QString ProEingabe::*wert = eingabe.wert;
            connect(seite, &QPushButton::clicked, this, [this, key, wert] {
                const QString v = m_umgebung.vorschlag ? m_umgebung.vorschlag(key) : QString();
                if (v.isEmpty())
                    return;
                e().*wert = v;
                geaendert();
            });
            m_aktualisierer.append([this, seite, key, label] {
                const QString v = m_umgebung.vorschlag ? m_umgebung.vorschlag(key) : QString();
                seite->setText(v.isEmpty() ? label : label + QStringLiteral("\n⟲ ") + v);
                seite->setEnabled(!v.isEmpty());
            });
            zeile->addWidget(gruppe, 1);
        }
        spalte->addLayout(zeile);
    }
    return box;
}

ProKleinerSchalter* ProBremsAbschnitt::schalter(const QString& text) const
{
    for (ProKleinerSchalter* s : m_schalter)
        if (s->text() == text)
            return s;
    return nullptr;
}

QStringList ProBremsAbschnitt::sichtbareFelder() const
{
    QStringList namen;
    for (QWidget* box : {m_auto, m_drei, m_zwei}) {
        if (box->isHidden())
            continue;
        for (auto* label : box->findChildren<QPushButton*>(QStringLiteral("seitenLabel")))
            namen.append(label->text().section(u'\n', 0, 0));
    }
    return namen;
}

void ProBremsAbschnitt::bremsdatenKopieren()
{
    const QList<VeylMap> wagen = m_umgebung.wagen ? m_umgebung.wagen() : QList<VeylMap>{};
    if (wagen.isEmpty()) {
        if (m_umgebung.meldung)
            m_umgebung.meldung(VeylSnackBarMessage{QStringLiteral("Kein vorheriger Wagen vorhanden!"),
                                                   {},
                                                   {},
                                                   std::chrono::milliseconds(500),
                                                   std::nullopt});
        return;
    }
    ProEingabeRegeln::bremsdatenKopieren(e(), wagen.last());
    geaendert();
}

void ProBremsAbschnitt::aktualisieren()
{
    felderZeigen();
    const BremsModus modus = ProEingabeRegeln::modus(e());
    m_auto->setVisible(modus == BremsModus::automatisch);
    m_drei->setVisible(modus == BremsModus::dreistufig);
    m_zwei->setVisible(modus == BremsModus::zweistufig);
    schalter(QStringLiteral("Auto"))->setGewaehlt(e().hatAutomLastabbremsung);
    schalter(QStringLiteral("Man."))->setGewaehlt(!e().hatAutomLastabbremsung);
    schalter(QStringLiteral("2-St"))->setGewaehlt(!e().isThreeStageMode);
    schalter(QStringLiteral("3-St"))->setGewaehlt(e().isThreeStageMode);
    m_zweiteReihe->setVisible(!e().hatAutomLastabbremsung);

    const bool hatWagen = m_umgebung.wagen && !m_umgebung.wagen().isEmpty();
    m_kopieren->setVisible(hatWagen);
    proAuswahlZeigen(m_ventile, ProEingabeRegeln::ventileAnzeige(e().currentSteuerventile));

    const bool aus = e().isBrakeCutOff;
    m_bremseAus->setChecked(aus);
    m_bremseAus->setIcon(VeylIcons::icon(QStringLiteral("block"), aus ? Qt::white : kPcRot, 16));
    m_bremseAus->setToolTip(aus ? QStringLiteral("Bremse ist ausgeschaltet – zum Einschalten tippen")
                                : QStringLiteral("Bremse ausschalten (setzt den Vermerk in der Bemerkung)"));
    m_bremseAus->setStyleSheet(aus ? QStringLiteral("QToolButton { %2 background: %1; color: white; border-radius: 6px; }")
                                         .arg(kPcRot.name(), pcKnopfCss(11))
                                   : QStringLiteral("QToolButton { %2 color: %1; border: 1px solid %1; border-radius: 6px; }")
                                         .arg(kPcRot.name(), pcKnopfCss(11)));

    const bool vollstaendig = ProEingabeRegeln::bremsdatenVollstaendig(e());
    const QColor zustand = vollstaendig ? kPcGruen : kPcRot;
    QColor toenung = zustand;
    toenung.setAlphaF(0.15);
    m_titel->setStyleSheet(QStringLiteral("color: %1;").arg(zustand.name()));
    m_kopf->setStyleSheet(QStringLiteral("#bremsKopf { background: %1; border-top-left-radius: 10px; "
                                         "border-top-right-radius: 10px; }")
                              .arg(pcFarbe(toenung)));
    QColor glanz = kPcRot;
    glanz.setAlphaF(0.06);
    setStyleSheet(vollstaendig ? QStringLiteral("#bremsAbschnitt { border: 1px solid %1; border-radius: 10px; }")
                                     .arg(pcDunkel(this) ? QStringLiteral("#37474F") : QStringLiteral("#E0E0E0"))
                               : QStringLiteral("#bremsAbschnitt { border: 2px solid %1; border-radius: 10px; "
                                                "background: %2; }")
                                     .arg(kPcRot.name(), pcFarbe(glanz)));
}

// --- Extras and actions ----------------------------------------------------------------------------------------

ProExtrasAbschnitt::ProExtrasAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent)
    : ProCockpitAbschnitt(umgebung, parent)
{
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);

    m_panel = new QWidget(this);
    m_panel->setFixedHeight(int(196 * faktor()));
    auto* panelSpalte = new QVBoxLayout(m_panel);
    panelSpalte->setContentsMargins(4, 2, 4, 2);
    panelSpalte->setSpacing(2);
    m_alleKopieren = new QPushButton(VeylIcons::icon(QStringLiteral("copy_all"), kPcBlau, 14),
                                     QStringLiteral("Alle kopieren"), m_panel);
    m_alleKopieren->setFixedWidth(140);
    m_alleKopieren->setStyleSheet(QStringLiteral("QPushButton { %1 border-radius: 12px; }").arg(pcKnopfCss(10)));
    m_alleKopieren->setFixedHeight(24);
    connect(m_alleKopieren, &QPushButton::clicked, this, [this] { pcRufe(m_umgebung.extrasKopieren); });
    panelSpalte->addWidget(m_alleKopieren);

    const auto letzterWert = [this](const char* key, bool alsZahl) {
        return [this, key, alsZahl]() -> QString {
            const QList<VeylMap> wagen = m_umgebung.wagen ? m_umgebung.wagen() : QList<VeylMap>{};
            if (wagen.isEmpty())
                return {};
            const VeylValue& wert = wagen.last().value(QString::fromUtf8(key));
            return alsZahl ? WagonFormat::fmt(WagonFormat::safeDouble(wert)) : wert.toText();
        };
    };
    const auto kopiere = [this](const QString& key) {
        return [this, key] {
            if (m_umgebung.wertKopieren)
                m_umgebung.wertKopieren(key);
        };
    };

    ProFeldOptionen halter;
    halter.istZahl = false;
    halter.nurLesen = true;
    halter.icon = QStringLiteral("search");
    halter.tippen = [this] { pcRufe(m_umgebung.halterSuchen); };
    halter.schrift = 11;
    halter.iconTippen = [this] {
        if (!e().halter.isEmpty()) {
            e().halter.clear();
            e().currentHalterEmail.reset();
            geaendert();
        } else {
            pcRufe(m_umgebung.halterSuchen);
        }
    };
    m_halter = feld(&ProEingabe::halter, 140, halter);
    m_halter->edit()->setPlaceholderText(QStringLiteral("Suchen..."));
    m_halter->setParent(m_panel);
    panelSpalte->addWidget(gruppe(QStringLiteral("Halter"), m_halter, {}, QStringLiteral("Halter"),
                                  kopiere(QStringLiteral("Halter")), [this] { pcRufe(m_umgebung.halterScannen); },
                                  &pro_hilfe::extras, [this, letzterWert] {
                                      const QString v = m_umgebung.vorschlag
                                                            ? m_umgebung.vorschlag(QStringLiteral("Halter"))
                                                            : QString();
                                      return v.isEmpty() ? letzterWert("Halter", false)() : v;
                                  }));
    auto* maxLadung = feld(&ProEingabe::maxLadung, 140);
    panelSpalte->addWidget(gruppe(QStringLiteral("Max Ldg (t)"), maxLadung, {}, QStringLiteral("Max Ladung"),
                                  kopiere(QStringLiteral("Max Ladung")), [this] { pcRufe(m_umgebung.maxLadungScannen); },
                                  &pro_hilfe::extras, letzterWert("Max Ladung", true)));
    ProFeldOptionen revision;
    revision.istZahl = false;
    revision.nurLesen = true;
    revision.icon = QStringLiteral("calendar_today");
    revision.tippen = [this] { revisionWaehlen(); };
    revision.iconTippen = [this] { revisionWaehlen(); };
    m_revision = feld(&ProEingabe::revision, 140, revision);
    panelSpalte->addWidget(gruppe(QStringLiteral("Nächste Rev."), m_revision, {}, QStringLiteral("Datum Revision"),
                                  kopiere(QStringLiteral("Datum Revision")),
                                  [this] { pcRufe(m_umgebung.revisionScannen); }, &pro_hilfe::extras,
                                  letzterWert("Datum Revision", false)));
    panelSpalte->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("extrasPanel"));
    scroll->setFixedWidth(0);
    scroll->setFixedHeight(int(196 * faktor()));
    zeile->addWidget(scroll);

    m_pfeil = new QToolButton(this);
    m_pfeil->setFixedSize(18, 50);
    m_pfeil->setCursor(Qt::PointingHandCursor);
    ProHilfe::anbringen(m_pfeil, pro_hilfe::zusatzPfeil);
    connect(m_pfeil, &QToolButton::clicked, this, [this] {
        e().extrasOffen = !e().extrasOffen;
        geaendert();
    });
    zeile->addWidget(m_pfeil, 0, Qt::AlignVCenter);

    auto* aktionsSpalte = new QWidget(this);
    aktionsSpalte->setFixedWidth(122);
    auto* aktionen = new QVBoxLayout(aktionsSpalte);
    aktionen->setContentsMargins(4, 4, 4, 4);
    aktionen->setSpacing(6);
    m_speichern = new QPushButton(QStringLiteral("HINZUFÜGEN/\n  SPEICHERN"), this);
    m_speichern->setMinimumSize(110, 64);
    m_speichern->setCursor(Qt::PointingHandCursor);
    ProHilfe::anbringen(m_speichern, pro_hilfe::hinzufuegen);
    connect(m_speichern, &QPushButton::clicked, this, [this] { pcRufe(m_umgebung.speichern); });
    aktionen->addWidget(new LivingBorder(m_speichern, LivingMode::success, 8, true, this));
    auto* reset = new QPushButton(VeylIcons::icon(QStringLiteral("refresh"), kPcBlau, 16), QStringLiteral("Reset"), this);
    reset->setFlat(true);
    reset->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; }").arg(pcKnopfCss(12)));
    reset->setFixedHeight(28);
    ProHilfe::anbringen(reset, pro_hilfe::reset);
    connect(reset, &QPushButton::clicked, this, [this] { pcRufe(m_umgebung.zuruecksetzen); });
    aktionen->addWidget(reset);
    m_modus = new QPushButton(this);
    m_modus->setFixedWidth(110);
    m_modus->setMinimumHeight(40);
    m_modus->setCursor(Qt::PointingHandCursor);
    ProHilfe::anbringen(m_modus, pro_hilfe::modus);
    connect(m_modus, &QPushButton::clicked, this, [this] {
        if (m_umgebung.setAutoVorschau && m_umgebung.autoVorschau)
            m_umgebung.setAutoVorschau(!m_umgebung.autoVorschau());
        geaendert();
    });
    aktionen->addWidget(m_modus);
    aktionen->addStretch(1);
    zeile->addWidget(aktionsSpalte);

    auto* puls = new QVariantAnimation(this);
    puls->setStartValue(0.0);
    puls->setKeyValueAt(0.5, 1.0);
    puls->setEndValue(0.0);
    puls->setDuration(1400);
    puls->setLoopCount(-1);
    connect(puls, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (!ProEingabeRegeln::extrasVollstaendig(e()) && !e().extrasOffen) {
            const QColor grund = kPcOrange;
            const double t = v.toDouble();
            const QColor hell((1 - t) * grund.red() + t * 255, (1 - t) * grund.green() + t * 255,
                              (1 - t) * grund.blue() + t * 255);
            m_pfeil->setStyleSheet(QStringLiteral("QToolButton { %3 background: %1; border: 1px solid %2; "
                                                  "border-top-left-radius: 8px; border-bottom-left-radius: 8px; }")
                                       .arg(hell.name(), grund.name(), pcKnopfCss(10)));
            m_pfeil->setFixedSize(18 + int(2.7 * t), 50 + int(7.5 * t));
        }
    });
    puls->start();
    aktualisieren();
}

void ProExtrasAbschnitt::revisionWaehlen()
{
    if (!m_umgebung.datumWaehlen)
        return;
    const QDate start = ProEingabeRegeln::revisionStartdatum(e(), QDate::currentDate());
    const std::optional<QDate> datum = m_umgebung.datumWaehlen(start);
    if (!datum)
        return;
    ProEingabeRegeln::revisionGewaehlt(e(), *datum);
    geaendert();
    pcRufe(m_umgebung.entwurfSpeichern);
}

void ProExtrasAbschnitt::aktualisieren()
{
    felderZeigen();
    const bool offen = e().extrasOffen;
    auto* panel = findChild<QScrollArea*>(QStringLiteral("extrasPanel"));
    const int ziel = offen ? 150 : 0;
    if (!panel->isVisible()) {
        panel->setFixedWidth(ziel);
    } else if (panel->width() != ziel) {
        auto* animation = new QPropertyAnimation(panel, "minimumWidth", panel);
        animation->setDuration(300);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setStartValue(panel->width());
        animation->setEndValue(ziel);
        connect(animation, &QPropertyAnimation::valueChanged, panel,
                [panel](const QVariant& v) { panel->setMaximumWidth(v.toInt()); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    const bool hatWagen = m_umgebung.wagen && !m_umgebung.wagen().isEmpty();
    m_alleKopieren->setEnabled(hatWagen);
    auto* halterIcon = m_halter->findChild<QToolButton*>(QStringLiteral("feldIcon"));
    halterIcon->setIcon(e().halter.isEmpty() ? VeylIcons::icon(QStringLiteral("search"), QApplication::palette().color(QPalette::Text), 16)
                                             : VeylIcons::icon(QStringLiteral("close"), kPcRot, 16));
    m_revision->setRahmenfarbe(ProEingabeRegeln::revisionAuffaellig(e().revision) ? std::optional<QColor>(kPcOrange)
                                                                                    : std::nullopt);

    const bool komplett = ProEingabeRegeln::eingabeVollstaendig(e());
    m_speichern->setStyleSheet(QStringLiteral("QPushButton { %2 background: %1; color: white; border-radius: 8px; "
                                              "border: none; }")
                                   .arg((komplett ? kPcGruen : kPcOrange).name(), pcKnopfCss(12)));
    if (auto* border = qobject_cast<LivingBorder*>(m_speichern->parentWidget()))
        border->setEnabled(komplett);

    const bool automatisch = !m_umgebung.autoVorschau || m_umgebung.autoVorschau();
    const QColor modusFarbe = automatisch ? kPcBlau : kPcOrange;
    QColor fuellung = modusFarbe;
    fuellung.setAlphaF(0.12);
    m_modus->setText(QStringLiteral("Vorschau-Modus:\n") + (automatisch ? QStringLiteral("AUTOMATISCH") : QStringLiteral("MANUELL")));
    m_modus->setStyleSheet(QStringLiteral("QPushButton { %3 background: %1; color: %2; border: 1px solid %2; "
                                          "border-radius: 8px; }")
                               .arg(pcFarbe(fuellung), modusFarbe.name(), pcKnopfCss(10)));

    const bool extras = ProEingabeRegeln::extrasVollstaendig(e());
    m_pfeil->setIcon(VeylIcons::icon(offen ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"), Qt::white, 16));
    if (extras || offen) {
        m_pfeil->setFixedSize(18, 50);
        m_pfeil->setStyleSheet(QStringLiteral("QToolButton { %2 background: %1; border-top-left-radius: 8px; "
                                              "border-bottom-left-radius: 8px; }")
                                   .arg((extras ? kPcGruen : kPcOrange).name(), pcKnopfCss(10)));
    }
}

// --- The cockpit ---------------------------------------------------------------------------------------------

ProCockpit::ProCockpit(ProCockpitUmgebung umgebung, QWidget* parent)
    : QWidget(parent)
    , m_umgebung(std::move(umgebung))
{
    auto* inhalt = new QWidget;
    auto* zeile = new QHBoxLayout(inhalt);
    zeile->setContentsMargins(6, 6, 6, 6);
    zeile->setSpacing(8);
    const auto mitHilfe = [](QWidget* abschnitt, const ProHilfeEintrag& eintrag) {
        ProHilfe::anbringen(abschnitt, eintrag, false);
        return abschnitt;
    };
    m_nummer = new ProNummernBox(m_umgebung, inhalt);
    m_technik = new ProTechnikAbschnitt(m_umgebung, inhalt);
    m_sonstiges = new ProSonstigesAbschnitt(m_umgebung, inhalt);
    m_bremse = new ProBremsAbschnitt(m_umgebung, inhalt);
    m_extras = new ProExtrasAbschnitt(m_umgebung, inhalt);
    zeile->addWidget(mitHilfe(m_nummer, pro_hilfe::nummer));
    zeile->addWidget(mitHilfe(m_technik, pro_hilfe::technik));
    zeile->addWidget(mitHilfe(m_sonstiges, pro_hilfe::sonstiges));
    zeile->addWidget(mitHilfe(m_bremse, pro_hilfe::bremse));
    zeile->addWidget(mitHilfe(m_extras, pro_hilfe::extras));
    zeile->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(inhalt);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    setMinimumHeight(int(196 * pcSchriftFaktor()) + 30);
}

void ProCockpit::aktualisieren()
{
    m_nummer->aktualisieren();
    m_technik->aktualisieren();
    m_sonstiges->aktualisieren();
    m_bremse->aktualisieren();
    m_extras->aktualisieren();
}

QWidget* ProCockpit::feldFuer(EingabeFeld feld) const
{
    const QList<QLineEdit*> kandidaten = findChildren<QLineEdit*>(QStringLiteral("eingabe_%1").arg(int(feld)));
    for (QLineEdit* edit : kandidaten)
        if (edit->isVisibleTo(this))
            return edit;
    return kandidaten.isEmpty() ? nullptr : kandidaten.first();
}
} // namespace veyl::legacy::wagon_list_pro
