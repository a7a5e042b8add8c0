#include "wagon_copy_dialog.h"

#include "wagon_format_utils.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString wcText(const VeylMap& map, const char* key)
{
    return map.value(QString::fromUtf8(key)).textForm().value_or(QString());
}

bool wcAbsent(const VeylMap& map, const QString& key)
{
    return !map.contains(key) || map.value(key).isNull();
}

QString wcFormatted(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// One value row: tick box, label and value; a tap anywhere on it flips the
// flag of its key.
class wcCopyRow : public QFrame {
public:
    wcCopyRow(const QString& key, const QString& label, const QString& value, bool checked, bool enabled,
            std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("zeile_") + key);
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 2, 4, 2);
        layout->setSpacing(4);
        m_box = new QCheckBox;
        m_box->setObjectName(QStringLiteral("haken_") + key);
        m_box->setChecked(checked);
        connect(m_box, &QCheckBox::clicked, this, [this] { m_onTap(); });
        layout->addWidget(m_box);
        auto* labelView = new QLabel(label);
        labelView->setObjectName(QStringLiteral("label_") + key);
        QFont bold = labelView->font();
        bold.setBold(true);
        labelView->setFont(bold);
        layout->addWidget(labelView);
        if (!value.isNull()) {
            auto* valueView = new QLabel(value);
            valueView->setObjectName(QStringLiteral("wert_") + key);
            valueView->setWordWrap(true);
            layout->addWidget(valueView, 1);
        } else {
            layout->addStretch(1);
        }
        setEnabled(enabled);
    }
    QCheckBox* box() const { return m_box; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    QCheckBox* m_box = nullptr;
};

QLabel* wcBrakeColumn(const QString& caption, const QString& value, const QString& name)
{
    auto* label = new QLabel(QStringLiteral("<div align=\"center\"><small>%1</small><br><b>%2</b></div>")
                                 .arg(caption.toHtmlEscaped(), value.toHtmlEscaped()));
    label->setObjectName(name);
    label->setAccessibleName(caption + QLatin1Char(' ') + value);
    return label;
}

} // namespace

const QStringList& WagonCopyDialog::copyKeys()
{
    static const QStringList keys{
        QStringLiteral("gattung"),     QStringLiteral("achsen"),     QStringLiteral("luep"),
        QStringLiteral("tara"),        QStringLiteral("ladung"),     QStringLiteral("max_ladung"),
        QStringLiteral("bremse_main"), QStringLiteral("fstb"),       QStringLiteral("rid"),
        QStringLiteral("bemerkung"),   QStringLiteral("halter"),     QStringLiteral("revision"),
    };
    return keys;
}

