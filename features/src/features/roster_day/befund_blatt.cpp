#include "features/roster_day/befund_blatt.h"

#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::roster_day {

using day_document::Befund;
using day_document::Dringlichkeit;

BefundBlatt::BefundBlatt(std::vector<Befund> befunde, Annehmen annehmen, const QString& titel, QWidget* parent)
    : QWidget(parent), m_befunde(std::move(befunde))
{
    setObjectName(QStringLiteral("befundBlatt"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(6);
    QLabel* title = VeylStyle::label(titel, "titleLarge", this);
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    QLabel* note = VeylStyle::label(QStringLiteral("Nichts davon hindert Sie am Speichern. Wenn es so richtig ist, "
                                                   "bestätigen Sie den Hinweis - dann verschwindet er."),
                                    "bodySmall", this);
    note->setWordWrap(true);
    VeylStyle::setTone(note, "muted");
    column->addWidget(note);
    column->addSpacing(6);

    for (std::size_t i = 0; i < m_befunde.size(); ++i) {
        const Befund& befund = m_befunde[i];
        if (i > 0)
            column->addWidget(VeylStyle::divider(this));
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        const bool warnung = befund.dringlichkeit == Dringlichkeit::warnung;
        const QString symbol = warnung ? QStringLiteral("warning") : QStringLiteral("info");
        m_symbole.append(symbol);
        auto* icon = new VeylIconView(symbol, 24, this);
        icon->setColorPicker(
            [warnung](const VeylColors& c) { return warnung ? c.danger.base : c.orange.base; });
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* heading = new QLabel(befund.text, this);
        heading->setTextFormat(Qt::PlainText);
        heading->setWordWrap(true);
        veylOnThemeChange(heading, [heading] {
            VeylStyle::applyTextStyle(heading, VeylStyle::textStyle(VeylContext::textStyles(heading), "bodyLarge")
                                                   .withWeight(600)
                                                   .withColor(VeylContext::veylColors(heading).text));
        });
        texts->addWidget(heading);
        QLabel* text = VeylStyle::label(befund.erklaerung, "bodySmall", this);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setVisible(!befund.erklaerung.isEmpty());
        texts->addWidget(text);
        QPushButton* accept = VeylStyle::textButton(QStringLiteral("Trotzdem übernehmen"), this);
        accept->setObjectName(QStringLiteral("befundAnnehmen"));
        texts->addWidget(accept, 0, Qt::AlignLeft);
        row->addLayout(texts, 1);
        column->addLayout(row);
        m_annehmen.append(accept);
        const QString code = befund.code;
        connect(accept, &QPushButton::clicked, this, [this, annehmen, code] {
            if (annehmen)
                annehmen(code);
            Q_EMIT angenommen(code);
        });
    }
    column->addStretch(1);
}

VeylBottomSheet* BefundBlatt::zeigen(QWidget* context, std::vector<Befund> befunde, Annehmen annehmen,
                                     const QString& titel)
{
    if (!context)
        return nullptr;
    auto* blatt = new BefundBlatt(std::move(befunde), std::move(annehmen), titel);
    auto* sheet = new VeylBottomSheet(context, blatt, 0.9);
    sheet->setObjectName(QStringLiteral("befundBlattSheet"));
    QObject::connect(blatt, &BefundBlatt::angenommen, sheet, [sheet] { sheet->done(1); });
    QObject::connect(sheet, &VeylOverlay::finished, sheet, &QObject::deleteLater);
    sheet->show();
    return sheet;
}

void befundBestaetigen(legacy::roster::DienstplanViewModel& vm, const QString& code)
{
    if (code.isEmpty())
        return;
    vm.bearbeiteTag([&code](day_document::DayData& day) {
        for (day_document::ShiftSpecificData& shift : day.shifts) {
            if (shift.bestaetigteHinweise.contains(code))
                continue;
            const std::vector<Befund> open = day_document::Plausibilitaet::offen(
                day_document::plausibilitaetsAngaben(shift), shift.bestaetigteHinweise);
            const bool hasIt = std::any_of(open.begin(), open.end(), [&](const Befund& b) { return b.code == code; });
            if (hasIt)
                shift.bestaetigteHinweise.append(code);
        }
    });
}

} // namespace veyl::roster_day
