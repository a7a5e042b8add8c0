#include "wochenplan_fahrten_quelle.h"

#include "legacy/compat/ruduvuza.h"
#include "legacy/hr_admin/personalakte_verwaltung_daten.h"

#include "dispatch/planner_service.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "errors/failure_text.h"

#include <QDebug>

namespace veyl::legacy::weekly_plan {

namespace {

void aktenNichtLesbar(const std::exception_ptr& fehler)
{
    qDebug().noquote() << QStringLiteral("Wochenplan: Lokfuehrerakten nicht lesbar: ") + veylFailureText(fehler);
}

VeylStore* fahrtenSpeicher(const compat::Ruduvuza& ruduvuza)
{
    VeylStore* store = ruduvuza.speicher();
    if (!store)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    return store;
}

QList<personnel_file::TrainDriver> aktenAus(const QList<VeylDocument>& dokumente)
{
    QList<personnel_file::TrainDriver> akten;
    akten.reserve(dokumente.size());
    for (const VeylDocument& dokument : dokumente)
        akten.append(personnel_file::TrainDriver::fromFirestore(dokument.id(), dokument.data()));
    return akten;
}

} // namespace

// Coroutines here follow core/src/async/README.md#coroutine-rules.

QCoro::Task<WochenplanFahrten> wochenplanFahrtenAusVeylCommander(compat::Ruduvuza ruduvuza, DateTime von, DateTime bis)
{
    VeylStore* store = fahrtenSpeicher(ruduvuza);
    dispatch::PlannerService planer(store, ruduvuza.sessions());
    const QString eigenerMandant;
    const dispatch::TrainRunRange bereich = co_await planer.runsForRange(eigenerMandant, von, bis);

    WochenplanFahrten ergebnis;
    ergebnis.fahrten.assign(bereich.runs.begin(), bereich.runs.end());
    std::exception_ptr fehler;
    try {
        const hr_admin::PersonalakteVerwaltungDaten personal(ruduvuza);
        const QList<VeylDocument> dokumente = co_await personal.lokfuehrerDesMandanten();
        ergebnis.akten = aktenAus(dokumente);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        aktenNichtLesbar(fehler);
    co_return ergebnis;
}

} // namespace veyl::legacy::weekly_plan