QString WagonCopyDialog::sourceNumber(const VeylMap& source)
{
    const QString raw = wcText(source, "Wagennummer_RAW_11_DIGIT");
    if (!raw.isEmpty() || wcAbsent(source, QStringLiteral("Wagennummer")))
        return raw;
    QString digits;
    for (const QChar c : wcText(source, "Wagennummer"))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

QStringList WagonCopyDialog::prefixLabels(const QString& number)
{
    const auto group = [&number](int from, int count) {
        return number.size() >= from + count ? number.mid(from, count) : QString(count, QLatin1Char('?'));
    };
    const QString first = group(0, 2);
    const QString second = first + QLatin1Char(' ') + group(2, 2);
    const QString third = second + QLatin1Char(' ') + group(4, 2);
    const QString fourth = third + group(6, 1);
    const QString stem = second + QLatin1Char(' ') + group(4, 4);
    return {QStringLiteral("+") + first, QStringLiteral("+") + second, QStringLiteral("+") + third,
            QStringLiteral("+") + fourth, QStringLiteral("Stamm (") + stem + QLatin1Char(')')};
}

QString WagonCopyDialog::valueText(const VeylMap& source, const QString& key)
{
    if (wcAbsent(source, key))
        return QStringLiteral("0.0");
    return wcFormatted(WagonFormat::safeDouble(source.value(key)));
}

QString WagonCopyDialog::brakeText(const VeylMap& source, const QString& key)
{
    return wcFormatted(WagonFormat::safeDouble(source.value(key)));
}

WagonCopyDialog::WagonCopyDialog(QString displayNumber, VeylMap source, QWidget* parent)
    : QDialog(parent), m_displayNumber(std::move(displayNumber)), m_source(std::move(source))
{
    for (const QString& key : copyKeys())
        m_selection.insert(key, true);
    setWindowTitle(QStringLiteral("Daten kopieren von:"));

    auto* outer = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Daten kopieren von:"));
    caption->setObjectName(QStringLiteral("titel"));
    outer->addWidget(caption);
    auto* number = new QLabel(m_displayNumber);
    number->setObjectName(QStringLiteral("nummer"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setBold(true);
    mono.setPixelSize(18);
    number->setFont(mono);
    number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(number);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* cancel = VeylStyle::textButton(QStringLiteral("Abbrechen"));
    cancel->setObjectName(QStringLiteral("abbrechen"));
    VeylStyle::setDestructive(cancel, true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cancel);
    outer->addLayout(actions);

    // Nine tenths of the window it opens over.
    if (QWidget* window = parent ? parent->window() : nullptr)
        resize(int(window->width() * 0.9), qMin(window->height(), 720));
    else
        resize(460, 640);
    rebuild();
}

WagonCopyDialog::~WagonCopyDialog() = default;

void WagonCopyDialog::toggle(const QString& key)
{
    if (m_numberOnly || !m_selection.contains(key))
        return;
    m_selection[key] = !m_selection.value(key);
    rebuild();
}

void WagonCopyDialog::setNumberOnly(bool numberOnly)
{
    m_numberOnly = numberOnly;
    rebuild();
}

void WagonCopyDialog::choose(int prefixDigits)
{
    WagonCopyResult result;
    result.prefixDigits = prefixDigits;
    result.dataOnly = prefixDigits == 0;
    result.selection = m_selection;
    if (m_numberOnly)
        for (auto it = result.selection.begin(); it != result.selection.end(); ++it)
            it.value() = false;
    m_result = result;
    accept();
}

void WagonCopyDialog::rebuild()
{
    // The content is built anew from the selection on every change.
    if (m_content) {
        // A tap inside the old content may still be on the stack.
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("inhalt"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(VeylStyle::divider());

    const bool enabled = !m_numberOnly;
    auto row = [this, enabled](const QString& key, const QString& label, const QString& value) {
        auto* r = new wcCopyRow(key, label, value, enabled && m_selection.value(key), enabled,
                              [this, key] { toggle(key); });
        return r;
    };
    auto pair = [column](QWidget* left, QWidget* right) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(left, 1);
        line->addWidget(right, 1);
        column->addLayout(line);
    };
    const VeylMap& s = m_source;
    const auto orText = [&s](const char* key, const QString& fallback) {
        return wcAbsent(s, QString::fromUtf8(key)) ? fallback : wcText(s, key);
    };

    pair(row(QStringLiteral("gattung"), QStringLiteral("Gatt.:"), orText("Gattung", QStringLiteral("-"))),
         row(QStringLiteral("achsen"), QStringLiteral("Achsen:"), orText("Achsen", QStringLiteral("?"))));
    pair(row(QStringLiteral("luep"), QStringLiteral("LüP:"), valueText(s, QStringLiteral("LüP")) + QStringLiteral(" m")),
         row(QStringLiteral("tara"), QStringLiteral("Tara:"),
             valueText(s, QStringLiteral("Leergewicht")) + QStringLiteral(" t")));
    pair(row(QStringLiteral("ladung"), QStringLiteral("Ldg.:"),
             valueText(s, QStringLiteral("Gewicht Ladung")) + QStringLiteral(" t")),
         row(QStringLiteral("max_ladung"), QStringLiteral("Max:"),
             valueText(s, QStringLiteral("Max Ladung")) + QStringLiteral(" t")));
    // The row of the revision copy key names what it copies: the date of the
    // next revision.
    pair(row(QStringLiteral("fstb"), QStringLiteral("Fstb:"),
             orText("Fstb.", QStringLiteral("H")) + QStringLiteral(" (")
                 + valueText(s, QStringLiteral("Feststellbremse kN")) + QStringLiteral(" kN)")),
         row(QStringLiteral("revision"), QStringLiteral("Revision:"),
             orText("Datum Revision", QStringLiteral("-"))));

    // Brake block.
    column->addWidget(row(QStringLiteral("bremse_main"), QStringLiteral("Bremse:"), QString()));
    auto* brake = new QFrame;
    brake->setObjectName(QStringLiteral("bremsblock"));
    brake->setEnabled(enabled);
    const VeylColorScheme scheme = VeylContext::colors(this);
    brake->setStyleSheet(QStringLiteral("QFrame#bremsblock { background: rgba(%1,%2,%3,22); border-radius: 6px; }")
                             .arg(scheme.primary.red())
                             .arg(scheme.primary.green())
                             .arg(scheme.primary.blue()));
    auto* brakeLayout = new QHBoxLayout(brake);
    brakeLayout->setContentsMargins(10, 6, 10, 6);
    if (s.value(QStringLiteral("AutomLastabbremsung")).isTrue()) {
        QString max = brakeText(s, QStringLiteral("Bremsgewicht (beladen)"));
        if (max == QLatin1String("0"))
            max = brakeText(s, QStringLiteral("Bremsgewicht (berechnet)"));
        auto* line = new QLabel(QStringLiteral("Auto. (A) | Max: ") + max + QStringLiteral("t"));
        line->setObjectName(QStringLiteral("bremseAuto"));
        brakeLayout->addWidget(line, 1, Qt::AlignCenter);
    } else {
        const bool three = s.value(QStringLiteral("isThreeStageManual")).isTrue();
        const QList<std::pair<QString, QString>> columns =
            three ? QList<std::pair<QString, QString>>{{QStringLiteral("Leer"), QStringLiteral("Bremsgewicht (leer)")},
                                                       {QStringLiteral("Teil"), QStringLiteral("Bremsgewicht (beladen)")},
                                                       {QStringLiteral("Voll"), QStringLiteral("Bremsgewicht (voll)")}}
                  : QList<std::pair<QString, QString>>{
                        {QStringLiteral("Leer"), QStringLiteral("Bremsgewicht (leer)")},
                        {QStringLiteral("Beladen"), QStringLiteral("Bremsgewicht (beladen)")},
                        {QStringLiteral("Umstell"), QStringLiteral("Umstellgewicht1")}};
        int i = 0;
        for (const auto& [caption, key] : columns)
            brakeLayout->addWidget(wcBrakeColumn(caption, brakeText(s, key), QStringLiteral("bremse%1").arg(++i)), 1);
    }
    column->addWidget(brake);

    column->addWidget(row(QStringLiteral("halter"), QStringLiteral("Halter:"), orText("Halter", QStringLiteral("-"))));
    const QString rid = wcText(s, "Sonstiges RID").remove(QStringLiteral("UN "));
    if (!rid.isEmpty())
        column->addWidget(row(QStringLiteral("rid"), QStringLiteral("RID:"), rid));
    const QString remark = wcText(s, "Bemerkung");
    if (!remark.isEmpty())
        column->addWidget(row(QStringLiteral("bemerkung"), QStringLiteral("Bem.:"), remark));

    column->addWidget(VeylStyle::divider());
    auto* heading = new QHBoxLayout;
    auto* headingText = new QLabel(QStringLiteral("Daten-Kopier-Funktionen:"));
    QFont bold = headingText->font();
    bold.setBold(true);
    headingText->setFont(bold);
    heading->addWidget(headingText, 1);
    m_numberOnlyBox = new QCheckBox(QStringLiteral("Nur Nr."));
    m_numberOnlyBox->setObjectName(QStringLiteral("nurNummer"));
    m_numberOnlyBox->setChecked(m_numberOnly);
    connect(m_numberOnlyBox, &QCheckBox::toggled, this, &WagonCopyDialog::setNumberOnly);
    heading->addWidget(m_numberOnlyBox);
    column->addLayout(heading);

    const QStringList labels = prefixLabels(sourceNumber(s));
    const QList<std::tuple<QString, QString, int>> buttons{
        {QStringLiteral("Nur Daten"), QStringLiteral("content_copy"), 0},
        {labels.at(0), QStringLiteral("looks_one"), 2},
        {labels.at(1), QStringLiteral("looks_two"), 4},
        {labels.at(2), QStringLiteral("looks_3"), 6},
        {labels.at(3), QStringLiteral("looks_4"), 7},
        {labels.at(4), QStringLiteral("account_tree"), 8},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    int index = 0;
    for (const auto& [label, icon, digits] : buttons) {
        auto* button = VeylStyle::outlinedButton(label);
        button->setObjectName(QStringLiteral("knopf_%1").arg(digits));
        button->setIcon(VeylIcons::icon(icon, scheme.primary, 18));
        connect(button, &QPushButton::clicked, this, [this, d = digits] { choose(d); });
        grid->addWidget(button, index / 2, index % 2);
        ++index;
    }
    column->addLayout(grid);
    column->addStretch(1);
    m_rows->addWidget(m_content);
}

QCoro::Task<std::optional<WagonCopyResult>> WagonCopyDialog::show(QPointer<QWidget> context, QString displayNumber,
                                                                  VeylMap source)
{
    QPointer<WagonCopyDialog> dialog =
        new WagonCopyDialog(std::move(displayNumber), std::move(source), context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<WagonCopyResult> result = dialog->copyResult();
    dialog->deleteLater();
    co_return result;
}

} // namespace veyl::legacy::wagon_list_pro
