#include "referenz_dialog.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString rdMitZeilenhoehe(const QString& text)
{
    // Rich text carries the line height; the text itself is escaped.
    return QStringLiteral("<div style=\"line-height:135%\">%1</div>")
        .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

} // namespace

ReferenzDialog::ReferenzDialog(const QString& icon, const QString& titel, const QString& untertitel, int maxBreite,
                               int maxHoehe, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(titel);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(16, 12, 8, 8);
    auto* symbol = new VeylIconView(icon, 26);
    gefaerbt(symbol, [](QWidget* w, const VeylColorScheme& s) { static_cast<VeylIconView*>(w)->setColor(s.primary); });
    kopf->addWidget(symbol);
    kopf->addSpacing(10);
    auto* titelSpalte = new QVBoxLayout;
    titelSpalte->setSpacing(0);
    auto* titelLabel = VeylStyle::label(titel, "titleMedium");
    titelLabel->setObjectName(QStringLiteral("titel"));
    QFont fett = titelLabel->font();
    fett.setBold(true);
    titelLabel->setFont(fett);
    titelSpalte->addWidget(titelLabel);
    auto* unter = VeylStyle::label(untertitel, "bodySmall");
    unter->setObjectName(QStringLiteral("untertitel"));
    VeylStyle::setTone(unter, "muted");
    titelSpalte->addWidget(unter);
    kopf->addLayout(titelSpalte, 1);
    auto* schliessen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Schließen"));
    schliessen->setObjectName(QStringLiteral("schliessen"));
    connect(schliessen, &QAbstractButton::clicked, this, &QDialog::accept);
    kopf->addWidget(schliessen);
    aussen->addLayout(kopf);
    aussen->addWidget(VeylStyle::divider());

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* koerper = new QWidget;
    m_inhalt = new QVBoxLayout(koerper);
    m_inhalt->setContentsMargins(18, 14, 18, 14);
    m_inhalt->setSpacing(10);
    scroll->setWidget(koerper);
    aussen->addWidget(scroll, 1);

    aussen->addWidget(VeylStyle::divider());
    auto* fuss = new QHBoxLayout;
    fuss->setContentsMargins(16, 8, 16, 12);
    fuss->addStretch(1);
    auto* verstanden = VeylStyle::filledButton(QStringLiteral("Verstanden"));
    verstanden->setObjectName(QStringLiteral("verstanden"));
    connect(verstanden, &QPushButton::clicked, this, &QDialog::accept);
    fuss->addWidget(verstanden);
    aussen->addLayout(fuss);

    // At most the given size, and never more than the screen offers.
    QSize grenze(maxBreite, maxHoehe);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        grenze = grenze.boundedTo(screen->availableSize() * 0.95);
    setMaximumSize(grenze);
    resize(grenze);
}

QLabel* ReferenzDialog::absatz(const QString& text, bool hinweisFarbe)
{
    auto* label = new QLabel(rdMitZeilenhoehe(text));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    if (hinweisFarbe)
        VeylStyle::setTone(label, "muted");
    return label;
}

QLabel* ReferenzDialog::ueberschrift(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(13); // 12.5 logical pixels, rounded up to whole pixels
    font.setBold(true);
    label->setFont(font);
    return label;
}

QWidget* ReferenzDialog::punkt(const QString& zeichen, const QString& text)
{
    auto* zeile = new QWidget;
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* marke = absatz(zeichen);
    marke->setWordWrap(false);
    layout->addWidget(marke, 0, Qt::AlignTop);
    layout->addWidget(absatz(text), 1);
    return zeile;
}

QWidget* ReferenzDialog::quelle(const QString& text)
{
    auto* zeile = new QWidget;
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new VeylIconView(QStringLiteral("menu_book"), 14), 0, Qt::AlignTop);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("quelle"));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(11);
    font.setItalic(true);
    label->setFont(font);
    VeylStyle::setTone(label, "muted");
    layout->addWidget(label, 1);
    return zeile;
}

void ReferenzDialog::gefaerbt(QWidget* widget, std::function<void(QWidget*, const VeylColorScheme&)> style)
{
    auto anwenden = [widget, style = std::move(style)] { style(widget, VeylContext::colors(widget)); };
    anwenden();
    veylOnThemeChange(widget, anwenden);
}

} // namespace veyl::legacy::wagon_list_pro
