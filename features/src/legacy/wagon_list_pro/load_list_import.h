#pragma once

#include "dokument_import.h"
#include "wagon_ai_service.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// The outcome of one load-list import: the wagons updated ("pos" counted
// from 1, "number", "weight" in tonnes) and the numbers not in the train.
struct ImportResult {
    QList<VeylMap> matches;
    QStringList notFound;
};

// Brings a load list (workbook, PDF or picture) into the wagon list open in
// an editor: reads it, matches every row to a wagon by its number and writes
// load, dangerous goods and the recomputed braked weight into that wagon.
// The wagon maps are changed in place; the editor stores them afterwards and
// shows ImportResultDialog.
class LoadListImportService {
public:
    // What the flow asks of the screen and the platform; unset members use
    // the desktop's own (source dialog, file dialog, the shared picture
    // picker). The camera scan and the review of unsure rows belong to the
    // hosting editor, which wires the photo scanner and the printed-list
    // review dialog in; without a camera the source gives nothing, without a
    // review the unsure rows count as dismissed.
    struct Seams {
        std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>)> quelleWaehlen;
        // The picked file, restricted to the given endings (without dot).
        std::function<QCoro::Task<std::optional<FotoDatei>>(QPointer<QWidget>, QStringList)> dateiWaehlen;
        std::function<QCoro::Task<std::optional<FotoDatei>>(QPointer<QWidget>)> kamera;
        std::function<QCoro::Task<std::optional<FotoDatei>>(QPointer<QWidget>)> galerie;
        // Title and review rows; the wagon maps the user kept, none when
        // dismissed.
        std::function<QCoro::Task<std::optional<QList<VeylMap>>>(QPointer<QWidget>, QString, QList<VeylMap>)> pruefen;
    };

    // The AI service must outlive the import service.
    explicit LoadListImportService(WagonAiService& ki, DokumentImport dokumente = DokumentImport(), Seams seams = {});

    // None when cancelled, nothing was found or a message was shown; fails
    // with the AI path's failures, which the editor shows after "Fehler beim
    // Import: ". The list and the context must stay alive while it runs
    // (the context is checked after every wait).
    QCoro::Task<std::optional<ImportResult>> startImportFlow(QMap<QString, VeylMap> stammdaten,
                                                             QPointer<QWidget> context, QList<VeylMap>& wagen);

    // Matches one imported number to a wagon of the list and writes the load
    // (none keeps the wagon's load), the dangerous goods and the braked
    // weight into it; the match record, or none when no wagon (or, for a
    // number shorter than 11 digits, more than one wagon) fits.
    static std::optional<VeylMap> abgleichen(QList<VeylMap>& wagen, const QMap<QString, VeylMap>& stammdaten,
                                             const QString& nummer, const std::optional<QString>& rid,
                                             std::optional<double> ladung);
    // Kilograms above 200 to tonnes, one decimal, halves away from zero.
    static double ladungInTonnen(double ladung);
    // The findings' labels and "Ladung fehlt", joined by ", ".
    static QString hinweis(const ImportZeile& zeile);
    // "Daten importieren": "excel", "camera", "gallery" or "pdf"; none when
    // dismissed.
    static QCoro::Task<std::optional<QString>> zeigeQuellenDialog(QPointer<QWidget> context);

private:
    QCoro::Task<std::optional<ImportResult>> mitKi(QPointer<QWidget> context, QString quelle, QByteArray bytes,
                                                   QString mimeType, LeserFehler fehler,
                                                   const QMap<QString, VeylMap>& stammdaten, QList<VeylMap>& wagen);
    static void melde(QWidget* context, const QString& text);

    WagonAiService& m_ki;
    DokumentImport m_dokumente;
    Seams m_seams;
};

} // namespace veyl::legacy::wagon_list_pro
