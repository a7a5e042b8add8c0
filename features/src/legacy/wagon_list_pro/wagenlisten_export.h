#pragma once

#include "legacy/wagon_list_pro/export_choice.h"
#include "legacy/wagon_list_pro/meldezettel_pdf_data.h"
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace veyl {
class VeylLocalizations;
namespace docs {
struct VeylDocIssuer;
struct WagonListSheetHeader;
} // namespace docs
namespace compat {
class VeylPaperPresenter;
}
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

struct InternationalExportOptions;
struct MeldezettelPdfUmfang;
struct NxbExportOptions;
struct TrainInfoForEmail;
class UnifiedWagonList;

// One finished document of a wagon list.
struct ExportPapier {
    QByteArray bytes;
    QString name;    // without extension
    QString endung;  // ".pdf" or ".xlsx"
    ProZug zug;      // what the document was made from (gap report)

    QString dateiname() const { return name + endung; }
};

struct TarvekMappe {
    int nichtEingetragen = 0;  // wagons beyond the form's rows
    ExportPapier papier;
    int schadwagenUebrig = 0;  // damaged wagons beyond the WU protocol's table
};

struct NxbMappe {
    int nichtEingetragen = 0;
    ExportPapier papier;
};

// The damage-code catalogue of the first customer's workbook.
struct AvvKatalog {
    QHash<QString, QString> bezettelung;  // code → labelling text
    QHash<QString, QString> texte;        // code → damage text
};

// The named inputs of the national PDF.
struct NationalePdfOptionen {
    std::optional<QString> bemerkung;
    bool fstbKnBerechnen = false;
    bool includeBremszettel = true;
    std::optional<MeldezettelPdfData> meldezettel;
    bool querformat = true;
    WagenlisteRundung rundung;
    // None: German.
    const VeylLocalizations* texte = nullptr;
};

// Turns one wagon list into a document (national PDF, international brake
// sheet or workbook, the two customer workbooks) and hands it out: shown,
// shared, opened from the private temporary folder or attached to an e-mail
// draft. Works on copies of the wagon maps; the caller's list never changes.
// UI thread only.
class WagenlistenExport {
public:
    // Writers that stand in for the program's own (tests); unset ones are
    // the program's.
    struct Schreiber {
        std::function<QCoro::Task<ExportPapier>(WagenlistenExportDaten, bool kurzeGattung, NationalePdfOptionen)>
            national;
        std::function<ExportPapier(InternationalExportOptions, WagenlistenExportDaten)> bremszettel;
        std::function<ExportPapier(InternationalExportOptions, WagenlistenExportDaten)> internationaleMappe;
        std::function<TarvekMappe(AvvKatalog, WagenlistenExportDaten, ExportChoice)> tarvek;
        std::function<NxbMappe(NxbExportOptions, WagenlistenExportDaten, ExportChoice)> nxb;
    };

    // The outside world; every unset function takes the program's own.
    struct Umgebung {
        std::function<QDateTime()> jetzt;
        // The private temporary folder (checked before every use).
        std::function<QString()> ablage;
        // The issuer block of the tenant's document header.
        std::function<QCoro::Task<docs::VeylDocIssuer>()> aussteller;
        // The registered paper presenter; none on a plain desktop start.
        std::function<compat::VeylPaperPresenter*()> presenter;
        std::function<bool(const QString& pfad)> oeffnen;
        // A short message at the bottom of the screen.
        std::function<void(QWidget*, const QString&, std::optional<QColor>, std::chrono::milliseconds)> melden;
        std::function<QCoro::Task<QList<VeylMap>>()> avvSchadcodes;
        std::function<QCoro::Task<std::optional<InternationalExportOptions>>(QPointer<QWidget>, bool, bool, QString,
                                                                            QString)>
            internationalerDialog;
        std::function<QCoro::Task<std::optional<NxbExportOptions>>(QPointer<QWidget>, int, QString, QStringList)>
            nxbDialog;
        // The question before a workbook that misses wagons is handed out.
        std::function<QCoro::Task<bool>(QWidget*, QString titel, QString text)> bestaetigen;
        // The recipient dialog and the e-mail draft.
        std::function<QCoro::Task<void>(QWidget*, QString pfad, TrainInfoForEmail, QString initialEvuName,
                                        QStringList weitereAnhaenge)>
            mail;
        // The train-preparation forms as a file of their own; none on failure.
        std::function<std::optional<QString>(const MeldezettelPdfData&, MeldezettelPdfUmfang)> meldezettelSchreiben;
        Schreiber schreiber;
    };

    using Aussteller = std::function<QCoro::Task<QString>()>;
    using Anreicherer = std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString& bremsstellung)>;
    using Beschaeftigt = std::function<void(bool)>;

    static inline const QColor kWarnfarbe = QColor(0xEF, 0x6C, 0x00);
    static inline const QColor kFehlerfarbe = QColor(0xC6, 0x28, 0x28);
    static constexpr int kTarvekZeilen = 53;
    static constexpr int kNxbZeilen = 55;
    static constexpr int kSchadenstabelle = 5;

    explicit WagenlistenExport(Umgebung umgebung = {});

    // The export of the wizard's choice, with its delivery; never fails
    // (failures are logged and shown over the context).
    QCoro::Task<void> ausfuehren(QPointer<QWidget> context, WagenlistenExportDaten daten, Aussteller aussteller,
                                 Anreicherer anreicherer, Beschaeftigt beschaeftigt, ExportChoice choice,
                                 std::function<void(VeylMap)> onInternationalErzeugt = {});

    // The national PDF by the given writer, else by `nationalePdf`.
    QCoro::Task<ExportPapier> nationalesPapier(WagenlistenExportDaten daten, bool kurzeGattung,
                                               NationalePdfOptionen optionen);
    // The documents; failures propagate.
    QCoro::Task<ExportPapier> nationalePdf(WagenlistenExportDaten daten, bool kurzeGattung,
                                           NationalePdfOptionen optionen = {});
    ExportPapier internationalerBremszettel(const InternationalExportOptions& optionen,
                                            const WagenlistenExportDaten& daten) const;
    ExportPapier internationaleWagenlisteMappe(const InternationalExportOptions& optionen,
                                               const WagenlistenExportDaten& daten) const;
    static TarvekMappe tarvekMappe(const AvvKatalog& katalog, const WagenlistenExportDaten& daten,
                                   const ExportChoice& choice);
    static NxbMappe nxbMappe(const NxbExportOptions& optionen, const WagenlistenExportDaten& daten,
                             const ExportChoice& choice);

    // Writes the document into the temporary folder as name, "_", the time
    // stamp and the extension; gives the path. The file appears complete or
    // not at all.
    QString alsDatei(const ExportPapier& papier) const;
    // "<name>_dd.MM.yyyy_HH-mm-ss<endung>" with the characters a file name
    // cannot hold (and control characters, "..") replaced by "_".
    static QString dateiName(const ExportPapier& papier, const QDateTime& zeit);

    // The lines of the gap report (unreadable rows, braked-weight
    // differences); empty when there is nothing to report.
    static QStringList lueckenZeilen(const ProZug& zug);
    // Shows the gap report over the context when there is something to say.
    void meldeLuecken(QWidget* context, const ProZug& zug) const;

    // Delivery.
    QCoro::Task<void> teilen(QPointer<QWidget> context, ExportPapier papier) const;
    QCoro::Task<void> zeigen(QPointer<QWidget> context, ExportPapier papier) const;
    void oeffnen(QWidget* context, const QString& pfad) const;

    // The header of the national PDF.
    static docs::WagonListSheetHeader pdfKopf(const WagenlistenExportDaten& daten, const ProZug& zug,
                                              const QString& bemerkung, const QDateTime& erstellt);
    static TrainInfoForEmail mailKopf(const WagenlistenExportDaten& daten);
    static AvvKatalog avvKatalog(const QList<VeylMap>& saetze);
    static WagenlistenExportDaten ausGespeicherterListe(const UnifiedWagonList& liste, const QString& ersteller);
    static MeldezettelPdfData meldezettelMitSummen(const MeldezettelPdfData& daten, const QString& bremsstellung,
                                                   const QList<VeylMap>& wagen);
    // The tenant's company name; empty when it has none.
    static QCoro::Task<QString> ausstellerEvu();
    // The wagons a workbook form cannot take, each as its position and
    // printed number; empty when all fit.
    static QStringList fehlendeWagen(const ProZug& zug, int zeilen);
    // The German catalogue.
    static const VeylLocalizations& deutsch();

    const Umgebung& umgebung() const { return m_u; }

private:
    QCoro::Task<void> national(QPointer<QWidget> context, WagenlistenExportDaten daten, Anreicherer anreicherer,
                               Beschaeftigt beschaeftigt, ExportChoice choice);
    QCoro::Task<void> international(QPointer<QWidget> context, WagenlistenExportDaten daten, Aussteller aussteller,
                                    Beschaeftigt beschaeftigt, ExportChoice choice,
                                    std::function<void(VeylMap)> onInternationalErzeugt);
    QCoro::Task<void> excel(QPointer<QWidget> context, WagenlistenExportDaten daten, Beschaeftigt beschaeftigt,
                            ExportChoice choice);
    QCoro::Task<AvvKatalog> ladeAvv() const;
    void melde(QWidget* context, const QString& text, std::optional<QColor> farbe = std::nullopt,
               std::chrono::milliseconds dauer = std::chrono::milliseconds(4000)) const;

    Umgebung m_u;
};

} // namespace veyl::legacy::wagon_list_pro
