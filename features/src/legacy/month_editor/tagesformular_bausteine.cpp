#include "tagesformular_bausteine.h"

#include "legacy/compat/veyl_file_opener.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "day_document/editable_text.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace veyl::legacy::month_editor {

using day_document::EditableText;

namespace {

constexpr int kTfLuecke = 8;

QColor tfMitAlpha(QColor farbe, int alpha)
{
    farbe.setAlpha(alpha);
    return farbe;
}

// The header of a section: one button so keyboard and screen readers reach it.
class AbschnittKopf : public QAbstractButton {
public:
    AbschnittKopf(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 44); }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

bool tagesformularBreit(int fensterBreite)
{
    return fensterBreite > 900;
}

QString tagesformularZeit(const std::optional<DateTime>& zeit)
{
    if (!zeit)
        return QStringLiteral("HH:MM");
    const DateTime lokal = zeit->toLocal();
    return QStringLiteral("%1:%2")
        .arg(lokal.hour(), 2, 10, QLatin1Char('0'))
        .arg(lokal.minute(), 2, 10, QLatin1Char('0'));
}

void tagesformularKopieren(QWidget* kontext, const QString& text, const QString& label)
{
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    if (kontext)
        VeylSnackBarHost::of(kontext)->show(u'"' + label + QStringLiteral("\" kopiert."));
}

void tagesformularEinfuegen(EditableText& text)
{
    const QString inhalt = QGuiApplication::clipboard()->text();
    if (inhalt.isEmpty())
        return;
    text.setText(inhalt);
}

void tagesformularLinkOeffnen(QWidget* kontext, const QString& link)
{
    if (compat::openAddress(QUrl(link)))
        return;
    if (kontext)
        VeylSnackBarHost::of(kontext)->show(QStringLiteral("Konnte URL nicht öffnen: ") + link);
}

// ---- EinklappAbschnitt --------------------------------------------------------

EinklappAbschnitt::EinklappAbschnitt(QList<QWidget*> kinder, QString symbol, bool offen,
                                     std::function<void()> umschalten, QString titel, QWidget* parent)
    : QFrame(parent), m_offen(offen)
{
    setObjectName(QStringLiteral("veylCard"));
    setProperty("veylCard", true);
    setFrameShape(QFrame::StyledPanel);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 8, 12, 12);
    spalte->setSpacing(8);

    m_kopf = new AbschnittKopf(this);
    m_kopf->setObjectName(QStringLiteral("abschnittKopf"));
    m_kopf->setAccessibleName(titel);
    auto* zeile = new QHBoxLayout(m_kopf);
    zeile->setContentsMargins(0, 4, 0, 4);
    const QColor primary = VeylContext::colors(this).primary;
    auto* quadrat = new QLabel(m_kopf);
    quadrat->setFixedSize(32, 32);
    quadrat->setAlignment(Qt::AlignCenter);
    quadrat->setPixmap(VeylIcons::pixmap(symbol, primary, 20));
    quadrat->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,30); border-radius: 8px;")
                               .arg(primary.red())
                               .arg(primary.green())
                               .arg(primary.blue()));
    zeile->addWidget(quadrat);
    QLabel* titelLabel = VeylStyle::label(titel, "titleSmall", m_kopf);
    QFont fett = titelLabel->font();
    fett.setBold(true);
    titelLabel->setFont(fett);
    zeile->addWidget(titelLabel, 1);
    m_chevron = new QLabel(m_kopf);
    zeile->addWidget(m_chevron);
    connect(m_kopf, &QAbstractButton::clicked, this, [umschalten = std::move(umschalten)] {
        if (umschalten)
            umschalten();
    });
    spalte->addWidget(m_kopf);

    m_koerper = new QWidget(this);
    auto* koerper = new QVBoxLayout(m_koerper);
    koerper->setContentsMargins(0, 0, 0, 0);
    koerper->setSpacing(kTfLuecke);
    for (QWidget* kind : kinder)
        koerper->addWidget(kind);
    spalte->addWidget(m_koerper);
    setOffen(offen);
}

