#include "train_list_view_model.h"

#include "places/operating_points.h"
#include "tenant/colleague_repository.h"
#include "train_lists/train_list_codec.h"
#include "wagons/wagon_repository.h"

#include <QLoggingCategory>
#include <QPointer>

#include <exception>

namespace veyl::train_list {

namespace {
Q_LOGGING_CATEGORY(trainListLog, "veyl.trainList")

QString failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}
} // namespace

TrainListViewModel::TrainListViewModel(VeylStore* store, const VeylSessionSource* sessions, QObject* parent)
    : TrainListViewModel(store, sessions, DateTime::now(), parent)
{
}

TrainListViewModel::TrainListViewModel(VeylStore* store, const VeylSessionSource* sessions, DateTime openedAt,
                                       QObject* parent)
    : QObject(parent),
      m_wagons(std::make_unique<WagonRepository>(store, sessions)),
      m_lists(std::make_unique<TrainListRepository>(store, sessions)),
      m_points(std::make_unique<OperatingPointRepository>(store, sessions)),
      m_colleagues(std::make_unique<ColleagueRepository>(store, sessions)),
      m_openedAt(openedAt)
{
}

TrainListViewModel::~TrainListViewModel() = default;

rail::TrainCalculation TrainListViewModel::calculation() const
{
    return rail::TrainCalculator::ofPositions(m_positions, m_timetable);
}

std::vector<rail::TrainFinding> TrainListViewModel::findings() const
{
    std::vector<rail::TrainVehicle> vehicles;
    vehicles.reserve(m_positions.size());
    for (const rail::TrainPosition& position : m_positions)
        vehicles.push_back(position.vehicle());
    return rail::TrainCheck::run(calculation(), m_header.requiredBrakePercentage, m_timetable, vehicles);
}

rail::TrainList TrainListViewModel::current() const
{
    rail::TrainList list;
    list.id = m_savedId.value_or(QString());
    list.header = m_header;
    list.positions = m_positions;
    list.brakePosition = m_timetable;
    list.kind = rail::TrainListKind::pro;
    list.createdAt = m_createdAt;
    list.locomotive = m_locomotive;
    return list;
}

bool TrainListViewModel::holds(const rail::WagonNumber& number) const
{
    for (const rail::TrainPosition& position : m_positions)
        if (position.wagon.number == number)
            return true;
    return false;
}

void TrainListViewModel::markDirty()
{
    m_dirty = true;
    emit changed();
}

QCoro::Task<bool> TrainListViewModel::addByNumber(QString text)
{
    const std::optional<rail::WagonNumber> number = rail::WagonNumber::tryParse(text);
    if (!number) {
        m_addProblem = TrainAddProblem::invalidNumber;
        m_adding = false;
        emit changed();
        co_return false;
    }
    if (holds(*number)) {
        m_addProblem = TrainAddProblem::alreadyInTrain;
        m_adding = false;
        emit changed();
        co_return false;
    }
    m_adding = true;
    m_addProblem.reset();
    emit changed();

    QPointer<TrainListViewModel> self(this);
    std::optional<rail::Wagon> wagon;
    std::exception_ptr failure;
    try {
        wagon = co_await m_wagons->byNumber(number->digits());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    bool added = false;
    if (failure) {
        qCWarning(trainListLog).noquote() << "Wagen nicht nachschlagbar:" << failureText(failure);
        m_addProblem = TrainAddProblem::lookupFailed;
    } else if (!wagon) {
        m_addProblem = TrainAddProblem::unknownWagon;
    } else if (holds(wagon->number)) {
        // The same number was added meanwhile (a second Enter during the look-up).
        m_addProblem = TrainAddProblem::alreadyInTrain;
    } else {
        m_positions.push_back(rail::TrainPosition{*wagon});
        m_dirty = true;
        added = true;
    }
    m_adding = false;
    emit changed();
    co_return added;
}

void TrainListViewModel::clearProblem()
{
    if (!m_addProblem && !m_listProblem)
        return;
    m_addProblem.reset();
    m_listProblem.reset();
    emit changed();
}

void TrainListViewModel::clear()
{
    if (m_positions.empty())
        return;
    m_positions.clear();
    m_addProblem.reset();
    markDirty();
}

void TrainListViewModel::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_positions.erase(m_positions.begin() + index);
    markDirty();
}

void TrainListViewModel::replaceAt(int index, const rail::TrainPosition& position)
{
    if (m_positions[size_t(index)] == position)
        return;
    m_positions[size_t(index)] = position;
    markDirty();
}

void TrainListViewModel::setLoad(int index, std::optional<double> tonnes)
{
    if (index < 0 || index >= count())
        return;
    rail::TrainPosition changedPosition = m_positions[size_t(index)];
    changedPosition.loadTonnes = tonnes.value_or(0);
    replaceAt(index, changedPosition);
}

