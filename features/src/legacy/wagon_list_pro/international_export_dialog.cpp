#include "international_export_dialog.h"

#include "brw_hilfe_dialog.h"
#include "international_angaben_formular.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <chrono>

namespace veyl::legacy::wagon_list_pro {

InternationalExportDialog::InternationalExportDialog(bool hasDangerousGoods, bool hasExceptionalConsignment,
                                                     QString issuer, QString creatorName, QWidget* parent)
    : InternationalExportDialog(hasDangerousGoods, hasExceptionalConsignment, std::move(issuer),
                                std::move(creatorName), InternationalAngabenFormularArgs{}, parent)
{
}

InternationalExportDialog::InternationalExportDialog(bool hasDangerousGoods, bool hasExceptionalConsignment,
                                                     QString issuer, QString creatorName,
                                                     const InternationalAngabenFormularArgs& formular, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Internationaler Bremszettel"));
    setObjectName(QStringLiteral("internationalExportDialog"));
    setModal(true);
    setMaximumSize(kMaxBreite, kMaxHoehe);
    resize(kMaxBreite, kMaxHoehe);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 12, 12);
    layout->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    auto* globus = new VeylIconView(QStringLiteral("public"), 24, this);
    globus->setColorPicker([this](const VeylColors&) { return VeylContext::colors(this).primary; });
    kopf->addWidget(globus);
    auto* titel = VeylStyle::label(QStringLiteral("Internationaler Bremszettel"), "titleMedium", this);
    QFont font = titel->font();
    font.setBold(true);
    titel->setFont(font);
    kopf->addWidget(titel, 1);
    m_regelwerk = new VeylIconButton(QStringLiteral("menu_book"), QStringLiteral("Regelwerk öffnen"), this);
    m_regelwerk->setMinimumTapSize(40);
    kopf->addWidget(m_regelwerk);
    m_schliessen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Schließen"), this);
    m_schliessen->setMinimumTapSize(40);
    kopf->addWidget(m_schliessen);
    layout->addLayout(kopf);
    layout->addWidget(VeylStyle::divider(this));

    InternationalAngabenFormularArgs args = formular;
    args.onChanged = [this](const InternationalExportOptions& o) { m_letzte = o; };
    args.initialOptions.reset();
    args.defaultIssuer = std::move(issuer);
    args.defaultVerifiedBy = std::move(creatorName);
    args.defaultDangerousGoods = hasDangerousGoods;
    args.defaultExceptionalConsignment = hasExceptionalConsignment;
    m_formular = new InternationalAngabenFormular(std::move(args));
    auto* innen = new QWidget;
    auto* innenLayout = new QVBoxLayout(innen);
    innenLayout->setContentsMargins(0, 4, 8, 4);
    innenLayout->addWidget(m_formular);
    m_rollbereich = new QScrollArea(this);
    m_rollbereich->setWidgetResizable(true);
    m_rollbereich->setFrameShape(QFrame::NoFrame);
    m_rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollbereich->setWidget(innen);
    layout->addWidget(m_rollbereich, 1);
    layout->addWidget(VeylStyle::divider(this));

    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    m_abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"), this);
    fuss->addWidget(m_abbrechen);
    m_erstellen = VeylStyle::filledButton(QStringLiteral("Erstellen"), this);
    veylOnThemeChange(m_erstellen, [this] {
        m_erstellen->setIcon(VeylIcons::icon(QStringLiteral("check"), VeylContext::colors(m_erstellen).onPrimary, 18));
    });
    fuss->addWidget(m_erstellen);
    layout->addLayout(fuss);

    connect(m_schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The field checks only show messages: the values go to the export as typed.
    connect(m_erstellen, &QPushButton::clicked, this, [this] {
        m_ergebnis = m_letzte;
        accept();
    });
    connect(m_regelwerk, &QAbstractButton::clicked, this, [this] {
        detach(showBrwBremszettelRegelwerk(QPointer<QWidget>(this)), this, QStringLiteral("Regelwerk"));
    });
}

QCoro::Task<std::optional<InternationalExportOptions>> showInternationalExportDialog(
    QPointer<QWidget> context, bool hasDangerousGoods, bool hasExceptionalConsignment, QString issuer,
    QString creatorName)
{
    QPointer<InternationalExportDialog> dialog =
        new InternationalExportDialog(hasDangerousGoods, hasExceptionalConsignment, std::move(issuer),
                                      std::move(creatorName), context ? context->window() : nullptr);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished, std::chrono::milliseconds{-1});
    if (!dialog)
        co_return std::nullopt;
    const std::optional<InternationalExportOptions> ergebnis = dialog->ergebnis();
    dialog->deleteLater();
    co_return ergebnis;
}

} // namespace veyl::legacy::wagon_list_pro