void EinklappAbschnitt::setOffen(bool offen)
{
    m_offen = offen;
    m_koerper->setVisible(offen);
    m_chevron->setPixmap(VeylIcons::pixmap(chevron(), palette().color(QPalette::WindowText), 24));
}

QString EinklappAbschnitt::chevron() const
{
    return m_offen ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
}

// ---- BlockRahmen -------------------------------------------------------------------

BlockRahmen::BlockRahmen(QWidget* inhalt, QString symbol, QString titel, QWidget* parent) : QWidget(parent)
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    auto* kopf = new QHBoxLayout();
    kopf->setSpacing(6);
    const QColor gedaempft = palette().color(QPalette::PlaceholderText);
    auto* icon = new QLabel(this);
    icon->setPixmap(VeylIcons::pixmap(symbol, gedaempft, 16));
    kopf->addWidget(icon);
    m_titel = VeylStyle::label(titel.toUpper(), "labelMedium", this);
    kopf->addWidget(m_titel, 1);
    spalte->addLayout(kopf);
    if (inhalt)
        spalte->addWidget(inhalt, 0, Qt::AlignLeft | Qt::AlignTop);
    spalte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (inhalt) {
        // The content takes the full width; alignment only concerns its start.
        spalte->setAlignment(inhalt, Qt::Alignment());
    }
}

QString BlockRahmen::titelText() const
{
    return m_titel->text();
}

QWidget* tagesformularZeile(QList<QWidget*> teile, bool breit, QWidget* parent)
{
    auto* rahmen = new QWidget(parent);
    rahmen->setObjectName(breit ? QStringLiteral("tagesformularReihe") : QStringLiteral("tagesformularSpalte"));
    if (breit) {
        auto* zeile = new QHBoxLayout(rahmen);
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->setSpacing(kTfLuecke);
        for (QWidget* teil : teile)
            zeile->addWidget(teil, 1, Qt::AlignTop);
    } else {
        auto* spalte = new QVBoxLayout(rahmen);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(0);
        for (QWidget* teil : teile) {
            spalte->addWidget(teil);
            spalte->addSpacing(kTfLuecke);
        }
    }
    return rahmen;
}

// ---- SuchFeld ------------------------------------------------------------------------

SuchFeld::SuchFeld(EditableText& text, QString label, std::function<void()> antippen, bool warnung,
                   std::optional<QString> warnungsText, QWidget* parent)
    : QAbstractButton(parent), m_text(text), m_label(std::move(label)), m_warnung(warnung),
      m_warnungsText(warnungsText.value_or(QString()))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPointer<SuchFeld> selbst(this);
    m_horcher = m_text.addListener([selbst] {
        if (selbst)
            selbst->update();
    });
    connect(this, &QAbstractButton::clicked, this, [antippen = std::move(antippen)] {
        if (antippen)
            antippen();
    });
}

SuchFeld::~SuchFeld()
{
    m_text.removeListener(m_horcher);
}

QString SuchFeld::wert() const
{
    return m_text.text();
}

QString SuchFeld::fehlerText() const
{
    return m_warnung ? m_warnungsText : QString();
}

QSize SuchFeld::sizeHint() const
{
    return QSize(220, fehlerText().isEmpty() ? 56 : 76);
}

void SuchFeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme farben = VeylContext::colors(this);
    const QRectF feld(0.5, 0.5, width() - 1, 55);
    const bool fehler = !fehlerText().isEmpty();
    p.setPen(QPen(fehler ? farben.error : hasFocus() ? farben.primary : farben.outline, fehler ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(feld, 4, 4);
    QFont klein = font();
    klein.setPixelSize(12);
    p.setFont(klein);
    p.setPen(fehler ? farben.error : farben.onSurfaceVariant);
    p.drawText(feld.adjusted(12, 6, -44, 0), Qt::AlignLeft | Qt::AlignTop, m_label);
    QFont wertSchrift = font();
    wertSchrift.setPixelSize(16);
    p.setFont(wertSchrift);
    p.setPen(farben.onSurface);
    const QString anzeige = p.fontMetrics().elidedText(m_text.text(), Qt::ElideRight, int(feld.width()) - 56);
    p.drawText(feld.adjusted(12, 24, -44, -6), Qt::AlignLeft | Qt::AlignVCenter, anzeige);
    VeylIcons::paint(p, QRectF(feld.right() - 40, feld.top(), 40, feld.height()), QStringLiteral("search"),
                     farben.onSurfaceVariant, 22);
    if (fehler) {
        p.setFont(klein);
        p.setPen(farben.error);
        p.drawText(QRectF(12, 58, width() - 24, 18), Qt::AlignLeft | Qt::AlignVCenter, fehlerText());
    }
}

// ---- AktionsTextFeld -----------------------------------------------------------------------

namespace {

VeylIconButton* tfSymbolKnopf(const QString& symbol, const QString& tooltip, QWidget* parent)
{
    auto* knopf = new VeylIconButton(symbol, tooltip, parent);
    knopf->setObjectName(tooltip);
    return knopf;
}

} // namespace

AktionsTextFeld::AktionsTextFeld(EditableText& text, QString label, Optionen optionen, QWidget* parent)
    : QWidget(parent), m_text(text), m_label(std::move(label))
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    spalte->addWidget(VeylStyle::label(m_label, "labelMedium", this));
    auto* zeile = new QHBoxLayout();
    zeile->setSpacing(0);
    const bool mehrere = optionen.maxZeilen > 1 || optionen.tastatur == Tastatur::mehrzeilig;
    if (mehrere) {
        m_mehrzeilig = new QPlainTextEdit(this);
        m_mehrzeilig->setAccessibleName(m_label);
        const int zeilenHoehe = m_mehrzeilig->fontMetrics().lineSpacing();
        m_mehrzeilig->setMaximumHeight(zeilenHoehe * std::max(1, optionen.maxZeilen) + 16);
        connect(m_mehrzeilig, &QPlainTextEdit::textChanged, this, [this] {
            if (m_schreibt)
                return;
            m_schreibt = true;
            m_text.setText(m_mehrzeilig->toPlainText());
            m_schreibt = false;
        });
        zeile->addWidget(m_mehrzeilig, 1);
    } else {
        m_zeile = new QLineEdit(this);
        m_zeile->setAccessibleName(m_label);
        m_zeile->setPlaceholderText(m_label);
        switch (optionen.tastatur) {
        case Tastatur::telefon: m_zeile->setInputMethodHints(Qt::ImhDialableCharactersOnly); break;
        case Tastatur::zahl: m_zeile->setInputMethodHints(Qt::ImhFormattedNumbersOnly); break;
        case Tastatur::email: m_zeile->setInputMethodHints(Qt::ImhEmailCharactersOnly); break;
        case Tastatur::url: m_zeile->setInputMethodHints(Qt::ImhUrlCharactersOnly); break;
        default: break;
        }
        connect(m_zeile, &QLineEdit::textEdited, this, [this](const QString& neu) {
            m_schreibt = true;
            m_text.setText(neu);
            m_schreibt = false;
        });
        zeile->addWidget(m_zeile, 1);
    }
    if (optionen.oeffnen) {
        auto* knopf = tfSymbolKnopf(QStringLiteral("open_in_new"), QStringLiteral("Link öffnen"), this);
        connect(knopf, &QAbstractButton::clicked, this, [f = optionen.oeffnen] { f(); });
        m_aktionen.append(knopf);
    }
    for (QWidget* weitere : optionen.weitereAktionen) {
        weitere->setParent(this);
        if (auto* knopf = qobject_cast<QAbstractButton*>(weitere))
            m_aktionen.append(knopf);
        zeile->addWidget(weitere);
    }
    auto* kopieren = tfSymbolKnopf(QStringLiteral("content_copy"), QStringLiteral("Kopieren"), this);
    connect(kopieren, &QAbstractButton::clicked, this,
            [this] { tagesformularKopieren(this, m_text.text(), m_label); });
    m_aktionen.append(kopieren);
    auto* einfuegen = tfSymbolKnopf(QStringLiteral("content_paste"), QStringLiteral("Einfügen"), this);
    connect(einfuegen, &QAbstractButton::clicked, this, [this] { tagesformularEinfuegen(m_text); });
    m_aktionen.append(einfuegen);
    // The buttons in their order: open link, the further ones, copy, paste.
    if (optionen.oeffnen)
        zeile->insertWidget(1, m_aktionen.first());
    zeile->addWidget(kopieren);
    zeile->addWidget(einfuegen);
    spalte->addLayout(zeile);

    vomText();
    QPointer<AktionsTextFeld> selbst(this);
    m_horcher = m_text.addListener([selbst] {
        if (selbst && !selbst->m_schreibt)
            selbst->vomText();
    });
}

