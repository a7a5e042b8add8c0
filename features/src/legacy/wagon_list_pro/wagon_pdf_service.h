#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

class WagenlistenExport;
struct WagenlistenExportDaten;

// The national wagon-list PDF of the wagons the train-preparation page was
// given, written into the private temporary folder. Keeps nothing between
// calls; make one per use.
class WagonPdfService {
public:
    // The export that builds and writes the document (tests give one with
    // fakes); none: the program's own.
    explicit WagonPdfService(std::shared_ptr<WagenlistenExport> exportDienst = {});

    // The path of the written PDF; none on failure (logged "Fehler PDF: …").
    // Long wagon class, landscape, no parking-brake figures, no rounding,
    // German texts, no train-preparation pages; the gap report is shown over
    // the screen while it is there.
    QCoro::Task<std::optional<QString>> generatePdf(QString bemerkungen, QString zielKuerzel, QString ziel,
                                                    QString bremsstellung, QPointer<QWidget> context, QString datum,
                                                    QString ersteller, bool gefahrgut,
                                                    QMap<QString, VeylMap> stammdaten, QString abgangKuerzel,
                                                    QString abgangBetriebsstelle, QList<VeylMap> wagen,
                                                    QString zugfuehrer, QString zugnummer) const;

    // The export input of those arguments.
    static WagenlistenExportDaten daten(const QString& bemerkungen, const QString& zielKuerzel, const QString& ziel,
                                        const QString& bremsstellung, const QString& datum, const QString& ersteller,
                                        bool gefahrgut, const QMap<QString, VeylMap>& stammdaten,
                                        const QString& abgangKuerzel, const QString& abgangBetriebsstelle,
                                        const QList<VeylMap>& wagen, const QString& zugfuehrer,
                                        const QString& zugnummer);

private:
    std::shared_ptr<WagenlistenExport> m_export;
};

} // namespace veyl::legacy::wagon_list_pro
