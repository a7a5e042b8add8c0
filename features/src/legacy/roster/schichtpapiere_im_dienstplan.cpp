#include "legacy/roster/schichtpapiere_im_dienstplan.h"

#include "features/shift_documents/shift_document_picker.h"
#include "features/shift_documents/shift_documents_list.h"

#include "day_document/day_data.h"
#include "identity/identity.h"
#include "roster/day_keys.h"
#include "shift_documents/shift_document_check.h"
#include "shift_documents/shift_document_repository.h"

#include <QWidget>

#include <memory>

namespace veyl::legacy::roster {

using day_document::DayData;
using day_document::ShiftSpecificData;
using shift_documents::ShiftDocumentRepository;
using shift_documents::ShiftDocumentsList;

namespace schichtpapiere_im_dienstplan_intern {

QStringList alsListe(const QList<std::optional<QString>>& labels)
{
    QStringList list;
    for (const std::optional<QString>& label : labels)
        list.append(label.value_or(QString()));
    return list;
}

} // namespace schichtpapiere_im_dienstplan_intern

using namespace schichtpapiere_im_dienstplan_intern;

std::optional<QString> eigeneKennung(const ShiftDocumentRepository* repository)
{
    if (!repository)
        return std::nullopt;
    const std::optional<VeylSession> session = repository->sessions().sessionOrNull();
    if (!session)
        return std::nullopt;
    return session->user().value();
}

QList<std::optional<QString>> schichtpapierLabels(const DayData& day)
{
    QList<std::optional<QString>> labels;
    for (const ShiftSpecificData& shift : day.shifts)
        labels.append(shift_documents::ShiftDocumentLabel::of(
            shift.clientName.text(), shift.scheduleStartTime ? shift.scheduleStartTime : shift.startTime));
    return labels;
}

QWidget* schichtpapiereAmTag(const DateTime& date, const DayData& day, bool acknowledged, QWidget* parent)
{
    const std::unique_ptr<ShiftDocumentRepository> repository = shift_documents::shiftDocumentRepositoryFromDi();
    const std::optional<QString> user = eigeneKennung(repository.get());
    if (!user)
        return nullptr;
    ShiftDocumentsList::Options options;
    options.userId = *user;
    options.dayKey = veyl::roster::day_keys::dayKeyOf(date);
    if (!acknowledged)
        options.shiftLabels = alsListe(schichtpapierLabels(day));
    auto* list = new ShiftDocumentsList(options, parent);
    list->setObjectName(QStringLiteral("schichtpapiere-tag"));
    return list;
}

QWidget* schichtpapiereDerSchicht(const DateTime& date, const DayData& day, int shiftIndex, QWidget* parent)
{
    const std::unique_ptr<ShiftDocumentRepository> repository = shift_documents::shiftDocumentRepositoryFromDi();
    const std::optional<QString> user = eigeneKennung(repository.get());
    if (!user || shiftIndex < 0 || shiftIndex >= int(day.shifts.size()))
        return nullptr;
    const ShiftSpecificData& shift = day.shifts[std::size_t(shiftIndex)];
    ShiftDocumentsList::Options options;
    options.userId = *user;
    options.dayKey = veyl::roster::day_keys::dayKeyOf(date);
    options.shiftIndex = shiftIndex;
    options.shiftLabels = alsListe(schichtpapierLabels(day));
    options.shiftEnd = shift.scheduleEndTime ? shift.scheduleEndTime : shift.endTime;
    auto* list = new ShiftDocumentsList(options, parent);
    list->setObjectName(QStringLiteral("schichtpapiere-") + QString::number(shiftIndex));
    return list;
}

std::optional<VeylStream<QSet<QString>>> ungeleseneSchichtpapiere(const DateTime& from, const DateTime& to)
{
    std::shared_ptr<ShiftDocumentRepository> repository = shift_documents::shiftDocumentRepositoryFromDi();
    const std::optional<QString> user = eigeneKennung(repository.get());
    if (!user)
        return std::nullopt;
    const QString userId = *user;
    // The repository lives as long as a listener does.
    return VeylStream<QSet<QString>>(
        [repository, userId, from, to](VeylStream<QSet<QString>>::OnData onData,
                                       VeylStream<QSet<QString>>::OnError onError) {
            auto inner = std::make_shared<VeylSubscription>(
                repository->watchDaysWithUnread(userId, from, to).listen(std::move(onData), std::move(onError)));
            return VeylSubscription([repository, inner] { inner->cancel(); });
        });
}

} // namespace veyl::legacy::roster
