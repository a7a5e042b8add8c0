#include "wagon_edit_view_model.h"

#include "wagons/wagon_repository.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace veyl::wagons {

namespace {
Q_LOGGING_CATEGORY(wagonEditLog, "veyl.wagonEdit")

// Halves away from zero; none for none and for what an int cannot hold.
std::optional<int> rounded(std::optional<double> value)
{
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e9)
        return std::nullopt;
    return int(std::round(*value));
}

// The entries carry a number only because a wagon needs one; the draft
// always takes the typed number instead.
rail::WagonNumber placeholderNumber()
{
    return *rail::WagonNumber::tryParseUnchecked(u"000000000000");
}

void logFailure(const char* what, const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        qCWarning(wagonEditLog).noquote() << what << QString::fromUtf8(error.what());
    } catch (...) {
        qCWarning(wagonEditLog).noquote() << what;
    }
}
} // namespace

WagonEditViewModel::WagonEditViewModel(VeylStore* store, const VeylSessionSource* sessions,
                                       std::optional<rail::Wagon> wagon, QObject* parent)
    : QObject(parent), m_repository(std::make_unique<WagonRepository>(store, sessions))
{
    load(wagon);
}

WagonEditViewModel::~WagonEditViewModel() = default;

void WagonEditViewModel::load(const std::optional<rail::Wagon>& wagon)
{
    m_wagon = wagon;
    m_entries = wagon.value_or(rail::Wagon{placeholderNumber()});
    m_numberText = wagon ? rail::WagonNumber::formatDigits(wagon->number.digits()) : QString();
}

void WagonEditViewModel::notify()
{
    emit changed();
}

void WagonEditViewModel::setNumber(const std::optional<QString>& text)
{
    m_numberText = text.value_or(QString());
    m_numberEdited = true;
    m_conflict.reset();
    notify();
}

void WagonEditViewModel::setWagonClass(const std::optional<QString>& value)
{
    m_entries.wagonClass = value;
    notify();
}

void WagonEditViewModel::setKeeper(const std::optional<QString>& value)
{
    m_entries.keeper = value;
    notify();
}

void WagonEditViewModel::setKeeperEmail(const std::optional<QString>& value)
{
    m_entries.keeperEmail = value;
    notify();
}

void WagonEditViewModel::setBrakeBlock(const std::optional<QString>& value)
{
    m_entries.brakeBlock = value;
    notify();
}

void WagonEditViewModel::setHandbrake(const std::optional<QString>& value)
{
    m_entries.handbrake = value;
    notify();
}

void WagonEditViewModel::setAxles(std::optional<double> value)
{
    m_entries.axles = rounded(value);
    notify();
}

void WagonEditViewModel::setLength(std::optional<double> value)
{
    m_entries.lengthOverBuffers = value;
    notify();
}

void WagonEditViewModel::setTare(std::optional<double> value)
{
    m_entries.tare = value;
    notify();
}

void WagonEditViewModel::setMaxLoad(std::optional<double> value)
{
    m_entries.maxLoad = value;
    notify();
}

void WagonEditViewModel::setHandbrakeForce(std::optional<double> value)
{
    m_entries.handbrakeForce = value;
    notify();
}

void WagonEditViewModel::setControlValves(std::optional<double> value)
{
    m_entries.controlValves = rounded(value);
    notify();
}

void WagonEditViewModel::setBrakedWeightEmpty(std::optional<double> value)
{
    m_entries.brakeData.brakedWeightEmpty = value;
    notify();
}

void WagonEditViewModel::setBrakedWeightLoaded(std::optional<double> value)
{
    m_entries.brakeData.brakedWeightLoaded = value;
    notify();
}

void WagonEditViewModel::setBrakedWeightFull(std::optional<double> value)
{
    m_entries.brakeData.brakedWeightFull = value;
    notify();
}

void WagonEditViewModel::setChangeover1(std::optional<double> value)
{
    m_entries.brakeData.changeoverWeight1 = value;
    notify();
}

