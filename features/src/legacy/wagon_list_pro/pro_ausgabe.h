#pragma once

#include "legacy/wagon_list_pro/export_choice.h"
#include "legacy/wagon_list_pro/meldezettel_pdf_data.h"
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace veyl::compat {
class SearchHistoryService;
}

namespace veyl::legacy::wagon_list_pro {

class WagonListProPageState;
struct ZugvorbereitungEingaben;

// Where the full editor's list leaves it, as rules over the page state:
// the export input, the checklist page's input, the print data, the damage
// protocol's input and its returned code, the train-wide RID and the
// additional wagon data. No dialog and no page here.
class ProAusgabe {
public:
    ProAusgabe() = delete;

    // The export input of the present state; `ersteller` the signed-in
    // user's display name ("Unbekannt" stands in for none).
    static WagenlistenExportDaten exportDaten(const WagonListProPageState& z, const std::optional<QString>& ersteller);
    // "B" of the first station whose "A" is the name exactly, when that is
    // not empty; otherwise the name. Without stations: the name.
    static QString kuerzelOderName(const QList<VeylMap>& bahnhoefe, const QString& name);
    // The destination of the last shown route section, else the main one.
    static QString endbahnhof(const WagonListProPageState& z);

    // The checklist page's input: header texts, first and last wagon, the
    // train's totals in the train's brake position, the wagons and cache.
    static ZugvorbereitungEingaben meldezettelEingaben(const WagonListProPageState& z);
    // The print data completed with the totals for the brake position and
    // with the header's train number, date, station and the creator.
    static MeldezettelPdfData meldezettelAnreichern(const WagonListProPageState& z, const MeldezettelPdfData& daten,
                                                    const QString& bremsstellung,
                                                    const std::optional<QString>& ersteller);

    // The damage protocol's input for the wagon at `index`.
    static VeylMap schadprotokollEingabe(const WagonListProPageState& z, const VeylMap& wagen, int index);
    // The note of a returned damage code: "Schad " + code + " " + labelling.
    static QString schadNotiz(const QList<VeylMap>& schadcodes, const QString& code);
    // The code returned by the damage protocol into the wagon's
    // "Schadcodes" (once) and "Sonstiges RID" (once).
    static void schadcodeEintragen(VeylMap& wagen, const QString& code, const QString& notiz);

    // The train-wide RID entry: the header, the entry's RID field, every
    // wagon's "Sonstiges RID"; the draft and the list checks follow.
    static void ridVorbelegen(WagonListProPageState& z, const QString& neu);
};

// The outside world of the editor's outputs; unset members take the
// program's own.
struct ProAusgabeUmgebung {
    using Assistent = std::function<QCoro::Task<std::optional<ExportChoice>>(
        QPointer<QWidget>, QString ersteller, bool gefahrgut, QString bremsstellung, QString bemerkung,
        std::function<QCoro::Task<QString>()> aussteller, QList<Schadwagen> schadwagen, bool aussergewoehnlich)>;
    using Exportieren = std::function<QCoro::Task<void>(
        QPointer<QWidget>, WagenlistenExportDaten, std::function<QCoro::Task<QString>()> aussteller,
        std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)> anreicherer,
        std::function<void(bool)> beschaeftigt, ExportChoice choice, std::function<void(VeylMap)> international)>;
    using VorAusgabe = std::function<QCoro::Task<bool>(QPointer<QWidget>, std::function<QStringList()> befunde,
                                                       QList<int> positionen, std::function<QCoro::Task<void>(int)>,
                                                       QList<VeylMap> wagen, QString verb)>;

    Assistent assistent;
    Exportieren exportieren;
    VorAusgabe vorAusgabe;
    // Pushes a page over the editor.
    std::function<void(QWidget* context, QWidget* seite, const QString& titel)> seiteZeigen;
    // Opens the damage protocol with its input; its returned value when it
    // closes (a damage code as text, or anything else).
    std::function<QCoro::Task<VeylValue>(QPointer<QWidget>, VeylMap eingabe)> schadprotokoll;
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>, QList<VeylMap>,
                                                      compat::SearchHistoryService*)>
        rid;
    // The signed-in user's display name, none when nobody is signed in.
    std::function<std::optional<QString>()> nutzerName;

    // The members left empty filled with the program's own; both editors'
    // outputs run over it.
    static ProAusgabeUmgebung standard(ProAusgabeUmgebung gegeben);
};

// The editor's outputs as the page runs them: the export, the checks
// before an output, the checklist page, the damage protocol and the
// train-wide RID dialog. Every step after a wait asks the state whether the
// page is still shown.
class ProAusgabeAblauf : public QObject {
    Q_OBJECT
public:
    // `wagenOeffnen` opens the detail page of one wagon (by position).
    ProAusgabeAblauf(WagonListProPageState& zustand, QWidget* seite, std::function<QCoro::Task<void>(int)> wagenOeffnen,
                     compat::SearchHistoryService* verlauf = nullptr);

    void setUmgebung(ProAusgabeUmgebung umgebung);
    const ProAusgabeUmgebung& umgebung() const { return m_u; }

    [[nodiscard]] QCoro::Task<void> handleMasterExport();
    // Yes when the output may go on: missing change-over weights, then the
    // list's findings. `weiter` is the word of the continue button.
    [[nodiscard]] QCoro::Task<bool> vorAusgabe(QString weiter);
    // The app bar's checklist button: the checks with "weiter", then the page.
    [[nodiscard]] QCoro::Task<void> meldezettelWeiter();
    void navigateToMeldezettelPage();
    [[nodiscard]] QCoro::Task<void> navigateToDamageProtocol(int index);
    [[nodiscard]] QCoro::Task<void> showGlobalRidDialog();
    // The checklist page last opened (tests and the picture tool).
    QWidget* meldezettelSeite() const { return m_meldezettelSeite; }

private:
    std::optional<QString> nutzer() const;

    WagonListProPageState& m_z;
    QPointer<QWidget> m_seite;
    std::function<QCoro::Task<void>(int)> m_wagenOeffnen;
    compat::SearchHistoryService* m_verlauf = nullptr;
    ProAusgabeUmgebung m_u;
    QPointer<QWidget> m_meldezettelSeite;
};

} // namespace veyl::legacy::wagon_list_pro
