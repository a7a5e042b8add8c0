// The choice lists and the own time-off requests of DienstplanViewModel.
#include "dienstplan_view_model.h"

#include "dienstplan_auswahllisten.h"
#include "eigene_antraege.h"

namespace veyl::legacy::roster {

namespace dienstplan_auswahl_antraege_intern {

EigeneAntraege antraegeVon(const DienstplanViewModel& viewModel, std::function<void()> changed = {})
{
    return EigeneAntraege(viewModel.daten,
                          [&viewModel] { return viewModel.anzeigename().value_or(QString()); }, std::move(changed));
}

} // namespace dienstplan_auswahl_antraege_intern

using namespace dienstplan_auswahl_antraege_intern;

VeylStream<QList<time_off::TimeOffRequest>> DienstplanViewModel::meineAntraege() const
{
    return antraegeVon(*this).meineAntraege();
}

QCoro::Task<void> DienstplanViewModel::submitTimeOffRequest(time_off::TimeOffKind kind, DateTime start, DateTime end)
{
    QPointer<DienstplanViewModel> self(this);
    EigeneAntraege antraege = antraegeVon(*this, [self] {
        if (self)
            self->notifyListeners();
    });
    co_await antraege.submitTimeOffRequest(kind, start, end);
}

QCoro::Task<bool> DienstplanViewModel::zieheAntragZurueck(QString requestId)
{
    EigeneAntraege antraege = antraegeVon(*this);
    co_return co_await antraege.zieheAntragZurueck(requestId);
}

void auswahllistenRegelEintragen(DienstplanRegeln& regeln)
{
    regeln.abonniereOptionen = [](DienstplanViewModel& viewModel) {
        viewModel.auswahllisten().abonniere(viewModel.daten.optionen());
    };
}

} // namespace veyl::legacy::roster
