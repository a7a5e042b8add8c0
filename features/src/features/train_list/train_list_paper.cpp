#include "train_list_paper.h"

#include "font/veyl_doc_fonts.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <memory>

namespace veyl::train_list {

namespace {

QString brakeLetter(rail::TimetableBrakePosition position)
{
    return position == rail::TimetableBrakePosition::g ? QStringLiteral("G") : QStringLiteral("P");
}

QString dateOf(const rail::TrainListHeader& header)
{
    return header.date ? paperDay(header.date->date()) : QString();
}

// "Wagenliste" with the train number and the date where known.
QString wagonListName(const rail::TrainListHeader& header)
{
    QStringList parts;
    const QString number = header.trainNumber.value_or(QString()).trimmed();
    if (!number.isEmpty())
        parts.append(number);
    if (header.date)
        parts.append(header.date->date().toString(QStringLiteral("yyyyMMdd")));
    if (parts.isEmpty())
        return QStringLiteral("Wagenliste");
    return QStringLiteral("Wagenliste_") + paperFileNamePart(parts.join(QLatin1Char('_')));
}

QStringList listOf(const std::optional<QString>& value)
{
    return value ? QStringList{*value} : QStringList{};
}

} // namespace

QString paperTwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString paperDay(const QDate& date)
{
    if (!date.isValid())
        return {};
    return paperTwoDigits(date.day()) + QLatin1Char('.') + paperTwoDigits(date.month()) + QLatin1Char('.') +
           QString::number(date.year());
}

QString paperEither(const std::optional<QString>& first, const std::optional<QString>& second)
{
    const QString own = first.value_or(QString()).trimmed();
    return own.isEmpty() ? second.value_or(QString()).trimmed() : own;
}

QString paperFileNamePart(const QString& text)
{
    static const QString forbidden = QStringLiteral("\\/*?:\"<>|");
    QString part = text;
    for (QChar& c : part) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('_');
    }
    while (part.contains(QStringLiteral("..")))
        part.replace(QStringLiteral(".."), QStringLiteral("__"));
    return part;
}

// --- TrainListPaper ----------------------------------------------------------

QString TrainListPaper::fileNameFor(const rail::TrainListHeader& header)
{
    return wagonListName(header);
}

docs::WagonListSheetTexts TrainListPaper::texts(const VeylLocalizations& t)
{
    docs::WagonListSheetTexts x;
    // The functions outlive the caller's catalogue: they keep one of their own.
    const std::shared_ptr<const VeylLocalizations> catalogue = lookupVeylLocalizations(t.localeCode());
    x.sheetWagonList = t.sheetWagonList();
    x.sheetPageOf = [catalogue](int page, int count) { return catalogue->sheetPageOf(page, count); };
    x.dateLabel = t.sheetDate();
    x.sheetPreparedBy = t.sheetPreparedBy();
    x.trainManager = t.trainManager();
    x.timetableBrakePosition = t.timetableBrakePosition();
    x.trainNumber = t.trainNumber();
    x.departureStation = t.departureStation();
    x.destinationStation = t.destinationStation();
    x.sheetSequence = t.sheetSequence();
    x.sheetWagonNumber = t.sheetWagonNumber();
    x.wagonClass = t.wagonClass();
    x.axles = t.axles();
    x.sheetAxlesEmpty = t.sheetAxlesEmpty();
    x.sheetAxlesLoaded = t.sheetAxlesLoaded();
    x.lengthOverBuffers = t.lengthOverBuffers();
    x.sheetGroupWeight = t.sheetGroupWeight();
    x.sheetLoad = t.sheetLoad();
    x.sheetTotal = t.sheetTotal();
    x.sheetGroupBrakedWeight = t.sheetGroupBrakedWeight();
    x.sheetGroupStation = t.sheetGroupStation();
    x.sheetStationFrom = t.sheetStationFrom();
    x.sheetStationTo = t.sheetStationTo();
    x.sheetOtherRid = t.sheetOtherRid();
    x.sheetDamageCodes = t.sheetDamageCodes();
    x.sheetBrakeBlock = t.sheetBrakeBlock();
    x.sheetHandbrake = t.sheetHandbrake();
    x.sheetSumRaw = t.sheetSumRaw();
    x.sheetSumAxles = t.sheetSumAxles();
    x.sheetDeduction = [catalogue](const QString& percent) { return catalogue->sheetDeduction(percent); };
    x.sheetAfterDeduction = t.sheetAfterDeduction();
    x.sheetTotalBrakedWeight = t.sheetTotalBrakedWeight();
    x.trainLength = t.trainLength();
    x.sheetAxleCount = t.sheetAxleCount();
    x.remarkLabel = t.sheetRemarks();
    x.sheetDangerousGoods = t.sheetDangerousGoods();
    x.sheetYes = t.sheetYes();
    x.sheetIncomplete = [catalogue](int count) { return catalogue->sheetIncomplete(count); };
    return x;
}

