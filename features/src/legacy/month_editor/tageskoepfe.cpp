#include "tageskoepfe.h"

#include "monats_kalender.h"
#include "tagesformular_bausteine.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace veyl::legacy::month_editor {

using day_document::DayStatus;

namespace {

QColor tkMitAlpha(QColor farbe, int alpha)
{
    farbe.setAlpha(alpha);
    return farbe;
}

// A button whose children draw it; the row of the header and the bar's title.
class TkFlaechenKnopf : public QAbstractButton {
public:
    explicit TkFlaechenKnopf(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(100, 40); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override {}
};

// The round avatar with the employee's letter.
class TkAvatar : public QWidget {
public:
    TkAvatar(QString buchstabe, int radius, QWidget* parent)
        : QWidget(parent), m_buchstabe(std::move(buchstabe)), m_radius(radius)
    {
        setFixedSize(2 * radius, 2 * radius);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme farben = VeylContext::colors(this);
        p.setPen(Qt::NoPen);
        p.setBrush(farben.primaryContainer);
        p.drawEllipse(rect());
        QFont schrift = font();
        schrift.setPixelSize(int(m_radius * 0.9));
        schrift.setBold(true);
        p.setFont(schrift);
        p.setPen(farben.onPrimaryContainer);
        p.drawText(rect(), Qt::AlignCenter, m_buchstabe);
    }

private:
    QString m_buchstabe;
    int m_radius;
};

} // namespace

QString kalenderLeistenTitel(bool kalenderOffen, const QDate& fokus, const std::optional<QDate>& ausgewaehlt)
{
    const QLocale deutsch(QStringLiteral("de_DE"));
    if (kalenderOffen)
        return deutsch.toString(fokus, QStringLiteral("MMMM yyyy"));
    return deutsch.toString(ausgewaehlt.value_or(fokus), QStringLiteral("ddd, dd.MM.yyyy"));
}

// ---- KalenderLeiste ------------------------------------------------------------

KalenderLeiste::KalenderLeiste(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kalenderLeiste"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(4, 0, 4, 0);
    m_zurueck = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Vorheriger Tag"), this);
    m_zurueck->setObjectName(QStringLiteral("vorherigerTag"));
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] { emit tagSchritt(-1); });
    zeile->addWidget(m_zurueck);

    m_titel = new TkFlaechenKnopf(this);
    m_titel->setObjectName(QStringLiteral("kalenderUmschalten"));
    auto* titelZeile = new QHBoxLayout(m_titel);
    titelZeile->setContentsMargins(0, 6, 0, 6);
    titelZeile->addStretch(1);
    m_titelText = VeylStyle::label(QString(), "titleMedium", m_titel);
    titelZeile->addWidget(m_titelText);
    m_pfeil = new QLabel(m_titel);
    titelZeile->addWidget(m_pfeil);
    titelZeile->addStretch(1);
    connect(m_titel, &QAbstractButton::clicked, this, [this] { emit kalenderUmschalten(); });
    zeile->addWidget(m_titel, 1);

    m_weiter = new VeylIconButton(QStringLiteral("arrow_forward"), QStringLiteral("Nächster Tag"), this);
    m_weiter->setObjectName(QStringLiteral("naechsterTag"));
    connect(m_weiter, &QAbstractButton::clicked, this, [this] { emit tagSchritt(1); });
    zeile->addWidget(m_weiter);
}

void KalenderLeiste::setZustand(bool kalenderOffen, const QDate& fokus, const std::optional<QDate>& ausgewaehlt,
                                bool laedt)
{
    m_titelText->setText(kalenderLeistenTitel(kalenderOffen, fokus, ausgewaehlt));
    m_pfeil->setPixmap(VeylIcons::pixmap(kalenderOffen ? QStringLiteral("keyboard_arrow_up")
                                                       : QStringLiteral("keyboard_arrow_down"),
                                         palette().color(QPalette::WindowText), 20));
    m_pfeil->setProperty("pfeil", kalenderOffen ? QStringLiteral("hoch") : QStringLiteral("runter"));
    m_zurueck->setEnabled(!laedt);
    m_weiter->setEnabled(!laedt);
}

