#pragma once

#include "legacy/compat/bild_wahl.h"
#include "legacy/wagon_list_pro/pro_ausgabe.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

class WagonListLightScreenState;
enum class LightRolle;
struct ImportResult;
struct KomplettScanSchritt;
struct ScanErgebnis;
struct ScanKiAnbindung;
struct ZugvorbereitungEingaben;

// What the light editor's scans, imports and outputs need of the world
// outside. `standard` fills the members left empty with the program's own;
// tests put fakes in their place.
struct LightAusgabeUmgebung {
    // The scanner for a wagon number, given the list's 11-digit numbers.
    std::function<QCoro::Task<std::optional<ScanErgebnis>>(QPointer<QWidget>, QStringList)> scanner;
    // The number read from a photo (the AI forced when asked).
    std::function<QCoro::Task<QString>(compat::GewaehlteDatei, bool kiErzwingen)> erkennen;
    // The guided scan's run over its steps.
    std::function<QCoro::Task<void>(QPointer<QWidget>, ScanFlowRunner::Fehler, QList<KomplettScanSchritt>,
                                    ScanFlowRunner::Beschaeftigt)>
        komplettScan;
    // The load-list import over the list's wagons (changed in place).
    std::function<QCoro::Task<std::optional<ImportResult>>(QPointer<QWidget>, QMap<QString, VeylMap>,
                                                           QList<VeylMap>*)>
        ladeliste;
    // The result dialog of a load-list import.
    std::function<QCoro::Task<void>(QPointer<QWidget>, ImportResult)> importErgebnis;
    // The photographed printed list: the reviewed wagon maps, or none.
    std::function<QCoro::Task<std::optional<QList<VeylMap>>>(QPointer<QWidget>)> druckliste;
    // The four sources of the reference data; the stations hand the file's
    // stations on early.
    std::function<QCoro::Task<QList<VeylMap>>(std::function<void(QList<VeylMap>)>)> bahnhoefe;
    std::function<QCoro::Task<QList<VeylMap>>()> rid;
    std::function<QCoro::Task<QList<VeylMap>>()> schadcodes;
    std::function<QCoro::Task<QList<VeylMap>>()> wagenbestand;
    // The editor's add step for the number in the number input; yes when
    // the wagon was added or was there after the look-up.
    std::function<QCoro::Task<bool>()> hinzufuegen;
    // The detail page of the wagon at a position (the checks before an
    // output send the user there).
    std::function<QCoro::Task<void>(int)> wagenOeffnen;
    // The export wizard, the export, the checks before an output and the
    // page shown over the editor: the full editor's.
    ProAusgabeUmgebung ausgabe;

    static LightAusgabeUmgebung standard(LightAusgabeUmgebung gegeben, WagonListLightScreenState& zustand,
                                         QPointer<QWidget> seite);
};

// The light editor's other ways in and its ways out, over its state: the
// reference data loaded on opening, the number scan, the guided scan of a
// new wagon, the imports of a load list and of a printed list, the export
// and the train-preparation checklist. Each ends in its message; after a
// wait each step asks the state whether the page is still shown.
class LightAusgabe : public QObject {
    Q_OBJECT
public:
    LightAusgabe(WagonListLightScreenState& zustand, QWidget* seite, LightAusgabeUmgebung umgebung = {},
                 QObject* parent = nullptr);
    ~LightAusgabe() override;

    LightAusgabeUmgebung& umgebung() { return m_u; }

    // The four reference loads at once; one warning names the failed ones.
    [[nodiscard]] QCoro::Task<void> loadJsonData();

    // The 11 digits of the wagon in the list after the scan, or none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> scanWagonNumber();
    [[nodiscard]] QCoro::Task<void> komplettScanNeuerWagen();
    [[nodiscard]] QCoro::Task<void> scanAndImportLoadList();
    [[nodiscard]] QCoro::Task<void> scanAndImportPrintedList();

    [[nodiscard]] QCoro::Task<bool> vorAusgabe(QString aktion);
    [[nodiscard]] QCoro::Task<void> handleMasterExport();
    [[nodiscard]] QCoro::Task<void> navigateToMeldezettelPage();

    // The indices of the wagons lacking a change-over weight.
    QList<int> ohneUmstellgewicht() const;
    // The export input of the present state.
    WagenlistenExportDaten exportDaten() const;
    // The short code of a station record's "B", else of the text.
    QString kuerzelVon(const std::optional<VeylMap>& station, const QString& text) const;
    // The print data completed with the totals and the header texts.
    MeldezettelPdfData meldezettelAnreichern(const MeldezettelPdfData& daten, const QString& bremsstellung) const;
    // The checklist page's input.
    ZugvorbereitungEingaben meldezettelEingaben() const;
    // The checklist page last opened (tests).
    QWidget* meldezettelSeite() const { return m_meldezettelSeite; }

private:
    [[nodiscard]] QCoro::Task<std::optional<QString>> scanWagonNumberIntern();
    void beschaeftigt(bool an);
    void melde(const QString& text, LightRolle rolle, int ms = 4000);

    WagonListLightScreenState& m_z;
    QPointer<QWidget> m_seite;
    LightAusgabeUmgebung m_u;
    QPointer<QWidget> m_meldezettelSeite;
};

} // namespace veyl::legacy::wagon_list_pro
