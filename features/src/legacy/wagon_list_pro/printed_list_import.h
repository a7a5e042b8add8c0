#pragma once

#include "dokument_import.h"
#include "wagon_ai_service.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// Turns a photo of a printed wagon list into wagon records for the light
// editor: the photo scan takes the picture, the document reader reads it (the
// AI service where the reader is not set up), the user checks the rows in
// PrintedListReviewDialog and the confirmed records go back to the editor.
// Stores nothing; the editor decides what to add.
class PrintedListImportService {
public:
    // The review of the recognised rows; unset: PrintedListReviewDialog with
    // its own title. Tests put a fake in.
    using Pruefen = std::function<QCoro::Task<std::optional<QList<VeylMap>>>(QPointer<QWidget>, QList<VeylMap>)>;

    // The AI service must outlive the import service.
    explicit PrintedListImportService(WagonAiService& ki, DokumentImport dokumente = DokumentImport(),
                                      Pruefen pruefen = {});

    // The records the user confirmed, or none when the flow ends early,
    // fails (the user is told) or is cancelled.
    QCoro::Task<std::optional<QList<VeylMap>>> startCameraImportFlow(QPointer<QWidget> context);

    // Yes (after a 5 s notice) when neither the document reader nor the AI
    // service exists here: the import cannot run.
    bool meldeFallsNichtVerfuegbar(QWidget* context) const;

    // The AI fallback: the review rows or none, and the message for the
    // user or none. A malformed answer throws.
    QCoro::Task<std::pair<std::optional<QList<VeylMap>>, std::optional<QString>>> mitKi(QPointer<QWidget> context,
                                                                                       FotoDatei foto,
                                                                                       LeserFehler fehler);

    // The review rows of a read wagon table, in table order; the hint is the
    // rows' finding labels, each once.
    static QList<VeylMap> pruefzeilen(const reading::WagonTableResult& tabelle);
    // The message for the AI service's failure after an answer without rows;
    // none for failures it has no text for.
    static std::optional<QString> kiMeldung(const VeylAiError* fehler);

private:
    WagonAiService& m_ki;
    DokumentImport m_dokumente;
    Pruefen m_pruefen;
};

} // namespace veyl::legacy::wagon_list_pro
