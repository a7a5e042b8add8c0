#include "dienstplan_zeilen.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace veyl::legacy::roster {

namespace {

// A row that runs its action when clicked anywhere on it.
class TippZeile : public QWidget {
public:
    TippZeile(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

QWidget* buildRowInfo(const QString& icon, const QString& label, const QString& value, RowInfoOptionen optionen,
                      QWidget* parent)
{
    if (value.isEmpty())
        return nullptr;
    auto* row = new TippZeile(optionen.onTap, parent);
    row->setObjectName(QStringLiteral("rowInfo"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* symbol = new VeylIconView(icon, 18, row);
    const bool cancelled = optionen.isCancelled;
    symbol->setColorPicker([cancelled](const VeylColors& colors) {
        return cancelled ? colors.orange.base : colors.textMuted;
    });
    layout->addWidget(symbol);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* labelText = new QLabel(label, row);
    QFont small = labelText->font();
    small.setPixelSize(10);
    labelText->setFont(small);
    VeylStyle::setTone(labelText, "muted");
    auto* valueText = new QLabel(value, row);
    valueText->setObjectName(QStringLiteral("rowInfoValue"));
    valueText->setWordWrap(true);
    QFont font = valueText->font();
    font.setPixelSize(14);
    font.setUnderline(bool(optionen.onTap));
    valueText->setFont(font);
    if (cancelled)
        VeylStyle::setTone(valueText, "warning");
    else if (optionen.onTap)
        VeylStyle::setTone(valueText, "primary");
    texts->addWidget(labelText);
    texts->addWidget(valueText);
    layout->addLayout(texts, 1);
    if (optionen.onClear) {
        auto* clear = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Zuordnung entfernen"), row);
        clear->setObjectName(QStringLiteral("rowInfoClear"));
        clear->setGlyphSize(16);
        clear->setMinimumTapSize(32);
        QObject::connect(clear, &QAbstractButton::clicked, row, [onClear = optionen.onClear] { onClear(); });
        layout->addWidget(clear);
    }
    if (optionen.onTap) {
        auto* tap = new VeylIconView(optionen.tapIcon, 16, row);
        layout->addWidget(tap);
    }
    return row;
}

QWidget* hinweisBox(const QString& icon, const QString& text, const char* tone, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("hinweisBox"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* symbol = new VeylIconView(icon, 20, box);
    const QByteArray kind(tone);
    const auto rolle = [kind](const VeylColors& colors) -> const VeylColorRole& {
        if (kind == "danger")
            return colors.danger;
        if (kind == "success")
            return colors.success;
        if (kind == "info")
            return colors.info;
        return colors.warning;
    };
    symbol->setColorPicker([rolle](const VeylColors& colors) { return rolle(colors).base; });
    layout->addWidget(symbol, 0, Qt::AlignTop);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("hinweisText"));
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    veylOnThemeChange(box, [box, label, rolle] {
        const VeylColorRole& role = rolle(VeylContext::veylColors(box));
        box->setStyleSheet(QStringLiteral("#hinweisBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
                               .arg(role.container.name(), role.base.name()));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, role.onContainer);
        label->setPalette(palette);
    });
    return box;
}

} // namespace veyl::legacy::roster