void TrainListViewModel::setBrakeCutOff(int index, bool cutOff)
{
    if (index < 0 || index >= count())
        return;
    rail::TrainPosition changedPosition = m_positions[size_t(index)];
    changedPosition.isBrakeCutOff = cutOff;
    replaceAt(index, changedPosition);
}

void TrainListViewModel::setHeader(const rail::TrainListHeader& header)
{
    if (header == m_header)
        return;
    m_header = header;
    markDirty();
}

void TrainListViewModel::setRequiredPercentage(std::optional<double> percentage)
{
    rail::TrainListHeaderChanges changes;
    changes.requiredBrakePercentage = percentage ? rail::FieldChange<double>(*percentage)
                                                 : rail::FieldChange<double>::toAbsent();
    setHeader(m_header.copyWith(changes));
}

void TrainListViewModel::setTimetable(rail::TimetableBrakePosition position)
{
    if (position == m_timetable)
        return;
    m_timetable = position;
    markDirty();
}

void TrainListViewModel::setLocomotive(const rail::Locomotive& locomotive)
{
    if (locomotive == m_locomotive)
        return;
    m_locomotive = locomotive;
    markDirty();
}

void TrainListViewModel::startNew()
{
    m_positions.clear();
    m_header = {};
    m_timetable = rail::TimetableBrakePosition::p;
    m_locomotive = {};
    m_savedId.reset();
    m_createdAt.reset();
    m_dirty = false;
    m_addProblem.reset();
    m_listProblem.reset();
    emit changed();
}

void TrainListViewModel::open(const rail::TrainList& list)
{
    m_positions = list.positions;
    m_header = list.header;
    m_timetable = list.brakePosition;
    m_locomotive = list.locomotive;
    m_savedId = list.id.isEmpty() ? std::nullopt : std::optional<QString>(list.id);
    m_createdAt = list.createdAt;
    m_dirty = false;
    m_addProblem.reset();
    m_listProblem.reset();
    emit changed();
}

QCoro::Task<bool> TrainListViewModel::save()
{
    if (m_positions.empty()) {
        m_listProblem = TrainListProblem::emptyTrain;
        emit changed();
        co_return false;
    }
    m_saving = true;
    m_listProblem.reset();
    emit changed();
    if (!m_createdAt)
        m_createdAt = m_openedAt;
    rail::TrainList list = current();

    QPointer<TrainListViewModel> self(this);
    QString id;
    std::exception_ptr failure;
    try {
        id = co_await m_lists->saveReplacing(std::move(list));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    m_saving = false;
    if (failure) {
        qCWarning(trainListLog).noquote() << "Wagenliste nicht gespeichert:" << failureText(failure);
        m_listProblem = TrainListProblem::saveFailed;
        emit changed();
        co_return false;
    }
    m_savedId = id;
    m_dirty = false;
    emit changed();
    co_return true;
}

QCoro::Task<QList<rail::TrainList>> TrainListViewModel::saved()
{
    QPointer<TrainListViewModel> self(this);
    QList<rail::TrainList> lists;
    std::exception_ptr failure;
    try {
        lists = co_await m_lists->all({}, TrainListRepository::kListLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return {};
    if (failure) {
        qCWarning(trainListLog).noquote() << "Gespeicherte Listen nicht lesbar:" << failureText(failure);
        m_listProblem = TrainListProblem::loadFailed;
        emit changed();
        co_return {};
    }
    co_return lists;
}

QCoro::Task<bool> TrainListViewModel::deleteSaved(QString id)
{
    QPointer<TrainListViewModel> self(this);
    bool removed = false;
    std::exception_ptr failure;
    try {
        removed = co_await m_lists->remove(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        qCWarning(trainListLog).noquote() << "Wagenliste nicht gelöscht:" << failureText(failure);
        m_listProblem = TrainListProblem::saveFailed;
        emit changed();
        co_return false;
    }
    if (removed && m_savedId == id) {
        m_savedId.reset();
        m_createdAt.reset();
        markDirty();
    }
    co_return removed;
}

QCoro::Task<void> TrainListViewModel::loadOperatingPoints()
{
    if (m_pointsLoaded)
        co_return;
    m_pointsLoaded = true;
    QPointer<TrainListViewModel> self(this);
    try {
        QList<places::OperatingPoint> points = co_await m_points->all();
        if (!self)
            co_return;
        m_operatingPoints = std::move(points);
        emit changed();
    } catch (...) {
        if (self)
            m_pointsLoaded = false;
    }
}

QCoro::Task<void> TrainListViewModel::loadDrivers()
{
    if (m_driversLoaded)
        co_return;
    m_driversLoaded = true;
    QPointer<TrainListViewModel> self(this);
    try {
        QList<staff::Colleague> drivers = co_await m_colleagues->withFunction(staff::ColleagueFunction::trainDriver);
        if (!self)
            co_return;
        m_drivers = std::move(drivers);
        emit changed();
    } catch (...) {
        if (self)
            m_driversLoaded = false;
    }
}

} // namespace veyl::train_list