void WagonEditViewModel::setChangeover2(std::optional<double> value)
{
    m_entries.brakeData.changeoverWeight2 = value;
    notify();
}

void WagonEditViewModel::setAutomaticLoadBraking(bool on)
{
    // Switching never clears a weight: hidden weights are kept and saved.
    m_entries.brakeData.automaticLoadBraking = on;
    if (on)
        m_entries.brakeData.threeStageLoadBraking = false;
    notify();
}

void WagonEditViewModel::setThreeStageLoadBraking(bool on)
{
    m_entries.brakeData.threeStageLoadBraking = on;
    if (on)
        m_entries.brakeData.automaticLoadBraking = false;
    notify();
}

void WagonEditViewModel::setRevision(const std::optional<DateTime>& date)
{
    m_entries.revision = date;
    notify();
}

std::optional<rail::WagonNumber> WagonEditViewModel::parsedNumber() const
{
    return rail::WagonNumber::tryParse(m_numberText);
}

std::optional<rail::Wagon> WagonEditViewModel::draft() const
{
    const std::optional<rail::WagonNumber> number = parsedNumber();
    if (!number)
        return std::nullopt;
    rail::Wagon wagon = m_entries;
    wagon.number = *number;
    return wagon;
}

std::optional<WagonEditProblem> WagonEditViewModel::problem() const
{
    if (!(m_numberEdited || m_wagon || !m_numberText.isEmpty()))
        return std::nullopt;
    if (m_numberText.trimmed().isEmpty())
        return WagonEditProblem::numberMissing;
    if (!parsedNumber())
        return WagonEditProblem::numberInvalid;
    return std::nullopt;
}

std::vector<rail::WagonRequirement> WagonEditViewModel::missing() const
{
    const std::optional<rail::Wagon> wagon = draft();
    if (!wagon)
        return {};
    std::vector<rail::WagonRequirement> result = wagon->missingRequirements();
    std::sort(result.begin(), result.end());
    return result;
}

bool WagonEditViewModel::lacks(rail::WagonRequirement requirement) const
{
    if (!m_showMissing)
        return false;
    const std::vector<rail::WagonRequirement> all = missing();
    return std::find(all.begin(), all.end(), requirement) != all.end();
}

bool WagonEditViewModel::isComplete() const
{
    return draft().has_value() && missing().empty();
}

std::vector<rail::WagonAdvice> WagonEditViewModel::advisories() const
{
    const std::optional<rail::Wagon> wagon = draft();
    return wagon ? wagon->advisories() : std::vector<rail::WagonAdvice>{};
}

QCoro::Task<std::optional<rail::Wagon>> WagonEditViewModel::save()
{
    if (m_saving)
        co_return std::nullopt;
    const std::optional<rail::Wagon> wagon = draft();
    if (!wagon || !missing().empty()) {
        m_numberEdited = true;
        m_showMissing = true;
        notify();
        co_return std::nullopt;
    }
    m_saving = true;
    m_saveFailed = false;
    m_conflict.reset();
    notify();

    QPointer<WagonEditViewModel> self(this);
    const bool isNewWagon = !m_wagon;
    // A new wagon must not land on a stored record: the merge would replace
    // its entries and remove every value the new entry lacks.
    bool written = false;
    std::optional<rail::Wagon> stored;
    std::exception_ptr failure;
    try {
        if (isNewWagon)
            stored = co_await m_repository->byId(wagon->documentId());
        if (!stored) {
            co_await m_repository->save(*wagon);
            written = true;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return written ? wagon : std::nullopt;
    m_saving = false;
    if (failure) {
        logFailure("Wagen nicht gespeichert:", failure);
        m_saveFailed = true;
        notify();
        co_return std::nullopt;
    }
    if (!written) {
        m_conflict = stored;
        notify();
        co_return std::nullopt;
    }
    notify();
    co_return wagon;
}

void WagonEditViewModel::openStored()
{
    if (!m_conflict)
        return;
    const rail::Wagon stored = *m_conflict;
    m_conflict.reset();
    m_saveFailed = false;
    load(stored);
    notify();
}

} // namespace veyl::wagons
