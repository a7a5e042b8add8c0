#pragma once

#include "rail/wagon.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace veyl {
class VeylSessionSource;
class VeylStore;
class WagonRepository;
} // namespace veyl

namespace veyl::wagons {

// The state of the number entry.
enum class WagonEditProblem { numberMissing, numberInvalid };

// One record of the shared wagon database while the editor changes it, or a
// new one. The draft is the wagon the entries describe; it exists while the
// number reads as a valid UIC number. Saving refuses a draft whose base data
// is incomplete, and a new wagon whose number is already stored (that record
// is never overwritten; the user may open it instead). UI thread only; store
// and session source must outlive it.
class WagonEditViewModel : public QObject {
    Q_OBJECT
public:
    // wagon: the stored record to change; none for a new wagon.
    WagonEditViewModel(VeylStore* store, const VeylSessionSource* sessions, std::optional<rail::Wagon> wagon,
                       QObject* parent = nullptr);
    ~WagonEditViewModel() override;

    // Setters of the fields; each notifies.
    void setNumber(const std::optional<QString>& text);
    void setWagonClass(const std::optional<QString>& value);
    void setKeeper(const std::optional<QString>& value);
    void setKeeperEmail(const std::optional<QString>& value);
    void setBrakeBlock(const std::optional<QString>& value);
    void setHandbrake(const std::optional<QString>& value);
    void setAxles(std::optional<double> value);
    void setLength(std::optional<double> value);
    void setTare(std::optional<double> value);
    void setMaxLoad(std::optional<double> value);
    void setHandbrakeForce(std::optional<double> value);
    void setControlValves(std::optional<double> value);
    void setBrakedWeightEmpty(std::optional<double> value);
    void setBrakedWeightLoaded(std::optional<double> value);
    void setBrakedWeightFull(std::optional<double> value);
    void setChangeover1(std::optional<double> value);
    void setChangeover2(std::optional<double> value);
    void setAutomaticLoadBraking(bool on);
    void setThreeStageLoadBraking(bool on);
    void setRevision(const std::optional<DateTime>& date);

    // The record being changed; none for a new wagon.
    const std::optional<rail::Wagon>& wagon() const { return m_wagon; }
    bool isNew() const { return !m_wagon; }
    const QString& numberText() const { return m_numberText; }
    // The entries as they stand (the number aside: see numberText).
    const rail::Wagon& entries() const { return m_entries; }

    std::optional<rail::WagonNumber> parsedNumber() const;
    std::optional<rail::Wagon> draft() const;
    std::optional<WagonEditProblem> problem() const;
    // What the draft lacks, in requirement order; empty without a draft.
    std::vector<rail::WagonRequirement> missing() const;
    bool lacks(rail::WagonRequirement requirement) const;
    bool isComplete() const;
    std::vector<rail::WagonAdvice> advisories() const;

    bool isSaving() const { return m_saving; }
    bool showsMissing() const { return m_showMissing; }
    bool saveFailed() const { return m_saveFailed; }
    // The stored record that a new wagon's number already names, after a
    // refused save; none otherwise.
    const std::optional<rail::Wagon>& storedConflict() const { return m_conflict; }

    // Stores the draft; the saved wagon, or none when nothing was written.
    [[nodiscard]] QCoro::Task<std::optional<rail::Wagon>> save();
    // Continues with the stored record of a refused new wagon: its entries
    // replace the typed ones and saving changes that record.
    void openStored();

signals:
    void changed();

private:
    void notify();
    void load(const std::optional<rail::Wagon>& wagon);

    std::unique_ptr<WagonRepository> m_repository;
    std::optional<rail::Wagon> m_wagon;
    QString m_numberText;
    rail::Wagon m_entries{*rail::WagonNumber::tryParseUnchecked(u"000000000000")};
    bool m_saving = false;
    bool m_numberEdited = false;
    bool m_showMissing = false;
    bool m_saveFailed = false;
    std::optional<rail::Wagon> m_conflict;
};

} // namespace veyl::wagons