AktionsTextFeld::~AktionsTextFeld()
{
    m_text.removeListener(m_horcher);
}

void AktionsTextFeld::vomText()
{
    m_schreibt = true;
    if (m_zeile && m_zeile->text() != m_text.text())
        m_zeile->setText(m_text.text());
    if (m_mehrzeilig && m_mehrzeilig->toPlainText() != m_text.text())
        m_mehrzeilig->setPlainText(m_text.text());
    m_schreibt = false;
}

QString AktionsTextFeld::wert() const
{
    return m_zeile ? m_zeile->text() : m_mehrzeilig->toPlainText();
}

AktionsTextFeld* telefonFeld(EditableText& text, const QString& label, QWidget* parent)
{
    auto* anrufen = tfSymbolKnopf(QStringLiteral("phone"), QStringLiteral("Anrufen"), nullptr);
    AktionsTextFeld::Optionen optionen;
    optionen.tastatur = Tastatur::telefon;
    optionen.weitereAktionen = {anrufen};
    auto* feld = new AktionsTextFeld(text, label, optionen, parent);
    EditableText* quelle = &text;
    QObject::connect(anrufen, &QAbstractButton::clicked, feld,
                     [feld, quelle] { tagesformularLinkOeffnen(feld, QStringLiteral("tel:") + quelle->text()); });
    return feld;
}

// ---- ZeitKnopf -------------------------------------------------------------------------

ZeitKnopf::ZeitKnopf(QString text, std::function<void()> antippen, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [antippen = std::move(antippen)] {
        if (antippen)
            antippen();
    });
}

QSize ZeitKnopf::sizeHint() const
{
    QFont fett = font();
    fett.setBold(true);
    return QSize(QFontMetrics(fett).horizontalAdvance(text()) + 32, 44);
}

void ZeitKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme farben = VeylContext::colors(this);
    p.setPen(QPen(hasFocus() ? farben.primary : farben.outline, 1));
    p.setBrush(isDown() ? tfMitAlpha(farben.primary, 30) : QColor(Qt::transparent));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont fett = font();
    fett.setBold(true);
    p.setFont(fett);
    p.setPen(farben.onSurface);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- AktionsKnopf ------------------------------------------------------------------------

AktionsKnopf::AktionsKnopf(QColor farbe, QString symbol, std::function<void()> aktion, QString tooltip,
                           QWidget* parent)
    : QAbstractButton(parent), m_farbe(std::move(farbe)), m_symbol(std::move(symbol))
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setEnabled(bool(aktion));
    setCursor(aktion ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(this, &QAbstractButton::clicked, this, [aktion = std::move(aktion)] {
        if (aktion)
            aktion();
    });
}

QSize AktionsKnopf::sizeHint() const
{
    return QSize(36, 36);
}

void AktionsKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor symbolFarbe = isEnabled() ? m_farbe : tfMitAlpha(m_farbe, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(tfMitAlpha(m_farbe, isEnabled() ? 26 : 12));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
    VeylIcons::paint(p, QRectF(rect()), m_symbol, symbolFarbe, 20);
}

} // namespace veyl::legacy::month_editor
