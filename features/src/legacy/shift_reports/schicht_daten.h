#pragma once

#include "shift_reports/shift_report.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylStore;
class VeylSessionSource;
} // namespace veyl

namespace veyl::legacy::shift_reports {

using veyl::shift_reports::ShiftReport;
class ShiftReportWeather;

// The outcome of taking a roster day over into its report.
enum class MergeResult { success, noDailyEntry, alreadySigned, error };

// The kinds of documents a report links, with the collection each is read
// from (brake slips cannot be read).
enum class SchichtReferenz { wagenliste, meldezettel, schadprotokoll, bremszettel };

// One emission of the report list: the reports that could be read, and how
// many stored reports could not.
struct Berichtsliste {
    QList<ShiftReport> berichte;
    int unlesbar = 0;
};

// The shift reports' one way to the store: the report of a day from the
// roster, loading, saving, submitting and reopening, the live list, links of
// documents made during a shift, linked documents, photo and voice-memo
// uploads and the weather fetch. Holds no cache: store, session source and
// file store are looked up at every call (the given ones, else those of the
// service locator), so an object may outlive a sign-out.
//
// Rights: admin, dispatcher and owner open, write and reopen every report of
// their tenant; everybody else only their own. A signed or archived report
// refuses every change.
class SchichtDaten {
public:
    using Clock = std::function<DateTime()>;

    // store, sessions: none for the registered ones; they must outlive the
    // object. weather: none for a client over the deployment's weather
    // service; clock: the system clock by default.
    explicit SchichtDaten(VeylStore* store = nullptr, const VeylSessionSource* sessions = nullptr,
                          std::shared_ptr<ShiftReportWeather> weather = {}, Clock clock = {});
    ~SchichtDaten();
    SchichtDaten(const SchichtDaten&) = delete;
    SchichtDaten& operator=(const SchichtDaten&) = delete;

    // The tenant and user of the current session; empty without one.
    QString mandantId() const;
    QString nutzerId() const;
    // The session holds admin, dispatcher or owner.
    bool darfOeffnen() const;

    // Creates or updates the signed-in user's report of the day from that
    // user's roster day: place (with the operating point's name and
    // coordinates), customer and remarks where the report has none, and the
    // roster's times. Never raises.
    [[nodiscard]] QCoro::Task<MergeResult> ausDienstplan(DateTime day);
    // The roster import for today and the 59 calendar days before it, one
    // after the other: {"status": "success", "processed": n} with n the
    // successful imports, or {"status": "error", "message": "Nicht
    // eingeloggt"}. Never raises.
    [[nodiscard]] QCoro::Task<VeylMap> gleicheRueckwirkendAb();

    // None for a blank id, a missing report, nobody signed in, or another
    // user's report for a session that may not open it. Store failures and
    // unreadable reports raise.
    [[nodiscard]] QCoro::Task<std::optional<ShiftReport>> ladeBericht(QString id);
    // Stores the report (id made of the user and the report's date when it
    // has none) and gives the id. The fields the editor empties (sub-activity,
    // customer, train number, remarks, pause) are removed from the stored
    // report when absent. StateError "Bericht ist bereits signiert." for a
    // closed report, "Niemand angemeldet" without a session.
    [[nodiscard]] QCoro::Task<QString> speichereBericht(ShiftReport report);
    // The map a save of the editor's form writes: the report's map, and a
    // delete for each of the fields the editor empties that is absent.
    static VeylMap speicherMap(const ShiftReport& report);
    [[nodiscard]] QCoro::Task<void> reicheEin(QString id);
    [[nodiscard]] QCoro::Task<void> oeffneWieder(QString id, QString reason);

    // The own reports, or the tenant's (only for a session that may open
    // other reports; for others the own ones); newest day first.
    VeylStream<Berichtsliste> berichte(bool ganzerMandant);

    // Links documents to the signed-in user's report of the day (made when
    // missing), then takes the roster day over; gives the report id.
    [[nodiscard]] QCoro::Task<QString> verknuepfeMitTag(DateTime day, std::optional<QString> wagonListId = {},
                                                        std::optional<QString> meldezettelId = {},
                                                        std::optional<QString> damageProtocolId = {},
                                                        std::optional<VeylMap> snapshotMeta = {});
    // The same for today's calendar day.
    [[nodiscard]] QCoro::Task<QString> verknuepfeMitLaufenderSchicht(std::optional<QString> wagonListId = {},
                                                                     std::optional<QString> meldezettelId = {},
                                                                     std::optional<QString> damageProtocolId = {},
                                                                     std::optional<VeylMap> snapshotMeta = {});
    // The linked document's data; none without store or session, for a blank
    // id or one with "/", for brake slips and for a missing document.
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> ladeReferenz(SchichtReferenz kind, QString id);

    // Uploads a photo ("img_<uuid>.jpg", image/jpeg) or a voice memo
    // ("att_<uuid>.m4a", audio/mp4) into the report's folder and gives its
    // storage path. StateError "Kein Dateispeicher - niemand angemeldet"
    // without file store or session; another user's report only for a
    // session that may open it.
    [[nodiscard]] QCoro::Task<QString> ladeBildHoch(QByteArray bytes, QString reportId);
    [[nodiscard]] QCoro::Task<QString> ladeAnhangHoch(QByteArray bytes, QString reportId);
    // Deletes a photo or voice memo the report no longer lists: only a path
    // in the report's own folder of the file area (as an upload gave it),
    // and another user's report only for a session that may open it (the
    // file area lets the author delete in his own report's folder, the
    // office everywhere). False when there was nothing to delete or the path
    // names another place.
    [[nodiscard]] QCoro::Task<bool> entferneDatei(QString reportId, QString path);

    // Fetches weather and light for the report's place and start hour and
    // stores them with the report as handed in; gives the stored report.
    [[nodiscard]] QCoro::Task<ShiftReport> fetchWeather(ShiftReport report);

private:
    struct Zugang;
    std::optional<Zugang> zugang() const;
    Zugang pflicht() const;
    [[nodiscard]] QCoro::Task<QString> ladeHoch(QByteArray bytes, QString reportId, QString name, QString contentType);
    // Refuses files of another user's report for a session that may not open it.
    [[nodiscard]] QCoro::Task<void> pruefeDateiRecht(const Zugang& access, QString reportId);
    DateTime jetzt() const;

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    std::shared_ptr<ShiftReportWeather> m_weather;
    Clock m_clock;
};

} // namespace veyl::legacy::shift_reports
