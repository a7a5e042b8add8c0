#include "train_list_paper_output.h"

#include "train_list_international.h"
#include "train_list_paper.h"
#include "train_list_view_model.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/paper_presenter.h"
#include "legacy/compat/protokoll_kopf.h"

#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"
#include "font/veyl_doc_fonts.h"
#include "rail/train.h"
#include "rail/train_calculator.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QDebug>
#include <QLocale>

namespace veyl::train_list {

using namespace std::chrono_literals;

TrainListPaperOutput::TrainListPaperOutput(const VeylLocalizations& catalogue, Environment environment)
    : m_catalogue(catalogue), m_env(std::move(environment))
{
    Environment& e = m_env;
    if (!e.exportDialog)
        e.exportDialog = showTrainListExport;
    if (!e.nxbDialog)
        e.nxbDialog = showTrainListNxbDetails;
    if (!e.internationalDialog)
        e.internationalDialog = showTrainListInternational;
    if (!e.issuer)
        e.issuer = []() -> QCoro::Task<docs::VeylDocIssuer> {
            const compat::ProtokollKopf header = co_await compat::ProtokollKopf::laden();
            co_return header.aussteller();
        };
    if (!e.presenter)
        e.presenter = [] { return compat::LegacyDi::find<compat::VeylPaperPresenter>(); };
    if (!e.message)
        e.message = [](QWidget* context, const QString& text, std::chrono::milliseconds duration) {
            VeylSnackBarMessage message;
            message.text = text;
            message.duration = duration;
            VeylSnackBarHost::of(context)->show(std::move(message));
        };
    if (!e.now)
        e.now = [] { return QDateTime::currentDateTime(); };
}

void TrainListPaperOutput::say(QWidget* context, const QString& text, std::chrono::milliseconds duration) const
{
    if (context)
        m_env.message(context, text, duration);
}

QCoro::Task<void> TrainListPaperOutput::handOut(QByteArray bytes, QString name, TrainListExportChoice choice,
                                                QString extension)
{
    compat::VeylPaperPresenter* presenter = m_env.presenter();
    compat::PrintingPaperPresenter platform;
    if (!presenter)
        presenter = &platform;
    if (choice.action == TrainListExportAction::preview && choice.kind == TrainListExportKind::nationalPdf)
        co_await presenter->present(bytes, name);
    else
        co_await presenter->shareFile(bytes, name + extension);
}

QCoro::Task<void> TrainListPaperOutput::paper(QPointer<QWidget> context, const TrainListViewModel& model)
{
    const VeylLocalizations& t = m_catalogue;
    if (model.isEmpty()) {
        say(context, t.sheetNothingToPrint(), 4000ms);
        co_return;
    }
    QStringList wagons;
    for (const rail::TrainPosition& position : model.positions())
        wagons << position.wagon.number.toString();
    const std::optional<TrainListExportChoice> choice = co_await m_env.exportDialog(context, wagons);
    if (!choice || !context)
        co_return;
    try {
        switch (choice->kind) {
        case TrainListExportKind::nationalPdf: {
            const QDateTime now = m_env.now();
            // The snapshot is taken before the wait: the model goes with the
            // page.
            const std::vector<rail::TrainPosition> positions = model.positions();
            const rail::TrainListHeader header = model.header();
            const rail::TrainCalculation calculation = model.calculation();
            const rail::TimetableBrakePosition timetable = model.timetable();
            const docs::VeylDocIssuer issuer = co_await m_env.issuer();
            if (!context)
                co_return;
            const QByteArray bytes =
                TrainListPaper::build(calculation, header, issuer, now, choice->options, positions, t, timetable);
            co_await handOut(bytes, TrainListPaper::fileNameFor(header), *choice, QStringLiteral(".pdf"));
            if (!context)
                co_return;
            break;
        }
        case TrainListExportKind::excelTarvek: {
            const rail::TrainListHeader header = model.header();
            const docs::WaliWorkbookResult result =
                TrainListWorkbook::build(model.calculation(), header, model.locomotive(), model.positions(),
                                         choice->options.shortWagonClass, model.timetable());
            co_await handOut(result.bytes, TrainListWorkbook::fileNameFor(header), *choice, QStringLiteral(".xlsx"));
            if (!context)
                co_return;
            if (result.wagonsNotEntered > 0)
                say(context, workbookOmittedMessage(t, result.wagonsNotEntered), 8000ms);
            break;
        }
        case TrainListExportKind::excelNxb: {
            const rail::TrainListHeader& current = model.header();
            const std::optional<TrainListNxbDetails> details = co_await m_env.nxbDialog(
                context, current.preparedBy.value_or(QString()), model.count(), wagons);
            if (!details || !context)
                co_return;
            docs::NxbHeader names;
            names.preparedBy = details->preparedBy;
            names.trainDriver = details->trainDriver;
            names.wagonInspector = details->wagonInspector;
            names.wagonExaminer = details->wagonExaminer;
            const rail::TrainListHeader header = model.header();
            const docs::NxbWorkbookResult result = TrainListWorkbook::buildNxb(
                model.calculation(), names, header, model.positions(), details->protocol,
                choice->options.roundLoad, choice->options.roundTotal, model.timetable());
            co_await handOut(result.bytes, TrainListWorkbook::nxbFileNameFor(header), *choice,
                             QStringLiteral(".xlsx"));
            if (!context)
                co_return;
            if (result.notEntered > 0)
                say(context, t.sheetWorkbookOmitted(result.notEntered, docs::NxbWorkbook::kRows), 8000ms);
            if (result.deviation) {
                const QLocale locale(t.localeCode());
                say(context,
                    t.nxbDeviationWarning(locale.toString(result.deviation->workbookTonnes, 'f', 1),
                                          locale.toString(result.deviation->rulebookTonnes, 'f', 1)),
                    12000ms);
            }
            break;
        }
        case TrainListExportKind::international: {
            const rail::TrainListHeader& current = model.header();
            const std::optional<TrainListInternationalChoice> sheet = co_await m_env.internationalDialog(
                context, current.preparedBy.value_or(QString()), current.departure.value_or(QString()),
                current.destination.value_or(QString()));
            if (!sheet || !context)
                co_return;
            const std::unique_ptr<VeylLocalizations> language = lookupVeylLocalizations(sheet->language);
            const docs::VeylDocFontSet fonts = docs::VeylDocFonts::set();
            const QDateTime now = m_env.now();
            const rail::TrainListHeader header = model.header();
            const QByteArray bytes =
                TrainListInternational::build(model.calculation(), sheet->details, fonts, header,
                                              model.locomotive(), now, model.positions(), *language);
            co_await handOut(bytes, TrainListInternational::fileNameFor(header, sheet->language), *choice,
                             QStringLiteral(".pdf"));
            if (!context)
                co_return;
            break;
        }
        }
    } catch (...) {
        qWarning().noquote() << "Papier fehlgeschlagen:" << veylFailureText(std::current_exception());
        say(context, t.sheetFailed(), 4000ms);
    }
}

} // namespace veyl::train_list
