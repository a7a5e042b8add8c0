#include "wagon_view_parts.h"

#include "tokens/veyl_fonts.h"
#include "tokens/veyl_icons.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidgetAction>

namespace veyl::legacy::wagon_list_pro {
namespace {

// The label behind `kappZeile`.
class KappZeile : public QLabel {
public:
    KappZeile(const QString& voll, QWidget* parent) : QLabel(parent), m_voll(voll)
    {
        setToolTip(voll);
        setText(voll);
    }

    // It asks for its whole text and makes do with "…".
    QSize sizeHint() const override
    {
        const QMargins rand = contentsMargins();
        return {fontMetrics().horizontalAdvance(m_voll) + rand.left() + rand.right() + 1, QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QString::fromUtf8("…")), QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        kappen();
    }
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        // A style sheet sets the font only when the label is polished.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            kappen();
    }

private:
    void kappen()
    {
        const QString gezeigt = fontMetrics().elidedText(m_voll, Qt::ElideRight, contentsRect().width());
        if (gezeigt != text())
            setText(gezeigt);
    }

    QString m_voll;
};

// The label of a coloured menu entry.
class EintragsLabel : public QLabel {
public:
    EintragsLabel(QMenu* menue, QAction* eintrag) : m_menue(menue), m_eintrag(eintrag)
    {
        setAttribute(Qt::WA_Hover);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        QPointer<QAction> eintrag = m_eintrag;
        m_menue->close();
        if (eintrag)
            eintrag->trigger();
    }

private:
    QMenu* m_menue;
    QPointer<QAction> m_eintrag;
};

} // namespace

void roterEintrag(QMenu* menue, QAction* eintrag, const QColor& farbe, const QString& icon, int hoehe)
{
    auto* zeile = new QWidgetAction(menue);
    auto* label = new EintragsLabel(menue, eintrag);
    label->setObjectName(QStringLiteral("farbEintrag"));
    label->setMinimumHeight(hoehe);
    QString html;
    if (!icon.isEmpty())
        html = QStringLiteral("<span style=\"font-family:'%1'; font-size:18px;\">%2</span>&nbsp;&nbsp;")
                   .arg(VeylFonts::iconFamily(), VeylIcons::glyph(icon));
    label->setText(html + eintrag->text().toHtmlEscaped());
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; padding: 4px 16px; background: transparent; }"
                                        " QLabel:hover { background: rgba(%2,%3,%4,30); }")
                             .arg(farbe.name())
                             .arg(farbe.red())
                             .arg(farbe.green())
                             .arg(farbe.blue()));
    zeile->setDefaultWidget(label);
    menue->insertAction(eintrag, zeile);
    eintrag->setVisible(false);
}

QString cssFarbe(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QLabel* farbText(const QString& text, int pixel, const QColor& farbe, bool fett)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(pixel);
    font.setBold(fett);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(cssFarbe(farbe)));
    return label;
}

void inhaltLeeren(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QLabel* kappZeile(const QString& voll, QWidget* parent)
{
    return new KappZeile(voll, parent);
}

} // namespace veyl::legacy::wagon_list_pro
