#include "tages_hinweise.h"

#include "roster_day_rules/day_edits.h"

#include "time/date_time.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QDialog>
#include <QIcon>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::roster_day {

namespace {

const QColor kHinweisBlauGrau(0x60, 0x7D, 0x8B);
const QColor kHinweisBlau(0x19, 0x76, 0xD2);

QString mitAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color.name(QColor::HexArgb);
}

// A rounded box in one colour: 10 % fill, 30 % border.
void faerbeBox(QFrame* box, const QColor& color)
{
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                           .arg(box->objectName(), mitAlpha(color, 0.1), mitAlpha(color, 0.3)));
}

QLabel* fetterText(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A box with one icon and one bold line, in the colour the theme gives.
QFrame* einfacheBox(const QString& name, const QString& icon, const QString& text,
                    std::function<QColor(const VeylColors&)> farbe, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    auto* symbol = new VeylIconView(icon, 20, box);
    row->addWidget(symbol, 0, Qt::AlignTop);
    QLabel* label = fetterText(text, 12, box);
    label->setObjectName(name + QStringLiteral("Text"));
    row->addWidget(label, 1);
    veylOnThemeChange(box, [box, symbol, label, farbe = std::move(farbe)] {
        const QColor color = farbe(VeylContext::veylColors(box));
        faerbeBox(box, color);
        symbol->setColor(color);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(color.name()));
    });
    return box;
}

QLabel* gedaempft(const QString& text, int pixelSize, bool bold, bool italic, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    VeylStyle::setTone(label, "muted");
    return label;
}

} // namespace

bool istPausenVerstoss(const QString& message)
{
    return message.contains(QStringLiteral("ArbZG")) && message.contains(QStringLiteral("Pause"));
}

QWidget* pruefHinweisBox(const QStringList& messages, bool dokumentiert, std::function<void(bool)> acknowledge,
                         QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("pruefHinweise"));
    box->setProperty("dokumentiert", dokumentiert);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 6);
    column->setSpacing(6);
    QList<VeylIconView*> icons;
    QList<QLabel*> texts;
    for (const QString& message : messages) {
        auto* line = new QHBoxLayout;
        auto* icon = new VeylIconView(dokumentiert ? QStringLiteral("info") : QStringLiteral("warning_amber"), 16, box);
        line->addWidget(icon, 0, Qt::AlignTop);
        QLabel* text = fetterText(message, 12, box);
        text->setObjectName(QStringLiteral("pruefZeile"));
        line->addWidget(text, 1);
        column->addLayout(line);
        icons.append(icon);
        texts.append(text);
    }
    const bool offenerVerstoss =
        !dokumentiert && std::any_of(messages.begin(), messages.end(), [](const QString& m) { return istPausenVerstoss(m); });
    QPushButton* button = nullptr;
    if (acknowledge && offenerVerstoss) {
        button = VeylStyle::textButton(QStringLiteral("Trotzdem fortfahren (Intern dokumentieren)"), box);
        button->setObjectName(QStringLiteral("pauseDokumentieren"));
        QObject::connect(button, &QPushButton::clicked, box, [acknowledge] { acknowledge(true); });
    } else if (acknowledge && dokumentiert) {
        button = VeylStyle::textButton(QStringLiteral("Warnung wieder anzeigen"), box);
        button->setObjectName(QStringLiteral("pauseWiederAnzeigen"));
        QObject::connect(button, &QPushButton::clicked, box, [acknowledge] { acknowledge(false); });
    }
    if (button) {
        QFont font = button->font();
        font.setPixelSize(11);
        button->setFont(font);
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    veylOnThemeChange(box, [box, icons, texts, button, dokumentiert, offenerVerstoss] {
        const QColor color = dokumentiert ? kHinweisBlauGrau : VeylContext::veylColors(box).orange.base;
        faerbeBox(box, color);
        for (VeylIconView* icon : icons)
            icon->setColor(color);
        for (QLabel* text : texts)
            text->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(color.name()));
        if (button) {
            if (offenerVerstoss)
                button->setIcon(VeylIcons::icon(QStringLiteral("check"), color, 14));
            button->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; background: transparent; border: none; font-size: 11px; }")
                                      .arg(color.name()));
        }
    });
    return box;
}

QWidget* gesperrtHinweisBox(QWidget* parent)
{
    return einfacheBox(QStringLiteral("quittiertHinweis"), QStringLiteral("lock"),
                       QStringLiteral("Dieser Tag wurde vom Administrator geprüft und gesperrt. Änderungen sind nicht mehr möglich."),
                       [](const VeylColors& colors) { return colors.success.base; }, parent);
}

QString bestaetigtText(const DateTime& time)
{
    return QStringLiteral("Du hast diesen Dienstplan am ")
           + time.toLocal().toQDateTime().toString(QStringLiteral("dd.MM. HH:mm")) + QStringLiteral(" Uhr quittiert.");
}

QWidget* bestaetigtHinweisBox(const DateTime& time, QWidget* parent)
{
    return einfacheBox(QStringLiteral("bestaetigtHinweis"), QStringLiteral("check_circle"), bestaetigtText(time),
                       [](const VeylColors& colors) { return colors.isDark() ? kHinweisBlau.lighter(150) : kHinweisBlau; }, parent);
}