docs::WagonListSheetHeader TrainListPaper::header(const rail::TrainListHeader& header,
                                                  rail::TimetableBrakePosition brakePosition,
                                                  const QDateTime& printTime)
{
    docs::WagonListSheetHeader h;
    h.date = dateOf(header);
    h.trainNumber = header.trainNumber.value_or(QString());
    h.departure = paperEither(header.departure, header.departureCode);
    h.destination = paperEither(header.destination, header.destinationCode);
    h.departureCode = header.departureCode.value_or(QString());
    h.destinationCode = header.destinationCode.value_or(QString());
    h.trainManager = header.trainManager.value_or(QString());
    h.preparedBy = header.preparedBy.value_or(QString());
    h.brakePosition = brakeLetter(brakePosition);
    h.remark = header.remarks.value_or(QString());
    // Never no: without a declaration the sheet looks at the positions.
    if (!header.dangerousGoods.value_or(QString()).trimmed().isEmpty())
        h.dangerousGoods = true;
    if (printTime.isValid())
        h.printedAt = paperDay(printTime.date()) + QLatin1Char(' ') + paperTwoDigits(printTime.time().hour()) +
                      QLatin1Char(':') + paperTwoDigits(printTime.time().minute());
    return h;
}

QByteArray TrainListPaper::build(const rail::TrainCalculation& calculation, const rail::TrainListHeader& header,
                                 const docs::VeylDocIssuer& issuer, const QDateTime& printTime,
                                 const docs::WagonListSheetOptions& options,
                                 const std::vector<rail::TrainPosition>& positions, const VeylLocalizations& catalogue,
                                 rail::TimetableBrakePosition brakePosition)
{
    const docs::WagonListSheetHeader sheetHeader = TrainListPaper::header(header, brakePosition, printTime);
    const docs::WagonListSheetTexts sheetTexts = texts(catalogue);
    const docs::VeylDocFontSet fonts = docs::VeylDocFonts::set();
    return docs::WagonListSheet::build(calculation, fonts, sheetHeader, issuer, options, positions, sheetTexts,
                                       brakePosition);
}

// --- TrainListWorkbook ----------------------------------------------------------

QString TrainListWorkbook::fileNameFor(const rail::TrainListHeader& header)
{
    return wagonListName(header);
}

QString TrainListWorkbook::nxbFileNameFor(const rail::TrainListHeader& header)
{
    return wagonListName(header) + QStringLiteral("_nxb");
}

docs::WaliHeader TrainListWorkbook::header(const rail::TrainListHeader& header,
                                           rail::TimetableBrakePosition brakePosition)
{
    docs::WaliHeader h;
    h.date = dateOf(header);
    h.trainNumbers = listOf(header.trainNumber);
    h.trainDrivers = listOf(header.trainManager);
    h.departurePoints = listOf(header.departure);
    h.preparedBy = header.preparedBy.value_or(QString());
    h.brakePosition = brakeLetter(brakePosition);
    h.defaultFrom = paperEither(header.departureCode, header.departure);
    h.defaultTo = paperEither(header.destinationCode, header.destination);
    return h;
}

docs::NxbHeader TrainListWorkbook::nxbHeader(const rail::TrainListHeader& header, const docs::NxbHeader& names)
{
    docs::NxbHeader h;
    h.trainNumber = header.trainNumber.value_or(QString());
    h.date = dateOf(header);
    h.departure = header.departure.value_or(QString());
    h.destination = header.destination.value_or(QString());
    h.departureShort = paperEither(header.departureCode, header.departure);
    h.destinationShort = paperEither(header.destinationCode, header.destination);
    h.preparedBy = names.preparedBy;
    h.trainDriver = names.trainDriver;
    h.wagonInspector = names.wagonInspector;
    h.wagonExaminer = names.wagonExaminer;
    return h;
}

docs::WaliWorkbookResult TrainListWorkbook::build(const rail::TrainCalculation& calculation,
                                                  const rail::TrainListHeader& header,
                                                  const rail::Locomotive& locomotive,
                                                  const std::vector<rail::TrainPosition>& positions, bool shortClass,
                                                  rail::TimetableBrakePosition brakePosition)
{
    return docs::WaliWorkbook::buildWagonList(calculation, TrainListWorkbook::header(header, brakePosition),
                                              locomotive, positions, shortClass, brakePosition);
}

docs::NxbWorkbookResult TrainListWorkbook::buildNxb(const rail::TrainCalculation& calculation,
                                                    const docs::NxbHeader& names, const rail::TrainListHeader& header,
                                                    const std::vector<rail::TrainPosition>& positions,
                                                    const docs::NxbPreparationProtocol& protocol, bool roundLoad,
                                                    bool roundTotal, rail::TimetableBrakePosition brakePosition)
{
    return docs::NxbWorkbook::build(calculation, nxbHeader(header, names), positions, protocol, roundLoad, roundTotal,
                                    brakePosition);
}

QString workbookOmittedMessage(const VeylLocalizations& catalogue, int count)
{
    return catalogue.sheetWorkbookOmitted(count, TrainListWorkbook::kRows);
}

} // namespace veyl::train_list
