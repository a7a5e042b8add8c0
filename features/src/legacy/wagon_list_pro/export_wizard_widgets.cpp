#include "export_wizard_widgets.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro::export_wizard {

QColor hinweisFarbe(const QWidget* widget)
{
    return VeylContext::veylColors(widget).textMuted;
}

QColor primaerFarbe(const QWidget* widget)
{
    return VeylContext::colors(widget).primary;
}

QLabel* symbol(const QString& name, const QColor& farbe, int groesse)
{
    auto* label = new QLabel;
    label->setPixmap(VeylIcons::pixmap(name, farbe, groesse));
    label->setFixedSize(groesse, groesse);
    return label;
}

QLabel* fett(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* klein(const QString& text, const QWidget* bezug, const QColor& farbe)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, farbe.isValid() ? farbe : hinweisFarbe(bezug));
    label->setPalette(palette);
    return label;
}

QWidget* trennlinie()
{
    auto* linie = new QFrame;
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Plain);
    linie->setStyleSheet(QStringLiteral("color: palette(mid);"));
    return linie;
}

QToolButton* buchKnopf(const QString& tooltip, const QColor& farbe, std::function<void()> aktion)
{
    auto* knopf = new QToolButton;
    knopf->setIcon(VeylIcons::icon(QStringLiteral("menu_book"), farbe, 20));
    knopf->setToolTip(tooltip);
    knopf->setAutoRaise(true);
    QObject::connect(knopf, &QToolButton::clicked, knopf, std::move(aktion));
    return knopf;
}

// --- Kachel --------------------------------------------------------------

Kachel::Kachel(const QString& icon, const QString& titel, const QString& untertitel, bool gewaehlt, QWidget* parent)
    : QPushButton(parent), m_gewaehlt(gewaehlt)
{
    const QColor primaer = primaerFarbe(this);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(12, 10, 12, 10);
    zeile->setSpacing(12);
    zeile->addWidget(symbol(icon, primaer, 28), 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* t = fett(titel);
    t->setObjectName(QStringLiteral("kachelTitel"));
    t->setWordWrap(true);
    texte->addWidget(t);
    texte->addWidget(klein(untertitel, this));
    zeile->addLayout(texte, 1);
    zeile->addWidget(symbol(gewaehlt ? QStringLiteral("check_circle") : QStringLiteral("chevron_right"),
                            gewaehlt ? primaer : hinweisFarbe(this), 22),
                     0, Qt::AlignVCenter);
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(gewaehlt ? QStringLiteral("QPushButton { text-align: left; background: rgba(%1,%2,%3,28); "
                                            "border: 2px solid %4; border-radius: 10px; }")
                                 .arg(primaer.red())
                                 .arg(primaer.green())
                                 .arg(primaer.blue())
                                 .arg(primaer.name())
                           : QStringLiteral("QPushButton { text-align: left; background: transparent; "
                                            "border: 1px solid palette(mid); border-radius: 10px; }"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize Kachel::sizeHint() const
{
    return layout()->sizeHint();
}

int Kachel::heightForWidth(int breite) const
{
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(breite) : layout()->sizeHint().height();
}

// --- TippFeld ------------------------------------------------------------

TippFeld::TippFeld(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
}

void TippFeld::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT getippt();
}

// --- ZeitChip ------------------------------------------------------------

QString zeitChipText(const QString& zeit)
{
    const QString t = zeit.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Zeit");
    const qsizetype blank = zeit.lastIndexOf(u' ');
    return blank >= 0 ? zeit.mid(blank + 1) : zeit;
}

ZeitChip::ZeitChip(const QString& zeit, QWidget* parent)
    : QPushButton(parent), m_lang(new QTimer(this)), m_gesetzt(!zeit.trimmed().isEmpty())
{
    const QColor primaer = primaerFarbe(this);
    const QColor farbe = m_gesetzt ? primaer : hinweisFarbe(this);
    setText(zeitChipText(zeit));
    setIcon(VeylIcons::icon(QStringLiteral("schedule"), farbe, 14));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(28);
    setStyleSheet(m_gesetzt ? QStringLiteral("QPushButton { border: 1px solid %1; background: rgba(%2,%3,%4,26); "
                                             "color: %1; font-weight: bold; border-radius: 6px; padding: 2px 6px; "
                                             "min-height: 0px; }")
                                  .arg(primaer.name())
                                  .arg(primaer.red())
                                  .arg(primaer.green())
                                  .arg(primaer.blue())
                            : QStringLiteral("QPushButton { border: 1px solid palette(mid); background: transparent; "
                                             "color: %1; border-radius: 6px; padding: 2px 6px; min-height: 0px; }")
                                  .arg(farbe.name()));
    m_lang->setSingleShot(true);
    m_lang->setInterval(kLangDruckMs);
    connect(m_lang, &QTimer::timeout, this, [this] {
        m_langAusgeloest = true;
        Q_EMIT langGedrueckt();
    });
    connect(this, &QPushButton::pressed, this, [this] {
        m_langAusgeloest = false;
        m_lang->start();
    });
    connect(this, &QPushButton::released, m_lang, &QTimer::stop);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!m_langAusgeloest)
            Q_EMIT getippt();
        m_langAusgeloest = false;
    });
}

} // namespace veyl::legacy::wagon_list_pro::export_wizard