QDialog* loeschDialog(const veyl::roster::LoeschUmfang& umfang, QWidget* parent)
{
    const bool fahrer = umfang.isDriverView;
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("loeschDialog"));
    const QString title = fahrer ? QStringLiteral("Zugfahrten löschen?") : QStringLiteral("Kastelorschicht löschen?");
    dialog->setWindowTitle(title);
    dialog->setMinimumWidth(380);
    auto* column = new QVBoxLayout(dialog);
    column->setSpacing(8);
    column->addWidget(VeylStyle::label(title, "titleMedium", dialog));
    column->addWidget(fetterText(QStringLiteral("Unwiderruflich gelöscht wird:"), 14, dialog));
    for (const QString& item : umfang.posten) {
        auto* line = new QHBoxLayout;
        auto* icon = new VeylIconView(QStringLiteral("remove_circle_outline"), 16, dialog);
        icon->setColorPicker([](const VeylColors& colors) { return colors.red.base; });
        line->addWidget(icon);
        auto* text = new QLabel(item, dialog);
        text->setObjectName(QStringLiteral("loeschPosten"));
        QFont font = text->font();
        font.setWeight(QFont::DemiBold);
        text->setFont(font);
        line->addWidget(text, 1);
        column->addLayout(line);
    }
    column->addWidget(VeylStyle::divider(dialog));
    column->addWidget(gedaempft(QStringLiteral("Erhalten bleibt:"), 14, true, false, dialog));
    QLabel* kept = gedaempft(umfang.bleibtErhalten().join(QStringLiteral(" · ")), 12, false, false, dialog);
    kept->setObjectName(QStringLiteral("bleibtErhalten"));
    column->addWidget(kept);
    column->addWidget(gedaempft(fahrer ? QStringLiteral("Die Kastelorschicht bleibt ebenfalls unberührt.")
                                       : QStringLiteral("Erfasste Zugfahrten bleiben ebenfalls unberührt."),
                                12, false, true, dialog));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = VeylStyle::textButton(QStringLiteral("Abbrechen"), dialog);
    cancel->setObjectName(QStringLiteral("abbrechen"));
    cancel->setMinimumWidth(cancel->fontMetrics().horizontalAdvance(cancel->text()) + 40);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* confirm =
        VeylStyle::filledButton(fahrer ? QStringLiteral("Zugfahrten löschen") : QStringLiteral("Schicht löschen"), dialog);
    confirm->setObjectName(QStringLiteral("loeschenBestaetigen"));
    veylOnThemeChange(confirm, [confirm] {
        confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 8px; padding: 6px 14px; }")
                                   .arg(VeylContext::veylColors(confirm).red.base.name()));
    });
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    return dialog;
}

QDialog* ueberlagerungDialog(const QStringList& details, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("ueberlagerungDialog"));
    dialog->setWindowTitle(QStringLiteral("Zeitliche Überlagerung"));
    auto* layout = new QVBoxLayout(dialog);
    auto* head = new QHBoxLayout;
    auto* icon = new VeylIconView(QStringLiteral("warning_amber"), 24, dialog);
    icon->setColorPicker([](const VeylColors& colors) { return colors.orange.base; });
    head->addWidget(icon);
    head->addWidget(VeylStyle::label(QStringLiteral("Zeitliche Überlagerung"), "titleMedium", dialog), 1);
    layout->addLayout(head);

    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setFixedWidth(420);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QString intro;
    if (details.isEmpty())
        intro = QStringLiteral("Achtung: Einige eingetragene Zeiten (Gastfahrten, Schichten oder Zugfahrten) überschneiden sich zeitlich.");
    else if (details.size() == 1)
        intro = QStringLiteral("Folgende Zeiten überschneiden sich:");
    else
        intro = QStringLiteral("Folgende ") + QString::number(details.size()) + QStringLiteral(" Zeiten überschneiden sich:");
    auto* introLabel = new QLabel(intro, content);
    introLabel->setObjectName(QStringLiteral("ueberlagerungEinleitung"));
    introLabel->setWordWrap(true);
    QFont bold = introLabel->font();
    bold.setBold(!details.isEmpty());
    introLabel->setFont(bold);
    column->addWidget(introLabel);
    for (const QString& detail : details) {
        auto* line = new QHBoxLayout;
        auto* clock = new VeylIconView(QStringLiteral("schedule"), 15, content);
        clock->setColorPicker([](const VeylColors& colors) { return colors.orange.base; });
        line->addWidget(clock, 0, Qt::AlignTop);
        auto* text = new QLabel(detail, content);
        text->setObjectName(QStringLiteral("ueberlagerungDetail"));
        text->setWordWrap(true);
        QFont font = text->font();
        font.setPixelSize(13); // 12.5 rounded to whole pixels
        text->setFont(font);
        line->addWidget(text, 1);
        column->addLayout(line);
    }
    column->addWidget(gedaempft(QStringLiteral("Bitte prüfen Sie die orange markierten Felder."), 11, false, true, content));
    column->addStretch(1);
    scroll->setWidget(content);
    scroll->setMinimumWidth(440);
    layout->addWidget(scroll, 1);

    auto* ignore = VeylStyle::textButton(QStringLiteral("Ignorieren"), dialog);
    ignore->setObjectName(QStringLiteral("ignorieren"));
    QObject::connect(ignore, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(ignore, 0, Qt::AlignRight);
    return dialog;
}

} // namespace veyl::roster_day