QString KalenderLeiste::titel() const
{
    return m_titelText->text();
}

// ---- TagesstatusBanner -------------------------------------------------------------

StatusBannerInhalt statusBannerInhalt(DayStatus status, bool bestaetigt, const QColor& primary)
{
    StatusBannerInhalt inhalt;
    inhalt.label = day_document::label(status).toUpper();
    const std::optional<QColor> farbe = kalenderStatusFarbe(status);
    inhalt.farbe = farbe.value_or(primary);
    // A transparent status tints with nothing: the band stays clear.
    inhalt.toenung = farbe ? QColor::fromRgbF(farbe->redF(), farbe->greenF(), farbe->blueF(), 0.15)
                           : QColor(Qt::transparent);
    inhalt.bestaetigt = bestaetigt;
    return inhalt;
}

TagesstatusBanner::TagesstatusBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tagesstatusBanner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TagesstatusBanner::setTag(DayStatus status, bool bestaetigt)
{
    m_status = status;
    m_bestaetigt = bestaetigt;
    update();
}

StatusBannerInhalt TagesstatusBanner::inhalt() const
{
    return statusBannerInhalt(m_status, m_bestaetigt, VeylContext::colors(this).primary);
}

QSize TagesstatusBanner::sizeHint() const
{
    return QSize(360, 72);
}

void TagesstatusBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme farben = VeylContext::colors(this);
    const StatusBannerInhalt i = inhalt();
    p.fillRect(rect(), i.toenung);
    p.setPen(QPen(tkMitAlpha(i.farbe, 60), 1));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));

    const QRectF kreis(16, (height() - 40) / 2.0, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(i.toenung);
    p.drawEllipse(kreis);
    VeylIcons::paint(p, kreis, QStringLiteral("info_outline"), i.farbe, 22);

    QFont klein = font();
    klein.setPixelSize(11);
    klein.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    p.setFont(klein);
    p.setPen(farben.onSurfaceVariant);
    p.drawText(QRectF(68, height() / 2.0 - 22, width() - 80, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("TAGESSTATUS"));
    QFont gross = font();
    gross.setPixelSize(18);
    gross.setWeight(QFont::Black);
    p.setFont(gross);
    p.setPen(i.farbe);
    p.drawText(QRectF(68, height() / 2.0 - 6, width() - 80, 26), Qt::AlignLeft | Qt::AlignVCenter, i.label);

    if (i.bestaetigt) {
        QFont badge = font();
        badge.setPixelSize(12);
        badge.setBold(true);
        const QString text = QStringLiteral("BESTÄTIGT");
        const double breite = QFontMetricsF(badge).horizontalAdvance(text) + 44;
        const QRectF box(width() - breite - 16, (height() - 30) / 2.0, breite, 30);
        // A soft shadow, then the green gradient (shades 400 to 700).
        p.setBrush(QColor(0x4C, 0xAF, 0x50, 50));
        p.drawRoundedRect(box.translated(0, 2).adjusted(-2, -1, 2, 3), 16, 16);
        QLinearGradient verlauf(box.topLeft(), box.bottomRight());
        verlauf.setColorAt(0, QColor(0xFF66BB6A));
        verlauf.setColorAt(1, QColor(0xFF388E3C));
        p.setBrush(verlauf);
        p.drawRoundedRect(box, 15, 15);
        VeylIcons::paint(p, QRectF(box.left() + 6, box.top(), 22, box.height()), QStringLiteral("verified"),
                         Qt::white, 16);
        p.setFont(badge);
        p.setPen(Qt::white);
        p.drawText(box.adjusted(30, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// ---- Employee header ------------------------------------------------------------------

QString avatarBuchstabe(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return QStringLiteral("?");
    return name->left(1).toUpper();
}

InfoChip::InfoChip(QColor farbe, QString symbol, QString text, std::function<void()> aktion, QWidget* parent)
    : QAbstractButton(parent), m_farbe(std::move(farbe)), m_symbol(std::move(symbol))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [aktion = std::move(aktion)] {
        if (aktion)
            aktion();
    });
}

QSize InfoChip::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(text()) + 48, 34);
}

void InfoChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(tkMitAlpha(m_farbe, 80), 1));
    p.setBrush(tkMitAlpha(m_farbe, 28));
    p.drawRoundedRect(box, 17, 17);
    VeylIcons::paint(p, QRectF(box.left() + 8, box.top(), 20, box.height()), m_symbol, m_farbe, 18);
    p.setPen(m_farbe);
    p.drawText(box.adjusted(34, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

MitarbeiterKopf::MitarbeiterKopf(compat::AppUser mitarbeiter, bool ausgeklappt, std::function<void()> umschalten,
                                 std::function<void(QString)> statistik, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mitarbeiterKopf"));
    const QString buchstabe = avatarBuchstabe(mitarbeiter.displayName);
    m_name = mitarbeiter.displayName.value_or(QStringLiteral("Unbekannter Mitarbeiter"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 8, 12, 8);

    m_zeile = new TkFlaechenKnopf(this);
    m_zeile->setObjectName(QStringLiteral("mitarbeiterKopfZeile"));
    auto* zeile = new QHBoxLayout(m_zeile);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* klein = new TkAvatar(buchstabe, 20, m_zeile);
    klein->setObjectName(QStringLiteral("user_avatar_") + mitarbeiter.id);
    zeile->addWidget(klein);
    zeile->addWidget(VeylStyle::label(m_name, "titleMedium", m_zeile), 1);
    auto* pfeil = new QLabel(m_zeile);
    pfeil->setPixmap(VeylIcons::pixmap(ausgeklappt ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                       palette().color(QPalette::WindowText), 24));
    zeile->addWidget(pfeil);
    connect(m_zeile, &QAbstractButton::clicked, this, [umschalten = std::move(umschalten)] {
        if (umschalten)
            umschalten();
    });
    spalte->addWidget(m_zeile);

    m_details = new QWidget(this);
    m_details->setVisible(ausgeklappt);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 8, 0, 0);
    auto* gross = new TkAvatar(buchstabe, 32, m_details);
    gross->setObjectName(QStringLiteral("user_avatar_large_") + mitarbeiter.id);
    details->addWidget(gross, 0, Qt::AlignHCenter);
    details->addWidget(VeylStyle::label(m_name, "headlineSmall", m_details), 0, Qt::AlignHCenter);
    auto* chips = new QHBoxLayout();
    chips->addStretch(1);
    const VeylColorScheme farben = VeylContext::colors(this);
    const QString email = mitarbeiter.email;
    auto* mail = new InfoChip(farben.primary, QStringLiteral("mail"), email, [this, email] {
        tagesformularLinkOeffnen(this, QStringLiteral("mailto:") + email);
    }, m_details);
    mail->setObjectName(QStringLiteral("chipEmail"));
    chips->addWidget(mail);
    const QString telefon = mitarbeiter.phoneNumber.value_or(QString());
    if (!telefon.isEmpty()) {
        auto* tel = new InfoChip(QColor(0xFF4CAF50), QStringLiteral("phone"), telefon, [this, telefon] {
            tagesformularLinkOeffnen(this, QStringLiteral("tel:") + telefon);
        }, m_details);
        tel->setObjectName(QStringLiteral("chipTelefon"));
        chips->addWidget(tel);
    }
    if (statistik) {
        const QString id = mitarbeiter.id;
        auto* stat = new InfoChip(QColor(0xFFFF9800), QStringLiteral("bar_chart"), QStringLiteral("Nutzer-Statistik"),
                                  [statistik, id] { statistik(id); }, m_details);
        stat->setObjectName(QStringLiteral("chipStatistik"));
        chips->addWidget(stat);
    }
    chips->addStretch(1);
    details->addLayout(chips);
    spalte->addWidget(m_details);
}

QList<InfoChip*> MitarbeiterKopf::chips() const
{
    return m_details->findChildren<InfoChip*>();
}

QString MitarbeiterKopf::nameText() const
{
    return m_name;
}

} // namespace veyl::legacy::month_editor
